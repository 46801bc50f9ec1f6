// The Python runner plugin: runs a Python program on the embedded CPython interpreter, in this process,
// on a thread of its own so that the GUI thread never waits for it.
//
// Method "runPythonApp" {appPath, environmentVariables, script}: puts the environment map into the process
// environment (on the calling thread) and into the interpreter's os.environ, puts the folder of `appPath`
// first on the module search path, and runs `script` as the main program. It answers when the script
// returns (nil) or fails to run (an error). One program per process.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerPythonRunnerPlugin(PluginRegistrar registrar);

// Starts the interpreter on its thread now, before a program is known, so that its start-up overlaps the
// window's, and runs `prelude` (Python code that needs nothing of the program; may be null) on it;
// runPythonApp then hands the program to it. Call after the application object is made (the interpreter
// sets up its locale like the application does). Does nothing once the thread runs.
void prestartPythonInterpreter(const char* prelude);

// True once an interpreter thread was started. Such a process must end with std::_Exit: the interpreter
// thread may still be running and must not see static destructors run under it.
bool pythonInterpreterStarted();

}  // namespace korvel::plugins
