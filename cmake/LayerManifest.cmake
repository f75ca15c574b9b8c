# Writes what the layer check (check_layers.cmake) reads of the build: every
# library and program of src/ and tools/ and every test program of tests/,
# with its folder, its sources and the libraries it links. Call it at the end
# of the top-level CMakeLists.txt, once every target is defined.

function(quorlin_collect_targets dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quorlin_collect_targets(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(quorlin_write_layer_manifest path)
  set(content "# Written by cmake/LayerManifest.cmake at configure time.\n")
  set(names)
  foreach(dir IN ITEMS ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tests)
    if(NOT EXISTS ${dir}/CMakeLists.txt)
      continue()
    endif()
    quorlin_collect_targets(${dir} targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      get_target_property(source_dir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT links)
        set(links "")
      endif()
      list(APPEND names ${target})
      string(APPEND content
        "set(QL_${target}_TYPE ${type})\n"
        "set(QL_${target}_DIR [==[${source_dir}]==])\n"
        "set(QL_${target}_SOURCES [==[${sources}]==])\n"
        "set(QL_${target}_LINKS [==[${links}]==])\n")
    endforeach()
  endforeach()
  string(APPEND content "set(QL_TARGETS [==[${names}]==])\n")
  file(WRITE ${path} "${content}")
endfunction()
