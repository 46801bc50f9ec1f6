#include "rendering/kit/layer_effect.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <QQmlComponent>
#include <QVector4D>

#include "rendering/qml_views.h"

namespace korvel {

namespace {
constexpr bool kLayerEffectsEnabled = false;
}  // namespace

namespace {

QObject* layerOf(QQuickItem& item) { return qvariant_cast<QObject*>(item.property("layer")); }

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
    QObject* layer = layerOf(*item_);
    if (!layer) return;
    // Switched off: enabling the layer with this effect crashed inside Qt (QQuickItemLayer::activateEffect)
    // on the first run of the render tests; until that is understood, content keeps its rectangular clip
    // and no color filter rather than taking the app down.
    const bool wanted = kLayerEffectsEnabled && (clip || filter) && engine;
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
        QQmlComponent* component = QmlViews::component(engine, QmlViews::styleUrl(QStringLiteral("LayerMask")));
        if (!component || component->isError()) return;
        // The layer makes its effect in the item's QML context; an item made in C++ has none (and Qt
        // would dereference it), so it gets the engine's root context.
        if (!qmlContext(item_)) QQmlEngine::setContextForObject(item_, engine->rootContext());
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
