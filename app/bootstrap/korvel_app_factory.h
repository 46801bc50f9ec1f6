// Where the bootstrap shows the client app widget. The rendering module registers a factory for
// `KorvelApp` (at static initialisation or before korvelMain runs); while none is registered, the
// bootstrap shows its blank screen in its place. Header-only so that registering needs no link to the
// bootstrap module.
#pragma once

#include <QString>
#include <functional>

class QQuickItem;

namespace korvel {

// What the bootstrap hands to the app widget.
struct KorvelAppOptions {
    QString pageAddress;  // "tcp://…", "http(s)://…", "mock", or a Unix-socket path (relative: the current folder)
    QString assetsDir;    // empty when there is none
    bool showAppStartupScreen = false;
    QString appStartupScreenMessage;
    // Called once, from the event loop, when the session first has its page or has given up loading it.
    std::function<void()> onPageReady;
};

// Creates the app widget as a child of `parent` (which it should fill); returns it, or nullptr on failure.
using KorvelAppFactory = std::function<QQuickItem*(const KorvelAppOptions& options, QQuickItem* parent)>;

inline KorvelAppFactory& korvelAppFactorySlot() {
    static KorvelAppFactory factory;
    return factory;
}

inline void registerKorvelAppFactory(KorvelAppFactory factory) { korvelAppFactorySlot() = std::move(factory); }

}  // namespace korvel
