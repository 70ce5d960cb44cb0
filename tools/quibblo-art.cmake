# quibblo-art: cuts the recognition templates from the demo game's renders and
# draws the view icons and button pictures (see tools/quibblo-art/main.cpp).
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(quibblo_art STATIC
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-art/ArtCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-art/PngFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quibblo-art/WindowArt.cpp)
target_include_directories(quibblo_art PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quibblo_art PUBLIC quibblo_sim PRIVATE quibblo_resources PkgConfig::STB)
add_executable(quibblo-art ${CMAKE_CURRENT_LIST_DIR}/quibblo-art/main.cpp ${CMAKE_CURRENT_LIST_DIR}/quibblo-art/ArtOptions.cpp)
target_link_libraries(quibblo-art PRIVATE quibblo_art)
