#include "rendering/qml_views.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>

#include "protocol/debug_print.h"

namespace korvel::QmlViews {

namespace {

QQmlComponent* component(QQmlEngine* engine, const QString& url) {
    // Components are children of their engine and go with it.
    static QHash<QPair<QQmlEngine*, QString>, QQmlComponent*> cache;
    const auto key = qMakePair(engine, url);
    if (auto* c = cache.value(key)) return c;
    auto* c = new QQmlComponent(engine, QUrl(url), QQmlComponent::PreferSynchronous, engine);
    QObject::connect(engine, &QObject::destroyed, [key] { cache.remove(key); });
    cache.insert(key, c);
    return c;
}

}  // namespace

QQuickItem* create(QQmlEngine* engine, const QString& url, QQuickItem* parent, const QVariantMap& initial) {
    if (!engine) {
        debugPrint("QmlViews: no QML engine to make " + url.toStdString());
        return nullptr;
    }
    QQmlComponent* c = component(engine, url);
    if (c->isError()) {
        debugPrint("QmlViews: " + c->errorString().toStdString());
        return nullptr;
    }
    QObject* object = c->beginCreate(engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    for (auto it = initial.begin(); it != initial.end(); ++it)
        item->setProperty(it.key().toUtf8().constData(), it.value());
    item->setParentItem(parent);
    item->setParent(parent);
    c->completeCreate();
    return item;
}

QQuickItem* createCore(QQmlEngine* engine, const QString& name, QQuickItem* parent, const QVariantMap& initial) {
    return create(engine, QStringLiteral("qrc:/qt/qml/Korvel/Rendering/qml/") + name + QStringLiteral(".qml"), parent,
                  initial);
}

}  // namespace korvel::QmlViews
