// The built-in extension: the table from control type name to renderer. Every type name of the system is
// in the table; a name whose renderer is not registered gives no renderer (the control then shows
// "Unknown control: " with its type). Control families register their renderers at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rendering/korvel_extension.h"

namespace korvel {

using RendererFactory = std::function<std::unique_ptr<ControlRenderer>(ControlWidget& host)>;

class KorvelCoreExtension : public KorvelExtension {
public:
    std::unique_ptr<ControlRenderer> createWidget(const std::shared_ptr<const ControlKey>& key,
                                                  ControlWidget& host) override;
    // The glyphs of the built-in icon sets.
    std::optional<IconData> createIconData(std::int64_t code) override { return coreIconData(code); }

    // The 125 type names, in table order, each with the name of its renderer class.
    struct Entry {
        std::string_view type;
        std::string_view renderer;
    };
    static const std::vector<Entry>& typeTable();
    static bool isKnownType(std::string_view type);

    // Registers the renderer of every type name mapped to `renderer` in the table (for example
    // "AdaptiveButtonControl" serves six type names). A renderer name the table does not have is a
    // programming error and ends the process at start-up with a message naming it.
    static void registerRenderer(std::string_view renderer, RendererFactory factory);
    template <class R>
    static void registerRenderer(std::string_view renderer) {
        registerRenderer(renderer, [](ControlWidget& host) { return std::make_unique<R>(host); });
    }
};

}  // namespace korvel
