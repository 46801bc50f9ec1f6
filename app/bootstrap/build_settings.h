// Boolean settings fixed at build time. They are stored as texts (the build can override them with the
// compile definitions KORVEL_HIDE_WINDOW_ON_START, KORVEL_SHOW_APP_BOOT_SCREEN and
// KORVEL_SHOW_APP_STARTUP_SCREEN) and parsed once: lower-cased "true" is true, anything else false.
#pragma once

#include <QStringView>

namespace korvel {

bool parseBuildSetting(QStringView text);

bool hideWindowOnStart();
bool showAppBootScreen();
bool showAppStartupScreen();

// The setting's text as built in, for diagnostics.
const char* hideWindowOnStartText();

}  // namespace korvel
