// X11 window hints that Qt has no API for, written with libxcb on the window's native id. Every function
// does nothing (and gives false) when the application does not run on X11.
#pragma once

class QWindow;

namespace korvel::plugins::x11 {

bool available();

// _MOTIF_WM_HINTS: the functions the window manager offers (move, resize, minimise, maximise, close) and
// the decorations it draws (none, border only, border and title without buttons, or all).
enum class Decorations { None, Border, TitleWithoutButtons, All };
struct MotifHints {
    bool movable = true;
    bool resizable = true;
    bool minimizable = true;
    bool maximizable = true;
    Decorations decorations = Decorations::All;
};
bool setMotifHints(QWindow& window, const MotifHints& hints);

// Adds or removes one _NET_WM_STATE atom ("_NET_WM_STATE_SKIP_TASKBAR", ...) of a mapped window.
bool setNetWmState(QWindow& window, const char* atom, bool on);

// The min and max aspect of WM_NORMAL_HINTS, keeping the other size hints; a ratio <= 0 removes it.
bool setAspectRatio(QWindow& window, double ratio);

// _GTK_THEME_VARIANT: "dark" or "light" title bars where the window manager follows it.
bool setThemeVariant(QWindow& window, bool dark);

// Moves the keyboard focus away from the window (to the root).
bool dropFocus();

}  // namespace korvel::plugins::x11
