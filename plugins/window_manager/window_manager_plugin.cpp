#include "window_manager_plugin.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>

namespace korvel::plugins {

namespace {

// Qt's own limit for window sizes.
constexpr int kMaxWindowSize = (1 << 24) - 1;

QVariantMap sizeMap(QSize s) { return {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}}; }
QVariantMap pointMap(QPoint p) { return {{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}}; }

class WindowManagerPlugin final : public QObject, public Plugin {
public:
    WindowManagerPlugin(QString key, QQuickWindow* window) : Plugin(std::move(key)), window_(window) {
        if (!window) return;
        window->installEventFilter(this);
        connect(window, &QWindow::activeChanged, this,
                [this] { emitEvent(window_->isActive() ? QStringLiteral("focus") : QStringLiteral("blur")); });
        connect(window, &QWindow::windowStateChanged, this, &WindowManagerPlugin::onStateChanged);
    }

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        if (!window_) return reply(MethodResult::failure(QStringLiteral("There is no main window")));
        QQuickWindow& w = *window_;
        const auto num = [&](const char* name, double fallback) {
            const QVariant v = args.value(QLatin1String(name));
            return v.isValid() && !v.isNull() ? v.toDouble() : fallback;
        };
        const auto flag = [&](const char* name) { return args.value(QLatin1String(name)).toBool(); };
        const auto done = [&](QVariant v = {}) { reply(MethodResult::success(std::move(v))); };

        if (method == u"ensureInitialized" || method == u"waitUntilReadyToShow") return done();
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
        if (method == u"close" || method == u"destroy") {
            w.close();
            return done();
        }
        if (method == u"isVisible") return done(w.isVisible());
        if (method == u"isFocused") return done(w.isActive());
        if (method == u"isMaximized") return done(bool(w.windowStates() & Qt::WindowMaximized));
        if (method == u"isMinimized") return done(bool(w.windowStates() & Qt::WindowMinimized));
        if (method == u"isFullScreen") return done(bool(w.windowStates() & Qt::WindowFullScreen));
        if (method == u"maximize") {
            w.showMaximized();
            return done();
        }
        if (method == u"unmaximize" || method == u"restore") {
            w.showNormal();
            return done();
        }
        if (method == u"minimize") {
            w.showMinimized();
            return done();
        }
        if (method == u"setFullScreen") {
            flag("isFullScreen") ? w.showFullScreen() : w.showNormal();
            return done();
        }
        if (method == u"center") {
            if (const QScreen* s = w.screen()) {
                QRect frame = w.frameGeometry();
                frame.moveCenter(s->availableGeometry().center());
                w.setFramePosition(frame.topLeft());
            }
            return done();
        }
        if (method == u"getSize") return done(sizeMap(w.size()));
        if (method == u"getPosition") return done(pointMap(w.framePosition()));
        if (method == u"setSize") {
            w.resize(int(num("width", w.width())), int(num("height", w.height())));
            return done();
        }
        if (method == u"setPosition") {
            w.setFramePosition(QPoint(int(num("x", w.framePosition().x())), int(num("y", w.framePosition().y()))));
            return done();
        }
        if (method == u"setMinimumSize") {
            w.setMinimumSize(QSize(int(num("width", 0)), int(num("height", 0))));
            return done();
        }
        if (method == u"setMaximumSize") {
            w.setMaximumSize(QSize(int(num("width", kMaxWindowSize)), int(num("height", kMaxWindowSize))));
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
            w.setFlag(Qt::WindowStaysOnTopHint, flag("isAlwaysOnTop"));
            return done();
        }
        if (method == u"isResizable") return done(w.minimumSize() != w.maximumSize());
        if (method == u"startDragging") return done(w.startSystemMove());
        if (method == u"setBackgroundColor") {
            // ARGB as one integer.
            w.setColor(QColor::fromRgba(QRgb(args.value(QStringLiteral("color")).toLongLong())));
            return done();
        }
        reply(notImplemented(method));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
                case QEvent::Resize: emitEvent(QStringLiteral("resize")); break;
                case QEvent::Move: emitEvent(QStringLiteral("move")); break;
                case QEvent::Close: emitEvent(QStringLiteral("close")); break;
                default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void onStateChanged(Qt::WindowState state) {
        const Qt::WindowStates previous = lastStates_;
        const Qt::WindowStates now = window_->windowStates();
        lastStates_ = now;
        const auto changed = [&](Qt::WindowState s) { return bool(previous & s) != bool(now & s); };
        if (changed(Qt::WindowFullScreen))
            emitEvent(now & Qt::WindowFullScreen ? QStringLiteral("enter-full-screen")
                                                 : QStringLiteral("leave-full-screen"));
        if (changed(Qt::WindowMaximized))
            emitEvent(now & Qt::WindowMaximized ? QStringLiteral("maximize") : QStringLiteral("unmaximize"));
        if (changed(Qt::WindowMinimized))
            emitEvent(now & Qt::WindowMinimized ? QStringLiteral("minimize") : QStringLiteral("restore"));
        Q_UNUSED(state);
    }

    QPointer<QQuickWindow> window_;
    Qt::WindowStates lastStates_ = Qt::WindowNoState;
};

}  // namespace

void registerWindowManagerPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<WindowManagerPlugin>(registrar.key(), registrar.window()));
}

}  // namespace korvel::plugins
