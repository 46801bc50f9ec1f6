// The bootstrap's process-wide values, written during start-up only.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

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

// The platform this client runs on, as reported to the Python program: "linux", "macos" or "windows".
QString platformName();

}  // namespace korvel
