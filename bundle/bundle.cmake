# The bundle: the program with the two server builds and the server's guard
# beside it,
#   <program dir>/zarn-help
#   <program dir>/zh-server-guard          (ends the server should the program be killed)
#   <program dir>/vnc/OSXvnc-server         (systems 10.0 to 10.6)
#   <program dir>/vnc_lion+/OSXvnc-server   (every other system)
# and the network watch's module, loaded at the first Start
# (src/NetworkWatchModule.h): in a Mac bundle Contents/PlugIns/zarn-network-watch.dylib,
# elsewhere <program dir>/zarn-network-watch.so.
# On macOS the program dir is "Zarn Help.app/Contents/MacOS"; elsewhere it is
# the folder "Zarn Help" in the build tree. The server builds come from the
# distributor; by default the development stand-ins from demo/ go in.

set(VNC_SERVER_LEGACY "${PROJECT_SOURCE_DIR}/demo/OSXvnc-server" CACHE FILEPATH
    "VNC server build for systems 10.0 to 10.6, copied to vnc/OSXvnc-server")
set(VNC_SERVER_CURRENT "${PROJECT_SOURCE_DIR}/demo/OSXvnc-server" CACHE FILEPATH
    "VNC server build for every other system, copied to vnc_lion+/OSXvnc-server")
# The build for 10.0 to 10.6 is never chosen where Qt 6 runs (macOS 10.14 and
# later), and one made for those systems is likely linked with an SDK older
# than the notary service accepts. Without it, a system that reports 10.0 to
# 10.6 gets the launcher's usual "Executable not found" error.
option(ZARN_LEGACY_SERVER "Bundle the VNC server build for systems 10.0 to 10.6 (VNC_SERVER_LEGACY)" ON)

# A build with the stand-ins or a repeater on this machine says so, and
# carries the reasons in its Info.plist (bundle/development-build.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/development-build.cmake)
zarn_development_build(ZARN_DEVELOPMENT_REASONS)
zarn_development_plist_entry(ZARN_PLIST_DEVELOPMENT_BUILD "${ZARN_DEVELOPMENT_REASONS}")

# The oldest macOS follows the Qt found (bundle/macos-target.cmake).
zarn_follow_qt_macos_minimum()

# What Info.plist says about the bundle (bundle/Info.plist.in). The icon is
# an .icns holding the icon at 16 to 512 points at 1x and 2x
# (resources/make-artwork.sh).
set(ZARN_BUNDLE_PLIST_PROPERTIES
  MACOSX_BUNDLE_BUNDLE_NAME "Zarn Help"
  MACOSX_BUNDLE_GUI_IDENTIFIER "com.veloran.zarnhelp"
  MACOSX_BUNDLE_ICON_FILE "icon.icns"
  MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}"
  MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}")

# The languages the bundle speaks (CMakeLists.txt, ZARN_LANGUAGES), by
# Apple's names, so that macOS runs it in the person's language and its menu
# follows: English first, Brazilian Portuguese as pt-BR, simplified Chinese
# as zh-Hans.
set(ZARN_PLIST_LOCALIZATIONS "    <string>en</string>\n")
foreach(language ${ZARN_LANGUAGES})
  string(REPLACE "pt_BR" "pt-BR" language "${language}")
  string(REPLACE "zh_CN" "zh-Hans" language "${language}")
  string(APPEND ZARN_PLIST_LOCALIZATIONS "    <string>${language}</string>\n")
endforeach()

# The bundle's name, "Zarn Help.app", and its program's.
set(ZARN_BUNDLE_NAME "Zarn Help")

# zarn_mac_program(TARGET): makes TARGET the program of the Mac bundle.
#
# The installed program finds Qt's frameworks in the bundle's Frameworks
# folder through its run path. Qt's frameworks are linked by @rpath/ names;
# when it installs, CMake replaces the build tree's run paths by
# INSTALL_RPATH alone; macdeployqt keeps the @rpath/ names and adds a run path
# only where it has removed one of its own. Without INSTALL_RPATH the
# installed program would have no run path at all, and dyld would stop it at
# launch. Written as macdeployqt writes it, so that it adds no second copy
# (dyld refuses a run path listed twice).
function(zarn_mac_program target)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${ZARN_BUNDLE_NAME}"
    INSTALL_RPATH "@executable_path/../Frameworks"
    MACOSX_BUNDLE_INFO_PLIST "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Info.plist.in"
    ${ZARN_BUNDLE_PLIST_PROPERTIES})
