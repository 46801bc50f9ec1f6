/*
 * Turns window operations into named method calls on the window manager plugin and hands the
 * plugin's events to registered listeners. Setters pack their arguments into a map and go through
 * call(), which prints the log line and turns the plugin's answer into a WindowError. Operations
 * that switch a state, such as minimizing or full screen, first read the window state and do
 * nothing when the window is already as wanted. Listeners live in one map shared by the whole
 * process; it has no lock, so adding, removing and event delivery must happen on the same thread.
 */
#include "services/desktop_window.h"

#include <map>

#include "plugin_registry.h"
#include "protocol/debug_print.h"
#include "protocol/value.h"
#include "services/facility.h"

namespace korvel::desktop_window {

namespace {

// Used both for method calls and for finding the plugin whose events are listened to, so the two
// reach the same plugin.
const QString kWindowManager = QStringLiteral("window_manager");

// Log text for numbers comes from Value, so they are written as protocol values are; a missing
// optional is written as "null".
std::string num(double v) { return Value(v).toString(); }
std::string num(std::optional<double> v) { return v ? num(*v) : std::string("null"); }
const char* boolText(bool b) { return b ? "true" : "false"; }

// Calls the window manager; an answer of false means the desktop cannot do it.
WindowError call(const char* method, const QVariantMap& args = {}, const std::string& logLine = {}) {
    // The log line is printed before the call, so it shows what was asked for even when the plugin
    // then fails.
    if (!logLine.empty()) debugPrint(logLine);
    const FacilityResult r = callFacility(kWindowManager, QString::fromLatin1(method), args);
    if (!r.ok()) return r.error;
    // The type is tested first because an empty reply also converts to false; without it, methods
    // that answer nothing would be reported as unsupported. A real false is only a debug line, and
    // the caller still sees success.
    if (r.value.typeId() == QMetaType::Bool && !r.value.toBool())
        debugPrint([&] { return std::string(method) + " is not supported on this desktop"; });
    return std::nullopt;
}

QVariantMap flagArg(const char* name, bool on) { return {{QLatin1String(name), on}}; }

// The map is created on first use, so it exists whenever a listener is added, even during static
// initialization. It is ordered by id, and ids rise, so listeners are called in the order they
// were added.
std::map<std::uint64_t, WindowEventListener>& listeners() {
    static std::map<std::uint64_t, WindowEventListener> map;
    return map;
}

}  // namespace

// Fills the state from one plugin reply. On an error or an empty reply the caller's struct is left
// untouched.
WindowError getWindowState(DesktopWindowState& s) {
    const FacilityResult r = callFacility(kWindowManager, QStringLiteral("getState"));
    if (!r.ok()) return r.error;
    const QVariantMap m = r.value.toMap();
    if (m.isEmpty()) return std::string("The window manager gave no window state");
    // A key absent from the reply reads as 0 or false, which replaces the struct's own defaults
    // such as minimizable = true.
    const auto d = [&](const char* k) { return m.value(QLatin1String(k)).toDouble(); };
    const auto b = [&](const char* k) { return m.value(QLatin1String(k)).toBool(); };
    s.window.width = d("width");
    s.window.height = d("height");
    s.window.left = d("left");
    s.window.top = d("top");
    s.window.maximized = b("maximized");
    s.window.minimized = b("minimized");
    s.window.fullScreen = b("fullScreen");
    s.window.alwaysOnTop = b("alwaysOnTop");
    s.window.focused = b("focused");
    s.window.visible = b("visible");
    s.window.opacity = d("opacity");
    s.minimizable = b("minimizable");
    s.maximizable = b("maximizable");
    s.resizable = b("resizable");
    s.preventClose = b("preventClose");
    s.skipTaskbar = b("skipTaskbar");
    return std::nullopt;
}

WindowError setWindowTitle(const std::string& title) {
    return call("setTitle", {{QStringLiteral("title"), QString::fromStdString(title)}},
                "setWindowTitle(" + title + ")");
}

WindowError setWindowBackgroundColor(const QColor& color) {
    // The color travels as one 0xAARRGGBB number. It is widened to 64 bits because opaque colors
    // do not fit a signed 32-bit integer: opaque black is 4278190080.
    return call("setBackgroundColor", {{QStringLiteral("color"), qint64(color.rgba())}},
                "setWindowBackgroundColor(" + color.name(QColor::HexArgb).toStdString() + ")");
}

WindowError setWindowSize(std::optional<double> width, std::optional<double> height) {
    QVariantMap args;
    // A missing dimension is left out of the map instead of being sent as 0, which is how the
    // plugin can tell "keep the current one" from a real size.
    if (width) args.insert(QStringLiteral("width"), *width);
    if (height) args.insert(QStringLiteral("height"), *height);
    return call("setSize", args, "setWindowSize(" + num(width) + ", " + num(height) + ")");
}

WindowError setWindowMinSize(double width, double height) {
    return call("setMinimumSize", {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}},
                "setWindowMinSize(" + num(width) + ", " + num(height) + ")");
}

