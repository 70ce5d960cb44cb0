# Writes OUTPUT, a C++ source holding every PNG named in LIST_FILE as a byte
# array with its type (the folder: bitmaps or icons) and numeric id (the file
# name: <id>.png or <id>-<short-name>.png).
cmake_minimum_required(VERSION 3.25)

file(READ ${LIST_FILE} files)

set(arrays "")
set(entries "")
set(seen "")
set(index 0)
foreach(path IN LISTS files)
  get_filename_component(name ${path} NAME)
  get_filename_component(folder ${path} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  if(folder STREQUAL "bitmaps")
    set(type "ResourceType::Bitmap")
  elseif(folder STREQUAL "icons")
    set(type "ResourceType::Icon")
  else()
    message(FATAL_ERROR "${path}: resources live in bitmaps/ or icons/")
  endif()
  if(NOT name MATCHES "^([0-9]+)(-[A-Za-z0-9_-]+)?\\.png$")
    message(FATAL_ERROR "${path}: a resource file is named <id>.png or <id>-<short-name>.png")
  endif()
  math(EXPR id "${CMAKE_MATCH_1}")
  if("${folder}/${id}" IN_LIST seen)
    message(FATAL_ERROR "${path}: a second file for ${folder} id ${id}")
  endif()
  list(APPEND seen "${folder}/${id}")

  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  if(size EQUAL 0)
    set(bytes "0")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  endif()
  string(APPEND arrays "// ${folder}/${name}\nconst std::uint8_t resource${index}[] = {\n    ${bytes}};\n")
  string(APPEND entries "    {${type}, ${id}, {resource${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(content "// Generated from resources/bitmaps and resources/icons; do not edit.
#include \"resources/EmbeddedResources.h\"

#include <iterator>

namespace quibblo {
namespace {

${arrays}
const EmbeddedResource table[] = {
${entries}    {ResourceType::Bitmap, -1, {}},
};

}  // namespace

std::span<const EmbeddedResource> EmbeddedResources()
{
    return {table, std::size(table) - 1};
}

}  // namespace quibblo
")
file(WRITE ${OUTPUT} "${content}")
