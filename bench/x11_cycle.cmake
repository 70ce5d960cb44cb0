# The board read and the whole search cycle on a real X server with the demo
# game in a window: MIT-SHM against XGetImage.
find_package(X11 REQUIRED)
quibblo_add_bench(x11_cycle_bench
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/x11_cycle.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform_x11/XServerProcess.cpp
    ${PROJECT_SOURCE_DIR}/tests/e2e/OutputProcess.cpp
  LIBS quibblo_capture quibblo_platform_x11 X11::X11)
target_include_directories(x11_cycle_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(x11_cycle_bench PRIVATE QUIBBLO_SIM_PATH="$<TARGET_FILE:quibblo-sim>")
add_dependencies(x11_cycle_bench quibblo-sim)
