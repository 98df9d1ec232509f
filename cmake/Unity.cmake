# Unity batches of our own making.
#
# A batch is a small source file in the build folder that includes a few of a
# target's sources by a path relative to itself. CMake's own unity build names
# the sources by absolute paths, so every checkout in another folder compiled
# different text and the compiler cache never served a clean clone; relative
# paths (with the cache's base folder and the prefix maps in BuildSpeed.cmake)
# make a batch the same text wherever the checkout lies.
#
# Batches are laid out folder by folder, each folder's sources in name order,
# so a source added to one folder moves only the later batches of that folder.
#
#   TERVALON_UNITY_BUILD            ON in the ci preset
#   TERVALON_UNITY_BATCH_SIZE       sources a batch of the client's libraries
#   TERVALON_UNITY_TEST_BATCH_SIZE  sources a batch of the tests and their support
# A size of 0 puts all of a target's sources into one batch (scripts/check-unity
# --whole uses it to find every clash of file-local names).
#
# A source stays out of the batches when it has SKIP_UNITY_BUILD_INCLUSION or
# flags of its own.

option(TERVALON_UNITY_BUILD "Compile the sources in unity batches" OFF)
set(TERVALON_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in a unity batch of the client")
set(TERVALON_UNITY_TEST_BATCH_SIZE 16 CACHE STRING "Sources in a unity batch of the tests")

# Writes the batches of `target` (whose sources are all added) and compiles
# them in place of the sources they include.
function(tervalon_unity_batches target size)
  if(NOT TERVALON_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_source_dir ${target} SOURCE_DIR)
  set(folder_keys "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_source_dir}")
    # Generated sources and sources with flags of their own compile alone.
    string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
    if(in_build EQUAL 0)
      continue()
    endif()
    get_source_file_property(skip "${path}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(defs "${path}" TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    get_source_file_property(opts "${path}" TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    if(skip OR defs OR opts)
      continue()
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
    if(size EQUAL 0)
      set(key "all")
    else()
      get_filename_component(folder "${relative}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" key)
    endif()
    if(NOT key IN_LIST folder_keys)
      list(APPEND folder_keys ${key})
      set(members_${key} "")
    endif()
    list(APPEND members_${key} "${relative}")
  endforeach()

  set(batch_dir "${CMAKE_BINARY_DIR}/unity/${target}")
  file(RELATIVE_PATH up "${batch_dir}" "${CMAKE_SOURCE_DIR}")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(batches "")
  set(batched "")
  foreach(key IN LISTS folder_keys)
    set(members ${members_${key}})
    list(SORT members)
    list(LENGTH members count)
    if(count LESS 2)
      continue()  # nothing to share
    endif()
    set(index 0)
    set(in_batch 0)
    set(content "")
    foreach(member IN LISTS members)
      string(APPEND content "#include \"${up}/${member}\"\n")
      list(APPEND batched "${CMAKE_SOURCE_DIR}/${member}")
      math(EXPR in_batch "${in_batch} + 1")
      if(NOT size EQUAL 0 AND in_batch EQUAL size)
        set(batch "${batch_dir}/${key}_${index}.cpp")
        file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
        list(APPEND batches "${batch}")
        math(EXPR index "${index} + 1")
        set(in_batch 0)
        set(content "")
      endif()
    endforeach()
    if(in_batch GREATER 0)
      set(batch "${batch_dir}/${key}_${index}.cpp")
      file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
      list(APPEND batches "${batch}")
    endif()
  endforeach()
  if(batched)
    set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
  endif()
endfunction()
