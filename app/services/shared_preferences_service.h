// "SharedPreferences": text values under text keys in the application's preferences store (the
// preferences plugin), keys kept exactly as the Python program gives them.
#pragma once

#include "services/korvel_service.h"

namespace korvel {

class SharedPreferencesService final : public KorvelService {
public:
    using KorvelService::KorvelService;
    const char* serviceName() const override { return "SharedPreferencesService"; }

protected:
    void onMethod(const std::string& name, const Value& args, MethodReply reply) override;
};

}  // namespace korvel
