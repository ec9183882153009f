# The installation as a machine gets it: `cmake --install` into an empty
# prefix puts the programs, their settings, the layouts and the schema in
# one program folder, and the installed tool makes a new database from the
# installed schema. The installed program has no run path, and with its
# folder read-only it starts to its main window and writes nothing there.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty prefix> -DSCHEMA=<schema/> -DREADELF=<readelf>
#         -DSTART=<startprogramma.sh> -P installatie.cmake
cmake_minimum_required(VERSION 3.25)
# A program folder an earlier run left read-only goes all the same.
if(EXISTS ${PREFIX})
  execute_process(COMMAND chmod -R u+w ${PREFIX})
endif()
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

# The loader searches a run path before anything else, LD_LIBRARY_PATH
# included: the installed program names no folder there.
execute_process(COMMAND ${READELF} -d ${map}/tulvermark
  RESULT_VARIABLE uitkomst OUTPUT_VARIABLE dynamisch ERROR_VARIABLE fout)
if(NOT uitkomst EQUAL 0 OR dynamisch MATCHES "RPATH|RUNPATH")
  message(FATAL_ERROR "the installed program has a run path: ${uitkomst} ${fout}\n${dynamisch}")
endif()

# Every entry of a folder with its time and, for a file, its content.
function(inhoud map uit)
  file(GLOB_RECURSE paden LIST_DIRECTORIES true ${map}/*)
  list(APPEND paden ${map})
  list(SORT paden)
  set(regels "")
  foreach(pad IN LISTS paden)
    file(TIMESTAMP ${pad} tijd "%Y-%m-%dT%H:%M:%S")
    set(som "")
    if(NOT IS_DIRECTORY ${pad})
      file(SHA256 ${pad} som)
    endif()
    string(APPEND regels "${pad} ${tijd} ${som}\n")
  endforeach()
  set(${uit} "${regels}" PARENT_SCOPE)
endfunction()

# As an administrator installs it for growers who may not write there: the
# installed tool makes the databases in a data folder of its own, which
# Tulvermark_DB.ini names, and the program folder is read-only. As root, who
# may write anywhere, the folder is also mounted read-only for the program,
# or, where root may not mount, the program runs without the power to pass
# over the folder's permissions.
# The engine's lock folder is this run's only, as every test has its own.
# The data folder may lie anywhere: here it lies in memory where the machine
# has /dev/shm, as every test's databases do, so that the forced writes of
# making them do not wait seconds for a busy disk; it goes after the run.
set(data ${PREFIX}/data)
if(IS_DIRECTORY /dev/shm)
  string(SHA1 eigen ${PREFIX})
  string(SUBSTRING ${eigen} 0 12 eigen)
  set(data /dev/shm/tulvermark-installatie-${eigen})
endif()
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
foreach(database QXData QX_VBN)
  set(script "")
  if(database STREQUAL "QX_VBN")
    set(script ${map}/schema/vbn_sample.sql)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env FIREBIRD_LOCK=${PREFIX}/lock
                          ${map}/tulvermark-nieuwedatabase ${data}/${database}.fdb ${script}
    RESULT_VARIABLE uitkomst OUTPUT_VARIABLE uitvoer ERROR_VARIABLE fout)
  if(NOT uitkomst EQUAL 0 OR NOT EXISTS ${data}/${database}.fdb)
    message(FATAL_ERROR "the installed tool made no ${database}.fdb: ${uitkomst} ${uitvoer} ${fout}")
  endif()
endforeach()
file(WRITE ${map}/Tulvermark_DB.ini "${data}/\n${data}/\n")
execute_process(COMMAND chmod -R a-w ${map})
inhoud(${map} voor)

set(thuis ${PREFIX}/thuis)
file(MAKE_DIRECTORY ${thuis})
set(start ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_CACHE_HOME --unset=XDG_DATA_HOME
          --unset=FIREBIRD HOME=${thuis} QT_QPA_PLATFORM=offscreen FIREBIRD_LOCK=${PREFIX}/lock
          sh ${START} "Hoofdvenster getoond" ${thuis} ${map}/Log -- ${map}/tulvermark)
execute_process(COMMAND id -u OUTPUT_VARIABLE gebruiker OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND unshare --mount --propagation private true RESULT_VARIABLE eigenMountruimte
                OUTPUT_QUIET ERROR_QUIET)
if(gebruiker EQUAL 0 AND eigenMountruimte EQUAL 0)
  set(start unshare --mount --propagation private
            sh -c [[mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && exec "$@"]] ${map} ${start})
elseif(gebruiker EQUAL 0)
  # A chroot or a container may deny root a mount namespace of its own
  # ("/" is no mount point there). Root without the capabilities that pass
  # over permission bits then meets the read-only folder as a grower does.
  # The engine run as root hands its lock files to the firebird user, so the
  # program keeps that group to open them again.
  set(groepen "")
  execute_process(COMMAND getent group firebird RESULT_VARIABLE uitkomstGetent OUTPUT_QUIET ERROR_QUIET)
  if(uitkomstGetent EQUAL 0)
    set(groepen --groups=firebird)
  endif()
  set(start setpriv --inh-caps=-dac_override,-dac_read_search
                    --bounding-set=-dac_override,-dac_read_search ${groepen} -- ${start})
endif()
# The first start, and a second one that finds the user's settings and log.
foreach(keer eerste tweede)
  execute_process(COMMAND ${start} RESULT_VARIABLE uitkomst OUTPUT_VARIABLE uitvoer ERROR_VARIABLE fout)
  inhoud(${map} na)
  if(NOT uitkomst EQUAL 0 OR NOT voor STREQUAL na)
    execute_process(COMMAND chmod -R u+w ${map})
  endif()
  if(NOT uitkomst EQUAL 0)
    message(FATAL_ERROR "${keer} start of the installed program in its read-only folder: ${uitkomst} ${uitvoer} ${fout}")
  endif()
  if(NOT voor STREQUAL na)
    message(FATAL_ERROR "the installed program wrote in its folder at its ${keer} start:\nbefore:\n${voor}\nafter:\n${na}")
  endif()
endforeach()
execute_process(COMMAND chmod -R u+w ${map})
file(REMOVE_RECURSE ${data})
