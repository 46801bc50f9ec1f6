// The desktop window operations: the state of the application's window and every change the window service,
// the session and the window drag area make to it, carried out by the window manager plugin. Each operation
// prints its log line and gives none when done, or the error text; what the desktop cannot do (a position
// on Wayland, a shadow on X11, ...) is a no-op with a debug line, never an error.
#pragma once

#include <QColor>
#include <functional>
#include <optional>
#include <string>

#include "protocol/page_media.h"

namespace korvel {

// The window state: the eleven reported fields and the five the service also keeps.
struct DesktopWindowState {
    WindowState window;
    bool minimizable = true;
    bool maximizable = true;
    bool resizable = true;
    bool preventClose = false;
    bool skipTaskbar = false;
};

using WindowError = std::optional<std::string>;

namespace desktop_window {

WindowError getWindowState(DesktopWindowState& state);

WindowError setWindowTitle(const std::string& title);
WindowError setWindowBackgroundColor(const QColor& color);
// Frame sizes and positions; a missing value keeps the current one.
WindowError setWindowSize(std::optional<double> width, std::optional<double> height);
WindowError setWindowMinSize(double width, double height);
// -1: no limit.
WindowError setWindowMaxSize(double width, double height);
WindowError setWindowPosition(std::optional<double> top, std::optional<double> left);
WindowError setWindowOpacity(double opacity);
WindowError setWindowAspectRatio(double ratio);
WindowError setWindowBrightness(bool dark);
WindowError setWindowMinimizability(bool on);
WindowError setWindowMaximizability(bool on);
WindowError setWindowResizability(bool on);
WindowError setWindowMovability(bool on);
WindowError minimizeWindow();
WindowError restoreWindow();
WindowError maximizeWindow();
WindowError unmaximizeWindow();
// x and y from -1 (left, top) to 1 (right, bottom).
WindowError setWindowAlignment(double x, double y, bool animate);
WindowError setWindowBadgeLabel(const std::string& label);
WindowError setWindowShadow(bool on);
WindowError setWindowFullScreen(bool on);
WindowError setWindowAlwaysOnTop(bool on);
WindowError setWindowPreventClose(bool on);
WindowError setWindowTitleBarVisibility(bool hidden, bool buttonsHidden);
WindowError showWindow();
WindowError hideWindow();
WindowError focusWindow();
WindowError blurWindow();
WindowError setWindowFrameless();
// -1: no progress shown.
WindowError setWindowProgressBar(double progress);
WindowError setWindowSkipTaskBar(bool on);
WindowError setIgnoreMouseEvents(bool on);
WindowError centerWindow();
WindowError closeWindow();
WindowError destroyWindow();
WindowError startDraggingWindow();
// "top", "left", "right", "bottom", "topLeft", ... in any case; anything else does nothing.
WindowError startResizingWindow(const std::string& edge);
WindowError windowToFront();
WindowError waitUntilReadyToShow();

// Window events by name ("focus", "maximize", "moved", "close", ...). Gives an id for removal.
using WindowEventListener = std::function<void(const std::string& name)>;
std::uint64_t addWindowEventListener(WindowEventListener listener);
void removeWindowEventListener(std::uint64_t id);

}  // namespace desktop_window
}  // namespace korvel
