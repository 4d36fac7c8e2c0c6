#include "session/ThisBuild.h"

// ZARN_VERSION and ZARN_BUILD, written at each build (bundle/build-id.cmake).
#include "BuildId.h"

std::string ThisBuild()
{
    return std::string("Zarn Help ") + ZARN_VERSION + " (build " + ZARN_BUILD + ")";
}
