# quibblo-solver-bench: plays the demo game with the move search and two
# simpler policies and compares how far each gets (a quality measure, so a
# plain program rather than a timing benchmark).
if(NOT TARGET quibblo_core OR NOT TARGET quibblo_sim)
  return()
endif()
file(GLOB quibblo_solver_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/quibblo-solver-bench/*.cpp)
add_executable(quibblo-solver-bench ${quibblo_solver_bench_sources})
target_link_libraries(quibblo-solver-bench PRIVATE quibblo_core quibblo_sim Threads::Threads)
