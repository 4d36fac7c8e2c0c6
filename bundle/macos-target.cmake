# Which Macs the program is built for. Included before project(): CMake reads
# CMAKE_OSX_ARCHITECTURES and CMAKE_OSX_DEPLOYMENT_TARGET when project() sets
# up the compiler, so whatever is decided there must be known by then.

# One program for Apple silicon and Intel Macs. Only the program is built
# here; Qt's frameworks must hold both architectures too, and the two server
# builds keep whatever architectures they were built with.
option(ZARN_UNIVERSAL_BINARY "On macOS, build for arm64 and x86_64 in one binary (needs a Qt that holds both)" OFF)
if(ZARN_UNIVERSAL_BINARY)
  set(CMAKE_OSX_ARCHITECTURES arm64 x86_64)
endif()

# The oldest macOS the program runs on is the oldest that the Qt it ships
# with runs on. This table is the one place that knows it; the deployment
# target and the bundle's LSMinimumSystemVersion both come from it.
#   Qt from  macOS
set(ZARN_QT_MACOS_MINIMUM
    6.0      10.14
    6.5      11
    6.8      12
    6.10     13)

# zarn_macos_minimum_for_qt(QT_VERSION OUT): the oldest macOS for that Qt.
function(zarn_macos_minimum_for_qt qt_version out_var)
  set(minimum "")
  set(rows ${ZARN_QT_MACOS_MINIMUM})
  while(rows)
    list(POP_FRONT rows from macos)
    if(qt_version VERSION_GREATER_EQUAL from)
      set(minimum ${macos})
    endif()
  endwhile()
  if(minimum STREQUAL "")
    message(FATAL_ERROR "Qt ${qt_version} is older than any Qt the macOS table knows (6.0 and later)")
  endif()
  set(${out_var} ${minimum} PARENT_SCOPE)
endfunction()

# The deployment target follows the Qt that find_package() finds, which is
# only known after project(). A target that the builder gave (-D, or the
# MACOSX_DEPLOYMENT_TARGET environment variable) is theirs and is only
# checked. Without one, CMake's own default would go into the cache during
# project(): nothing, or the version of the Mac doing the build, which would
# shut out older Macs that Qt still runs on. So whether there is a builder's
# value is decided here, before project() can fill one in; a value equal to
# the one last taken from Qt is not the builder's, so a change of Qt moves it.
if(NOT "$CACHE{CMAKE_OSX_DEPLOYMENT_TARGET}" STREQUAL ""
   AND NOT "$CACHE{CMAKE_OSX_DEPLOYMENT_TARGET}" STREQUAL "$CACHE{ZARN_OSX_DEPLOYMENT_TARGET_FROM_QT}")
  set(ZARN_OSX_DEPLOYMENT_TARGET_GIVEN "$CACHE{CMAKE_OSX_DEPLOYMENT_TARGET}")
elseif(NOT DEFINED CACHE{CMAKE_OSX_DEPLOYMENT_TARGET} AND NOT "$ENV{MACOSX_DEPLOYMENT_TARGET}" STREQUAL "")
  set(ZARN_OSX_DEPLOYMENT_TARGET_GIVEN "$ENV{MACOSX_DEPLOYMENT_TARGET}")
else()
  set(ZARN_OSX_DEPLOYMENT_TARGET_GIVEN "")
endif()

# zarn_follow_qt_macos_minimum(): called once Qt is found. Sets
# ZARN_MACOS_MINIMUM (for LSMinimumSystemVersion) and, on macOS, the
# deployment target in the calling directory and in the cache.
#
# Setting it after project() is sound: CMake adds -mmacosx-version-min to each
# compile and link line from the directory's CMAKE_OSX_DEPLOYMENT_TARGET when
# it generates the build files, so the first configure already builds for
# Qt's minimum (only compiler identification ran without it). The value also
# goes into the cache, so from the second configure on it is in place before
# project(), as CMake's documentation asks.
function(zarn_follow_qt_macos_minimum)
  zarn_macos_minimum_for_qt("${Qt6_VERSION}" qt_minimum)
  if(NOT APPLE)
    set(ZARN_MACOS_MINIMUM ${qt_minimum} PARENT_SCOPE)
    return()
  endif()
  if(ZARN_OSX_DEPLOYMENT_TARGET_GIVEN STREQUAL "")
    set(target ${qt_minimum})
    set(ZARN_OSX_DEPLOYMENT_TARGET_FROM_QT ${target} CACHE INTERNAL "Deployment target last taken from Qt's minimum")
    set(CMAKE_OSX_DEPLOYMENT_TARGET ${target} CACHE STRING
        "Oldest macOS to run on (default: the oldest the Qt found runs on)" FORCE)
  elseif(ZARN_OSX_DEPLOYMENT_TARGET_GIVEN VERSION_LESS qt_minimum)
    message(FATAL_ERROR
      "CMAKE_OSX_DEPLOYMENT_TARGET is ${ZARN_OSX_DEPLOYMENT_TARGET_GIVEN}, but Qt ${Qt6_VERSION} runs only on "
      "macOS ${qt_minimum} and later, so the bundle would be offered to Macs it cannot run on. "
      "Leave it unset to follow Qt (-U CMAKE_OSX_DEPLOYMENT_TARGET, and no MACOSX_DEPLOYMENT_TARGET in the "
      "environment), or give ${qt_minimum} or later.")
  else()
    set(target ${ZARN_OSX_DEPLOYMENT_TARGET_GIVEN})
  endif()
  message(STATUS "macOS deployment target: ${target} (Qt ${Qt6_VERSION} needs ${qt_minimum})")
  set(CMAKE_OSX_DEPLOYMENT_TARGET ${target} PARENT_SCOPE)
  set(ZARN_MACOS_MINIMUM ${target} PARENT_SCOPE)
endfunction()
