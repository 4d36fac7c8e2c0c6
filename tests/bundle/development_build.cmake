# Which configurations make a development build, and that configuring one
# says so. Run with cmake -P; fails on the first wrong answer. Each case is
# configured in a child cmake, as CMakeLists.txt would, so that its warning
# output can be read.
#   cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch dir> -P development_build.cmake

# Run as a child (-DCASE=1): the options given, the Info.plist entry printed.
if(CASE)
  include("${SOURCE_DIR}/bundle/development-build.cmake")
  zarn_development_build(reasons)
  zarn_development_plist_entry(entry "${reasons}")
  message(STATUS "plist: ${entry}")
  return()
endif()

if(NOT SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<dir> -P development_build.cmake")
endif()

set(demo "${SOURCE_DIR}/demo/OSXvnc-server")
file(MAKE_DIRECTORY "${WORK_DIR}")
# A real build stands for itself; a copy of the stand-in under another name
# is still the stand-in.
set(real "${WORK_DIR}/real & true OSXvnc-server")
file(WRITE "${real}" "not the stand-in\n")
set(copy "${WORK_DIR}/copied & <odd> OSXvnc-server")
file(COPY_FILE "${demo}" "${copy}")

set(failures 0)
# legacy | current | repeater | legacy bundled | the options the warning names ("-" for no warning)
foreach(case
    "${real}|${real}|192.0.2.10|ON|-"
    "${demo}|${real}|192.0.2.10|ON|VNC_SERVER_LEGACY"
    "${demo}|${real}|192.0.2.10|OFF|-"
    "${real}|${copy}|192.0.2.10|ON|VNC_SERVER_CURRENT"
    "${real}|${real}|127.0.0.1|ON|REPEATER_ADDRESS"
    "${real}|${real}|127.10.20.30|OFF|REPEATER_ADDRESS"
    "${real}|${real}|10.127.0.1|ON|-"
    "${demo}|${demo}|127.0.0.1|ON|VNC_SERVER_LEGACY;VNC_SERVER_CURRENT;REPEATER_ADDRESS")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 legacy)
  list(GET fields 1 current)
  list(GET fields 2 repeater)
  list(GET fields 3 legacy_on)
  list(SUBLIST fields 4 -1 want)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCASE=1 -DSOURCE_DIR=${SOURCE_DIR}
            "-DVNC_SERVER_LEGACY=${legacy}" "-DVNC_SERVER_CURRENT=${current}"
            -DREPEATER_ADDRESS=${repeater} -DZARN_LEGACY_SERVER=${legacy_on}
            -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(label "legacy ${legacy} (${legacy_on}), current ${current}, repeater ${repeater}")
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${label}: configuring failed: ${err}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  string(FIND "${err}" "CMake Warning" warned)
  string(FIND "${out}" "<key>ZarnDevelopmentBuild</key>" marked)
  if(want STREQUAL "-")
    if(NOT warned EQUAL -1 OR NOT marked EQUAL -1)
      message(SEND_ERROR "${label}: a build to hand out was taken for a development build: ${err}${out}")
      math(EXPR failures "${failures} + 1")
    endif()
    continue()
  endif()
  if(warned EQUAL -1 OR marked EQUAL -1)
    message(SEND_ERROR "${label}: no warning or no Info.plist mark: ${err}${out}")
    math(EXPR failures "${failures} + 1")
  endif()
  # Each option that is wrong is named, with how to set it, and no other.
  foreach(option VNC_SERVER_LEGACY VNC_SERVER_CURRENT REPEATER_ADDRESS)
    string(FIND "${err}" "-D${option}=" named)
    string(FIND "${out}" "-D${option}=" marked_option)
    list(FIND want ${option} wanted)
    if((wanted EQUAL -1) AND (NOT named EQUAL -1 OR NOT marked_option EQUAL -1))
      message(SEND_ERROR "${label}: names ${option}, which is right: ${err}${out}")
      math(EXPR failures "${failures} + 1")
    elseif((NOT wanted EQUAL -1) AND (named EQUAL -1 OR marked_option EQUAL -1))
      message(SEND_ERROR "${label}: does not name ${option} in the warning and the mark: ${err}${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

# The mark is well-formed XML whatever the paths hold.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCASE=1 -DSOURCE_DIR=${SOURCE_DIR} "-DVNC_SERVER_LEGACY=${real}"
          "-DVNC_SERVER_CURRENT=${copy}" -DREPEATER_ADDRESS=192.0.2.10 -DZARN_LEGACY_SERVER=ON
          -P ${CMAKE_CURRENT_LIST_FILE}
  OUTPUT_VARIABLE out ERROR_QUIET)
string(FIND "${out}" "copied &amp; &lt;odd&gt; OSXvnc-server" escaped)
string(FIND "${out}" "& <odd>" raw)
if(escaped EQUAL -1 OR NOT raw EQUAL -1)
  message(SEND_ERROR "the Info.plist mark is not escaped: ${out}")
  math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} wrong")
endif()
message("development builds: all recognised")
