/*
 * Makes a styled QML object from a named component and manages it from C++: its theme, plain
 * property writes, and overrides that can be taken back. create must succeed first, as the setters
 * do nothing without an object. Each overridden property gets one Binding object, made at the
 * first override and then switched on and off. Relays given to keep and the bindings live until
 * the connections are dropped, which reset, a new create and the destructor all do.
 */
#include "rendering/kit/style_view.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <cassert>

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/qml_views.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

void reportMissing(const QString& view, const char* what, const char* name) {
    debugPrint("StyleView " + view.toStdString() + ": no " + what + " \"" + name + "\"");
    // The negated literal is false, so this stops every build with assertions on; with NDEBUG only
    // the printed line remains.
    assert(!"StyleView: the component has no such member");
}

}  // namespace

StyleView::~StyleView() { reset(); }

void StyleView::dropConnections() {
    for (auto& relay : relays_) delete relay.data();
    relays_.clear();
    for (auto& [name, binding] : overrides_) delete binding.data();
    overrides_.clear();
}

void StyleView::reset() {
    // The bindings are children of the object, so they are deleted while it still exists.
    dropConnections();
    delete object_.data();
    object_ = nullptr;
}

QObject* StyleView::create(QQmlEngine* engine, const QString& name, ThemeObject* theme, QQuickItem* parent,
                          const QVariantMap& initial) {
    // Runs before anything can throw, so a failed create leaves no old object behind.
    reset();
    if (!engine) throw KorvelError("No QML engine to make " + name.toStdString());
    QQmlComponent* component = QmlViews::component(engine, QmlViews::styleUrl(name));
    if (component->isError()) {
        debugPrint("StyleView " + name.toStdString() + ": " + component->errorString().toStdString());
        throw KorvelError(name.toStdString() + " style is not available");
    }
    QVariantMap properties = initial;
    // Inserted last, so it replaces any "theme" entry in the caller's initial properties.
    properties.insert(QStringLiteral("theme"), QVariant::fromValue<QObject*>(theme));
    // A popup's visual parent is given before it completes, like its other initial properties.
    QObject* object = component->beginCreate(engine->rootContext());
    if (!object) {
        debugPrint("StyleView " + name.toStdString() + ": " + component->errorString().toStdString());
        throw KorvelError(name.toStdString() + " style is not available");
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    // An item takes its visual parent directly; another kind of object, such as a popup, gets it
    // through its "parent" property.
    if (auto* item = qobject_cast<QQuickItem*>(object))
        item->setParentItem(parent);
    else if (parent)
        object->setProperty("parent", QVariant::fromValue(parent));
    object->setParent(parent);
    // Must come between beginCreate and completeCreate, so that the object's bindings and
    // completion handlers already see these values.
    component->setInitialProperties(object, properties);
    component->completeCreate();
    object_ = object;
    engine_ = engine;
    name_ = name;
    theme_ = theme;
    return object;
}

void StyleView::setTheme(ThemeObject* theme) {
    if (!object_ || theme == theme_) return;
    theme_ = theme;
    object_->setProperty("theme", QVariant::fromValue<QObject*>(theme));
}

void StyleView::set(const char* property, const QVariant& value) {
    if (!object_) return;
    if (object_->property(property) != value) object_->setProperty(property, value);
}

QVariant StyleView::get(const char* property) const { return object_ ? object_->property(property) : QVariant(); }

// No value ends the override but keeps the Binding for reuse; if there was never an override,
// nothing happens.
void StyleView::override(const char* property, const std::optional<QVariant>& value) {
    if (!object_) return;
    auto it = overrides_.find(property);
    if (!value) {
        // Deactivating the binding object gives the property its theme binding back.
        if (it != overrides_.end() && it->second) it->second->setProperty("when", false);
        return;
    }
    QObject* binding = it != overrides_.end() ? it->second.data() : nullptr;
    if (!binding) {
        // Checked before the Binding is made, so a misspelled name is reported and leaves no entry
        // in overrides_.
        if (object_->metaObject()->indexOfProperty(property) < 0) return reportMissing(name_, "property", property);
        QQmlComponent* component = QmlViews::inlineComponent(
            engine_, QStringLiteral("OverrideBinding"),
            "import QtQml\nBinding { restoreMode: Binding.RestoreBindingOrValue; when: false }\n");
        binding = component->beginCreate(engine_->rootContext());
        if (!binding) {
            debugPrint("StyleView: " + component->errorString().toStdString());
            return;
        }
        QQmlEngine::setObjectOwnership(binding, QQmlEngine::CppOwnership);
        binding->setParent(object_);
        binding->setProperty("target", QVariant::fromValue<QObject*>(object_));
        binding->setProperty("property", QString::fromLatin1(property));
        // Completed only after target and property are set; "when" is still false, so nothing is
        // applied yet.
        component->completeCreate();
        overrides_[property] = binding;
    }
    // The value goes in before the switch. After red, no value, then blue, the binding would
    // otherwise show red again for a moment.
    binding->setProperty("value", *value);
    binding->setProperty("when", true);
}

// Takes over the relay: dropConnections deletes it.
void StyleView::keep(QObject* relay) {
    if (relay) relays_.emplace_back(relay);
}

}  // namespace korvel
