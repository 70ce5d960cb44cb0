# quibblo-play: automatic play or hints on the desktop, without windows.
add_library(quibblo_play_options STATIC ${CMAKE_CURRENT_LIST_DIR}/quibblo-play/PlayOptions.cpp)
target_include_directories(quibblo_play_options PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quibblo_play_options PUBLIC quibblo_engine)
add_executable(quibblo-play
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-play/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-play/ConsoleView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-play/ReportingEngine.cpp)
target_link_libraries(quibblo-play PRIVATE quibblo_play_options quibblo_controller quibblo_platform_desktop
  Threads::Threads)
if(WIN32)
  quibblo_declare_dpi_aware(quibblo-play)
endif()
