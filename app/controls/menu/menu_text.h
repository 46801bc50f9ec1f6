// Small pieces the menu renderers share: the text of a label value and an icon value as a glyph.
#pragma once

#include <QString>

#include "protocol/value.h"

namespace korvel {

class RenderContext;
class StyleView;

// A label given as text (or a number, shown as written); empty for anything else.
QString menuLabelText(const Value& value);
// Sets `glyph` and `glyphFamily` of a view from an icon value (nothing for none or a control).
void setMenuGlyph(StyleView& view, const Value& icon, const RenderContext& context,
                  const char* glyphProperty = "glyph");

}  // namespace korvel
