// "Clipboard": text, images (PNG out, any image format Qt reads in) and file lists (text/uri-list) on the
// desktop's clipboard.
#pragma once

#include "services/korvel_service.h"

namespace korvel {

class ClipboardService final : public KorvelService {
public:
    using KorvelService::KorvelService;
    const char* serviceName() const override { return "ClipboardService"; }

protected:
    void onMethod(const std::string& name, const Value& args, MethodReply reply) override;
};

}  // namespace korvel
