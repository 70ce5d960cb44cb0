# wxWidgets for the Windows build: the MSW port that scripts/build-wx-mingw.sh
# builds from Debian's source package into a cache folder (Debian ships no
# MinGW build of it). When that folder holds a finished build, the windows
# preset builds the main window, quibblo.exe, as well; otherwise it says how
# to get one and builds the rest.
set(QUIBBLO_WX_MINGW "$ENV{QUIBBLO_WX_MINGW}" CACHE PATH
  "The folder scripts/build-wx-mingw.sh built wxWidgets for MinGW into")
if(NOT QUIBBLO_WX_MINGW)
  set(QUIBBLO_WX_MINGW "$ENV{HOME}/.cache/quibblo/wx-mingw")
endif()
set(wx_mingw_config ${QUIBBLO_WX_MINGW}/install/bin/wx-config)
if(EXISTS ${wx_mingw_config} AND EXISTS ${QUIBBLO_WX_MINGW}/install/quibblo-wx-build)
  set(wxWidgets_CONFIG_EXECUTABLE ${wx_mingw_config} CACHE FILEPATH "wx-config of wxWidgets for MinGW" FORCE)
  # FindwxWidgets looks for wx/version.h in the folders wx-config names,
  # which lie outside the MinGW root that the toolchain confines header
  # searches to: they are searched as they stand as well.
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
  set(QUIBBLO_MAIN_WINDOW ON)
else()
  set(QUIBBLO_MAIN_WINDOW OFF)
  message(STATUS "quibblo.exe is left out: no wxWidgets for MinGW in ${QUIBBLO_WX_MINGW} "
    "(scripts/build-wx-mingw.sh builds it there)")
endif()
