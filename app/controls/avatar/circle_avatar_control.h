// The "CircleAvatar" control: a circle filled with "bgcolor" that shows a background picture, its
// "content" (initials as text, or any control) and a foreground picture over it, both pictures covering
// the circle. A picture that cannot be loaded sends "image_error" naming it ("foreground" or "background").
// The size is "radius", else bounded by "min_radius" and "max_radius", else a radius of 20.
#pragma once

#include <QFont>
#include <QQuickPaintedItem>
#include <memory>
#include <optional>

#include "rendering/control_renderer.h"
#include "rendering/images/image_loader.h"

namespace korvel {

class ChildWidgets;

// One layer of the avatar: a filled circle, a picture covering the circle, or centred initials.
class AvatarLayer : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit AvatarLayer(QQuickItem* parent = nullptr);
    void setFill(const QColor& color);
    void setImage(DecodedImagePtr image);
    void setText(const QString& text, const QFont& font, const QColor& color);
    const DecodedImagePtr& image() const { return image_; }
    void paint(QPainter* painter) override;

private:
    QColor fill_ = Qt::transparent;
    DecodedImagePtr image_;
    QString text_;
    QFont font_;
    QColor textColor_;
};

class AvatarBox : public LayoutItem {
    Q_OBJECT
public:
    explicit AvatarBox(QQuickItem* parent = nullptr);
    AvatarLayer* background() const { return background_; }
    AvatarLayer* foreground() const { return foreground_; }
    QQuickItem* contentParent() const { return contentParent_; }
    void setContent(LayoutItem* content);
    void setDiameters(double min, double max);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    AvatarLayer* background_;
    LayoutItem* contentParent_;
    AvatarLayer* foreground_;
    double min_ = 40, max_ = 40;
};

class CircleAvatarControl : public QObject, public ControlRenderer {
    Q_OBJECT
public:
    explicit CircleAvatarControl(ControlWidget& host);
    ~CircleAvatarControl() override;
    void update() override;
    static void registerRenderer();
    AvatarBox* box() const { return box_; }

private:
    // Loads the picture of one layer; a failure sends "image_error" with `which`.
    void loadLayer(AvatarLayer* layer, std::optional<ImageRequest>& current, const Value& src, const char* which);

    AvatarBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    std::optional<ImageRequest> foregroundRequest_, backgroundRequest_;
};

}  // namespace korvel
