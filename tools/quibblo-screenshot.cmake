# quibblo-screenshot: a PNG of the whole X11 screen (run.sh's report).
if(NOT TARGET quibblo_platform_x11 OR NOT TARGET quibblo_art)
  return()
endif()
add_executable(quibblo-screenshot ${CMAKE_CURRENT_LIST_DIR}/quibblo-screenshot/main.cpp)
target_link_libraries(quibblo-screenshot PRIVATE quibblo_art quibblo_platform_x11)
