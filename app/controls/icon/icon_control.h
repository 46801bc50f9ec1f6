// The "Icon" control: one glyph of an icon font in a square of "size", in "color", with "shadows". The
// icon theme gives what the control leaves out (size 24, the on-surface color). Qt 6.4 has no variable
// font axes, so "fill" picks the filled or the outlined Material font and a "weight" of 600 or more draws
// the glyph emboldened; "grade" and "optical_size" have no effect with these static fonts.
#pragma once

#include <QFont>
#include <QQuickPaintedItem>
#include <vector>

#include "rendering/control_renderer.h"
#include "values/icon_data.h"
#include "values/shadow.h"

namespace korvel {

// Paints a glyph centred in its box, shadows first.
class GlyphItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit GlyphItem(QQuickItem* parent = nullptr);
    void setGlyph(const QString& text, const QFont& font, const QColor& color, std::vector<BoxShadow> shadows,
                  bool mirror);
    const QColor& color() const { return color_; }
    void paint(QPainter* painter) override;

private:
    QString text_;
    QFont font_;
    QColor color_;
    std::vector<BoxShadow> shadows_;
    bool mirror_ = false;
};

// A square box of a fixed size in the layout, holding one painted item.
class GlyphBox : public LayoutItem {
    Q_OBJECT
public:
    explicit GlyphBox(QQuickItem* parent = nullptr);
    GlyphItem* glyph() const { return glyph_; }
    void setExtent(double size);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    GlyphItem* glyph_;
    double size_ = 24;
};

class IconControl : public ControlRenderer {
public:
    explicit IconControl(ControlWidget& host);
    void update() override;
    static void registerRenderer();
    GlyphBox* box() const { return box_; }

private:
    GlyphBox* box_ = nullptr;
};

}  // namespace korvel
