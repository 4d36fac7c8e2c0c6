# The oldest macOS the bundle claims, for each Qt, and what becomes of a
# deployment target the builder gave. Run with cmake -P; fails on the first
# wrong answer. bundle/macos-target.cmake is included as CMakeLists.txt does,
# with APPLE set, since the decision is only taken for macOS.
#   cmake -DSOURCE_DIR=<source tree> -P macos_target.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -P macos_target.cmake")
endif()

# Run as a child (-DCASE=given): the builder's MACOSX_DEPLOYMENT_TARGET and Qt
# GIVEN_QT_VERSION; prints the target chosen, or fails as configuring would.
if(CASE STREQUAL "given")
  set(ENV{MACOSX_DEPLOYMENT_TARGET} "${GIVEN_TARGET}")
  include("${SOURCE_DIR}/bundle/macos-target.cmake")
  set(APPLE 1)
  set(Qt6_VERSION ${GIVEN_QT_VERSION})
  zarn_follow_qt_macos_minimum()
  message("chosen ${CMAKE_OSX_DEPLOYMENT_TARGET} plist ${ZARN_MACOS_MINIMUM}")
  return()
endif()

include("${SOURCE_DIR}/bundle/macos-target.cmake")
set(failures 0)
macro(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(SEND_ERROR "${what}: got '${got}', want '${want}'")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# Each Qt at and around the table's edges.
foreach(row
    6.2.4:10.14 6.4.2:10.14 6.4.99:10.14
    6.5.0:11 6.7.3:11
    6.8.0:12 6.9.2:12
    6.10.0:13 6.11.1:13)
  string(REPLACE ":" ";" row "${row}")
  list(GET row 0 qt)
  list(GET row 1 want)
  zarn_macos_minimum_for_qt(${qt} got)
  expect("oldest macOS for Qt ${qt}" "${got}" "${want}")
endforeach()

# Nothing given: the deployment target and LSMinimumSystemVersion follow Qt.
set(APPLE 1)
set(Qt6_VERSION 6.8.1)
zarn_follow_qt_macos_minimum()
expect("deployment target with nothing given, Qt 6.8.1" "${CMAKE_OSX_DEPLOYMENT_TARGET}" "12")
expect("LSMinimumSystemVersion with nothing given, Qt 6.8.1" "${ZARN_MACOS_MINIMUM}" "12")

# Given by the builder: a newer macOS is kept, an older one than Qt's is refused.
foreach(case "13.1;6.8.1;0;chosen 13.1 plist 13.1"
             "12;6.8.1;0;chosen 12 plist 12"
             "11.5;6.8.1;1;Qt 6.8.1 runs only on macOS 12 and later")
  list(GET case 0 target)
  list(GET case 1 qt)
  list(GET case 2 want_failure)
  list(GET case 3 want_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCASE=given -DSOURCE_DIR=${SOURCE_DIR}
            -DGIVEN_TARGET=${target} -DGIVEN_QT_VERSION=${qt} -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  if(rc EQUAL 0)
    set(failed 0)
  else()
    set(failed 1)
  endif()
  expect("configure fails for MACOSX_DEPLOYMENT_TARGET=${target}, Qt ${qt}" "${failed}" "${want_failure}")
  string(FIND "${out}" "${want_text}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "MACOSX_DEPLOYMENT_TARGET=${target}, Qt ${qt}: want '${want_text}' in: ${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} wrong")
endif()
message("macOS minimum and deployment target: all right")
