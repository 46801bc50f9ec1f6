#include "rendering/control_renderer.h"

#include "rendering/control_widget.h"

namespace korvel {

ControlRenderer::ControlRenderer(ControlWidget& host) : host_(host) {}

ControlRenderer::~ControlRenderer() { delete root_; }

Control& ControlRenderer::control() const { return *host_.control(); }
const ControlPtr& ControlRenderer::controlPtr() const { return host_.control(); }
RenderContext& ControlRenderer::context() const { return host_.context(); }

void ControlRenderer::setRoot(LayoutItem* item) {
    if (item == root_) return;
    delete root_;
    root_ = item;
    host_.rendererRootChanged();
}

}  // namespace korvel
