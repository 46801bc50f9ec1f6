// Responsive numbers: a plain number, or a map from breakpoint name to number ({"xs": 6, "md": 4}); the
// value for a width is the entry of the largest known breakpoint not above the width.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/value.h"

namespace korvel {

using Breakpoints = std::vector<std::pair<std::string, double>>;

// The page's breakpoints: xs 0, sm 576, md 768, lg 992, xl 1200, xxl 1400.
const Breakpoints& defaultBreakpoints();

struct ResponsiveNumber {
    std::vector<std::pair<std::string, double>> entries;  // in the order given; "" is the fallback entry
    bool operator==(const ResponsiveNumber&) const = default;
};

// A number is stored under ""; map entries that are not numbers count 0; without an entry under "", the
// default is stored there (when given).
ResponsiveNumber parseResponsiveNumber(const Value& value, std::optional<double> def = std::nullopt);

// The value at width. Throws ValueError "Responsive number not found for width=<width>: <map>" when there
// is no value at all.
double getBreakpointNumber(const ResponsiveNumber& number, double width,
                           const Breakpoints& breakpoints = defaultBreakpoints());

}  // namespace korvel
