#pragma once

#include "platform/SystemServices.h"

// The whole program: the application and its one window, until the window
// closes or a termination signal arrives. system answers for the system's
// permissions, power management and screen reader.
int RunProgram(int argc, char* argv[], platform::SystemServices& system);
