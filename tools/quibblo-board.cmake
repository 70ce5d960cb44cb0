# quibblo-board: command-line analysis of board text files. The commands are a
# library of their own, so that tests can run them in-process.
add_library(quibblo_board_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/BoardInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/JsonOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/ReadCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/SearchCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/SimulateCommand.cpp)
target_include_directories(quibblo_board_commands PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quibblo_board_commands PUBLIC quibblo_capture quibblo_platform_fake)
add_executable(quibblo-board ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/main.cpp)
target_link_libraries(quibblo-board PRIVATE quibblo_board_commands)
