/*
 * Supplies the default width breakpoints and picks the one a page width falls in.
 */
#include "session/page_size_view_model.h"

namespace korvel {

const SizeBreakpoints& defaultSizeBreakpoints() {
    static const SizeBreakpoints breakpoints = {{"xs", 0},   {"sm", 576},  {"md", 768},
                                                {"lg", 992}, {"xl", 1200}, {"xxl", 1400}};
    return breakpoints;
}

std::string PageSizeViewModel::currentBreakpoint() const {
    std::string best;
    double bestWidth = -1;
    // Width 800 matches xs, sm and md and keeps md, the widest; no match leaves the name empty.
    for (const auto& [name, width] : breakpoints)
        if (size.width >= width && width > bestWidth) {
            best = name;
            bestWidth = width;
        }
    return best;
}

}  // namespace korvel
