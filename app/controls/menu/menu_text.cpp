/*
 * Converts label and icon values into the text and glyph properties that menu views show.
 */
#include "controls/menu/menu_text.h"

#include "protocol/qt_text.h"
#include "rendering/kit/style_view.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"

namespace korvel {

QString menuLabelText(const Value& value) {
    if (value.isString()) return toQString(value.asString());
    if (value.isNumber() || value.isBool()) return QString::fromStdString(value.toString());
    return {};
}

void setMenuGlyph(StyleView& view, const Value& icon, const RenderContext& context, const char* glyphProperty) {
    QString glyph;
    if (!icon.isNil() && !icon.isControl())
        if (auto data = parseIconData(icon, context.iconResolvers())) {
            glyph = data->text();
            view.set("glyphFamily", data->fontFamily());
        }
    // Set even when empty, so an icon that was removed or does not parse clears the previous
    // glyph; glyphFamily is left as it was.
    view.set(glyphProperty, glyph);
}

}  // namespace korvel
