# quibblo-screenshot: a PNG of the whole X11 screen (run.sh's report).
add_executable(quibblo-screenshot ${CMAKE_CURRENT_LIST_DIR}/quibblo-screenshot/main.cpp)
target_link_libraries(quibblo-screenshot PRIVATE quibblo_art quibblo_platform_x11)
