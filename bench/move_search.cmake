# The move search's worst case: an 8-column board on which the one-move
# search finds nothing, so the full two-move look-ahead runs; against one
# simulated candidate move measured in the same run.
quibblo_add_bench(move_search_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MoveSearchBench.cpp
  LIBS quibblo_engine quibblo_platform_fake)
