// The Python script that starts the app's program: it sends the program's output to the log file, reports
// the program's exit code over the callback socket and runs the module as "__main__". Placeholders:
// "{outLogFilename}", "{module_name}" and "{argv}" (all filled by fillBootstrapScript).
#pragma once

namespace korvel {

extern const char* const kBootstrapScript;

// The start of kBootstrapScript that needs nothing of the app (the script's imports, the ctypes library
// lookup, start-up marks): it may run on the interpreter before the program is known. The script then
// skips what it did. No placeholders.
extern const char* const kBootstrapPrelude;

}  // namespace korvel
