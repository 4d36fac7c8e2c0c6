#pragma once

#include "session/Session.h"

#include <QString>
#include <QStringList>

// What the status says in each state of the session, in the person's
// language: the window's status line, and the status item's tooltip and
// menu, say the same.
namespace status {

QString Text(TSession::State state, int secondsLeft = 0);
// Every text the status may show, the widest countdown included.
QStringList AllTexts();

} // namespace status
