# The help page, resources/quorlin.html, with the pictures it shows: the page
# names each as "pictures/<name>.png", a picture of the docs/ folder, and
# wherever the page goes those pictures go into a "pictures" folder beside it.
# The names are read from the page each time it is copied, so a changed page
# takes its pictures along without a new configure.
#
# Included, it defines quorlin_copy_help_page(<folder> COPY|INSTALL): the
# install step passes INSTALL. Run as a script,
#   cmake -DDESTINATION=<folder> -P cmake/HelpPage.cmake
# it copies them into the folder: tools/start.sh, for the sample data directory.

set(QUORLIN_HELP_SOURCE "${CMAKE_CURRENT_LIST_DIR}/..")

# The docs/ pictures the page shows; a name that docs/ lacks stops the copy.
function(quorlin_help_pictures out)
  file(READ "${QUORLIN_HELP_SOURCE}/resources/quorlin.html" page)
  string(REGEX MATCHALL "pictures/[A-Za-z0-9_.-]+\\.png" names "${page}")
  list(REMOVE_DUPLICATES names)
  set(pictures)
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^pictures/" "" name "${name}")
    get_filename_component(picture "${QUORLIN_HELP_SOURCE}/docs/${name}" ABSOLUTE)
    if(NOT EXISTS "${picture}")
      message(FATAL_ERROR "The help page shows pictures/${name}, which docs/ does not hold.")
    endif()
    list(APPEND pictures "${picture}")
  endforeach()
  set(${out} "${pictures}" PARENT_SCOPE)
endfunction()

function(quorlin_copy_help_page folder mode)
  quorlin_help_pictures(pictures)
  file(${mode} "${QUORLIN_HELP_SOURCE}/resources/quorlin.html" DESTINATION "${folder}")
  if(pictures)
    file(${mode} ${pictures} DESTINATION "${folder}/pictures")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DESTINATION)
    message(FATAL_ERROR "usage: cmake -DDESTINATION=<folder> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  quorlin_copy_help_page("${DESTINATION}" COPY)
endif()
