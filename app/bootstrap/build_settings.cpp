/*
 * Turns the build's text settings into booleans, each parsed at its first use and then kept in a
 * function-local static.
 */
#include "bootstrap/build_settings.h"

#include <QString>

#ifndef KORVEL_HIDE_WINDOW_ON_START
// "None" parses to false just as "False" does; the difference shows only in hideWindowOnStartText.
#define KORVEL_HIDE_WINDOW_ON_START "None"
#endif
#ifndef KORVEL_SHOW_APP_BOOT_SCREEN
#define KORVEL_SHOW_APP_BOOT_SCREEN "False"
#endif
#ifndef KORVEL_SHOW_APP_STARTUP_SCREEN
#define KORVEL_SHOW_APP_STARTUP_SCREEN "False"
#endif

namespace korvel {

// Ignores case but not spaces: "TRUE" is true, while "1" and " true" are false.
bool parseBuildSetting(QStringView text) { return text.toString().toLower() == u"true"; }

bool hideWindowOnStart() {
    static const bool value = parseBuildSetting(QStringLiteral(KORVEL_HIDE_WINDOW_ON_START));
    return value;
}

bool showAppBootScreen() {
    static const bool value = parseBuildSetting(QStringLiteral(KORVEL_SHOW_APP_BOOT_SCREEN));
    return value;
}

bool showAppStartupScreen() {
    static const bool value = parseBuildSetting(QStringLiteral(KORVEL_SHOW_APP_STARTUP_SCREEN));
    return value;
}

const char* hideWindowOnStartText() { return KORVEL_HIDE_WINDOW_ON_START; }

}  // namespace korvel