WindowError setWindowMaxSize(double width, double height) {
    return call("setMaximumSize", {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}},
                "setWindowMaxSize(" + num(width) + ", " + num(height) + ")");
}

// The parameters come as top, left, but the plugin takes x and y: setWindowPosition(10, 20) sends
// x = 20 and y = 10. Both are doubles, so the compiler will not notice swapped arguments.
WindowError setWindowPosition(std::optional<double> top, std::optional<double> left) {
    QVariantMap args;
    if (left) args.insert(QStringLiteral("x"), *left);
    if (top) args.insert(QStringLiteral("y"), *top);
    return call("setPosition", args, "setWindowPosition(" + num(top) + ", " + num(left) + ")");
}

WindowError setWindowOpacity(double opacity) {
    // The value is passed on as given; no range is enforced here.
    return call("setOpacity", {{QStringLiteral("opacity"), opacity}}, "setWindowOpacity(" + num(opacity) + ")");
}

WindowError setWindowAspectRatio(double ratio) {
    // No log line is given, so this call prints nothing unless the plugin answers false. The
    // brightness and dragging calls do the same.
    return call("setAspectRatio", {{QStringLiteral("aspectRatio"), ratio}});
}

WindowError setWindowBrightness(bool dark) {
    return call("setBrightness",
                {{QStringLiteral("brightness"), dark ? QStringLiteral("dark") : QStringLiteral("light")}});
}

WindowError setWindowMinimizability(bool on) {
    return call("setMinimizable", flagArg("value", on), std::string("setWindowMinimizability(") + boolText(on) + ")");
}
WindowError setWindowMaximizability(bool on) {
    return call("setMaximizable", flagArg("value", on), std::string("setWindowMaximizability(") + boolText(on) + ")");
}
WindowError setWindowResizability(bool on) {
    return call("setResizable", flagArg("value", on), std::string("setWindowResizability(") + boolText(on) + ")");
}
WindowError setWindowMovability(bool on) {
    return call("setMovable", flagArg("value", on), std::string("setWindowMovability(") + boolText(on) + ")");
}

// The state is read first, and if that fails its error is returned and nothing is sent. A window
// that is already minimized gives the same empty result as a successful call, but no log line. The
// other state-dependent operations below follow this pattern.
WindowError minimizeWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.minimized ? std::nullopt : call("minimize", {}, "minimizeWindow()");
}

// Acts only on a minimized window. One that is maximized but not minimized is left alone;
// unmaximizeWindow() handles that.
WindowError restoreWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.minimized ? call("restore", {}, "restoreWindow()") : std::nullopt;
}

WindowError maximizeWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.maximized ? std::nullopt : call("maximize", {}, "maximizeWindow()");
}

WindowError unmaximizeWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.maximized ? call("unmaximize", {}, "unmaximizeWindow()") : std::nullopt;
}

WindowError setWindowAlignment(double x, double y, bool animate) {
    return call("setAlignment",
                {{QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("animate"), animate}},
                "setWindowAlignment(Alignment(" + num(x) + ", " + num(y) + "), animate: " + boolText(animate) + ")");
}

WindowError setWindowBadgeLabel(const std::string& label) {
    return call("setBadgeLabel", {{QStringLiteral("label"), QString::fromStdString(label)}},
                "setWindowBadgeLabel(" + label + ")");
}

WindowError setWindowShadow(bool on) {
    // The log line says "setWindowHasShadow", not this function's name, which matters when
    // searching the output.
    return call("setHasShadow", flagArg("hasShadow", on), std::string("setWindowHasShadow(") + boolText(on) + ")");
}

WindowError setWindowFullScreen(bool on) {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    // Comparing with the wanted value covers both directions: asking for full screen when it is
    // on, or for leaving it when it is off, sends nothing.
    if (s.window.fullScreen == on) return std::nullopt;
    return call("setFullScreen", flagArg("isFullScreen", on), std::string("setWindowFullScreen(") + boolText(on) + ")");
}

WindowError setWindowAlwaysOnTop(bool on) {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    if (s.window.alwaysOnTop == on) return std::nullopt;
    return call("setAlwaysOnTop", flagArg("isAlwaysOnTop", on),
                std::string("setWindowAlwaysOnTop(") + boolText(on) + ")");
}

WindowError setWindowPreventClose(bool on) {
    // Sent without reading the state first, so repeated calls with the same value reach the plugin
    // each time.
    return call("setPreventClose", flagArg("isPreventClose", on),
                std::string("setWindowPreventClose(") + boolText(on) + ")");
}

