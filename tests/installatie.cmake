# The installation as a machine gets it: `cmake --install` into an empty
# prefix puts the programs, their settings, the layouts and the schema in
# one program folder, and the installed tool makes a new database from the
# installed schema.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty prefix> -DSCHEMA=<schema/> -P installatie.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE uitkomst OUTPUT_QUIET ERROR_VARIABLE fout)
if(NOT uitkomst EQUAL 0)
  message(FATAL_ERROR "cmake --install: ${uitkomst} ${fout}")
endif()

set(map ${PREFIX}/bin)
file(GLOB scripts RELATIVE ${SCHEMA} ${SCHEMA}/qxScript*.qxs)
foreach(bestand tulvermark tulvermark-nieuwedatabase Standaardinstellingen.ini QX_Grids.ini
                QXP_FH.rtm QXP_VBAA4.rtm qxRepFactuur.rtm qxRepOrder1.rtm
                schema/baseline.sql schema/vbn_sample.sql ${scripts})
  if(NOT EXISTS ${map}/${bestand})
    message(FATAL_ERROR "not installed: ${bestand}")
  endif()
endforeach()
foreach(bestand lib/libDravelink.so include/dravelink.h)
  if(NOT EXISTS ${PREFIX}/${bestand})
    message(FATAL_ERROR "not installed: ${bestand}")
  endif()
endforeach()

# The engine's lock folder of this run only, as every test has its own.
file(MAKE_DIRECTORY ${map}/Data)
execute_process(COMMAND ${CMAKE_COMMAND} -E env FIREBIRD_LOCK=${PREFIX}/lock
                        ${map}/tulvermark-nieuwedatabase ${map}/Data/QXData.fdb
  RESULT_VARIABLE uitkomst OUTPUT_VARIABLE uitvoer ERROR_VARIABLE fout)
if(NOT uitkomst EQUAL 0 OR NOT EXISTS ${map}/Data/QXData.fdb)
  message(FATAL_ERROR "the installed program made no database: ${uitkomst} ${uitvoer} ${fout}")
endif()
