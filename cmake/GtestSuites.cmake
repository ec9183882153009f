# Run after a GoogleTest executable is built: lists its test suites and writes
# CTEST_FILE with one CTest test per suite, named <executable>/<suite>, that
# runs the suite's tests in one process. SUFFIX is appended to each name,
# EXTRA_ENVIRONMENT (NAME=value) added to the environment, FIXTURES
# required and LIBRARY_PATH put first on LD_LIBRARY_PATH, where given.
#   cmake -DTEST_EXECUTABLE=<path> -DCTEST_FILE=<path> [-DSUFFIX=.x]
#         [-DEXTRA_ENVIRONMENT=NAME=value] [-DFIXTURES=<fixture>]
#         [-DLIBRARY_PATH=<folder>] -P GtestSuites.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

get_filename_component(executable "${TEST_EXECUTABLE}" NAME)
set(properties "ENVIRONMENT [=[QT_QPA_PLATFORM=offscreen")
if(EXTRA_ENVIRONMENT)
  string(APPEND properties ";${EXTRA_ENVIRONMENT}")
endif()
string(APPEND properties "]=]")
if(FIXTURES)
  string(APPEND properties " FIXTURES_REQUIRED [=[${FIXTURES}]=]")
endif()
if(LIBRARY_PATH)
  string(APPEND properties " ENVIRONMENT_MODIFICATION [=[LD_LIBRARY_PATH=path_list_prepend:${LIBRARY_PATH}]=]")
endif()
set(tests "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends its name with a dot.
  if(line MATCHES "^([A-Za-z0-9_]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND tests
      "add_test([=[${executable}/${suite}${SUFFIX}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${executable}/${suite}${SUFFIX}]=] PROPERTIES ${properties})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${tests}")
