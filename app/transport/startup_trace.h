// Start-up marks for the start-up benchmark. With the environment variable KORVEL_STARTUP_TRACE set to a
// non-empty value other than "0", each stage of start-up prints one line to standard error the first time
// it is reached:
//
//     startup-mark <name> <CLOCK_MONOTONIC nanoseconds>
//
// so that whoever started the process (on the same clock) reads how long each stage took from the
// start. Without the variable a mark costs one flag test. The embedded Python program's bootstrap script
// prints its own marks in the same form.
#pragma once

namespace korvel {

bool startupTraceEnabled();

// Prints the mark the first time `name` is marked in this process; later marks of the same name do
// nothing. Any thread.
void startupMark(const char* name);

// Whether `name` has been marked (false while tracing is off). Any thread.
bool startupMarked(const char* name);

}  // namespace korvel
