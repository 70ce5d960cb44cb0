# Screen capture on a real X server (its own Xvfb, or $DISPLAY when that
# answers): MIT-SHM against XGetImage for the game area and the whole screen.
find_package(X11 REQUIRED)
quibblo_add_bench(x11_capture_bench
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/x11_capture.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform_x11/XServerProcess.cpp
  LIBS quibblo_platform_x11 X11::X11)
target_include_directories(x11_capture_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