WindowError setWindowTitleBarVisibility(bool hidden, bool buttonsHidden) {
    return call("setTitleBarStyle",
                {{QStringLiteral("titleBarStyle"), hidden ? QStringLiteral("hidden") : QStringLiteral("normal")},
                 {QStringLiteral("windowButtonVisibility"), !buttonsHidden}},
                "setWindowTitleBarVisibility()");
}

WindowError showWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.visible ? std::nullopt : call("show", {}, "showWindow()");
}

WindowError hideWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.visible ? call("hide", {}, "hideWindow()") : std::nullopt;
}

WindowError focusWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    // The condition groups as (focused or minimized), so a minimized window is not focused by this
    // call; it has to be restored first.
    return s.window.focused || s.window.minimized ? std::nullopt : call("focus", {}, "focusWindow()");
}

WindowError blurWindow() {
    DesktopWindowState s;
    if (auto e = getWindowState(s)) return e;
    return s.window.focused ? call("blur", {}, "blurWindow()") : std::nullopt;
}

WindowError setWindowFrameless() { return call("setAsFrameless", {}, "setWindowFrameless()"); }

WindowError setWindowProgressBar(double progress) {
    return call("setProgressBar", {{QStringLiteral("progress"), progress}},
                "setWindowProgressBar(" + num(progress) + ")");
}

WindowError setWindowSkipTaskBar(bool on) {
    return call("setSkipTaskbar", flagArg("isSkipTaskbar", on),
                std::string("setWindowSkipTaskBar(") + boolText(on) + ")");
}

WindowError setIgnoreMouseEvents(bool on) {
    return call("setIgnoreMouseEvents", flagArg("ignore", on),
                std::string("setIgnoreMouseEvents(") + boolText(on) + ")");
}

WindowError centerWindow() { return call("center", {}, "centerWindow()"); }
WindowError closeWindow() { return call("close", {}, "closeWindow()"); }
WindowError destroyWindow() { return call("destroy", {}, "destroyWindow()"); }
WindowError startDraggingWindow() { return call("startDragging"); }

// Matches the edge without regard to case but sends the spelling from the table, so "TOPLEFT"
// reaches the plugin as "topLeft". An unknown edge ends in an empty result, the same as success,
// without a plugin call.
WindowError startResizingWindow(const std::string& edge) {
    static const char* const kEdges[] = {"top",     "left",       "right",    "bottom",
                                         "topLeft", "bottomLeft", "topRight", "bottomRight"};
    const QString wanted = QString::fromStdString(edge);
    for (const char* e : kEdges)
        if (wanted.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return call("startResizing", {{QStringLiteral("edge"), QLatin1String(e)}});
    return std::nullopt;
}

WindowError windowToFront() {
    // This goes to a plugin of its own and not through call(), so there is no log line, and an
    // answer of false is not reported.
    const FacilityResult r = callFacility(QStringLiteral("window_to_front"), QStringLiteral("activate"));
    return r.error;
}

WindowError waitUntilReadyToShow() { return call("waitUntilReadyToShow", {}, "waitUntilReadyToShow()"); }

// Registers the listener and installs the event sink. Ids start at 1 and are not reused, so 0 is
// free to mean "no listener".
std::uint64_t addWindowEventListener(WindowEventListener listener) {
    static std::uint64_t nextId = 1;
    const std::uint64_t id = nextId++;
    listeners().emplace(id, std::move(listener));
    // Without the plugin the listener is still stored and gets an id; a later call that finds the
    // plugin installs a sink which serves it too. The sink captures nothing and reads the shared
    // map, so installing it again for each listener does not tie it to one of them.
    if (plugins::Plugin* plugin = plugins::PluginRegistry::instance().find(kWindowManager))
        plugin->setEventSink([](const QString& name, const QVariantMap&) {
            const std::string event = name.toStdString();
            // A listener may remove itself (or others) while the event is delivered.
            std::vector<std::uint64_t> ids;
            for (const auto& entry : listeners()) ids.push_back(entry.first);
            for (std::uint64_t i : ids) {
                // Each id is looked up again just before its call, so a listener removed by an
                // earlier one is skipped. One added during delivery is not in the id list and
                // first hears the next event.
                const auto it = listeners().find(i);
                if (it != listeners().end()) {
                    // The copy keeps the callable alive while it runs; a listener that removes
                    // itself would otherwise destroy the function being executed.
                    const WindowEventListener l = it->second;
                    l(event);
                }
            }
        });
    return id;
}

// An unknown or already removed id is ignored. The plugin's sink stays installed and simply finds
// fewer listeners.
void removeWindowEventListener(std::uint64_t id) { listeners().erase(id); }

}  // namespace korvel::desktop_window
