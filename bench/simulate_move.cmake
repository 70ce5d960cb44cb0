# One candidate move as the search evaluates it (copy the board, simulate
# the move and its cascade) on full 8-column boards, against the copy alone.
quibblo_add_bench(simulate_move_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimulateMoveBench.cpp
  LIBS quibblo_engine quibblo_platform_fake)
