#pragma once

#include <functional>

class QObject;

// The network watch (NetworkWatch.h) as a module of its own, a library the
// program loads at the first Start (NetworkWatchLoader.h): Qt's network
// library, and all it brings (Kerberos, a proxy resolver, ...), stays out of
// the window until a session needs it.
//
// The module's one entry, exported by the name kNetworkWatchEntry: watches
// the network for `parent`'s life, calling `back` each time it comes back;
// false where the system tells nothing of its network, and then nothing is
// left behind.
using NetworkWatchEntry = bool (*)(QObject* parent, std::function<void()> back);
inline constexpr char kNetworkWatchEntry[] = "ZarnWatchTheNetwork";
