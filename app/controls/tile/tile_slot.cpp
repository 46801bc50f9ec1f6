/*
 * Turns one property value into a layout item. A child control is tried first, then an icon code,
 * then text, and switching between widget and label drops the other, so a slot shows at most one
 * of them. Callers must accept null.
 */
#include "controls/tile/tile_slot.h"

#include "protocol/qt_text.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "values/icon_data.h"

namespace korvel {

TileSlot::~TileSlot() { delete label_; }

void TileSlot::clear() {
    widgets_.clear();
    delete label_;
    label_ = nullptr;
}

LayoutItem* TileSlot::build(const Control& control, std::string_view key, QQuickItem* parent, RenderContext& context,
                            const QFont& font, const QColor& color, const QColor& iconColor, double iconSize) {
    const Value& v = control.property(key);
    if (v.isNil()) {
        clear();
        return nullptr;
    }
    if (ControlWidget* w = widgets_.buildWidget(control, key, parent)) {
        delete label_;
        label_ = nullptr;
        return w;
    }
    widgets_.clear();
    QString text;
    QFont f = font;
    QColor c = color;
    // An integer is taken as an icon code, not as text; if it resolves to no icon, the slot is
    // empty rather than showing the number.
    if (v.isInt()) {
        const std::optional<IconData> icon = parseIconData(v, context.iconResolvers());
        if (!icon) {
            delete label_;
            label_ = nullptr;
            return nullptr;
        }
        text = icon->text();
        f = QFont(icon->fontFamily());
        f.setPixelSize(int(iconSize));
        c = iconColor;
    } else if (v.isString()) {
        text = toQString(v.asString());
    } else if (v.isControl()) {
        // An invisible control: nothing shown.
        delete label_;
        label_ = nullptr;
        return nullptr;
    } else {
        // Other values, such as booleans or fractions, are shown in their text form.
        text = QString::fromStdString(v.toString());
    }
    // The label is reused between builds, so parent, text, font and color are all set again each
    // time.
    if (!label_) label_ = new TextItem(context.engine(), false, parent);
    label_->setParentItem(parent);
    label_->setText(text);
    label_->setFont(f);
    label_->setColor(c);
    label_->commit();
    return label_;
}

}  // namespace korvel
