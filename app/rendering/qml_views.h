// Makes the QML views of the rendering core and of the control families from their compiled
// components (one QQmlComponent per engine and URL, kept for the engine's lifetime).
#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <functional>

class QQmlComponent;
class QQmlEngine;

namespace korvel {

namespace QmlViews {

// The view named by a URL ("qrc:/qt/qml/Korvel/Rendering/ErrorBox.qml"), with initial properties set
// before it completes. Gives null (and prints the QML errors) when the component cannot be made.
QQuickItem* create(QQmlEngine* engine, const QString& url, QQuickItem* parent, const QVariantMap& initial = {});
// The same, with `initialize` setting the view's first values before it completes.
QQuickItem* create(QQmlEngine* engine, const QString& url, QQuickItem* parent,
                   const std::function<void(QQuickItem*)>& initialize);
// A view of the rendering core by file name ("ErrorBox").
QQuickItem* createCore(QQmlEngine* engine, const QString& name, QQuickItem* parent, const QVariantMap& initial = {});
QQuickItem* createCore(QQmlEngine* engine, const QString& name, QQuickItem* parent,
                       const std::function<void(QQuickItem*)>& initialize);
// The engine's component for a URL, made on first use (check isError()). Every view of the app is made
// from this one cache per engine.
QQmlComponent* component(QQmlEngine* engine, const QString& url);
// A component compiled from QML text, cached per engine under `key`.
QQmlComponent* inlineComponent(QQmlEngine* engine, const QString& key, const QByteArray& qml);
// The URL of a style library component by name ("Switch").
QString styleUrl(const QString& name);
// Starts loading, on the QML type loader's thread, the style library's base views and the modules they
// import, so that the first views made later find them compiled instead of loading them while they wait.
void preloadStyle(QQmlEngine* engine);

}  // namespace QmlViews

}  // namespace korvel
