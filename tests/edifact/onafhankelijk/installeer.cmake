# Puts the independent EDIFACT parser (npm package "edifact", the version the
# lock file pins) and the checking script into DOEL. Runs npm only when the
# lock file changed since the last install. A machine that cannot reach the
# npm registry (no network, or a proxy whose certificate it does not trust)
# skips the parser's checks with npm's reason instead of failing them.
if(NOT NPM)
  message(FATAL_ERROR "npm ontbreekt: WITH_TEST_PKGS=1 scripts/setup.sh installeert het")
endif()
file(MAKE_DIRECTORY ${DOEL})
configure_file(${BRON}/controleer.js ${DOEL}/controleer.js COPYONLY)
configure_file(${BRON}/package.json ${DOEL}/package.json COPYONLY)
configure_file(${BRON}/package-lock.json ${DOEL}/package-lock.json COPYONLY)
set(stempel ${DOEL}/node_modules/.tulvermark-lock)
if(EXISTS ${stempel} AND EXISTS ${DOEL}/node_modules/edifact/package.json)
  file(READ ${stempel} vorig)
  file(READ ${BRON}/package-lock.json huidig)
  if(vorig STREQUAL huidig)
    return()
  endif()
endif()
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${DOEL} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message("OVERGESLAGEN: npm ci in ${DOEL} mislukte (${rc}); de controles met de onafhankelijke EDIFACT-parser worden overgeslagen")
  return()
endif()
configure_file(${BRON}/package-lock.json ${stempel} COPYONLY)
