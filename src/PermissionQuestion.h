#pragma once

#include "session/PermissionNeeds.h"

// Asks the person, in their language, whether to start without what
// `granted` lacks, or to open the settings where it is turned on, or to quit.
PermissionAnswer AskAboutPermissions(const platform::Permissions& granted,
                                     const platform::SystemServices::Places& places);
