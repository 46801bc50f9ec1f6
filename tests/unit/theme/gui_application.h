// A GUI application for the tests of this executable that need fonts: made once, offscreen, on first use.
#pragma once

#include <QGuiApplication>

namespace korvel {

inline void ensureGuiApplication() {
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "unit_theme";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives for the rest of the test run
}

}  // namespace korvel
