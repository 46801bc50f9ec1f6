#include "bootstrap/bootstrap_values.h"

#include <QtGlobal>

namespace korvel {

BootstrapValues& bootstrapValues() {
    static BootstrapValues values;
    return values;
}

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
