# One assistant cycle's own work on Wayland, reading the screen from the
# portal's PipeWire frames, against the same cycle on X11 with MIT-SHM, each
# in a session of its own (a headless GNOME session, an Xvfb), in one run.
find_package(X11 REQUIRED)
quibblo_add_bench(wayland_cycle_bench
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/wayland_cycle.cpp
    ${PROJECT_SOURCE_DIR}/tests/wayland/ConsentDialog.cpp
    ${PROJECT_SOURCE_DIR}/tests/wayland/GnomeSession.cpp
    ${PROJECT_SOURCE_DIR}/tests/wayland/SessionUser.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform_x11/XServerProcess.cpp
    ${PROJECT_SOURCE_DIR}/tests/e2e/OutputProcess.cpp
  LIBS quibblo_capture quibblo_platform_x11 quibblo_platform_wayland quibblo_art X11::X11)
target_include_directories(wayland_cycle_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(wayland_cycle_bench PRIVATE QUIBBLO_SIM_PATH="$<TARGET_FILE:quibblo-sim>")
add_dependencies(wayland_cycle_bench quibblo-sim)
