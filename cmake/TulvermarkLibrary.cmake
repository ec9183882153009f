# One static library per subsystem folder, from the sources it lists (one file
# a line, sorted). Each library states its own include directories.
function(tulvermark_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# One GoogleTest executable per tests/ sub-folder, discovered by CTest.
function(tulvermark_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport GTest::gtest ${ARG_LIBS})
  # Every test file sees the same printers for Qt values, so failures show
  # readable texts and all files agree on how a QString prints.
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/qtprinters.h)
  # FIXTURES: the CTest fixtures every test of the executable needs.
  set(fixtures)
  if(ARG_FIXTURES)
    set(fixtures FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${fixtures})
endfunction()
