/*
 * Reads numbers that depend on the width and picks the one for a given width. Parsing keeps the
 * entries by name without checking them against any breakpoints; names are matched only at
 * look-up, where unknown ones are ignored.
 */
#include "responsive.h"

#include "numbers.h"
#include "parse_support.h"

namespace korvel {

const Breakpoints& defaultBreakpoints() {
    static const Breakpoints b{{"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}};
    return b;
}

ResponsiveNumber parseResponsiveNumber(const Value& value, std::optional<double> def) {
    ResponsiveNumber r;
    if (value.isMap()) {
        for (const auto& [k, v] : *value.asMap())
            r.entries.emplace_back(k.isString() ? k.asString() : k.toString(), parseDouble(v, 0.0));
    } else if (auto n = parseDouble(value)) {
        r.entries.emplace_back("", *n);
    }
    bool hasFallback = false;
    for (const auto& e : r.entries) hasFallback = hasFallback || e.first.empty();
    // An entry named "" in the map takes precedence over def.
    if (!hasFallback && def) r.entries.emplace_back("", *def);
    return r;
}

// Starts from the fallback and lets each matching breakpoint replace it. For {"xs": 6, "md": 4} at
// width 800, xs (0) gives 6, then md (768) gives 4; at 700 md is too wide and 6 stays.
double getBreakpointNumber(const ResponsiveNumber& number, double width, const Breakpoints& breakpoints) {
    std::optional<double> value;
    for (const auto& [name, v] : number.entries)
        if (name.empty()) value = v;
    double best = 0;
    for (const auto& [name, v] : number.entries) {
        if (name.empty()) continue;
        for (const auto& [bpName, bp] : breakpoints) {
            if (bpName != name) continue;
            // The comparison with best must admit equality, or a breakpoint at 0 could never
            // match.
            if (bp <= width && bp >= best) {
                value = v;
                best = bp;
            }
            break;
        }
    }
    if (!value) {
        Map m;
        for (const auto& [name, v] : number.entries) m.set(Value(name), Value(v));
        throw ValueError("Responsive number not found for width=" + Value(width).toString() + ": " +
                         Value(std::move(m)).toString());
    }
    return *value;
}

}  // namespace korvel
