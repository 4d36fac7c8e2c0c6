#pragma once

#include "session/Session.h"

#include <QString>
#include <QStringList>

// What the status says in each state of the session, in the person's
// language: the window's status line, and the status item's tooltip and
// menu, say the same. While a try is pending, the status also says what went
// wrong with the last server, if anything did.
namespace status {

QString Text(TSession::State state, int secondsLeft = 0, TSession::Trouble trouble = TSession::Trouble::None);
// What the session says now; secondsLeft while a try is pending.
QString Text(const TSession& session, int secondsLeft);
// Every text the status may show, the widest countdowns included.
QStringList AllTexts();

} // namespace status
