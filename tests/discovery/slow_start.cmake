# Whether the tests of a program that is slow to start are still found: a
# small project, built here with the project's own discovery settings
# (discover-tests.cmake), whose test program takes longer to start than
# CMake's default allows for listing its tests. Run with cmake -P; fails if
# the build fails or the test is not listed.
#   cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch dir> -DGENERATOR=<generator>
#         -DCXX=<C++ compiler> -P slow_start.cmake

foreach(variable SOURCE_DIR WORK_DIR GENERATOR CXX)
  if(NOT ${variable})
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<dir> -DGENERATOR=<generator> "
                        "-DCXX=<C++ compiler> -P slow_start.cmake")
  endif()
endforeach()

# Longer than CMake's 5 seconds, and short enough to keep the test quick.
set(start_seconds 7)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/source")
file(WRITE "${WORK_DIR}/source/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.22)
project(slow_start LANGUAGES CXX)
enable_testing()
include(\"${SOURCE_DIR}/tests/discovery/discover-tests.cmake\")
add_executable(slow_to_list \"${SOURCE_DIR}/tests/discovery/slow_to_list.cpp\")
target_compile_definitions(slow_to_list PRIVATE START_SECONDS=${start_seconds})
zarn_discover_tests(slow_to_list)
")

execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/source" -B "${WORK_DIR}/build" -G "${GENERATOR}"
          "-DCMAKE_CXX_COMPILER=${CXX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the small project failed:\n${out}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a test program that takes ${start_seconds} s to start failed the build:\n${out}")
endif()
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} -N
  WORKING_DIRECTORY "${WORK_DIR}/build"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "SlowStart.ListedInTheEnd" listed)
if(NOT rc EQUAL 0 OR listed EQUAL -1)
  message(FATAL_ERROR "the slow test program's test was not listed:\n${out}")
endif()
message("a test program that takes ${start_seconds} s to start: its test listed")
