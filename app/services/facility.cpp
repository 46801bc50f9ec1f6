/*
 * Passes a method call to a registered plugin and hands its answer back as a plain return value,
 * and converts data between the program's own values and Qt's variants. The two converters mirror
 * each other and call themselves for nested lists and maps. Nothing here converts on the caller's
 * behalf: the call takes and returns variants.
 */
#include "services/facility.h"

#include "plugin_registry.h"
#include "protocol/qt_text.h"

namespace korvel {

FacilityResult callFacility(const QString& key, const QString& method, const QVariantMap& args) {
    // A reply that comes later than the call finds the shared result instead of a finished stack frame.
    auto result = std::make_shared<FacilityResult>();
    plugins::PluginRegistry::instance().invoke(key, method, args, [result](plugins::MethodResult r) {
        result->value = std::move(r.value);
        if (r.error) result->error = r.error->toStdString();
    });
    // This copies what has arrived so far. With no reply yet, the value is an invalid variant and
    // error is unset, so ok() gives true.
    return *result;
}

QVariant toVariant(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Bool: return value.asBool();
        case Value::Kind::Int: return qint64(value.asInt());
        case Value::Kind::Double: return value.asDouble();
        case Value::Kind::String: return toQString(value.asString());
        case Value::Kind::Bytes: {
            const auto& b = value.asBytes();
            // This constructor copies the bytes, so the variant does not depend on the Value's
            // buffer.
            return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
        }
        case Value::Kind::List: {
            QVariantList list;
            for (const Value& v : *value.asList()) list.append(toVariant(v));
            return list;
        }
        case Value::Kind::Map: {
            QVariantMap map;
            // QVariantMap sorts by key, so the source order is not kept; of keys with equal text,
            // the last one wins.
            for (const auto& [k, v] : *value.asMap()) map.insert(QString::fromStdString(k.toString()), toVariant(v));
            return map;
        }
        default: return {};
    }
}

Value fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Value();
    switch (value.typeId()) {
        case QMetaType::Bool: return value.toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: return Value(std::int64_t(value.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float: return value.toDouble();
        case QMetaType::QString: return value.toString().toStdString();
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            return Value(Bytes(std::vector<std::uint8_t>(b.begin(), b.end())));
        }
        case QMetaType::QStringList:
        // toList() also turns a QStringList into variants, so each string takes the QString case.
        case QMetaType::QVariantList: {
            List list;
            for (const QVariant& v : value.toList()) list.push_back(fromVariant(v));
            return Value(std::move(list));
        }
        case QMetaType::QVariantMap: {
            Map map;
            const QVariantMap m = value.toMap();
            for (auto it = m.begin(); it != m.end(); ++it) map.set(it.key().toStdString(), fromVariant(it.value()));
            return Value(std::move(map));
        }
        // Other types go by their text form, a QUrl as its address for example; one without a
        // string conversion becomes an empty string.
        default: return value.toString().toStdString();
    }
}

}  // namespace korvel
