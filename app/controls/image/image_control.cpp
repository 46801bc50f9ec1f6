/*
 * Maps the properties of a control onto one ImageView that lives across updates. Each update reads
 * the properties again, builds the error content, then the placeholder, then the picture, and
 * leaves it to the view to skip a request that did not change. Both pictures go through
 * buildImage, the placeholder without a fade of its own.
 */
#include "controls/image/image_control.h"

#include "controls/image/build_image.h"
#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"

namespace korvel {

ImageControl::ImageControl(ControlWidget& host)
    : ControlRenderer(host), errorContent_(std::make_unique<ChildWidgets>(host)) {}

// Defined here because the header only forward-declares ChildWidgets, and unique_ptr needs the
// full type to delete it.
ImageControl::~ImageControl() = default;

void ImageControl::registerRenderer() { KorvelCoreExtension::registerRenderer<ImageControl>("ImageControl"); }

void ImageControl::update() {
    debugPrint([&] { return "Image build: " + std::to_string(control().id()); });
    const Props p = props();
    if (!p.has("src")) throw KorvelError("Image must have \"src\" specified.");
    if (!view_) {
        view_ = new ImageView(context().engine());
        setRoot(view_);
    }

    ImageOptions options;
    options.width = p.number("width");
    options.height = p.number("height");
    options.paint.fit = p.enumeration<BoxFit>("fit");
    options.paint.repeat = p.enumeration("repeat", ImageRepeat::NoRepeat);
    options.paint.color = p.color("color");
    options.paint.blendMode = p.enumeration<BlendMode>("color_blend_mode");
    options.paint.filterQuality = p.enumeration("filter_quality", FilterQuality::Medium);
    options.paint.antiAlias = p.flag("anti_alias");
    options.paint.borderRadius = p.borderRadius("border_radius");
    // Negative sizes become 0: a cache_width of -5 with a cache_height of 40 gives 0 x 40.
    options.cacheSize = QSize(int(std::max<std::int64_t>(0, p.integer("cache_width", 0))),
                              int(std::max<std::int64_t>(0, p.integer("cache_height", 0))));
    options.gaplessPlayback = p.flag("gapless_playback");
    options.semanticsLabel = p.qtext("semantics_label");
    options.excludeFromSemantics = p.flag("exclude_from_semantics");

    // The error content must reach the view before buildImage runs, since a source that fails at
    // once chooses between it and the error box during that call.
    ControlWidget* error = errorContent_->buildWidget(control(), "error_content", view_);
    view_->setErrorContent(error);

    std::optional<ImageFadeConfig> fade;
    const std::optional<AnimationSpec> fadeIn = p.animation("fade_in_animation");
    const std::optional<AnimationSpec> fadeOut = p.animation("placeholder_fade_out_animation");
    // Without placeholder_src the placeholder pointer stays null, and setFade then deletes one
    // left from an earlier update.
    if (p.has("placeholder_src") || fadeIn || fadeOut) {
        fade.emplace();
        fade->fadeIn = fadeIn;
        fade->fadeOut = fadeOut;
        if (p.has("placeholder_src")) {
            // The placeholder is kept while its source stays the same, so it does not reload.
            ImageView* placeholder = view_->placeholder();
            // Nothing owns a new placeholder until the last buildImage call, which passes it to
            // the view or deletes it.
            if (!placeholder) placeholder = new ImageView(context().engine());
            ImageOptions placeholderOptions = options;
            if (auto fit = p.enumeration<BoxFit>("placeholder_fit")) placeholderOptions.paint.fit = fit;
            placeholderOptions.gaplessPlayback = false;
            buildImage(*placeholder, p.raw("placeholder_src"), context().assets(), placeholderOptions);
            fade->placeholder = placeholder;
        }
    }
    buildImage(*view_, p.raw("src"), context().assets(), options, fade);
}

}  // namespace korvel
