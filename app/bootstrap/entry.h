// The app library's two entry points, called by the host in this order after it has registered the native
// plugins: the plugin registrant, then main.
#pragma once

#include <QStringList>

class QQuickView;

namespace korvel {

// Installs the app-library side of the platform plugins, each step guarded: a step that fails prints one
// line to standard output and start-up goes on.
void korvelPluginRegistrant();

// True when start-up with these command-line arguments (program name excluded) runs the bundled Python
// program (production mode), so that the host may start the interpreter early.
bool korvelRunsPythonProgram(const QStringList& arguments);

// Adds the names of the Python program's environment variables: call first in main, while the process
// has one thread, when korvelRunsPythonProgram.
void korvelReserveProgramEnvironment();

// Python code the interpreter may run before the program is known: the part of the bootstrap script that
// needs nothing of the app.
const char* korvelPythonPrelude();

// Starts the app in `view` (the host's main window) with the command-line arguments, program name
// excluded. Returns once the first screen is in place; start-up goes on in the event loop.
void korvelMain(QQuickView& view, const QStringList& arguments);

}  // namespace korvel
