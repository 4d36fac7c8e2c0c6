/*
 * Turns a session state, with the trouble behind a pending try and its countdown, into the
 * translated line that the window and the status item both show. The session overload reads state
 * and trouble from a live session, and AllTexts builds every line the status can show, each
 * pending-try text with a two-digit count.
 */
#include "StatusWords.h"

#include <QCoreApplication>

namespace status {

QString Text(TSession::State state, int secondsLeft, TSession::Trouble trouble)
{
    using State = TSession::State;
    using Trouble = TSession::Trouble;
    // Idle breaks out to the empty string at the end, so nothing is said before a session starts.
    switch (state) {
    case State::Idle:
        break;
    case State::Connecting:
        return QCoreApplication::translate("Status", "connecting to the help service");
    case State::Waiting:
        return QCoreApplication::translate("Status", "waiting for client");
    case State::Connected:
        return QCoreApplication::translate("Status", "connected");
    case State::StartingAgain:
        // Trouble only changes the words while a try is pending; None falls through to the plain
        // countdown.
        switch (trouble) {
        case Trouble::None:
            break;
        case Trouble::Unreachable:
            return QCoreApplication::translate("Status", "cannot reach the help service, starting again in %1 s")
                .arg(secondsLeft);
        case Trouble::ServerFailed:
            return QCoreApplication::translate("Status", "server stopped unexpectedly, starting again in %1 s")
                .arg(secondsLeft);
        }
        return QCoreApplication::translate("Status", "starting again in %1 s").arg(secondsLeft);
    case State::Stopped:
        return QCoreApplication::translate("Status", "stopped.");
    // A try still pending and a session that gave up say the same words.
    case State::Unreachable:
    case State::NotReached:
        return QCoreApplication::translate("Status", "cannot reach the help service");
    case State::Failed:
        return QCoreApplication::translate("Status", "VNC server stopped unexpectedly");
    }
    return QString();
}

QString Text(const TSession& session, int secondsLeft)
{
    return Text(session.CurrentState(), secondsLeft, session.CurrentTrouble());
}

QStringList AllTexts()
{
    using State = TSession::State;
    using Trouble = TSession::Trouble;
    QStringList texts;
    // Idle is left out because it has no text, and NotReached because its text is Unreachable's.
    for (State state :
         {State::Connecting, State::Waiting, State::Connected, State::Stopped, State::Unreachable, State::Failed})
        texts << Text(state);
    for (Trouble trouble : {Trouble::None, Trouble::Unreachable, Trouble::ServerFailed})
        texts << Text(State::StartingAgain, 88, trouble);
    return texts;
}

} // namespace status
