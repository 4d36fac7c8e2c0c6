# Writes OUT, a header that says which Zarn Help is built: ZARN_VERSION, the
# project's version (VERSION), and ZARN_BUILD, the commit of SOURCE_DIR it is
# built from ("-dirty" when the checkout has changes), or "unknown" outside
# a git checkout. Run at each build; OUT changes only when either does, so
# that nothing else is compiled again.
#
# usage: cmake -DSOURCE_DIR=<dir> -DVERSION=<version> -DOUT=<header> -P build-id.cmake
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE build OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR build STREQUAL "")
  set(build "unknown")
endif()
file(WRITE "${OUT}.new" "#pragma once\n#define ZARN_VERSION \"${VERSION}\"\n#define ZARN_BUILD \"${build}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
