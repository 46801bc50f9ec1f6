// "Share": validates the request like a share sheet would and hands it to the desktop's share facility.
// A desktop without one (the Linux desktops have none) answers {"status": "unavailable"}.
#pragma once

#include "services/korvel_service.h"

namespace korvel {

class ShareService final : public KorvelService {
public:
    using KorvelService::KorvelService;
    const char* serviceName() const override { return "ShareService"; }

    // The raw text of the "unavailable" status.
    static constexpr const char* kUnavailable = "share/unavailable";

protected:
    void onMethod(const std::string& name, const Value& args, MethodReply reply) override;
    bool logsDetails() const override { return false; }
};

}  // namespace korvel
