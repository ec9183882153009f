# No program of the build defines a function of the C library: a program that
# exports its own `mmap` or `munmap` (or any other such function) gets every
# call of every library it loads, the database engine's included, and a test
# program that does so no longer runs on the C library as it is.
#   cmake -DMAP=<folder of the programs> -DNM=<nm> -DC_BIBLIOTHEEK=<libc.so.6> -P systeemfuncties.cmake
cmake_minimum_required(VERSION 3.25)
function(functies bestand uit)
  execute_process(COMMAND ${NM} -D --defined-only ${bestand}
    RESULT_VARIABLE uitkomst OUTPUT_VARIABLE lijst ERROR_VARIABLE fout)
  if(NOT uitkomst EQUAL 0)
    message(FATAL_ERROR "${NM} -D ${bestand}: ${uitkomst} ${fout}")
  endif()
  # "<address> <type> <name>[@version]": T, W and i are functions.
  string(REGEX MATCHALL "[0-9a-f]+ [TWi] [^@\n]+" regels "${lijst}")
  set(namen "")
  foreach(regel IN LISTS regels)
    string(REGEX REPLACE "^[0-9a-f]+ . " "" naam "${regel}")
    list(APPEND namen ${naam})
  endforeach()
  set(${uit} ${namen} PARENT_SCOPE)
endfunction()

functies(${C_BIBLIOTHEEK} c_functies)
if(NOT "mmap" IN_LIST c_functies OR NOT "munmap" IN_LIST c_functies)
  message(FATAL_ERROR "${C_BIBLIOTHEEK} shows no mmap and munmap: not the C library")
endif()

file(GLOB bestanden LIST_DIRECTORIES false ${MAP}/*)
set(programmas 0)
set(fouten "")
foreach(bestand IN LISTS bestanden)
  file(READ ${bestand} kop LIMIT 4 HEX)
  if(NOT kop STREQUAL "7f454c46")
    continue()
  endif()
  math(EXPR programmas "${programmas} + 1")
  functies(${bestand} eigen)
  foreach(naam IN LISTS eigen)
    if(naam IN_LIST c_functies)
      string(APPEND fouten "\n  ${bestand}: ${naam}")
    endif()
  endforeach()
endforeach()
if(programmas EQUAL 0)
  message(FATAL_ERROR "no program in ${MAP}")
endif()
if(fouten)
  message(FATAL_ERROR "programs that define functions of the C library:${fouten}")
endif()
