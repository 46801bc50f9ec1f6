#include "rendering/qml_views.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <functional>

#include "protocol/debug_print.h"

namespace korvel::QmlViews {

namespace {

// Components are children of their engine and go with it.
QHash<QPair<QQmlEngine*, QString>, QQmlComponent*>& cache() {
    static QHash<QPair<QQmlEngine*, QString>, QQmlComponent*> components;
    return components;
}

QQmlComponent* cached(QQmlEngine* engine, const QString& key, const std::function<QQmlComponent*()>& make) {
    const auto k = qMakePair(engine, key);
    // A component that failed to load is cached too, so later calls get the same errors without
    // another load.
    if (auto* c = cache().value(k)) return c;
    QQmlComponent* c = make();
    // Without this removal, a new engine at a freed engine's address could find a deleted
    // component.
    QObject::connect(c, &QObject::destroyed, [k] { cache().remove(k); });
    cache().insert(k, c);
    return c;
}

void addResourceImportPath(QQmlEngine* engine) {
    // The style library's files import their neighbours through the resource import path.
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine->importPathList().contains(path)) engine->addImportPath(path);
}

}  // namespace

QQmlComponent* component(QQmlEngine* engine, const QString& url) {
    return cached(engine, url, [&] {
        addResourceImportPath(engine);
        // A load that preloadStyle() started is finished here rather than started again.
        return new QQmlComponent(engine, QUrl(url), QQmlComponent::PreferSynchronous, engine);
    });
}

void preloadStyle(QQmlEngine* engine) {
    addResourceImportPath(engine);
    // Every button of the library is made on this base. The type loader keeps what it compiled for as long
    // as a component holds it.
    const QString url = styleUrl(QStringLiteral("ButtonBase"));
    cached(engine, QStringLiteral("preload:") + url,
           [&] { return new QQmlComponent(engine, QUrl(url), QQmlComponent::Asynchronous, engine); });
}

QQmlComponent* inlineComponent(QQmlEngine* engine, const QString& key, const QByteArray& qml) {
    // The prefix keeps these keys apart from plain URLs. The QML text counts only on first use:
    // the same key with other text gives the first component.
    return cached(engine, QStringLiteral("inline:") + key, [&] {
        auto* c = new QQmlComponent(engine, engine);
        c->setData(qml, QUrl(QStringLiteral("qrc:/korvel/inline/") + key + QStringLiteral(".qml")));
        return c;
    });
}

QString styleUrl(const QString& name) {
    return QStringLiteral("qrc:/qt/qml/Korvel/Style/") + name + QStringLiteral(".qml");
}

QQuickItem* create(QQmlEngine* engine, const QString& url, QQuickItem* parent, const QVariantMap& initial) {
    return create(engine, url, parent, [&](QQuickItem* item) {
        for (auto it = initial.begin(); it != initial.end(); ++it)
            item->setProperty(it.key().toUtf8().constData(), it.value());
    });
}

QQuickItem* create(QQmlEngine* engine, const QString& url, QQuickItem* parent,
                   const std::function<void(QQuickItem*)>& initialize) {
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
    if (initialize) initialize(item);
    item->setParentItem(parent);
    item->setParent(parent);
    // Asked for before the view completes, the implicit size is measured by the view's first layout. A
    // Text otherwise lays out once on completion and again, shaping its text anew, the first time the
    // layout reads its implicit size.
    item->implicitWidth();
    c->completeCreate();
    return item;
}

QQuickItem* createCore(QQmlEngine* engine, const QString& name, QQuickItem* parent, const QVariantMap& initial) {
    return create(engine, QStringLiteral("qrc:/qt/qml/Korvel/Rendering/qml/") + name + QStringLiteral(".qml"), parent,
                  initial);
}

QQuickItem* createCore(QQmlEngine* engine, const QString& name, QQuickItem* parent,
                       const std::function<void(QQuickItem*)>& initialize) {
    return create(engine, QStringLiteral("qrc:/qt/qml/Korvel/Rendering/qml/") + name + QStringLiteral(".qml"), parent,
                  initialize);
}

}  // namespace korvel::QmlViews
