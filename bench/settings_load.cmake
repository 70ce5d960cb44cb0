# Loading the nine options from a settings file, small and at the 4 MiB read
# limit: one read of the file against the earlier read per key.
quibblo_add_bench(settings_load_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsLoadBench.cpp
  LIBS quibblo_shell)
target_include_directories(settings_load_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
