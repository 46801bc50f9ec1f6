// The bootstrap's process-wide values, written during start-up only.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace korvel {

struct BootstrapValues {
    QStringList arguments;                        // command line, "--debug" removed by prepareApp
    std::optional<QString> pageAddress;           // set by prepareApp
    QString assetsDir;                            // empty: none
    std::optional<QString> appDir;                // production: the unpacked app folder
    std::optional<QString> outLogFile;            // production: cache folder / "console.log"
    QMap<QString, QString> environmentVariables;  // for the Python interpreter only

    bool developerMode() const { return !arguments.isEmpty(); }
};

BootstrapValues& bootstrapValues();

// Adds every variable the Python program is given (empty unless it is set), so that setting them later
// replaces values instead of adding names. Call while the process has one thread.
//
// The interpreter shares the process with the client's threads, and glibc moves the environment array
// when a name is added: a getenv() running meanwhile on another thread (fontconfig, Mesa) reads the freed
// array. A value replaced keeps the array in place.
void reserveProgramEnvironment();
std::span<const char* const> programEnvironmentNames();

// The platform this client runs on, as reported to the Python program: "linux", "macos" or "windows".
QString platformName();

}  // namespace korvel
