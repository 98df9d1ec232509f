# CTest tests made of the GoogleTest suites of a test program.
#
# Every test program carries the sanitizers and the client's shared libraries,
# so starting it costs more than most suites take: a CTest test runs a group
# of up to TERVALON_SUITES_PER_TEST suites of one program in one process, and
# is named by the program and its suites, so `ctest -R <Suite>` still picks
# the group that holds a suite. Programs given a timeout (the long, whole-
# program suites) get one test per suite. The suites are listed when ctest
# starts (like gtest_discover_tests' PRE_TEST mode), so a rebuilt program is
# listed again without re-running cmake.
#
# Used in two ways: included by the build (defines tervalon_add_suite_tests) and
# included by ctest's generated file (defines tervalon_write_suite_tests).

set(TERVALON_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")
set(TERVALON_SUITES_PER_TEST 16 CACHE STRING "GoogleTest suites run by one CTest test (one process)")

# At configure time: registers the suites of `target` with ctest. The target's
# CROSSCOMPILING_EMULATOR (the environment launcher) runs both the listing and
# the tests. An optional second argument is each suite's timeout in seconds
# (without it, the test preset's).
function(tervalon_add_suite_tests target)
  set(timeout "${ARGV1}")
  set(per_test "${TERVALON_SUITES_PER_TEST}")
  if(timeout OR NOT per_test GREATER 1)
    set(per_test 1)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(include_file "${base}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(executable [==[$<TARGET_FILE:${target}>]==])
set(list_file [==[${base}_suites.cmake]==])
if(EXISTS \"\${executable}\")
  if(NOT EXISTS \"\${list_file}\" OR NOT \"\${list_file}\" IS_NEWER_THAN \"\${executable}\"
     OR NOT \"\${list_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${TERVALON_SUITE_TESTS_SCRIPT}]==])
    tervalon_write_suite_tests(\"\${executable}\" [==[$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>]==]
      [==[${CMAKE_CURRENT_BINARY_DIR}]==] \"\${list_file}\" \"${timeout}\" \"${per_test}\"
      [==[${TERVALON_SERIAL_SUITES}]==])
  endif()
  include(\"\${list_file}\")
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# At test time: lists the program's suites and writes one add_test per group
# of `per_test` suites (one per suite when 1).
function(tervalon_write_suite_tests executable emulator working_dir list_file)
  set(timeout "${ARGV4}")
  set(per_test "${ARGV5}")
  set(serial_suites "${ARGV6}")
  if(NOT per_test GREATER 1)
    set(per_test 1)
  endif()
  set(extra "")
  if(timeout)
    # The long suites start first: started last, one of them would run on
    # alone while the other cores wait.
    set(extra " TIMEOUT ${timeout} COST 1000")
  endif()
  execute_process(COMMAND ${emulator} "${executable}" --gtest_list_tests
    WORKING_DIRECTORY "${working_dir}" TIMEOUT 60
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${executable} failed (${result}):\n${listing}\n${errors}")
  endif()
  set(command "")
  foreach(word IN LISTS emulator ITEMS "${executable}")
    string(APPEND command " [==[${word}]==]")
  endforeach()
  # Suite lines start in the first column and end with a dot (a comment naming
  # a type parameter may follow); test lines are indented.
  string(REGEX MATCHALL "\n[^ \n#][^ \n]*\\." suites "\n${listing}")
  get_filename_component(program "${executable}" NAME)
  set(script "")
  set(group "")
  set(group_count 0)
  list(LENGTH suites suite_count)
  set(index 0)
  foreach(suite IN LISTS suites)
    string(REGEX REPLACE "^\n(.*)\\.$" "\\1" suite "${suite}")
    list(APPEND group "${suite}")
    math(EXPR index "${index} + 1")
    list(LENGTH group in_group)
    if(in_group EQUAL per_test OR index EQUAL suite_count)
      if(per_test EQUAL 1)
        set(name "${suite}")
        set(filter "${suite}.*")
      else()
        math(EXPR group_count "${group_count} + 1")
        list(JOIN group " " names)
        set(name "${program} ${group_count}: ${names}")
        list(JOIN group ".*:" filter)
        set(filter "${filter}.*")
      endif()
      set(alone "")
      list(FIND serial_suites "${suite}" serial_at)
      if(per_test EQUAL 1 AND serial_at GREATER -1)
        set(alone " RUN_SERIAL TRUE")
      endif()
      string(APPEND script
        "add_test([==[${name}]==]${command} [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_dir}]==]${extra}${alone})\n")
      set(group "")
    endif()
  endforeach()
  if(script STREQUAL "")
    message(FATAL_ERROR "${executable} lists no tests:\n${listing}")
  endif()
  file(WRITE "${list_file}" "${script}")
endfunction()
