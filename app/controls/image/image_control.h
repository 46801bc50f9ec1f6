// The "Image" control: a picture from "src" (bytes, Base64, SVG markup, a file or asset, a URL) sized,
// fitted, tiled and tinted, clipped to "border_radius", with an optional placeholder that cross-fades into
// the loaded picture and "error_content" shown when the picture cannot be loaded. Built with buildImage.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class ImageView;

class ImageControl : public ControlRenderer {
public:
    explicit ImageControl(ControlWidget& host);
    ~ImageControl() override;
    void update() override;

    static void registerRenderer();
    ImageView* view() const { return view_; }

private:
    ImageView* view_ = nullptr;
    std::unique_ptr<ChildWidgets> errorContent_;
};

}  // namespace korvel
