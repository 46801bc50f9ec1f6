// Makes the QML views of the rendering core and of the control families from their compiled
// components (one QQmlComponent per engine and URL, kept for the engine's lifetime).
#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

class QQmlEngine;

namespace korvel {

namespace QmlViews {

// The view named by a URL ("qrc:/qt/qml/Korvel/Rendering/ErrorBox.qml"), with initial properties set
// before it completes. Gives null (and prints the QML errors) when the component cannot be made.
QQuickItem* create(QQmlEngine* engine, const QString& url, QQuickItem* parent, const QVariantMap& initial = {});
// A view of the rendering core by file name ("ErrorBox").
QQuickItem* createCore(QQmlEngine* engine, const QString& name, QQuickItem* parent, const QVariantMap& initial = {});

}  // namespace QmlViews

}  // namespace korvel
