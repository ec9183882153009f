# No program or shared library of the build defines a function of the C
# library: one that exports its own `mmap` or `munmap` (or any other such
# function) gets every call of every library the process loads, the database
# engine's included, and a test program that does so no longer runs on the C
# library as it is. Every program and shared library anywhere in the build
# tree counts (the bridge's libDravelink.so beside the programs in bin/).
# Functions of other libraries that the program defines on purpose (the
# Firebird client's isc_start_transaction) are no functions of the C library.
#   cmake -DMAP=<build tree> -DNM=<nm> -DC_BIBLIOTHEEK=<libc.so.6> -P systeemfuncties.cmake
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

# Programs carry the execute bit and shared libraries their suffix: the data
# other tests make and replace in the build tree while this check runs (their
# databases, settings and logs) is never read. Object files and static
# libraries are no programs; the compiler's own probes under CMakeFiles are
# not the build's.
# A folder another test removes meanwhile makes find complain, not fail the
# check: finding no program at all does.
execute_process(COMMAND find ${MAP} -type f "(" -perm -u+x -o -name "*.so" -o -name "*.so.*" ")"
  OUTPUT_VARIABLE gevonden ERROR_QUIET)
string(REPLACE "\n" ";" bestanden "${gevonden}")
list(FILTER bestanden EXCLUDE REGEX "^$|/CMakeFiles/|\\.(o|a|obj)$")
set(programmas 0)
set(fouten "")
foreach(bestand IN LISTS bestanden)
  if(IS_SYMLINK ${bestand})
    continue()
  endif()
  # ELF, and of type executable (2) or shared object (3), little endian.
  file(READ ${bestand} kop LIMIT 18 HEX)
  if(NOT kop MATCHES "^7f454c46.*0[23]00$")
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
  message(FATAL_ERROR "programs or libraries that define functions of the C library:${fouten}")
endif()
