// Base of the adaptive renderers (AdaptiveButtonControl, IconButtonControl...) whose control is shown by
// one of several renderers, chosen again at each update (the page platform or `adaptive` may change).
// The control is updated again when the page platform changes. The chosen renderer draws into this one's root, a box
// that passes the constraints through; it is remade only when the choice changes, so the view's state survives updates.
#pragma once

#include <QMetaObject>
#include <functional>
#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class DelegatingControl : public ControlRenderer {
public:
    explicit DelegatingControl(ControlWidget& host);
    ~DelegatingControl() override;

    ControlRenderer* delegate() const { return delegate_.get(); }

protected:
    // Updates the renderer of this choice, made with `make` when the choice differs from the last one.
    void updateDelegate(int choice, const std::function<std::unique_ptr<ControlRenderer>()>& make);

private:
    std::unique_ptr<ControlRenderer> delegate_;
    int choice_ = -1;
    QMetaObject::Connection platformWatch_;
};

}  // namespace korvel
