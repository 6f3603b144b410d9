# Runs pocket-arcade on one scenario in a fresh data folder and checks the
# exit status, and optionally the error output and a damaged store set aside.
#   -DPROGRAM= -DCONTENT= -DSCRIPT= -DDATA= -DEXPECT_STATUS=
#   [-DEXPECT_ERROR=regex] [-DDAMAGE=1: prefs.db holds garbage at start]
#   [-DSCENE=NAME: start there instead of the build list's first scene]
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
if(DAMAGE)
  file(WRITE "${DATA}/prefs.db" "this is not a database, only a damaged file\n")
endif()
set(scene_args)
if(DEFINED SCENE)
  set(scene_args --scene "${SCENE}")
endif()
execute_process(
  COMMAND "${PROGRAM}" --headless --script "${SCRIPT}" --data-dir "${DATA}" --content "${CONTENT}" ${scene_args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "stdout:\n${out}")
message(STATUS "stderr:\n${err}")
if(NOT status STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}")
endif()
if(DEFINED EXPECT_ERROR AND NOT err MATCHES "${EXPECT_ERROR}")
  message(FATAL_ERROR "the error output does not match: ${EXPECT_ERROR}")
endif()
if(DAMAGE)
  file(GLOB aside "${DATA}/prefs.db.damaged-*")
  if(NOT aside)
    message(FATAL_ERROR "the damaged prefs.db was not kept beside the new one")
  endif()
  # The SQLite header, "SQLite format 3".
  file(READ "${DATA}/prefs.db" fresh LIMIT 15 HEX)
  if(NOT fresh STREQUAL "53514c69746520666f726d61742033")
    message(FATAL_ERROR "no fresh store took the damaged one's place")
  endif()
endif()
