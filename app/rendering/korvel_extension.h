// A factory of renderers, services and icon glyphs. The app's extensions are asked in order, the core
// extension last; the first answer that is not empty wins.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "session/control.h"
#include "values/icon_data.h"

namespace korvel {

class ControlRenderer;
class ControlWidget;
class KorvelService;

class KorvelExtension {
public:
    virtual ~KorvelExtension() = default;
    // A renderer for the control shown by `host` (host.control()), or null when this extension does not
    // know the control's type.
    virtual std::unique_ptr<ControlRenderer> createWidget(const std::shared_ptr<const ControlKey>& key,
                                                          ControlWidget& host) = 0;
    // A service for a service control, or null.
    virtual std::shared_ptr<KorvelService> createService(const ControlPtr&) { return nullptr; }
    // The glyph of an icon code, or none.
    virtual std::optional<IconData> createIconData(std::int64_t) { return std::nullopt; }
};

}  // namespace korvel
