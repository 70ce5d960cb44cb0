# Header-only libraries that Debian installs for the build machine (stb,
# SimpleIni) serve a cross build as well: they are plain C and C++ sources.
# Only they are put on the include path, through a folder of links, never
# the build machine's /usr/include as a whole.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(header stb SimpleIni.h)
  if(EXISTS /usr/include/${header})
    file(CREATE_LINK /usr/include/${header} ${host_headers}/${header} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${host_headers})

# Debian's libstb holds the stb implementations for the build machine only;
# a cross build compiles its own, which every -lstb then finds.
set(stb_source ${CMAKE_BINARY_DIR}/cross-stb/stb_implementations.c)
file(CONFIGURE OUTPUT ${stb_source} CONTENT [[
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
]])
add_library(quibblo_cross_stb STATIC ${stb_source})
set_target_properties(quibblo_cross_stb PROPERTIES OUTPUT_NAME stb ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/cross-stb)
target_compile_options(quibblo_cross_stb PRIVATE -w)
link_directories(BEFORE ${CMAKE_BINARY_DIR}/cross-stb)
link_libraries(quibblo_cross_stb)
