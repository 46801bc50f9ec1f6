#include "services/shared_preferences_service.h"

#include "protocol/korvel_error.h"
#include "services/facility.h"

namespace korvel {

namespace {

Value call(const char* method, const QVariantMap& args = {}) {
    const FacilityResult r = callFacility(QStringLiteral("preferences"), QString::fromLatin1(method), args);
    if (!r.ok()) throw KorvelError(*r.error);
    return fromVariant(r.value);
}

QVariantMap keyArg(const Value& args) {
    return {{QStringLiteral("key"), QString::fromStdString(requiredString(args, "key"))}};
}

}  // namespace

void SharedPreferencesService::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    if (name == "set") {
        QVariantMap a = keyArg(args);
        a.insert(QStringLiteral("value"), QString::fromStdString(requiredString(args, "value")));
        reply.resolve(call("set", a));
    } else if (name == "get") {
        reply.resolve(call("get", keyArg(args)));
    } else if (name == "contains_key") {
        reply.resolve(call("containsKey", keyArg(args)));
    } else if (name == "get_keys") {
        const std::string prefix = requiredString(args, "key_prefix");
        const Value keys = call("getKeys", {{QStringLiteral("prefix"), QString::fromStdString(prefix)}});
        reply.resolve(keys.isNil() ? Value(List{}) : keys);
    } else if (name == "remove") {
        reply.resolve(call("remove", keyArg(args)));
    } else if (name == "clear") {
        reply.resolve(call("clear"));
    } else {
        KorvelService::onMethod(name, args, reply);
    }
}

}  // namespace korvel
