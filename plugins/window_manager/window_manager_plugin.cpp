/*
 * Drives one QQuickWindow by method name and reports its changes back as named events. Calls enter
 * through invoke, which acts on the window through Qt or through the x11 helpers; window events
 * come back through an event filter and signal connections and leave through emitEvent. Settings
 * that Qt cannot hold are kept in fields, because Qt overwrites some X11 hints and they have to be
 * written again after a show or a flag change. Size and position requests are converted between
 * the outer frame and the client area with the window's frame margins.
 */
#include "window_manager_plugin.h"

#include <QCloseEvent>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

#include "x11_hints.h"

namespace korvel::plugins {

namespace {

// Qt's own limit for window sizes; a maximum of -1 means this.
constexpr int kMaxWindowSize = (1 << 24) - 1;
// Quiet time after the last move or resize before "moved" / "resized".
constexpr int kSettleMs = 200;
// Length in milliseconds of the animated move made by setAlignment.
constexpr int kAlignmentAnimationMs = 250;

QVariantMap sizeMap(QSize s) { return {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}}; }
QVariantMap pointMap(QPoint p) { return {{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}}; }

// Compares the prefix because Qt also has a platform named "wayland-egl".
bool onWayland() { return QGuiApplication::platformName().startsWith(u"wayland"); }

// QObject comes first among the bases and gives the plugin its event filter, its timers'
// connections and ownership of the running animation.
class WindowManagerPlugin final : public QObject, public Plugin {
public:
    // With a null window nothing is connected, and invoke answers every call with an error. The
    // window states are recorded here as the baseline that onStateChanged compares against. Both
    // timers are single-shot and restarted by each event, so they fire once, 200 ms after the last
    // one.
    WindowManagerPlugin(QString key, QQuickWindow* window) : Plugin(std::move(key)), window_(window) {
        if (!window) return;
        window->installEventFilter(this);
        connect(window, &QWindow::activeChanged, this,
                [this] { emitEvent(window_->isActive() ? QStringLiteral("focus") : QStringLiteral("blur")); });
        connect(window, &QWindow::windowStateChanged, this, &WindowManagerPlugin::onStateChanged);
        lastStates_ = window->windowStates();
        moved_.setSingleShot(true);
        moved_.setInterval(kSettleMs);
        connect(&moved_, &QTimer::timeout, this, [this] { emitEvent(QStringLiteral("moved")); });
        resized_.setSingleShot(true);
        resized_.setInterval(kSettleMs);
        connect(&resized_, &QTimer::timeout, this, [this] { emitEvent(QStringLiteral("resized")); });
    }

    // Dispatches by comparing names in turn, and each branch replies before it returns. Three
    // outcomes are kept apart: done() is a success with an optional value, unsupported() is a
    // success holding false, and a failure is left for a missing window. An unknown name falls
    // through to notImplemented at the end.
    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        // The window can be destroyed while the plugin lives on, so this is checked on each call
        // before the reference is taken.
        if (!window_) return reply(MethodResult::failure(QStringLiteral("There is no main window")));
        QQuickWindow& w = *window_;
        // An absent or null argument gives the fallback, which lets callers change one axis and
        // leave the other as it is.
        const auto num = [&](const char* name, double fallback) {
            const QVariant v = args.value(QLatin1String(name));
            return v.isValid() && !v.isNull() ? v.toDouble() : fallback;
        };
        const auto flag = [&](const char* name) { return args.value(QLatin1String(name)).toBool(); };
        const auto done = [&](QVariant v = {}) { reply(MethodResult::success(std::move(v))); };
        const auto unsupported = [&] { reply(MethodResult::success(false)); };

