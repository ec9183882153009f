# Run after a GoogleTest executable is built: counts its tests and writes
# CTEST_FILE with one CTest test per share of about TESTS_PER_ENTRY tests,
# named <executable>/<k>of<n>, that runs its share in one process through
# GoogleTest's own sharding (test i runs in share i mod n, so the long and the
# short tests of every suite spread evenly over the shares). SUFFIX is
# appended to each name, EXTRA_ENVIRONMENT (NAME=value) added to the
# environment and FIXTURES required, where given.
#   cmake -DTEST_EXECUTABLE=<path> -DCTEST_FILE=<path> -DTESTS_PER_ENTRY=<n>
#         [-DSUFFIX=.x] [-DEXTRA_ENVIRONMENT=NAME=value] [-DFIXTURES=<fixture>] -P GtestSuites.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A test line is indented under its suite's line.
string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^  [A-Za-z0-9_/]+")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
math(EXPR shares "(${count} + ${TESTS_PER_ENTRY} - 1) / ${TESTS_PER_ENTRY}")
if(shares LESS 1)
  set(shares 1)
endif()

get_filename_component(executable "${TEST_EXECUTABLE}" NAME)
set(environment "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shares}")
if(EXTRA_ENVIRONMENT)
  string(APPEND environment ";${EXTRA_ENVIRONMENT}")
endif()
set(properties "")
if(FIXTURES)
  string(APPEND properties " FIXTURES_REQUIRED [=[${FIXTURES}]=]")
endif()
set(tests "")
math(EXPR last "${shares} - 1")
foreach(index RANGE ${last})
  math(EXPR number "${index} + 1")
  set(name "${executable}/${number}of${shares}${SUFFIX}")
  string(APPEND tests
    "add_test([=[${name}]=] [==[${TEST_EXECUTABLE}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${environment};GTEST_SHARD_INDEX=${index}]=]${properties})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${tests}")
