// Durations, animations and easing curves.
//
//   parseDuration(250)                                   -> 250 ms (250.5 and 250.0 read as 0)
//   parseDuration({"seconds": 1, "milliseconds": 500})   -> 1.5 s
//   parseAnimation(true)                                 -> 1 s, linear
//   parseAnimation({"duration": 500, "curve": "easeOut"})-> 500 ms, ease-out
//   parseCurve("fastOutSlowIn")                          -> cubic (0.4, 0, 0.2, 1)
#pragma once

#include <QEasingCurve>
#include <chrono>
#include <optional>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

using Micros = std::chrono::microseconds;

enum class DurationUnit { Microseconds, Milliseconds, Seconds, Minutes, Hours, Days };

// An integer is a count of unit; a double reads as 0; a map adds "days", "hours", "minutes", "seconds",
// "milliseconds" and "microseconds" (whole numbers, default 0); a decoded duration is taken as is.
std::optional<Micros> parseDuration(const Value& value, std::optional<Micros> def = std::nullopt,
                                    DurationUnit unit = DurationUnit::Milliseconds);

// One of the 41 curve names (any case); an unknown name or a value that is not a text gives the default.
std::optional<QEasingCurve> parseCurve(const Value& value, std::optional<QEasingCurve> def = std::nullopt);
std::optional<QEasingCurve> curveByName(std::string_view name);

struct AnimationSpec {
    Micros duration{0};
    QEasingCurve curve{QEasingCurve::Linear};
    int milliseconds() const { return int(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()); }
    bool operator==(const AnimationSpec&) const = default;
};

// true: 1 s linear; an integer: that many ms, linear; a map: "duration" (default 0) and "curve" (default
// linear). Anything else (false included) gives the default.
std::optional<AnimationSpec> parseAnimation(const Value& value, std::optional<AnimationSpec> def = std::nullopt);

struct AnimationStyle {
    std::optional<QEasingCurve> curve, reverseCurve;
    std::optional<Micros> duration, reverseDuration;
    bool operator==(const AnimationStyle&) const = default;
};

std::optional<AnimationStyle> parseAnimationStyle(const Value& value, std::optional<AnimationStyle> def = std::nullopt);

}  // namespace korvel
