#pragma once

#include "platform/SystemServices.h"

#include <QStringList>

// What the person is told, and what support reads in the log, when the
// system has not given the program a permission that a supporter needs to
// see and use the desktop.

// What the person answered when asked about it.
enum class PermissionAnswer { StartAnyway, Quit, OpenScreenRecordingSettings, OpenAccessibilitySettings };

// Who a text is for: the person, in their language, or support, in the
// English of the log.
enum class Audience { Person, Log };

// What the system lacks, as sentences, in the order the permissions are
// asked for; `places` says where in the system's settings each is turned on.
QStringList WhyPermissionsAreNeeded(const platform::Permissions& granted,
                                    const platform::SystemServices::Places& places, Audience audience);
