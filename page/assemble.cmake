# Joins the page sources into the one HTML document the launcher carries.
#
#   cmake -DPAGE_DIR=<page/> -DOUT=<file.html> -P assemble.cmake
#
# The template page/shell/page.html holds lines of the form
#   <!-- include views/table.js -->
# each of which is replaced by the named file (relative to page/), without its
# final line feed. Nothing else is changed: no bundling, no minifying, so the
# offline copy a user saves is the readable source.
cmake_minimum_required(VERSION 3.21)

function(read_source rel out_var)
  set(path "${PAGE_DIR}/${rel}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "Page source missing: ${path}")
  endif()
  file(READ "${path}" text)
  if(text MATCHES "\r")
    message(FATAL_ERROR "Page source has CR line ends (LF only): ${path}")
  endif()
  file(READ "${path}" head LIMIT 3 HEX)
  if(head STREQUAL "efbbbf")
    message(FATAL_ERROR "Page source starts with a byte-order mark: ${path}")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

if(NOT PAGE_DIR OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DPAGE_DIR=<page dir> -DOUT=<file> -P assemble.cmake")
endif()

read_source("shell/page.html" page)
string(REGEX MATCHALL "<!-- include [^ ]+ -->" markers "${page}")
if(NOT markers)
  message(FATAL_ERROR "The page template includes nothing: ${PAGE_DIR}/shell/page.html")
endif()
foreach(marker IN LISTS markers)
  string(REGEX REPLACE "<!-- include ([^ ]+) -->" "\\1" rel "${marker}")
  read_source("${rel}" part)
  string(REPLACE "${marker}" "${part}" page "${page}")
endforeach()
# An include line still standing was either malformed or came in with an
# included source; either way the page would be missing a part.
string(REGEX MATCH "<!-- include [^\n]*" left "${page}")
if(left)
  message(FATAL_ERROR "Include line not replaced (malformed, or inside an included source): ${left}")
endif()

# Write beside the target and swap only when changed, so an interrupted build
# never leaves a partial page behind and unchanged sources rebuild nothing.
file(WRITE "${OUT}.part" "${page}\n")
file(COPY_FILE "${OUT}.part" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.part")
