// Start-up preparation: command line and developer mode, the desktop window, the unpacked app, its
// folders and the environment map for the interpreter.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace korvel {

// Both complete on `context`'s thread with no error, or with the error's text.
using Completion = std::function<void(const std::optional<QString>& error)>;

void setupDesktop(bool hideWindowOnStart, Completion done);

// Prepares start-up in two parts that run side by side: the app (developer mode: the command line;
// production mode: the unpacked app, its folders and the environment map) and the desktop window, shown
// through the window manager plugin right after `beforeShow` has put the first scene in place. `appReady`
// runs as soon as the app part is done, so that the Python program starts while the window is still being
// made; `done` runs once both parts are done, or with the first error (then `appReady` may never run).
void prepareApp(QObject* context, const std::function<void()>& beforeShow, std::function<void()> appReady,
                Completion done);

}  // namespace korvel
