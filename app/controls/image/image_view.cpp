/*
 * Shows one picture at a time: ImageView loads it, tracks its state and lays it out, while
 * ImagePaintItem draws the decoded result. setRequest asks the loader, applyResult takes the
 * answer whether it comes at once or later, and showFailure handles errors from both the loader
 * and setError. A change of state_ is followed by updateChildren, which derives visibility and the
 * layout children from it. generation_ ties a late answer to the request that asked for it.
 */
#include "controls/image/image_view.h"

#include <QBuffer>
#include <QMovie>
#include <QPainter>
#include <QPropertyAnimation>
#include <QQuickWindow>
#include <QSvgRenderer>

#include "rendering/error_control.h"
#include "rendering/images/image_painting.h"
#include "values/decoration.h"

namespace korvel {

namespace {

constexpr int kDefaultFadeInMs = 250;
constexpr int kDefaultFadeOutMs = 150;

// The curve of a given spec wins; InOutCubic is used only when the named curve is not found.
QEasingCurve curveOr(const std::optional<AnimationSpec>& spec, const char* name) {
    if (spec) return spec->curve;
    return curveByName(name).value_or(QEasingCurve(QEasingCurve::InOutCubic));
}

}  // namespace

// ---- ImagePaintItem ----

ImagePaintItem::ImagePaintItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setFillColor(Qt::transparent);
}

ImagePaintItem::~ImagePaintItem() = default;

void ImagePaintItem::setImage(DecodedImagePtr image) {
    // Setting the same picture again is ignored, so a running animation does not restart from its
    // first frame.
    if (image == image_) return;
    image_ = std::move(image);
    svg_.reset();
    // The movie reads from movieData_, so it has to go before the buffer does.
    movie_.reset();
    movieData_.reset();
    tinted_ = QImage();
    tintedKey_ = -1;
    if (image_ && image_->svg) {
        svg_ = std::make_unique<QSvgRenderer>(image_->data);
    } else if (image_ && image_->animated) {
        movieData_ = std::make_unique<QBuffer>();
        movieData_->setData(image_->data);
        movieData_->open(QIODevice::ReadOnly);
        movie_ = std::make_unique<QMovie>(movieData_.get());
        movie_->setCacheMode(QMovie::CacheNone);
        connect(movie_.get(), &QMovie::frameChanged, this, [this] {
            // Dropping the key makes the next paint tint the new frame, even when its number
            // equals the previous one.
            tintedKey_ = -1;
            update();
        });
        movie_->start();
    }
    update();
}

void ImagePaintItem::setOptions(const ImagePaintOptions& options) {
    if (options == options_) return;
    // Only the color and the blend mode go into tinted_, so a new fit or radius keeps the cached
    // copy.
    if (options.color != options_.color || options.blendMode != options_.blendMode) tintedKey_ = -1;
    options_ = options;
    setAntialiasing(options_.antiAlias || options_.borderRadius.has_value());
    update();
}

QSizeF ImagePaintItem::naturalSize() const { return image_ ? QSizeF(image_->size) : QSizeF(); }

// Needs image_ to be set, which paint checks first. A movie with no frame ready falls back to the
// still image. The tinted copy is reused while the frame number matches its key; a still picture
// has key 0, and a reset key is -1, so the first tinted paint after a reset builds the copy.
QImage ImagePaintItem::currentFrame() {
    QImage frame = movie_ ? movie_->currentImage() : image_->image;
    if (frame.isNull()) frame = image_->image;
    if (!options_.color) return frame;
    const qint64 key = movie_ ? movie_->currentFrameNumber() : 0;
    if (tintedKey_ != key || tinted_.isNull()) {
        tinted_ = colorFiltered(frame, *options_.color, options_.blendMode.value_or(BlendMode::SrcIn));
        tintedKey_ = key;
    }
    return tinted_;
}

