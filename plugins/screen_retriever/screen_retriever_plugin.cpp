/*
 * Answers queries about the cursor and the displays straight from QGuiApplication and QCursor.
 * Each call reads the current values and keeps nothing between calls, so a display plugged in
 * later shows up in the next answer. The small map helpers fix the key names of the replies.
 */
#include "screen_retriever_plugin.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace korvel::plugins {

namespace {

QVariantMap sizeMap(QSizeF s) { return {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}}; }
QVariantMap pointMap(QPointF p) { return {{QStringLiteral("dx"), p.x()}, {QStringLiteral("dy"), p.y()}}; }

// Sizes are in device-independent units: a 3840x2160 panel with a scale factor of 2 reports
// 1920x1080. The visible area leaves out space reserved by panels and docks. A screen without a
// model falls back to its name, so "name" matches "id" there.
QVariantMap displayMap(const QScreen* s) {
    return {
        {QStringLiteral("id"), s->name()},
        {QStringLiteral("name"), s->model().isEmpty() ? s->name() : s->model()},
        {QStringLiteral("size"), sizeMap(s->geometry().size())},
        {QStringLiteral("visiblePosition"), pointMap(s->availableGeometry().topLeft())},
        {QStringLiteral("visibleSize"), sizeMap(s->availableGeometry().size())},
        {QStringLiteral("scaleFactor"), s->devicePixelRatio()},
    };
}

class ScreenRetrieverPlugin final : public Plugin {
public:
    using Plugin::Plugin;
    void invoke(const QString& method, const QVariantMap&, Reply reply) override {
        if (method == u"getCursorScreenPoint") return reply(MethodResult::success(pointMap(QCursor::pos())));
        if (method == u"getPrimaryDisplay") {
            const QScreen* s = QGuiApplication::primaryScreen();
            if (!s) return reply(MethodResult::failure(QStringLiteral("There is no display")));
            return reply(MethodResult::success(displayMap(s)));
        }
        if (method == u"getAllDisplays") {
            QVariantList list;
            // With no screens the reply is a success with an empty list, unlike getPrimaryDisplay,
            // which fails.
            for (const QScreen* s : QGuiApplication::screens()) list.append(displayMap(s));
            return reply(MethodResult::success(QVariantMap{{QStringLiteral("displays"), list}}));
        }
        reply(notImplemented(method));
    }
};

}  // namespace

void registerScreenRetrieverPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<ScreenRetrieverPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
