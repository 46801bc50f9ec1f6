/*
 * Rewrites the search text in one pass and carries the selection's two offsets along. Words and
 * sentences share recase(), characters are left to EditGate, and None returns the value untouched.
 */
#include "controls/search/search_capitalization.h"

#include <algorithm>
#include <vector>

namespace korvel {

namespace {

// Upper-cases the first letter of each piece and lower-cases the rest; a piece starts after `isBreak`
// says so. Offsets map one to one except where `collapse` drops a character.
EditValue recase(const EditValue& v, bool words) {
    const QString& t = v.text;
    // One slot per old offset plus one for the end, so a caret after the last character has an
    // entry too.
    std::vector<int> map(t.size() + 1, 0);
    QString out;
    out.reserve(t.size());
    bool start = true;
    for (int i = 0; i < t.size(); ++i) {
        map[i] = int(out.size());
        const QChar c = t.at(i);
        if (words && c.isSpace()) {
            // A skipped space shares its new offset with the next character: "ab  cd" becomes "Ab
            // Cd", and a caret at 4 moves to 3.
            if (!out.isEmpty() && out.back() == QLatin1Char(' ') && i > 0 && t.at(i - 1).isSpace()) continue;
            out.append(QLatin1Char(' '));
            start = true;
            continue;
        }
        if (!words && c == QLatin1Char('.') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char(' ')) {
            out.append(c);
            start = true;
            continue;
        }
        // Spaces leave start set, so in "hi. yOU" the capital waits for the y and gives "Hi. You".
        if (start && !(c.isSpace())) {
            out.append(c.toUpper());
            start = false;
        } else {
            out.append(start ? c : c.toLower());
        }
    }
    map[t.size()] = int(out.size());
    auto remap = [&](int o) { return map[std::clamp<int>(o, 0, int(t.size()))]; };
    return {out, remap(v.base), remap(v.extent)};
}

}  // namespace

EditValue searchBarCapitalize(const EditValue& value, TextCapitalization capitalization) {
    switch (capitalization) {
        case TextCapitalization::Characters: return EditGate::capitalize(value, TextCapitalization::Characters);
        case TextCapitalization::Words: return recase(value, true);
        case TextCapitalization::Sentences: return recase(value, false);
        case TextCapitalization::None: break;
    }
    return value;
}

}  // namespace korvel
