// Where the bootstrap shows the client app widget. The rendering module registers a factory for
// `KorvelApp` (at static initialisation or before korvelMain runs); while none is registered, the
// bootstrap shows its blank screen in its place. Header-only so that registering needs no link to the
// bootstrap module.
#pragma once

#include <QString>
#include <functional>

class QQmlEngine;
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

// Starts loading, in the background, what the app widget's first page will most likely need; the bootstrap
// calls it once the start-up scene is loaded, so that the loading runs while the window is shown and the
// page is on its way.
using KorvelAppPreload = std::function<void(QQmlEngine* engine)>;

inline KorvelAppPreload& korvelAppPreloadSlot() {
    static KorvelAppPreload preload;
    return preload;
}

}  // namespace korvel
