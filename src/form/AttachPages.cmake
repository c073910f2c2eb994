# Rewrites uic's code for a form so that every page of a tab widget or a
# scroll area is put into its container as soon as it is made, before its
# children. uic fills a page while it has no parent and adds it at the end;
# under a window with a style sheet that move restyles and re-polishes the
# whole page, and a scroll area sizes the page before it knows the window's
# style. Made in place, each widget is styled once, as it is made.
#   cmake -DIN=<uic output> -DOUT=<header> -P AttachPages.cmake
# Only the lines "<box>->addTab(<page>, QString());" and
# "<box>->setWidget(<page>);" of a page made without a parent move; they
# follow the page's setObjectName line. The order of the tabs is kept.
cmake_minimum_required(VERSION 3.25)
if(NOT IN OR NOT OUT)
  message(FATAL_ERROR "AttachPages.cmake needs -DIN=<file> -DOUT=<file>")
endif()

file(READ "${IN}" text)
# One list element a line: the characters that CMake lists treat apart are
# kept aside while the lines are moved.
string(REPLACE "@" "@a" text "${text}")
string(REPLACE ";" "@s" text "${text}")
string(REPLACE "[" "@o" text "${text}")
string(REPLACE "]" "@c" text "${text}")
string(REPLACE "\\" "@b" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(id "[A-Za-z_][A-Za-z0-9_]*")
set(pages)
foreach(line IN LISTS lines)
  if(line MATCHES "^ *(${id}) = new ${id}\\(\\)@s$")
    list(APPEND pages "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(moved)
# The page a line puts into its container, in attached; else empty. (Two
# MATCHES in one if() would clear each other's match.)
function(attached_page line)
  set(attached "" PARENT_SCOPE)
  if(line MATCHES "^ *${id}->addTab\\((${id}), QString\\(\\)\\)@s$")
    set(attached "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(line MATCHES "^ *${id}->setWidget\\((${id})\\)@s$")
    set(attached "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

foreach(line IN LISTS lines)
  attached_page("${line}")
  if(attached AND attached IN_LIST pages)
    set(attach_${attached} "${line}")
    list(APPEND moved "${attached}")
  endif()
endforeach()

set(out)
set(count 0)
foreach(line IN LISTS lines)
  attached_page("${line}")
  if(NOT attached OR NOT attached IN_LIST moved)
    list(APPEND out "${line}")
  endif()
  if(line MATCHES "^ *(${id})->setObjectName\\(\"${id}\"\\)@s$" AND CMAKE_MATCH_1 IN_LIST moved)
    list(APPEND out "${attach_${CMAKE_MATCH_1}}")
    math(EXPR count "${count} + 1")
  endif()
endforeach()

list(LENGTH moved wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "AttachPages.cmake: ${wanted} pages to attach in ${IN}, ${count} placed")
endif()

string(REPLACE ";" "\n" text "${out}")
string(REPLACE "@b" "\\" text "${text}")
string(REPLACE "@c" "]" text "${text}")
string(REPLACE "@o" "[" text "${text}")
string(REPLACE "@s" ";" text "${text}")
string(REPLACE "@a" "@" text "${text}")
file(WRITE "${OUT}.tmp" "${text}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
