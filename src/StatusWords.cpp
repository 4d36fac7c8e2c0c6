#include "StatusWords.h"

#include <QCoreApplication>

namespace status {

QString Text(TSession::State state, int secondsLeft)
{
    switch (state) {
    case TSession::State::Idle:
        break;
    case TSession::State::Waiting:
        return QCoreApplication::translate("Status", "waiting for client");
    case TSession::State::Connected:
        return QCoreApplication::translate("Status", "connected");
    case TSession::State::StartingAgain:
        return QCoreApplication::translate("Status", "starting again in %1 s").arg(secondsLeft);
    case TSession::State::Stopped:
        return QCoreApplication::translate("Status", "stopped.");
    case TSession::State::Unreachable:
    case TSession::State::NotReached:
        return QCoreApplication::translate("Status", "cannot reach the help service");
    }
    return QString();
}

QStringList AllTexts()
{
    using State = TSession::State;
    QStringList texts;
    for (State state : {State::Waiting, State::Connected, State::StartingAgain, State::Stopped, State::Unreachable})
        texts << Text(state, 88);
    return texts;
}

} // namespace status
