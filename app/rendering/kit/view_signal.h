// Typed connections to the signals of QML views, whose classes C++ cannot name (a QML Text's
// linkActivated, a style component's toggled). The signal is found by name once, when connecting; a name
// the view does not have is reported at once (debug print and assertion), not a connection that silently
// never fires. The callback gets the signal's arguments converted to the types it asks for.
#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <utility>

namespace korvel {

// The relay object is a child of the view (deleting it disconnects); null when the view has no such signal.
QObject* connectViewSignal(QObject* view, const char* signal, int arity, std::function<void(const QVariantList&)> f);
// Calls f after each change of the view's property (through its notify signal).
QObject* connectViewNotify(QObject* view, const char* property, std::function<void()> f);

namespace detail {
template <class... Args, class F, std::size_t... I>
void callWithVariants(F& f, const QVariantList& args, std::index_sequence<I...>) {
    f(args.value(int(I)).template value<std::decay_t<Args>>()...);
}
}  // namespace detail

// onViewSignal<QString>(view, "linkActivated", [](const QString& link) { … });
template <class... Args, class F>
QObject* onViewSignal(QObject* view, const char* signal, F&& f) {
    return connectViewSignal(view, signal, int(sizeof...(Args)), [f = std::forward<F>(f)](const QVariantList& args) mutable {
        detail::callWithVariants<Args...>(f, args, std::index_sequence_for<Args...>{});
    });
}

}  // namespace korvel
