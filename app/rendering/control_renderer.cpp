/*
 * Forwards a renderer's reads of control, theme and context to its host each time, so a control
 * object replaced there is seen on the next read, and reports root changes back to the host.
 */
#include "rendering/control_renderer.h"

#include "rendering/control_widget.h"

namespace korvel {

ControlRenderer::ControlRenderer(ControlWidget& host) : host_(host) {}

ControlRenderer::~ControlRenderer() {
    // The host's MethodHandler outlives the renderer, so the handler has to be taken out here.
    host_.methods().setHandler({});
    delete root_;
}

Control& ControlRenderer::control() const { return *host_.control(); }
const ControlPtr& ControlRenderer::controlPtr() const { return host_.control(); }
RenderContext& ControlRenderer::context() const { return host_.context(); }

Props ControlRenderer::props() const { return Props(*host_.control(), host_.theme()); }
const Theme& ControlRenderer::theme() const { return host_.theme(); }
ThemeObject* ControlRenderer::themeObject() const { return host_.themeObject(); }
void ControlRenderer::handleMethods(MethodHandlerFn handler) { host_.methods().setHandler(std::move(handler)); }

void ControlRenderer::setRoot(LayoutItem* item) {
    if (item == root_) return;
    delete root_;
    root_ = item;
    host_.rendererRootChanged();
}

}  // namespace korvel
