#include "rendering/kit/layer_effect.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVector4D>

#include "rendering/qml_views.h"

namespace korvel {

namespace {

QObject* layerOf(QQuickItem& item) { return qvariant_cast<QObject*>(item.property("layer")); }

// The effect component for the engine's layers. The layer makes its effect with
// component->beginCreate(component->creationContext()), and only a component declared in a QML
// document has a creation context (a component built in C++ has none, and the layer would create in a
// null context), so the component comes from a small document kept as a child of the engine.
QQmlComponent* maskComponent(QQmlEngine* engine) {
    static const QString kName = QStringLiteral("korvelLayerMaskComponent");
    QObject* holder = engine->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    if (!holder) {
        QQmlComponent* document = QmlViews::component(engine, QmlViews::styleUrl(QStringLiteral("LayerMaskComponent")));
        if (!document || document->isError()) return nullptr;
        holder = document->create(engine->rootContext());
        if (!holder) return nullptr;
        QQmlEngine::setObjectOwnership(holder, QQmlEngine::CppOwnership);
        holder->setObjectName(kName);
        holder->setParent(engine);
    }
    auto* component = qvariant_cast<QQmlComponent*>(holder->property("mask"));
    return component && component->creationContext() ? component : nullptr;
}

}  // namespace

QQuickItem* LayerEffect::effect() const {
    if (!item_ || !active_ || !item_->parentItem()) return nullptr;
    // The layer puts its effect next to the item, its source being the item's texture.
    for (QQuickItem* sibling : item_->parentItem()->childItems()) {
        if (sibling == item_) continue;
        auto* source = qvariant_cast<QObject*>(sibling->property("source"));
        if (source && qvariant_cast<QObject*>(source->property("sourceItem")) == item_.data()) return sibling;
    }
    return nullptr;
}

void LayerEffect::set(QQmlEngine* engine, std::optional<Clip> clip, std::optional<Filter> filter) {
    if (!item_) return;
    const bool wanted = (clip || filter) && engine;
    // Reading an item's layer makes it (a layer object and the item's extra data): an item that never
    // had an effect is left without one.
    if (!wanted && !active_) {
        clip_.reset();
        filter_.reset();
        return;
    }
    QObject* layer = layerOf(*item_);
    if (!layer) return;
    if (!wanted) {
        if (active_) {
            layer->setProperty("enabled", false);
            layer->setProperty("effect", QVariant::fromValue<QQmlComponent*>(nullptr));
        }
        active_ = false;
        clip_.reset();
        filter_.reset();
        return;
    }
    if (!active_) {
        QQmlComponent* component = maskComponent(engine);
        if (!component) return;
        layer->setProperty("samplerName", QByteArray("source"));
        layer->setProperty("smooth", true);
        layer->setProperty("effect", QVariant::fromValue<QQmlComponent*>(component));
        layer->setProperty("enabled", true);
        active_ = true;
        clip_.reset();
        filter_.reset();
    }
    QQuickItem* view = effect();
    if (!view) return;
    const BorderRadius r = clip ? clip->radius : BorderRadius{-1, -1, -1, -1};
    view->setProperty("radii",
                      QVector4D(float(r.topLeft), float(r.topRight), float(r.bottomRight), float(r.bottomLeft)));
    view->setProperty("circle", clip && clip->circle ? 1.0 : 0.0);
    view->setProperty("filterColor", filter ? filter->color : QColor(Qt::transparent));
    view->setProperty("filterMode", filter ? double(int(filter->mode)) : -1.0);
    clip_ = clip;
    filter_ = filter;
}

}  // namespace korvel
