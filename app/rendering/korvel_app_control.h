// The "KorvelApp" control: a complete second app inside the page, with a session of its own for "url".
// The nested app is made once, from the control's properties at that time: later changes of "url" and
// the other settings do not reconnect it. When its session gives up reconnecting, this control gets the
// "error" event with the error text.
#pragma once

#include <QPointer>
#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class KorvelApp;
class KorvelAppErrorsHandler;
class KorvelAppBox;

class KorvelAppControl : public ControlRenderer {
public:
    explicit KorvelAppControl(ControlWidget& host);
    ~KorvelAppControl() override;
    void update() override;

    static void registerRenderer();

    KorvelApp* app() const;

private:
    void createApp();

    KorvelAppBox* box_ = nullptr;
    std::shared_ptr<KorvelAppErrorsHandler> errors_;
    std::uint64_t errorsListener_ = 0;
};

}  // namespace korvel
