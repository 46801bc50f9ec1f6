/*
 * Owns the single BootstrapValues object and the list of environment names that the Python program
 * is given. A variable the program gets later belongs in that list too, or setting it would add a
 * name after threads have started.
 */
#include "bootstrap/bootstrap_values.h"

#include <QtGlobal>
#include <cstdlib>

namespace korvel {

BootstrapValues& bootstrapValues() {
    static BootstrapValues values;
    return values;
}

namespace {

// What prepareApp, the app runner and the bootstrap script set.
constexpr const char* kProgramEnvironment[] = {
    "KORVEL_APP_CONSOLE",      "KORVEL_APP_STORAGE_DATA",
    "KORVEL_APP_STORAGE_TEMP", "KORVEL_ASSETS_DIR",
    "KORVEL_PLATFORM",         "KORVEL_PYTHON_CALLBACK_SOCKET_ADDR",
    "KORVEL_SERVER_UDS_PATH",  "CRYPTOGRAPHY_OPENSSL_NO_LEGACY",
    "OPENBLAS_NUM_THREADS",    "REQUESTS_CA_BUNDLE",
    "SSL_CERT_FILE",
};

}  // namespace

void reserveProgramEnvironment() {
    // The final 0 keeps a value that is already set.
    for (const char* name : kProgramEnvironment) setenv(name, "", 0);
}

std::span<const char* const> programEnvironmentNames() { return kProgramEnvironment; }

QString platformName() {
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

}  // namespace korvel