endfunction()

if(APPLE)
  zarn_mac_program(zarn-help)
  set_source_files_properties("${PROJECT_SOURCE_DIR}/resources/icon.icns" PROPERTIES
    MACOSX_PACKAGE_LOCATION Resources)
  target_sources(zarn-help PRIVATE "${PROJECT_SOURCE_DIR}/resources/icon.icns")
  # The local-network prompt's reason in each language the bundle declares.
  file(GLOB ZARN_INFO_PLIST_STRINGS "${PROJECT_SOURCE_DIR}/resources/*.lproj/InfoPlist.strings")
  foreach(strings ${ZARN_INFO_PLIST_STRINGS})
    get_filename_component(lproj "${strings}" DIRECTORY)
    get_filename_component(lproj "${lproj}" NAME)
    set_source_files_properties("${strings}" PROPERTIES MACOSX_PACKAGE_LOCATION "Resources/${lproj}")
    target_sources(zarn-help PRIVATE "${strings}")
  endforeach()
  set(ZARN_BUNDLE_PROGRAM_DIR "$<TARGET_FILE_DIR:zarn-help>")
  set(ZARN_BUNDLE_MODULE_DIR "$<TARGET_BUNDLE_CONTENT_DIR:zarn-help>/PlugIns")
  set(ZARN_BUNDLE_COPY_PROGRAM "")
else()
  set(ZARN_BUNDLE_PROGRAM_DIR "${CMAKE_BINARY_DIR}/Zarn Help")
  set(ZARN_BUNDLE_MODULE_DIR "${ZARN_BUNDLE_PROGRAM_DIR}")
  set(ZARN_BUNDLE_COPY_PROGRAM COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:zarn-help>" "${ZARN_BUNDLE_PROGRAM_DIR}/")
  # The Info.plist a Mac build gets, filled in the same way, so that the
  # tests can read it where no Mac build is made.
  function(zarn_write_info_plist out)
    set(MACOSX_BUNDLE_EXECUTABLE_NAME "Zarn Help")
    set(pairs ${ZARN_BUNDLE_PLIST_PROPERTIES})
    while(pairs)
      list(POP_FRONT pairs key value)
      set(${key} "${value}")
    endwhile()
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Info.plist.in" "${out}")
  endfunction()
  zarn_write_info_plist("${CMAKE_BINARY_DIR}/bundle/Info.plist")
endif()

if(ZARN_LEGACY_SERVER)
  set(ZARN_BUNDLE_COPY_LEGACY
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZARN_BUNDLE_PROGRAM_DIR}/vnc"
    COMMAND ${CMAKE_COMMAND} -E copy "${VNC_SERVER_LEGACY}" "${ZARN_BUNDLE_PROGRAM_DIR}/vnc/OSXvnc-server")
  set(ZARN_BUNDLED_LEGACY "${VNC_SERVER_LEGACY}")
else()
  # Left out: also from a build tree that had it before.
  set(ZARN_BUNDLE_COPY_LEGACY COMMAND ${CMAKE_COMMAND} -E rm -rf "${ZARN_BUNDLE_PROGRAM_DIR}/vnc")
  set(ZARN_BUNDLED_LEGACY "")
endif()
add_custom_target(bundle ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZARN_BUNDLE_PROGRAM_DIR}/vnc_lion+"
  ${ZARN_BUNDLE_COPY_PROGRAM}
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:zh-server-guard>" "${ZARN_BUNDLE_PROGRAM_DIR}/"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZARN_BUNDLE_MODULE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:zarn_network_watch>" "${ZARN_BUNDLE_MODULE_DIR}/"
  ${ZARN_BUNDLE_COPY_LEGACY}
  COMMAND ${CMAKE_COMMAND} -E copy "${VNC_SERVER_CURRENT}" "${ZARN_BUNDLE_PROGRAM_DIR}/vnc_lion+/OSXvnc-server"
  DEPENDS zarn-help zh-server-guard zarn_network_watch ${ZARN_BUNDLED_LEGACY} "${VNC_SERVER_CURRENT}"
  COMMENT "Assembling the bundle in ${ZARN_BUNDLE_PROGRAM_DIR}"
  VERBATIM)

