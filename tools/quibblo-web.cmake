# quibblo-web: the demo game as a web page, built with emscripten in a build
# folder of its own (build/<preset>/web-page) when QUIBBLO_WEB is on and
# emscripten is installed. The page lands in QUIBBLO_WEB_PAGE_DIR.
option(QUIBBLO_WEB "Build the demo game's web page with emscripten when it is installed" OFF)
unset(QUIBBLO_WEB_PAGE_DIR CACHE)
if(NOT QUIBBLO_WEB)
  return()
endif()
find_program(QUIBBLO_EMCMAKE emcmake)
if(NOT QUIBBLO_EMCMAKE)
  message(STATUS "emscripten (emcmake) not found: the demo game's web page is not built")
  return()
endif()
include(ExternalProject)
# Debian's emscripten runs its JavaScript optimiser with the system node,
# which finds the packaged modules only through NODE_PATH.
set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(web_build ${CMAKE_BINARY_DIR}/web-page)
ExternalProject_Add(quibblo-web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${web_build}
  CONFIGURE_COMMAND ${web_env} ${QUIBBLO_EMCMAKE} ${CMAKE_COMMAND} -G Ninja -S ${PROJECT_SOURCE_DIR} -B ${web_build}
    -DCMAKE_BUILD_TYPE=Release -DQUIBBLO_WERROR=${QUIBBLO_WERROR}
  BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build ${web_build}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
set(QUIBBLO_WEB_PAGE_DIR ${web_build}/tools/quibblo-web CACHE INTERNAL "the built web page")
