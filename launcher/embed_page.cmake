# Turns the assembled page into a C++ source holding its bytes, unchanged.
#
#   cmake -DPAGE=<file.html> -DOUT=<page_resource.cpp> -P embed_page.cmake
cmake_minimum_required(VERSION 3.21)

if(NOT EXISTS "${PAGE}")
  message(FATAL_ERROR "Assembled page missing: ${PAGE}")
endif()
file(SIZE "${PAGE}" size)
if(size EQUAL 0)
  message(FATAL_ERROR "Assembled page is empty: ${PAGE}")
endif()
file(READ "${PAGE}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")

file(WRITE "${OUT}.part"
"// Generated from the assembled page at build time; do not edit.
#include \"page_resource.h\"

namespace {
const unsigned char kBytes[] = {
${bytes}
};
}  // namespace

std::string_view pageResource() {
  return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};
}
")
file(COPY_FILE "${OUT}.part" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.part")
