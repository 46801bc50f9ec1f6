// One way to make a view of the style library (Korvel.Style) for a renderer.
//
// A StyleView owns one component instance: created with its theme object set before it completes, kept
// on the theme in force (setTheme), and deleted with the view. Properties the renderer takes over from the
// theme are set with override(): a value replaces the component's theme binding, and no value gives the
// binding back, so a property that the Python program stops setting follows the theme again without
// remaking the view. Signals and property changes of the view reach the renderer through typed callbacks
// (on<Args...>() and onChanged<T>(), see view_signal.h). Property names given to onChanged() must be
// string literals (they are kept, not copied).
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rendering/kit/view_signal.h"

class QQmlEngine;

namespace korvel {

class ThemeObject;

class StyleView {
public:
    StyleView() = default;
    ~StyleView();
    StyleView(const StyleView&) = delete;
    StyleView& operator=(const StyleView&) = delete;

    // Makes the style component `name` ("Switch", "FilledCard"…) with `theme`, as a child of `parent`, after
    // removing any view made before. `initial` properties are set before the component completes.
    // Throws KorvelError when the component cannot be made.
    QObject* create(QQmlEngine* engine, const QString& name, ThemeObject* theme, QQuickItem* parent,
                    const QVariantMap& initial = {});
    // Deletes the view (its connections first).
    void reset();

    // The view: an item, or for a popup component (Tooltip, Menu, Dialog) the popup, whose visual parent
    // is `parent` and which Qt shows in the window's overlay.
    QObject* object() const { return object_; }
    QQuickItem* item() const { return qobject_cast<QQuickItem*>(object_); }
    explicit operator bool() const { return object_ != nullptr; }
    // The component's name given to create().
    const QString& name() const { return name_; }

    // Puts the view on another theme object (nothing happens when it is the same).
    void setTheme(ThemeObject* theme);

    // Sets a property that the component does not bind to the theme (written only when it changes).
    void set(const char* property, const QVariant& value);
    template <class T>
    void set(const char* property, const T& value) {
        set(property, QVariant::fromValue(value));
    }
    QVariant get(const char* property) const;

    // Overrides a property the component binds to the theme; no value restores that binding.
    void override(const char* property, const std::optional<QVariant>& value);
    template <class T>
    void override(const char* property, const std::optional<T>& value) {
        override(property, value ? std::optional<QVariant>(QVariant::fromValue(*value)) : std::nullopt);
    }

    // Calls f with the signal's arguments converted to Args... each time the view emits `signal` ("toggled").
    template <class... Args, class F>
    void on(const char* signal, F&& f) {
        keep(onViewSignal<Args...>(object_, signal, std::forward<F>(f)));
    }
    // Calls f with the property's new value each time it changes ("checked", "text").
    template <class T, class F>
    void onChanged(const char* property, F&& f) {
        QObject* object = object_;
        keep(connectViewNotify(object, property, [object, property, f = std::forward<F>(f)]() mutable {
            f(object->property(property).template value<T>());
        }));
    }

private:
    void keep(QObject* relay);
    void dropConnections();

    QPointer<QObject> object_;
    QQmlEngine* engine_ = nullptr;
    QString name_;
    ThemeObject* theme_ = nullptr;
    // One restoring binding object per overridden property.
    std::map<std::string, QPointer<QObject>> overrides_;
    std::vector<QPointer<QObject>> relays_;
};

}  // namespace korvel
