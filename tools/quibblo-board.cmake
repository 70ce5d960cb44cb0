# quibblo-board: command-line analysis of board text files.
if(NOT TARGET quibblo_core)
  return()
endif()
file(GLOB quibblo_board_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/quibblo-board/*.cpp)
add_executable(quibblo-board ${quibblo_board_sources})
target_link_libraries(quibblo-board PRIVATE quibblo_core quibblo_platform_fake)