# --- Installing ------------------------------------------------------------
# `cmake --install build --prefix DIR` lays out what is handed to people:
# on macOS DIR/Zarn Help.app, self-contained; elsewhere the program in
# DIR/bin (a development layout that uses the system's Qt). Either way the
# two server builds sit beside the program, and the network watch's module
# beside it too, or in the bundle's PlugIns folder. The module goes in before
# Qt is deployed, which then brings in the Qt Network that it loads.
include(GNUInstallDirs)
if(APPLE)
  install(TARGETS zarn-help BUNDLE DESTINATION .)
  set(ZARN_INSTALL_PROGRAM_DIR "Zarn Help.app/Contents/MacOS")
  set(ZARN_INSTALL_MODULE_DIR "Zarn Help.app/Contents/PlugIns")
else()
  install(TARGETS zarn-help RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  set(ZARN_INSTALL_PROGRAM_DIR "${CMAKE_INSTALL_BINDIR}")
  set(ZARN_INSTALL_MODULE_DIR "${CMAKE_INSTALL_BINDIR}")
endif()
install(TARGETS zh-server-guard RUNTIME DESTINATION "${ZARN_INSTALL_PROGRAM_DIR}")
install(TARGETS zarn_network_watch LIBRARY DESTINATION "${ZARN_INSTALL_MODULE_DIR}")
if(ZARN_LEGACY_SERVER)
  install(PROGRAMS "${VNC_SERVER_LEGACY}" DESTINATION "${ZARN_INSTALL_PROGRAM_DIR}/vnc" RENAME OSXvnc-server)
endif()
install(PROGRAMS "${VNC_SERVER_CURRENT}" DESTINATION "${ZARN_INSTALL_PROGRAM_DIR}/vnc_lion+" RENAME OSXvnc-server)

# Qt's own deployment: on macOS it runs macdeployqt on the installed bundle,
# which copies in the Qt frameworks the program links and the plug-ins it
# loads (the cocoa platform plug-in among them) and points the program at
# them. macdeployqt looks at the program and the libraries in the bundle
# only, so it leaves the server builds as they are. The network watch's
# module is named to it as well: the program does not link Qt Network, the
# module does, and its network-information plug-in comes with it.
#
# zarn_generate_mac_deploy_script(TARGET OUT_VAR [MODULE...]): the install
# script that deploys Qt into TARGET's bundle, and for each MODULE (a path
# inside the bundle, "Contents/PlugIns/...") what it loads. Qt's
# qt_generate_deploy_app_script writes the bundle's name into the call
# unquoted, so "Zarn Help.app" would reach qt_deploy_runtime_dependencies as
# two arguments; here it is quoted. QT_DEPLOY_SUPPORT is read from the
# caller's scope.
function(zarn_generate_mac_deploy_script target out_var)
  set(app "$<TARGET_FILE_NAME:${target}>.app")
  set(modules "")
  if(ARGN)
    string(APPEND modules "\n    ADDITIONAL_MODULES")
    foreach(module ${ARGN})
      string(APPEND modules " \"${app}/${module}\"")
    endforeach()
  endif()
  set(call "qt6_deploy_runtime_dependencies(\n    EXECUTABLE \"${app}\"${modules}\n)\n")
  if(COMMAND qt6_generate_deploy_script) # Qt 6.5 and later
    qt6_generate_deploy_script(TARGET ${target} OUTPUT_SCRIPT script CONTENT "${call}")
  else()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/deploy-${target}.cmake")
    file(GENERATE OUTPUT "${script}" CONTENT "include(\"${QT_DEPLOY_SUPPORT}\")\n${call}")
  endif()
  set(${out_var} "${script}" PARENT_SCOPE)
endfunction()

if(APPLE)
  zarn_generate_mac_deploy_script(zarn-help ZARN_DEPLOY_SCRIPT
    "Contents/PlugIns/$<TARGET_FILE_NAME:zarn_network_watch>")
else()
  # Qt 6.4 has no such step for Linux; NO_UNSUPPORTED_PLATFORM_ERROR makes
  # the script say so there instead of failing. Qt 6.5 renamed
  # FILENAME_VARIABLE to OUTPUT_SCRIPT.
  if(Qt6_VERSION VERSION_LESS 6.5)
    set(ZARN_DEPLOY_SCRIPT_OPTION FILENAME_VARIABLE)
  else()
    set(ZARN_DEPLOY_SCRIPT_OPTION OUTPUT_SCRIPT)
  endif()
  qt_generate_deploy_app_script(TARGET zarn-help ${ZARN_DEPLOY_SCRIPT_OPTION} ZARN_DEPLOY_SCRIPT
    NO_UNSUPPORTED_PLATFORM_ERROR)
endif()
install(SCRIPT "${ZARN_DEPLOY_SCRIPT}")
