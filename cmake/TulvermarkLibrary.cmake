# One static library per subsystem folder, from the sources it lists (one file
# a line, sorted). Each library states its own include directories.
function(tulvermark_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# One GoogleTest executable per tests/ sub-folder. CTest runs its tests in
# shares of about TESTS_PER_ENTRY tests (default 20), each share in a process
# of its own (<executable>/<k>of<n>): a process pays for loading Qt, starting
# the database engine and copying its template once for its share instead of
# once per test or per suite, and the shares are even enough to keep ctest -j
# busy to the end. The tests are counted after every build of the executable.
# VENSTERS: the tests drive windows, so the executable links the window
# support and runs in a QApplication; without it, the support and the main
# bring no Qt Widgets.
function(tulvermark_gtest name)
  cmake_parse_arguments(ARG "VENSTERS" "TESTS_PER_ENTRY" "SOURCES;LIBS;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_VENSTERS)
    target_link_libraries(${name} PRIVATE testmain_vensters testsupport_vensters)
  else()
    target_link_libraries(${name} PRIVATE testmain testsupport)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest ${ARG_LIBS})
  # Every test file sees the same printers for Qt values, so failures show
  # readable texts and all files agree on how a QString prints.
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/qtprinters.h)
  tulvermark_gtest_suites(${name} FIXTURES ${ARG_FIXTURES} TESTS_PER_ENTRY ${ARG_TESTS_PER_ENTRY})
endfunction()

# Registers the tests of a GoogleTest executable with CTest, in shares of
# about TESTS_PER_ENTRY tests (default 20). SUFFIX and ENVIRONMENT (one
# NAME=value) make a second registration of the same executable that runs it
# in another setting.
function(tulvermark_gtest_suites name)
  cmake_parse_arguments(ARG "" "SUFFIX;ENVIRONMENT;FIXTURES;TESTS_PER_ENTRY" "" ${ARGN})
  if(NOT ARG_TESTS_PER_ENTRY)
    set(ARG_TESTS_PER_ENTRY 20)
  endif()
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}${ARG_SUFFIX}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${name}> -DCTEST_FILE=${suites_file}
            -DTESTS_PER_ENTRY=${ARG_TESTS_PER_ENTRY} "-DSUFFIX=${ARG_SUFFIX}" "-DEXTRA_ENVIRONMENT=${ARG_ENVIRONMENT}" "-DFIXTURES=${ARG_FIXTURES}"
            -P ${PROJECT_SOURCE_DIR}/cmake/GtestSuites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  # A changed registration script lists the tests again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/GtestSuites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}${ARG_SUFFIX}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n  include(\"${suites_file}\")\nelse()\n  add_test(${name}${ARG_SUFFIX}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
