# The layer check: the layers run one way, and the build says so.
#
#   cmake -DSOURCE_DIR=<source folder> -DMANIFEST=<build folder>/layer_manifest.cmake
#         -DCHECK=<check> [-DPICTURE=<svg>] -P check_layers.cmake
#
# CHECK is one of
#   includes   no file of src/<layer> or tests/<layer> includes a header of a
#              layer above its own or beside it;
#   libraries  every library of src/ links exactly the libraries whose headers
#              its files include, each of them once;
#   tests      every test program of tests/<layer> links the libraries of its
#              layer and of the layers below, and no others;
#   picture    the arrows of the picture (PICTURE, docs/architecture.svg) are
#              the libraries' links, those that no longer path already gives.
# A check that finds something ends with an error that names each file,
# include or link, so that the run of the tests fails.

cmake_minimum_required(VERSION 3.25)

# The layers, lowest first; layers on one rank ("rating|odds") stand side by
# side and include nothing of each other. A folder of src/ (and of tests/) is
# a layer; platform/qt, the platform's Qt part, only the windows may use. The
# program (src/main.cpp) stands above them all.
set(LAYER_RANKS
  "platform"
  "model"
  "rating|odds"
  "storage"
  "update"
  "platform/qt"
  "ui"
  "views|maintenance"
  "app")

# --- The layers ---------------------------------------------------------------

set(LAYERS)
set(rank 0)
foreach(entry IN LISTS LAYER_RANKS)
  string(REPLACE "|" ";" side_by_side "${entry}")
  foreach(layer IN LISTS side_by_side)
    list(APPEND LAYERS ${layer})
    set(RANK_${layer} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
set(RANK_program ${rank})
# Longer names first, so that platform/qt is found before platform.
list(SORT LAYERS ORDER DESCENDING)

# The layer of a path inside src/ or tests/ ("ui/color_list_ctrl.h"), or an
# empty text when it lies in none.
function(layer_of path result)
  foreach(layer IN LISTS LAYERS)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/")
      set(${result} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

# Whether a file of layer from may include or link one of layer to.
function(may_use from to result)
  if(from STREQUAL to OR RANK_${to} LESS RANK_${from})
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The quoted includes of a file, as written ("ui/list_helpers.h"); one that
# climbs out of its folder ("../storage/x.h") is given from the folder it
# climbs to.
function(read_includes file result)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(includes)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" include "${line}")
    string(REGEX REPLACE "^(\\.\\./)+" "" include "${include}")
    list(APPEND includes ${include})
  endforeach()
  set(${result} ${includes} PARENT_SCOPE)
endfunction()

set(PROBLEMS)
macro(problem text)
  list(APPEND PROBLEMS "${text}")
endmacro()

function(finish what)
  if(PROBLEMS)
    list(LENGTH PROBLEMS count)
    string(REPLACE ";" "\n  " listed "${PROBLEMS}")
    message(FATAL_ERROR "${what}: ${count} found\n  ${listed}\n"
      "The layers, lowest first: ${LAYER_RANKS} (see docs/architecture.md).")
  endif()
  message(STATUS "${what}: none")
endfunction()

# --- includes -----------------------------------------------------------------

function(check_includes)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp)
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^(src|tests)/" "" inside "${file}")
    layer_of("${inside}" own)
    if(file STREQUAL "src/main.cpp")
      continue() # the program may use every layer
    endif()
    if(NOT own)
      if(file MATCHES "^src/")
        problem("${file}: lies in no layer: add its folder to LAYER_RANKS")
      endif()
      continue() # the tests' harness (tests/support) and the tools' tests serve every layer
    endif()
    read_includes(${SOURCE_DIR}/${file} includes)
    foreach(include IN LISTS includes)
      layer_of("${include}" used)
      if(NOT used)
        continue() # a header beside the file, or of the tools
      endif()
      may_use(${own} ${used} allowed)
      if(NOT allowed)
        if(RANK_${used} EQUAL RANK_${own})
          set(where "beside it")
        else()
          set(where "above it")
        endif()
        problem("${file}: #include \"${include}\": ${own} may not include ${used}, which stands ${where}")
      endif()
    endforeach()
  endforeach()
  set(PROBLEMS ${PROBLEMS} PARENT_SCOPE)
endfunction()

# --- The build's targets ------------------------------------------------------

function(load_manifest)
  if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No manifest ${MANIFEST}: configure the build folder again")
  endif()
  include(${MANIFEST})
  set(SRC_TARGETS)
  foreach(target IN LISTS QL_TARGETS)
    foreach(field TYPE DIR SOURCES LINKS)
      set(QL_${target}_${field} "${QL_${target}_${field}}" PARENT_SCOPE)
    endforeach()
    file(RELATIVE_PATH dir ${SOURCE_DIR} ${QL_${target}_DIR})
    set(QL_${target}_RELDIR "${dir}" PARENT_SCOPE)
    if(dir MATCHES "^src(/|$)")
      list(APPEND SRC_TARGETS ${target})
      if(dir STREQUAL "src")
        set(QL_${target}_LAYER program PARENT_SCOPE)
      else()
        string(REGEX REPLACE "^src/" "" inside "${dir}")
        layer_of("${inside}/" layer)
        set(QL_${target}_LAYER ${layer} PARENT_SCOPE)
      endif()
    endif()
  endforeach()
  set(QL_TARGETS ${QL_TARGETS} PARENT_SCOPE)
  set(SRC_TARGETS ${SRC_TARGETS} PARENT_SCOPE)
endfunction()

# The build's own libraries among a target's links.
function(own_links target result)
  set(own)
  foreach(link IN LISTS QL_${target}_LINKS)
    if(link IN_LIST QL_TARGETS)
      list(APPEND own ${link})
    endif()
  endforeach()
  set(${result} ${own} PARENT_SCOPE)
endfunction()

# --- libraries ----------------------------------------------------------------

# What a library's files need: the libraries whose headers they include. A
# header of the library itself, or one without a source of its own (a
# header-only header), is followed into its own includes.
function(needed_libraries target result)
  set(queue)
  foreach(source IN LISTS QL_${target}_SOURCES)
    if(source MATCHES "\\.cpp$")
      if(NOT IS_ABSOLUTE "${source}")
        set(source ${QL_${target}_DIR}/${source})
      endif()
      list(APPEND queue ${source})
    endif()
  endforeach()
  set(seen ${queue})
  set(needed)
  while(queue)
    list(POP_FRONT queue file)
    read_includes(${file} includes)
    foreach(include IN LISTS includes)
      set(header ${SOURCE_DIR}/src/${include})
      if(NOT EXISTS ${header})
        continue() # a system or tool header
      endif()
      string(REGEX REPLACE "\\.h$" "" stem "${include}")
      set(owner "${OWNER_${stem}}")
      if(owner AND NOT owner STREQUAL target)
        list(APPEND needed ${owner})
      elseif(NOT header IN_LIST seen)
        list(APPEND seen ${header})
        list(APPEND queue ${header})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES needed)
  set(${result} ${needed} PARENT_SCOPE)
