// The page size together with the width breakpoints, for widgets that lay out by breakpoint: they select
// this pair from the session and rebuild only when it changes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvel {

struct PageSize {
    double width = 0;
    double height = 0;
    bool operator==(const PageSize&) const = default;
};

// Breakpoint names and their minimum widths, in ascending order.
using SizeBreakpoints = std::vector<std::pair<std::string, double>>;

// "xs" 0, "sm" 576, "md" 768, "lg" 992, "xl" 1200, "xxl" 1400.
const SizeBreakpoints& defaultSizeBreakpoints();

struct PageSizeViewModel {
    SizeBreakpoints breakpoints;
    PageSize size;

    // The name of the largest breakpoint whose width is at most the page width ("xs" for any width >= 0).
    std::string currentBreakpoint() const;
    bool operator==(const PageSizeViewModel&) const = default;
};

}  // namespace korvel
