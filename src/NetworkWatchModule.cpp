/*
 * Exports the entry the program resolves by name. It makes a watch under `parent`, deletes it at
 * once when the system tells nothing, and otherwise calls `back` on each Back.
 */
#include "NetworkWatchModule.h"

#include "NetworkWatch.h"

#include <type_traits>
#include <utility>

extern "C" Q_DECL_EXPORT bool ZarnWatchTheNetwork(QObject* parent, std::function<void()> back)
{
    auto* watch = new TNetworkWatch(parent);
    if (!watch->Watching()) {
        delete watch;
        return false;
    }
    QObject::connect(watch, &TNetworkWatch::Back, watch, std::move(back));
    return true;
}

static_assert(std::is_same_v<decltype(&ZarnWatchTheNetwork), NetworkWatchEntry>,
              "the entry the program looks up has this type");
