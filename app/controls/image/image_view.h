// The displayable picture that buildImage makes: a box in the layout that loads its picture through the
// app's image loader and paints it (raster, animated or SVG) with its fit, tiling, tint and rounded clip.
//
// Sizing follows the picture: the given width and height where set, else the picture's own size kept
// within the constraints at its aspect ratio (nothing loaded yet: the smallest size allowed). A picture
// that fails shows the error content given to it, or an error box with the failure's text. With a fade
// configuration a raster picture cross-fades from its placeholder (another ImageView, or an empty space)
// once it has its first frame.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <functional>
#include <memory>
#include <optional>

#include "rendering/images/image_loader.h"
#include "rendering/layout/layout_item.h"
#include "values/animation.h"
#include "values/border.h"
#include "values/enums.h"
#include "values/geometry.h"

class QBuffer;
class QMovie;
class QPropertyAnimation;
class QQmlEngine;
class QSvgRenderer;

namespace korvel {

class ErrorControl;

// How a picture is drawn into its box.
struct ImagePaintOptions {
    std::optional<BoxFit> fit;  // none: scale down (raster), contain (SVG)
    Alignment alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::NoRepeat;
    std::optional<QColor> color;
    std::optional<BlendMode> blendMode;  // none: srcIn
    FilterQuality filterQuality = FilterQuality::Medium;
    bool antiAlias = false;
    std::optional<BorderRadius> borderRadius;
    bool operator==(const ImagePaintOptions&) const = default;
};

// Paints one decoded picture (or the current frame of an animated one).
class ImagePaintItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit ImagePaintItem(QQuickItem* parent = nullptr);
    ~ImagePaintItem() override;

    void setImage(DecodedImagePtr image);
    const DecodedImagePtr& image() const { return image_; }
    void setOptions(const ImagePaintOptions& options);
    const ImagePaintOptions& options() const { return options_; }
    // The picture's natural size (logical pixels), or empty.
    QSizeF naturalSize() const;

    void paint(QPainter* painter) override;

private:
    QImage currentFrame();
    DecodedImagePtr image_;
    ImagePaintOptions options_;
    std::unique_ptr<QSvgRenderer> svg_;
    std::unique_ptr<QBuffer> movieData_;
    std::unique_ptr<QMovie> movie_;
    QImage tinted_;  // the raster picture with its color filter, made once per picture and tint
    qint64 tintedKey_ = -1;
};

class ImageView : public LayoutItem {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Loaded, Failed };

    ImageView(QQmlEngine* engine, QQuickItem* parent = nullptr);
    ~ImageView() override;

    // The picture to show. `errorPrefix` goes before the failure's text in the error box; with
    // `allowErrorContent` false the error content is not used for this picture.
    void setRequest(const ImageRequest& request, bool allowErrorContent, const QString& errorPrefix = {});
    // Shows an error at once (a source that cannot be read).
    void setError(const QString& message, const QString& details, bool allowErrorContent);
    void setPaintOptions(const ImagePaintOptions& options);
    void setBoxSize(std::optional<double> width, std::optional<double> height);
    // Keep the old picture while a new one loads.
    void setGapless(bool gapless) { gapless_ = gapless; }
    // Shown instead of the error box when a picture that allows it fails (not owned; null: none).
    void setErrorContent(LayoutItem* content);
    // The fade frame: a placeholder (owned; null: an empty space of the picture's size) and the fade-in and
    // fade-out animations. Without a fade configuration the picture shows as soon as it is decoded.
    void setFade(bool enabled, ImageView* placeholder, std::optional<AnimationSpec> fadeIn,
                 std::optional<AnimationSpec> fadeOut);
    ImageView* placeholder() const { return placeholder_; }

    State state() const { return state_; }
    const QString& error() const { return error_; }
    ImagePaintItem* paintItem() const { return paint_; }
    ErrorControl* errorBox() const { return errorBox_; }

    // Called when the picture loads or fails (after the view changed).
    std::function<void()> onLoaded;
    std::function<void(const QString& error)> onFailed;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    void applyResult(const ImageResult& result, bool synchronous);
    void showFailure(const QString& message, const QString& details, bool allowErrorContent);
    void updateChildren();
    void startFade(bool synchronous);

    QQmlEngine* engine_;
    ImagePaintItem* paint_;
    ImageView* placeholder_ = nullptr;
    ErrorControl* errorBox_ = nullptr;
    QPointer<LayoutItem> errorContent_;
    std::optional<ImageRequest> request_;
    bool allowErrorContent_ = true;
    bool useErrorContent_ = false;
    QString errorPrefix_;
    State state_ = State::Empty;
    QString error_;
    std::optional<double> width_, height_;
    bool gapless_ = false;
    bool fade_ = false;
    std::optional<AnimationSpec> fadeIn_, fadeOut_;
    QPropertyAnimation* fadeInAnimation_ = nullptr;
    QPropertyAnimation* fadeOutAnimation_ = nullptr;
    int generation_ = 0;
};

}  // namespace korvel