        // There is nothing to wait for: the window was already found to exist above.
        if (method == u"ensureInitialized" || method == u"waitUntilReadyToShow") return done();
        if (method == u"getState") return done(state());
        if (method == u"show") {
            w.show();
            return done();
        }
        if (method == u"hide") {
            w.hide();
            return done();
        }
        if (method == u"focus") {
            w.raise();
            w.requestActivate();
            return done();
        }
        if (method == u"blur") return x11::dropFocus() ? done() : unsupported();
        if (method == u"close") {
            w.close();
            return done();
        }
        if (method == u"destroy") {
            // Must be set before close(), because the close event passes through eventFilter,
            // which would otherwise refuse it while prevent-close is on.
            destroying_ = true;
            w.close();
            return done();
        }
        if (method == u"isVisible") return done(w.isVisible());
        if (method == u"isFocused") return done(w.isActive());
        if (method == u"isMaximized") return done(bool(w.windowStates() & Qt::WindowMaximized));
        if (method == u"isMinimized") return done(bool(w.windowStates() & Qt::WindowMinimized));
        if (method == u"isFullScreen") return done(bool(w.windowStates() & Qt::WindowFullScreen));
        if (method == u"maximize") {
            // Works on the whole set of states, so a full-screen bit survives, while the minimised
            // bit is dropped to bring the window back into view.
            w.setWindowStates((w.windowStates() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            if (!w.isVisible()) w.show();
            return done();
        }
        if (method == u"unmaximize") {
            w.setWindowStates(w.windowStates() & ~Qt::WindowMaximized);
            return done();
        }
        if (method == u"restore") {
            w.setWindowStates(w.windowStates() & ~Qt::WindowMinimized);
            if (!w.isVisible()) w.show();
            w.requestActivate();
            return done();
        }
        if (method == u"minimize") {
            w.showMinimized();
            return done();
        }
        if (method == u"setFullScreen") {
            const Qt::WindowStates s = w.windowStates();
            // Changes the full-screen bit alone. The maximised bit stays in the set, so a window
            // that was maximised returns to that on leaving full screen.
            w.setWindowStates(flag("isFullScreen") ? s | Qt::WindowFullScreen : s & ~Qt::WindowFullScreen);
            return done();
        }
        if (method == u"center") {
            // Wayland gives clients no way to place their own top-level windows, so the position
            // methods answer false.
            if (onWayland()) return unsupported();
            moveFrameTo(alignedPosition(0, 0), false);
            return done();
        }
        if (method == u"getSize") return done(sizeMap(w.frameGeometry().size()));
        if (method == u"getPosition") return done(pointMap(w.framePosition()));
        if (method == u"setSize") {
            // The request is for the outer frame but resize() takes the client size. With side
            // margins of 1 and 1, a width of 800 resizes the client to 798. At least 1 is kept for
            // each side, so a request smaller than the margins does not give an empty window.
            const QMargins m = w.frameMargins();
            const QRect frame = w.frameGeometry();
            const int width = int(std::lround(num("width", frame.width()))) - m.left() - m.right();
            const int height = int(std::lround(num("height", frame.height()))) - m.top() - m.bottom();
            w.resize(std::max(width, 1), std::max(height, 1));
            // Qt takes the new size once the window manager confirms it; centring before that uses this one.
            pendingFrameSize_ =
                QSize(std::max(width, 1) + m.left() + m.right(), std::max(height, 1) + m.top() + m.bottom());
            return done();
        }
        if (method == u"setPosition") {
            if (onWayland()) return unsupported();
            const QPoint p = w.framePosition();
            // A missing coordinate keeps the current one.
            w.setFramePosition(QPoint(int(std::lround(num("x", p.x()))), int(std::lround(num("y", p.y())))));
            return done();
        }
        if (method == u"setMinimumSize" || method == u"setMaximumSize") {
            const bool max = method == u"setMaximumSize";
            const QMargins m = w.frameMargins();
            // Turns an outer limit into a client limit. A negative or missing maximum means no
            // limit (16777215), and a negative or missing minimum means 0. A minimum of 400 with
            // margins of 1 and 1 becomes 398, and a limit smaller than the margins becomes 0.
            const auto inner = [&](const char* name, int margins) {
                const double v = num(name, max ? -1 : 0);
                if (v < 0) return max ? kMaxWindowSize : 0;
                return std::clamp(int(std::lround(v)) - margins, 0, kMaxWindowSize);
            };
            const QSize size(inner("width", m.left() + m.right()), inner("height", m.top() + m.bottom()));
            max ? w.setMaximumSize(size) : w.setMinimumSize(size);
            // Qt rewrites the size hints: keep the aspect ratio in them.
            if (aspect_ > 0) x11::setAspectRatio(w, aspect_);
            return done();
        }
        if (method == u"getTitle") return done(w.title());
        if (method == u"setTitle") {
            w.setTitle(args.value(QStringLiteral("title")).toString());
            return done();
        }
        if (method == u"getOpacity") return done(w.opacity());
        if (method == u"setOpacity") {
            w.setOpacity(num("opacity", 1.0));
            return done();
        }
        if (method == u"isAlwaysOnTop") return done(bool(w.flags() & Qt::WindowStaysOnTopHint));
        if (method == u"setAlwaysOnTop") {
            if (onWayland()) return unsupported();
            // Goes through the setFlag helper, not the window's own method, so that the Motif
            // hints are written again afterwards.
            setFlag(Qt::WindowStaysOnTopHint, flag("isAlwaysOnTop"));
            return done();
        }
        if (method == u"setIgnoreMouseEvents") {
            setFlag(Qt::WindowTransparentForInput, flag("ignore"));
            return done();
        }
        if (method == u"isResizable") return done(motif_.resizable);
        if (method == u"setResizable" || method == u"setMovable" || method == u"setMinimizable" ||
            method == u"setMaximizable") {
            // The four methods share one argument and one property. The field is stored before the
            // hints are sent, so getState reports the new value and later rewrites include it,
            // even if this call answers false.
            const bool on = flag("value");
            if (method == u"setResizable") motif_.resizable = on;
            if (method == u"setMovable") motif_.movable = on;
            if (method == u"setMinimizable") motif_.minimizable = on;
            if (method == u"setMaximizable") motif_.maximizable = on;
            return x11::setMotifHints(w, motif_) ? done() : unsupported();
        }
        if (method == u"setTitleBarStyle") {
            // A hidden title bar takes precedence over the button setting, and buttons are shown
            // unless the caller turns them off.
            const bool hidden = args.value(QStringLiteral("titleBarStyle")).toString() == u"hidden";
            const bool buttons = args.value(QStringLiteral("windowButtonVisibility"), true).toBool();
            motif_.decorations = hidden    ? x11::Decorations::Border
                                 : buttons ? x11::Decorations::All
                                           : x11::Decorations::TitleWithoutButtons;
            return x11::setMotifHints(w, motif_) ? done() : unsupported();
        }
        if (method == u"setAsFrameless") {
            motif_.decorations = x11::Decorations::None;
            return x11::setMotifHints(w, motif_) ? done() : unsupported();
        }
        if (method == u"setSkipTaskbar") {
            skipTaskbar_ = flag("isSkipTaskbar");
            // The window manager handles state messages for mapped windows. For a hidden one the
            // stored value is enough, since reapplyHints sends it after the show.
            if (!w.isVisible()) return done();  // applied when the window is shown
            return x11::setNetWmState(w, "_NET_WM_STATE_SKIP_TASKBAR", skipTaskbar_) ? done() : unsupported();
        }
        if (method == u"setAspectRatio") {
            // Zero, the value used when the argument is missing, removes the constraint.
            aspect_ = num("aspectRatio", 0);
            return x11::setAspectRatio(w, aspect_) ? done() : unsupported();
        }
        if (method == u"setBrightness") {
            dark_ = args.value(QStringLiteral("brightness")).toString() == u"dark";
            return x11::setThemeVariant(w, dark_) ? done() : unsupported();
        }
        if (method == u"setHasShadow") return unsupported();  // X11 window managers draw their own
        if (method == u"setPreventClose") {
            preventClose_ = flag("isPreventClose");
            return done();
        }
        if (method == u"isPreventClose") return done(preventClose_);
        if (method == u"setAlignment") {
            if (onWayland()) return unsupported();
            moveFrameTo(alignedPosition(num("x", 0), num("y", 0)), flag("animate"));
            return done();
        }
        if (method == u"setBadgeLabel" || method == u"setProgressBar") {
            // Badge and progress travel in one signal, so both are stored and each update sends
            // the two together. Setting one does not clear the other.
            if (method == u"setBadgeLabel") badge_ = args.value(QStringLiteral("label")).toString();
            if (method == u"setProgressBar") progress_ = num("progress", -1);
            return sendLauncherEntry() ? done() : unsupported();
        }
        if (method == u"startDragging") return done(w.startSystemMove());
        if (method == u"startResizing") {
            const QString edge = args.value(QStringLiteral("edge")).toString().toLower();
            // Matches by substring in lower case, so "topLeft" gives the top and left edges
            // together. A name with no known edge leaves the set empty and answers false.
            Qt::Edges edges;
            if (edge.contains(u"top")) edges |= Qt::TopEdge;
            if (edge.contains(u"bottom")) edges |= Qt::BottomEdge;
            if (edge.contains(u"left")) edges |= Qt::LeftEdge;
            if (edge.contains(u"right")) edges |= Qt::RightEdge;
            return edges ? done(w.startSystemResize(edges)) : unsupported();
        }
        if (method == u"setBackgroundColor") {
            // ARGB as one integer.
            w.setColor(QColor::fromRgba(QRgb(args.value(QStringLiteral("color")).toLongLong())));
            return done();
        }
        reply(notImplemented(method));
    }

protected:
    // Watches the window's events and lets them continue to the window, except for a refused
    // close.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return QObject::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::Resize:
                // The real geometry is up to date from here on, so the requested size must no
                // longer override it in alignedPosition.
                pendingFrameSize_ = QSize();
                emitEvent(QStringLiteral("resize"));
                // Restarting pushes the timeout back, so a continuous drag gives many "resize"
                // events and a single "resized".
                resized_.start();
                break;
            case QEvent::Move:
                emitEvent(QStringLiteral("move"));
                moved_.start();
                break;
            case QEvent::Show:
                // Qt writes its own hints when the window is mapped: ours go after them.
                QTimer::singleShot(0, this, [this] { reapplyHints(); });
                break;
            case QEvent::Close:
                // Ignoring the event keeps the window open, and returning true stops it from
                // reaching the window's own handler. The "close" event is still sent, so the
                // application can ask the user and then call destroy, which sets destroying_ and
                // passes this test.
                if (preventClose_ && !destroying_) {
                    event->ignore();
                    emitEvent(QStringLiteral("close"));
                    return true;
                }
                emitEvent(QStringLiteral("close"));
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A snapshot for getState. Geometry, states and flags are read from the window, while
    // minimizable, maximizable, resizable, preventClose and skipTaskbar come from the stored
    // settings. The caller must have checked window_, as invoke does.
    QVariantMap state() const {
        const QQuickWindow& w = *window_;
        const QRect frame = w.frameGeometry();
        const Qt::WindowStates s = w.windowStates();
        return {{QStringLiteral("width"), frame.width()},
                {QStringLiteral("height"), frame.height()},
                {QStringLiteral("left"), frame.x()},
                {QStringLiteral("top"), frame.y()},
                {QStringLiteral("maximized"), bool(s & Qt::WindowMaximized)},
                {QStringLiteral("minimized"), bool(s & Qt::WindowMinimized)},
                {QStringLiteral("fullScreen"), bool(s & Qt::WindowFullScreen)},
                {QStringLiteral("alwaysOnTop"), bool(w.flags() & Qt::WindowStaysOnTopHint)},
                {QStringLiteral("focused"), w.isActive()},
                {QStringLiteral("visible"), w.isVisible()},
                {QStringLiteral("opacity"), w.opacity()},
                {QStringLiteral("minimizable"), motif_.minimizable},
                {QStringLiteral("maximizable"), motif_.maximizable},
                {QStringLiteral("resizable"), motif_.resizable},
                {QStringLiteral("preventClose"), preventClose_},
                {QStringLiteral("skipTaskbar"), skipTaskbar_}};
    }

    void setFlag(Qt::WindowType type, bool on) {
        // Nothing is touched when the flag already has the wanted value, which avoids needless
        // rewriting of the window's hints.
        if (bool(window_->flags() & type) == on) return;
        window_->setFlag(type, on);
        // Qt rewrites the Motif hints with the flags.
        x11::setMotifHints(*window_, motif_);
    }

    void reapplyHints() {
        // Runs from a timer after the show event, so the window may be gone by now.
        if (!window_ || !x11::available()) return;
        QQuickWindow& w = *window_;
        // The Motif hints are sent even at their defaults. The others are sent only when set,
        // since an unset one has nothing to restore.
        x11::setMotifHints(w, motif_);
        if (skipTaskbar_) x11::setNetWmState(w, "_NET_WM_STATE_SKIP_TASKBAR", true);
        if (aspect_ > 0) x11::setAspectRatio(w, aspect_);
        if (dark_) x11::setThemeVariant(w, true);
    }

    // The frame's top-left corner that places the window at the alignment (-1..1 on each axis) of the
    // available area of its screen.
    QPoint alignedPosition(double ax, double ay) const {
        const QScreen* screen = window_->screen();
        // Without a screen the current position is returned, which makes the move a no-op.
        if (!screen) return window_->framePosition();
        const QRect area = screen->availableGeometry();
        // A setSize followed at once by center needs the requested size: the old frame size would
        // leave the window off centre once it is resized.
        const QSize frame = pendingFrameSize_.isValid() ? pendingFrameSize_ : window_->frameGeometry().size();
        // Maps -1..1 onto the free space. For an area 1920 wide starting at 0 and a frame 800
        // wide, 1120 is free: -1 gives 0, 0 gives 560 and 1 gives 1120. A frame larger than the
        // area makes the free space negative, so centring lets it stick out equally on both sides.
        const double x = area.x() + (area.width() - frame.width()) * (ax + 1) / 2;
        const double y = area.y() + (area.height() - frame.height()) * (ay + 1) / 2;
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }

    void moveFrameTo(QPoint target, bool animate) {
        // A running animation would keep moving the frame towards its old target, so it ends
        // before either kind of move. Stopping also schedules its deletion.
        if (animation_) animation_->stop();
        if (!animate) {
            window_->setFramePosition(target);
            return;
        }
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(kAlignmentAnimationMs);
        animation_->setEasingCurve(QEasingCurve::OutCubic);
        // Interpolated as floating point and rounded at each step, starting from where the frame
        // is now, even if an earlier animation was cut short.
        animation_->setStartValue(QPointF(window_->framePosition()));
        animation_->setEndValue(QPointF(target));
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (window_) window_->setFramePosition(v.toPointF().toPoint());
        });
        animation_->start(QAbstractAnimation::DeleteWhenStopped);
    }

