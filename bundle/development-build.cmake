# Whether this build is one to try the program out with rather than one to
# hand out: a server build that is the development stand-in from demo/, or a
# repeater on this very machine. Such a build works, which is why it must say
# so: configuring warns, and the bundle's Info.plist carries the reasons
# (ZarnDevelopmentBuild), by which scripts/package-macos.sh refuses to
# package it.

set(ZARN_DEMO_SERVER "${CMAKE_CURRENT_LIST_DIR}/../demo/OSXvnc-server")

# zarn_development_build(OUT): OUT is the list of reasons, each naming the
# option that makes a build to hand out, empty for such a build. Reads
# VNC_SERVER_LEGACY (unless ZARN_LEGACY_SERVER is off), VNC_SERVER_CURRENT
# and REPEATER_ADDRESS; warns when the list is not empty.
function(zarn_development_build out)
  set(reasons "")
  # By content, so that a copy of the stand-in counts as the stand-in.
  file(SHA256 "${ZARN_DEMO_SERVER}" demo)
  set(options VNC_SERVER_CURRENT)
  if(ZARN_LEGACY_SERVER)
    list(PREPEND options VNC_SERVER_LEGACY)
  endif()
  foreach(option IN LISTS options)
    set(server "${${option}}")
    if(EXISTS "${server}" AND NOT IS_DIRECTORY "${server}")
      file(SHA256 "${server}" sum)
      if(sum STREQUAL demo)
        list(APPEND reasons "${option} is the demo stand-in (${server}): set -D${option}=<the real server build>")
      endif()
    endif()
  endforeach()
  if(REPEATER_ADDRESS MATCHES "^127\\.")
    list(APPEND reasons "REPEATER_ADDRESS ${REPEATER_ADDRESS} is this machine: set -DREPEATER_ADDRESS=<the repeater's IPv4 address>")
  endif()
  if(reasons)
    list(JOIN reasons "\n  " text)
    message(WARNING
      "This is a development build, not one to hand out:\n  ${text}\n"
      "It runs as it is; scripts/package-macos.sh refuses to package it.")
  endif()
  set(${out} "${reasons}" PARENT_SCOPE)
endfunction()

# zarn_development_plist_entry(OUT REASONS): the Info.plist lines that mark a
# development build, or nothing.
function(zarn_development_plist_entry out reasons)
  if(NOT reasons)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  list(JOIN reasons "; " text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "<key>ZarnDevelopmentBuild</key>\n  <string>${text}</string>" PARENT_SCOPE)
endfunction()
