// "StoragePaths": the standard per-user folders (QStandardPaths, the same locations the start-up uses).
#pragma once

#include "services/korvel_service.h"

namespace korvel {

class StoragePaths final : public KorvelService {
public:
    using KorvelService::KorvelService;
    const char* serviceName() const override { return "StoragePaths"; }

protected:
    void onMethod(const std::string& name, const Value& args, MethodReply reply) override;
};

}  // namespace korvel
