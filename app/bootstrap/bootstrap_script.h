// The Python script that starts the app's program: it sends the program's output to the log file, reports
// the program's exit code over the callback socket and runs the module as "__main__". Placeholders:
// "{outLogFilename}", "{module_name}" and "{argv}" (all filled by fillBootstrapScript).
#pragma once

namespace korvel {

extern const char* const kBootstrapScript;

}  // namespace korvel
