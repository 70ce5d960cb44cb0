# quibblo-solver-bench: plays the demo game with the move search and two
# simpler policies and compares how far each gets (a quality measure, so a
# plain program rather than a timing benchmark).
add_executable(quibblo-solver-bench
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-solver-bench/BenchGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-solver-bench/Policy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-solver-bench/main.cpp)
target_link_libraries(quibblo-solver-bench PRIVATE quibblo_engine quibblo_sim Threads::Threads)
