# Template search in one sweep region; beside it OpenCV's matchTemplate on
# the same pictures when OpenCV happens to be installed (bench/setup-opencv.sh).
quibblo_add_bench(template_search_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/template_search.cpp
  LIBS quibblo_capture)
find_package(OpenCV QUIET COMPONENTS core imgproc)
if(OpenCV_FOUND)
  target_sources(template_search_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/template_search_opencv.cpp)
  target_include_directories(template_search_bench SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
  target_link_libraries(template_search_bench PRIVATE ${OpenCV_LIBS})
endif()
