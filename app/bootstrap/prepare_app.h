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
void prepareApp(QObject* context, Completion done);

}  // namespace korvel