    // The launcher entry of the desktop (docks and task bars that follow it show a count and a progress).
    bool sendLauncherEntry() const {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        QString desktop = QGuiApplication::desktopFileName();
        // The application name stands in when no desktop file name is set. The receiver identifies
        // the application by this name with ".desktop" added.
        if (desktop.isEmpty()) desktop = QGuiApplication::applicationName();
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/korvel"),
                                       QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
        // The count is a number in this protocol, so a label of "5" shows 5, while "new" or an
        // empty label hides the count.
        bool numeric = false;
        const qint64 count = badge_.toLongLong(&numeric);
        QVariantMap properties{{QStringLiteral("count"), numeric ? count : 0},
                               {QStringLiteral("count-visible"), numeric && !badge_.isEmpty()},
                               {QStringLiteral("progress"), std::clamp(progress_, 0.0, 1.0)},
                               {QStringLiteral("progress-visible"), progress_ >= 0}};
        signal << QStringLiteral("application://") + desktop + QStringLiteral(".desktop") << properties;
        // True means the signal was handed to the bus. Nothing tells whether a dock listens to it.
        return bus.send(signal);
    }

    // Compares the full set of states with the last one seen, because the signal's argument names
    // a single state while several can hold at once. Going from maximised to maximised and
    // minimised emits just "minimize"; dropping the minimised bit again emits "restore".
    void onStateChanged(Qt::WindowState) {
        const Qt::WindowStates previous = lastStates_;
        const Qt::WindowStates now = window_->windowStates();
        // Stored before any event goes out, so a state change caused by a handler is compared with
        // the current set.
        lastStates_ = now;
        const auto changed = [&](Qt::WindowState s) { return bool(previous & s) != bool(now & s); };
        if (changed(Qt::WindowFullScreen))
            emitEvent(now & Qt::WindowFullScreen ? QStringLiteral("enter-full-screen")
                                                 : QStringLiteral("leave-full-screen"));
        if (changed(Qt::WindowMaximized))
            emitEvent(now & Qt::WindowMaximized ? QStringLiteral("maximize") : QStringLiteral("unmaximize"));
        if (changed(Qt::WindowMinimized))
            emitEvent(now & Qt::WindowMinimized ? QStringLiteral("minimize") : QStringLiteral("restore"));
    }

    // Not owned; becomes null when the window is destroyed.
    QPointer<QQuickWindow> window_;
    Qt::WindowStates lastStates_ = Qt::WindowNoState;
    // The wanted decorations and functions. They are kept because each write replaces the whole
    // property.
    x11::MotifHints motif_;
    bool preventClose_ = false;
    // Set by destroy to let the close through despite preventClose_.
    bool destroying_ = false;
    bool skipTaskbar_ = false;
    bool dark_ = false;
    // Width divided by height; 0 means no constraint.
    double aspect_ = 0;
    QString badge_;
    // A negative value hides the progress bar.
    double progress_ = -1;
    QTimer moved_, resized_;
    QSize pendingFrameSize_;  // asked for, not confirmed yet
    // Becomes null by itself after the animation stops and is deleted.
    QPointer<QVariantAnimation> animation_;
};

}  // namespace

// The plugin keeps the window it is given here, so the main window has to be set before
// registration.
void registerWindowManagerPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<WindowManagerPlugin>(registrar.key(), registrar.window()));
}

}  // namespace korvel::plugins
