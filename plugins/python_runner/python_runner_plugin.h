// The Python runner plugin: runs a Python program on the embedded CPython interpreter, in this process,
// on a thread of its own so that the GUI thread never waits for it.
//
// Method "runPythonApp" {appPath, environmentVariables, script}: puts the environment map into the process
// environment (on the calling thread, before the interpreter starts), starts the interpreter with the
// folder of `appPath` first on the module search path, and runs `script` as the main program. It answers
// when the script returns (nil) or fails to run (an error). One program per process.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerPythonRunnerPlugin(PluginRegistrar registrar);

// True once an interpreter thread was started. Such a process must end with std::_Exit: the interpreter
// thread may still be running and must not see static destructors run under it.
bool pythonInterpreterStarted();

}  // namespace korvel::plugins