endfunction()

function(check_libraries)
  load_manifest()
  # The library of each source of src/, by its name without extension ("ui/list_helpers").
  foreach(target IN LISTS SRC_TARGETS)
    foreach(source IN LISTS QL_${target}_SOURCES)
      if(source MATCHES "\\.cpp$" AND NOT IS_ABSOLUTE "${source}")
        file(RELATIVE_PATH path ${SOURCE_DIR}/src ${QL_${target}_DIR}/${source})
        string(REGEX REPLACE "\\.cpp$" "" stem "${path}")
        set(OWNER_${stem} ${target})
      endif()
    endforeach()
  endforeach()

  foreach(target IN LISTS SRC_TARGETS)
    set(layer ${QL_${target}_LAYER})
    own_links(${target} links)
    set(listed ${links})
    list(REMOVE_DUPLICATES listed)
    foreach(link IN LISTS listed)
      list(FIND links ${link} first)
      list(REMOVE_AT links ${first})
      if(link IN_LIST links)
        problem("${target} names ${link} more than once")
      endif()
      if(NOT link IN_LIST SRC_TARGETS)
        problem("${target} links ${link}, which is no library of src/")
        continue()
      endif()
      may_use(${layer} ${QL_${link}_LAYER} allowed)
      if(NOT allowed)
        problem("${target} (${layer}) links ${link} of ${QL_${link}_LAYER}, a layer above or beside it")
      endif()
    endforeach()
    needed_libraries(${target} needed)
    foreach(library IN LISTS needed)
      if(NOT library IN_LIST listed)
        problem("${target} includes headers of ${library} but does not link it")
      endif()
    endforeach()
    foreach(link IN LISTS listed)
      if(link IN_LIST SRC_TARGETS AND NOT link IN_LIST needed)
        problem("${target} links ${link} but includes none of its headers")
      endif()
    endforeach()
  endforeach()
  set(PROBLEMS ${PROBLEMS} PARENT_SCOPE)
