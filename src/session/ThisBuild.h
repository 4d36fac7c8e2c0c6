#pragma once

#include <string>

// Which Zarn Help this is, as support reads it in the log: the program's name,
// its version (the one the bundle's Info.plist carries) and the build, the
// commit it was built from ("Zarn Help 1.0 (build 1a2b3c4d5e6f)").
std::string ThisBuild();
