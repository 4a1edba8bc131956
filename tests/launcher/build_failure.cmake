# A page source gone missing, a mistyped include line, or an empty page must
# stop the build with a message naming the cause, and leave nothing behind for
# the launcher to embed.
#
#   cmake -DSOURCE_DIR=<repository> -DWORK=<scratch folder> -P build_failure.cmake
cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE_DIR}/page" DESTINATION "${WORK}")

# The last file the template includes: everything before it assembles fine.
file(READ "${WORK}/page/shell/page.html" template)
string(REGEX MATCHALL "<!-- include [^ ]+ -->" markers "${template}")
list(GET markers -1 last)
string(REGEX REPLACE "<!-- include ([^ ]+) -->" "\\1" last "${last}")
file(REMOVE "${WORK}/page/${last}")
file(WRITE "${WORK}/empty.html" "")

# A template whose last include line is mistyped (two spaces): left as it
# stands, it would be a comment in the page where a part belongs.
file(COPY "${SOURCE_DIR}/page" DESTINATION "${WORK}/typo")
string(REPLACE "<!-- include ${last} -->" "<!-- include  ${last} -->" template "${template}")
file(WRITE "${WORK}/typo/page/shell/page.html" "${template}")

# expect_failure(<name> <output> <message regex> <command...>)
function(expect_failure name out message)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  set(problems "")
  if(rc EQUAL 0)
    list(APPEND problems "it succeeded")
  endif()
  if(NOT "${stderr}" MATCHES "${message}")
    list(APPEND problems "no message matching '${message}' in: ${stderr}")
  endif()
  foreach(left IN ITEMS "${out}" "${out}.part")
    if(EXISTS "${left}")
      list(APPEND problems "it left ${left}")
    endif()
  endforeach()
  if(problems)
    message(SEND_ERROR "${name}: ${problems}")
  else()
    message(STATUS "ok   ${name}")
  endif()
endfunction()

expect_failure("assembling without ${last}" "${WORK}/assembled.html"
  "Page source missing:[ \n]+[^ \n]*/page/${last}"
  "${CMAKE_COMMAND}" -DPAGE_DIR=${WORK}/page -DOUT=${WORK}/assembled.html
  -P "${WORK}/page/assemble.cmake")

expect_failure("assembling with a mistyped include line" "${WORK}/typo.html"
  "Include line not replaced.*include[ \n]+${last} -->"
  "${CMAKE_COMMAND}" -DPAGE_DIR=${WORK}/typo/page -DOUT=${WORK}/typo.html
  -P "${WORK}/typo/page/assemble.cmake")

expect_failure("embedding a page that is not there" "${WORK}/missing.cpp"
  "Assembled page missing:[ \n]+[^ \n]*/nowhere[.]html"
  "${CMAKE_COMMAND}" -DPAGE=${WORK}/nowhere.html -DOUT=${WORK}/missing.cpp
  -P "${SOURCE_DIR}/launcher/embed_page.cmake")

expect_failure("embedding an empty page" "${WORK}/empty.cpp"
  "Assembled page is empty:[ \n]+[^ \n]*/empty[.]html"
  "${CMAKE_COMMAND}" -DPAGE=${WORK}/empty.html -DOUT=${WORK}/empty.cpp
  -P "${SOURCE_DIR}/launcher/embed_page.cmake")
