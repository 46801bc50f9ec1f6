// "UrlLauncher": opens links through the one link opener (link_opener.h) and answers what it supports.
#pragma once

#include "services/korvel_service.h"

namespace korvel {

class UrlLauncherService final : public KorvelService {
public:
    using KorvelService::KorvelService;
    const char* serviceName() const override { return "UrlLauncherService"; }

protected:
    void onMethod(const std::string& name, const Value& args, MethodReply reply) override;
};

}  // namespace korvel