void ImagePaintItem::paint(QPainter* painter) {
    if (!image_) return;
    const QRectF box = boundingRect();
    if (box.isEmpty()) return;
    painter->save();
    if (options_.borderRadius && !options_.borderRadius->isZero()) {
        BoxDecoration clip;
        clip.borderRadius = options_.borderRadius;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(clip.path(box));
    }
    // The rounded clip turned antialiasing on for itself; this sets the hint to the option's value
    // for the drawing that follows.
    painter->setRenderHint(QPainter::Antialiasing, options_.antiAlias);
    if (svg_) {
        const BoxFit fit = options_.fit.value_or(BoxFit::Contain);
        if (!options_.color) {
            paintFittedSvg(*painter, box, *svg_, image_->size, fit, options_.alignment);
        } else {
            // The tint applies to the drawn document: render it at device resolution, then filter.
            const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
            // A 100 x 50 box at a ratio of 2 gets a layer of 200 x 100 pixels, and the ratio set
            // on it lets the code below draw in box units.
            QImage layer((box.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(dpr);
            layer.fill(Qt::transparent);
            {
                // The block ends this painter before the layer is read.
                QPainter lp(&layer);
                lp.setRenderHint(QPainter::Antialiasing);
                paintFittedSvg(lp, QRectF(QPointF(), box.size()), *svg_, image_->size, fit, options_.alignment);
            }
            painter->drawImage(box.topLeft(),
                               colorFiltered(layer, *options_.color, options_.blendMode.value_or(BlendMode::SrcIn)));
        }
    } else {
        paintFittedImage(*painter, box, currentFrame(), options_.fit.value_or(BoxFit::ScaleDown), options_.alignment,
                         options_.repeat, options_.filterQuality != FilterQuality::None);
    }
    painter->restore();
}

// ---- ImageView ----

ImageView::ImageView(QQmlEngine* engine, QQuickItem* parent)
    : LayoutItem(parent), engine_(engine), paint_(new ImagePaintItem(this)) {}

ImageView::~ImageView() = default;

void ImageView::setBoxSize(std::optional<double> width, std::optional<double> height) {
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    markNeedsLayout();
}

void ImageView::setPaintOptions(const ImagePaintOptions& options) { paint_->setOptions(options); }

void ImageView::setErrorContent(LayoutItem* content) {
    if (content == errorContent_) return;
    errorContent_ = content;
    updateChildren();
}

void ImageView::setFade(bool enabled, ImageView* placeholder, std::optional<AnimationSpec> fadeIn,
                        std::optional<AnimationSpec> fadeOut) {
    fade_ = enabled;
    fadeIn_ = fadeIn;
    fadeOut_ = fadeOut;
    // The view owns its placeholder: a different pointer, null included, deletes the old one,
    // while the same pointer keeps it with whatever it has loaded.
    if (placeholder != placeholder_) {
        delete placeholder_;
        placeholder_ = placeholder;
        if (placeholder_) placeholder_->setParentItem(this);
    }
    updateChildren();
}

void ImageView::setRequest(const ImageRequest& request, bool allowErrorContent, const QString& errorPrefix) {
    allowErrorContent_ = allowErrorContent;
    errorPrefix_ = errorPrefix;
    // An unchanged request does nothing unless the last attempt failed, so repeating a failed
    // request loads it again. The two error settings above are stored either way and apply to a
    // load still running.
    if (request_ == request && state_ != State::Failed) return;
    request_ = request;
    const int generation = ++generation_;
    // The old picture stays in paint_ only when gapless_ is set and the view was in Loaded.
    if (!gapless_ || state_ != State::Loaded) paint_->setImage(nullptr);
    error_.clear();
    useErrorContent_ = false;
    state_ = State::Loading;
    // The callback keeps the number of its own request. If request 1 is still loading when request
    // 2 starts, generation_ is 2 and the late answer to 1 is dropped.
    auto result = ImageLoader::instance().load(request, this, [this, generation](const ImageResult& r) {
        if (generation == generation_) applyResult(r, false);
    });
    if (result) {
        applyResult(*result, true);
        return;
    }
    updateChildren();
    markNeedsLayout();
}

void ImageView::setError(const QString& message, const QString& details, bool allowErrorContent) {
    // Raising the generation makes a load still running fail its check, so its picture cannot
    // replace this error.
    ++generation_;
    request_.reset();
    paint_->setImage(nullptr);
    showFailure(message, details, allowErrorContent);
}

void ImageView::applyResult(const ImageResult& result, bool synchronous) {
    if (!result.ok()) {
        paint_->setImage(nullptr);
        showFailure(errorPrefix_ + result.error, {}, allowErrorContent_);
        return;
    }
    state_ = State::Loaded;
    error_.clear();
    useErrorContent_ = false;
    paint_->setImage(result.image);
    updateChildren();
    // Has to follow updateChildren, which makes the placeholder visible when a fade is set;
    // startFade then hides it or fades it out.
    startFade(synchronous);
    markNeedsLayout();
    if (onLoaded) onLoaded();
}

void ImageView::showFailure(const QString& message, const QString& details, bool allowErrorContent) {
    state_ = State::Failed;
    error_ = message;
    // The choice between error content and error box is made at the moment of failure.
    // errorContent_ is a QPointer, so an item destroyed by then counts as none and the box is
    // used.
    useErrorContent_ = allowErrorContent && errorContent_;
    if (!useErrorContent_) {
        if (!errorBox_) errorBox_ = new ErrorControl(engine_, this);
        errorBox_->setMessage(message, details);
    }
    updateChildren();
    markNeedsLayout();
    if (onFailed) onFailed(message);
}

void ImageView::startFade(bool synchronous) {
    // A picture that came at once, an SVG or a view without a fade skips the animation and shows
    // at full opacity.
    if (!fade_ || synchronous || (paint_->image() && paint_->image()->svg)) {
        paint_->setOpacity(1);
        if (placeholder_) placeholder_->setVisible(false);
        return;
    }
    if (!fadeInAnimation_) {
        fadeInAnimation_ = new QPropertyAnimation(paint_, "opacity", this);
        fadeOutAnimation_ = new QPropertyAnimation(this, "opacity", this);
    }
    fadeInAnimation_->stop();
    fadeInAnimation_->setDuration(fadeIn_ ? fadeIn_->milliseconds() : kDefaultFadeInMs);
    fadeInAnimation_->setEasingCurve(curveOr(fadeIn_, "easeInOut"));
    // Starts from the current opacity, which updateChildren put at 0 while the picture was
    // loading.
    fadeInAnimation_->setStartValue(paint_->opacity());
    fadeInAnimation_->setEndValue(1.0);
    fadeInAnimation_->start();
    if (placeholder_) {
        // placeholder_ may be another item than at the last fade, so the animation is made anew
        // for the current one.
        delete fadeOutAnimation_;
        fadeOutAnimation_ = new QPropertyAnimation(placeholder_, "opacity", this);
        fadeOutAnimation_->setDuration(fadeOut_ ? fadeOut_->milliseconds() : kDefaultFadeOutMs);
        fadeOutAnimation_->setEasingCurve(curveOr(fadeOut_, "easeOut"));
        fadeOutAnimation_->setStartValue(placeholder_->opacity());
        fadeOutAnimation_->setEndValue(0.0);
        fadeOutAnimation_->start();
    }
}

// Can be called in any state, as it works everything out from state_, fade_ and useErrorContent_.
void ImageView::updateChildren() {
    const bool failed = state_ == State::Failed;
    paint_->setVisible(!failed);
    if (fade_ && state_ != State::Loaded) paint_->setOpacity(0);
    if (!fade_) paint_->setOpacity(1);
    if (placeholder_) {
        const bool showPlaceholder = fade_ && !failed;
        placeholder_->setVisible(showPlaceholder);
        // An earlier fade-out leaves the placeholder at 0, so a new load brings it back to 1.
        if (state_ != State::Loaded) placeholder_->setOpacity(1);
    }
    if (errorBox_) errorBox_->setVisible(failed && !useErrorContent_);
    if (errorContent_) errorContent_->setVisible(failed && useErrorContent_);
    // paint_ is not in this list, because performLayout positions and sizes it directly.
    std::vector<LayoutItem*> children;
    if (placeholder_) children.push_back(placeholder_);
    if (failed && useErrorContent_ && errorContent_) children.push_back(errorContent_);
    if (failed && !useErrorContent_ && errorBox_) children.push_back(errorBox_);
    setLayoutChildren(children);
}

QSizeF ImageView::performLayout(const LayoutConstraints& c) {
    const LayoutConstraints box = LayoutConstraints::tightFor(width_.value_or(-1), height_.value_or(-1)).enforce(c);
    if (state_ == State::Failed) {
        // The error is laid out with c rather than box, so the set width and height do not apply
        // to it.
        LayoutItem* child = useErrorContent_ ? errorContent_.data() : static_cast<LayoutItem*>(errorBox_);
        const QSizeF s = child ? child->layout(c) : c.smallest();
        if (child) child->setPosition({0, 0});
        return s;
    }
    QSizeF size = paint_->image() ? constrainPreservingAspect(box, paint_->naturalSize()) : box.smallest();
    if (placeholder_ && placeholder_->isVisible()) {
        const QSizeF ps = placeholder_->layout(box);
        // With no picture yet the placeholder gives the size. Otherwise it is centered on the
        // picture: a 100 x 100 placeholder over a 200 x 100 picture sits at (50, 0).
        if (!paint_->image()) size = ps;
        placeholder_->setPosition({(size.width() - ps.width()) / 2, (size.height() - ps.height()) / 2});
    }
    paint_->setPosition({0, 0});
    paint_->setSize(size);
    return size;
}

}  // namespace korvel
