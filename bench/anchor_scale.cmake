# Finding the game at an unknown display scale against the search at 100 %
# alone, and a whole 3840 x 2160 screen swept at every scale.
quibblo_add_bench(anchor_scale_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/anchor_scale.cpp
  LIBS quibblo_capture quibblo_sim)
