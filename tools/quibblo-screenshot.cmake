# quibblo-screenshot: a PNG of the whole screen (run.sh's report, and the
# Windows tests' pictures of what Wine shows).
add_executable(quibblo-screenshot ${CMAKE_CURRENT_LIST_DIR}/quibblo-screenshot/main.cpp)
target_link_libraries(quibblo-screenshot PRIVATE quibblo_art quibblo_platform_desktop)
if(WIN32)
  quibblo_declare_dpi_aware(quibblo-screenshot)
endif()
