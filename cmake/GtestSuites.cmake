# Run after a GoogleTest executable is built: lists its test suites and writes
# CTEST_FILE with one CTest test per suite, named <executable>/<suite>, that
# runs the suite's tests in one process.
#   cmake -DTEST_EXECUTABLE=<path> -DCTEST_FILE=<path> -P GtestSuites.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

get_filename_component(executable "${TEST_EXECUTABLE}" NAME)
set(tests "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends its name with a dot.
  if(line MATCHES "^([A-Za-z0-9_]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND tests
      "add_test([=[${executable}/${suite}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${executable}/${suite}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${tests}")