endfunction()

# --- tests --------------------------------------------------------------------

function(check_tests)
  load_manifest()
  foreach(target IN LISTS QL_TARGETS)
    if(NOT QL_${target}_TYPE STREQUAL "EXECUTABLE" OR NOT QL_${target}_RELDIR MATCHES "^tests/")
      continue()
    endif()
    string(REGEX REPLACE "^tests/" "" inside "${QL_${target}_RELDIR}")
    layer_of("${inside}/" layer)
    if(NOT layer)
      continue() # the tools' tests may use everything
    endif()
    # Every library the program links, through the libraries it links.
    own_links(${target} queue)
    set(reached)
    while(queue)
      list(POP_FRONT queue library)
      if(library IN_LIST reached)
        continue()
      endif()
      list(APPEND reached ${library})
      own_links(${library} more)
      list(APPEND queue ${more})
    endwhile()
    foreach(library IN LISTS reached)
      if(NOT library IN_LIST SRC_TARGETS)
        continue() # a tool or the tests' harness: what it links is looked at
      endif()
      may_use(${layer} ${QL_${library}_LAYER} allowed)
      if(NOT allowed)
        problem("${target} (tests/${inside}) links ${library} of ${QL_${library}_LAYER}, a layer above or beside ${layer}")
      endif()
    endforeach()
  endforeach()
  set(PROBLEMS ${PROBLEMS} PARENT_SCOPE)
endfunction()

# --- picture ------------------------------------------------------------------

# The links of src/ that no longer path gives: the arrows of the picture.
function(direct_links result)
  set(edges)
  foreach(target IN LISTS SRC_TARGETS)
    own_links(${target} links)
    list(REMOVE_DUPLICATES links)
    foreach(link IN LISTS links)
      # Reachable from target through another of its links?
      set(queue ${links})
      list(REMOVE_ITEM queue ${link})
      set(reached)
      set(through FALSE)
      while(queue)
        list(POP_FRONT queue library)
        if(library STREQUAL link)
          set(through TRUE)
          break()
        endif()
        if(library IN_LIST reached)
          continue()
        endif()
        list(APPEND reached ${library})
        own_links(${library} more)
        list(APPEND queue ${more})
      endwhile()
      if(NOT through)
        list(APPEND edges "${target}->${link}")
      endif()
    endforeach()
  endforeach()
  list(SORT edges)
  set(${result} ${edges} PARENT_SCOPE)
endfunction()

function(check_picture)
  load_manifest()
  file(READ ${PICTURE} svg)
  string(REGEX MATCHALL "<g class=\"link\" id=\"[a-z_]+->[a-z_]+\"" found "${svg}")
  set(drawn)
  foreach(entry IN LISTS found)
    string(REGEX REPLACE "^.*id=\"([a-z_]+->[a-z_]+)\"$" "\\1" edge "${entry}")
    list(APPEND drawn ${edge})
  endforeach()
  list(SORT drawn)
  direct_links(edges)
  foreach(edge IN LISTS edges)
    if(NOT edge IN_LIST drawn)
      problem("${edge} is a link of the build that the picture does not draw")
    endif()
  endforeach()
  foreach(edge IN LISTS drawn)
    if(NOT edge IN_LIST edges)
      problem("${edge} is drawn but is no link of the build (or a longer path gives it)")
    endif()
  endforeach()
  set(PROBLEMS ${PROBLEMS} PARENT_SCOPE)
endfunction()

# --- The check asked for ------------------------------------------------------

if(CHECK STREQUAL "includes")
  check_includes()
  finish("Includes of a layer above or beside")
elseif(CHECK STREQUAL "libraries")
  check_libraries()
  finish("Libraries that link otherwise than they include")
elseif(CHECK STREQUAL "tests")
  check_tests()
  finish("Tests that link above their layer")
elseif(CHECK STREQUAL "picture")
  check_picture()
  finish("Differences between the picture and the links")
else()
  message(FATAL_ERROR "CHECK must be includes, libraries, tests or picture")
endif()
