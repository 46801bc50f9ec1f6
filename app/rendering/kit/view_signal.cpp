/*
 * Connects plain functions to signals that are looked up by name at run time. Both entry points
 * search the view's meta object and give the signal they find to a SignalRelay, which they return
 * as the handle of the connection. On each emission the relay packs the raw arguments into
 * variants and calls its function before the emission goes on. The property version drops those
 * arguments, and its caller reads the new value itself.
 */
#include "rendering/kit/view_signal.h"

#include <QMetaMethod>
#include <cassert>

#include "protocol/debug_print.h"

namespace korvel {

namespace {

// Receives one signal and hands its arguments, as variants, to a function. It has no meta object of its
// own: the connection targets the first method index past QObject's, which qt_metacall answers (the
// technique of QSignalSpy).
class SignalRelay : public QObject {
public:
    SignalRelay(QObject* sender, const QMetaMethod& signal, std::function<void(const QVariantList&)> f)
        : QObject(sender), signal_(signal), f_(std::move(f)) {
        QMetaObject::connect(sender, signal.methodIndex(), this, QObject::staticMetaObject.methodCount(),
                             Qt::DirectConnection);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override {
        // QObject subtracts its own method count from the index, so the index connected in the
        // constructor arrives here as 0. A negative id means that QObject has dealt with the call.
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
        if (id == 0) {
            QVariantList values;
            values.reserve(signal_.parameterCount());
            for (int i = 0; i < signal_.parameterCount(); ++i) {
                // args[0] is the place for a return value, so parameter 0 is read from args[1].
                QVariant v(signal_.parameterMetaType(i), args[i + 1]);
                // QML "var" parameters arrive as a variant inside a variant.
                if (v.metaType() == QMetaType::fromType<QVariant>()) v = v.value<QVariant>();
                values.append(std::move(v));
            }
            f_(values);
        }
        // One method is used up at this level, so id 0 becomes -1, which tells the caller that the
        // call was handled.
        return id - 1;
    }

private:
    QMetaMethod signal_;
    std::function<void(const QVariantList&)> f_;
};

void reportMissing(const QObject* view, const char* what, const char* name) {
    debugPrint(std::string("View ") + view->metaObject()->className() + " has no " + what + " \"" + name + "\"");
    assert(!"connecting to a view member that does not exist");
}

}  // namespace

QObject* connectViewSignal(QObject* view, const char* signal, int arity, std::function<void(const QVariantList&)> f) {
    if (!view) return nullptr;
    const QMetaObject* meta = view->metaObject();
    // Going down from the highest index finds a signal of the most derived type first. With arity
    // 1, a signal with two parameters matches and one with none is passed over.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() == signal && m.parameterCount() >= arity)
            return new SignalRelay(view, m, std::move(f));
    }
    reportMissing(view, "signal", signal);
    return nullptr;
}

QObject* connectViewNotify(QObject* view, const char* property, std::function<void()> f) {
    if (!view) return nullptr;
    const QMetaObject* meta = view->metaObject();
    const int index = meta->indexOfProperty(property);
    // A property without a notify signal is reported like a missing one, since its changes could
    // not be observed.
    if (index < 0 || !meta->property(index).hasNotifySignal()) {
        reportMissing(view, "property", property);
        return nullptr;
    }
    return new SignalRelay(view, meta->property(index).notifySignal(),
                           [f = std::move(f)](const QVariantList&) { f(); });
}

}  // namespace korvel
