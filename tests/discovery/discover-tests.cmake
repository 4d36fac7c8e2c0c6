# zarn_discover_tests(TARGET ARGS...): gtest_discover_tests() with time for a
# slow first start. CMake lists a test program's tests by running it once
# after it is built, and allows that 5 seconds by default; past them the
# build fails. The first start of a new binary can take longer than that: a
# Mac checks a fresh binary before it runs it, a hosted build machine is
# often slow to start anything, and window_tests sets up a QApplication
# before it lists anything.
include(GoogleTest)
function(zarn_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 ${ARGN})
endfunction()
