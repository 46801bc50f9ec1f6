/*
 * Decides what a field keeps of an edit by running the new text through the filter, then the
 * capitalisation, then the length limit. A step can refuse the edit by returning nothing, or pass
 * on a changed text whose selection has been moved to match. Offsets are UTF-16 units while
 * lengths are counted in code points, so the helpers step over surrogate pairs as a whole. Nothing
 * is remembered between edits: the result depends on the two values and the gate's settings.
 */
#include "controls/input/edit_gate.h"

#include <algorithm>
#include <vector>

#include "protocol/korvel_error.h"
#include "protocol/qt_text.h"

namespace korvel {

namespace {

bool mapFlag(const Map& m, std::string_view key, bool def) {
    const Value& v = m.get(key);
    return v.isBool() ? v.asBool() : def;
}

// The code point at i (a surrogate pair read whole) and its UTF-16 length.
char32_t codePointAt(const QString& s, int i, int& units) {
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    }
    units = 1;
    return c.unicode();
}

void appendCodePoint(QString& out, char32_t cp) {
    if (QChar::requiresSurrogates(cp)) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

// Upper-cases the code point at i in place (simple case mapping, same length); gives its length.
int upperInPlace(QString& s, int i) {
    // The replacement is made only when the upper-case form needs as many units as the original,
    // so offsets into the string stay valid. A character without a single-character upper case,
    // such as "ß", is left alone.
    int units = 1;
    const char32_t cp = codePointAt(s, i, units);
    const char32_t up = QChar::toUpper(cp);
    if (up != cp && QChar::requiresSurrogates(up) == (units == 2)) {
        if (units == 2) {
            s[i] = QChar(QChar::highSurrogate(up));
            s[i + 1] = QChar(QChar::lowSurrogate(up));
        } else {
            s[i] = QChar(char16_t(up));
        }
    }
    return units;
}

// Maps have one entry per offset plus one for the end of the text, so they are never empty, and an
// offset outside the text lands on the nearest end.
int remap(const std::vector<int>& map, int offset) { return map[std::clamp<int>(offset, 0, int(map.size()) - 1)]; }

EditValue upperCaseAll(const EditValue& v) {
    QString upper = v.text.toUpper();
    if (upper.size() == v.text.size()) return {std::move(upper), v.base, v.extent};
    // Some characters grew ("ß" is "SS"): map every offset through the characters before it.
    std::vector<int> map(v.text.size() + 1, 0);
    QString out;
    out.reserve(upper.size());
    for (int i = 0; i < v.text.size();) {
        int units = 1;
        const char32_t cp = codePointAt(v.text, i, units);
        QString piece;
        appendCodePoint(piece, cp);
        // Both halves of a pair map to the start of its output. For "aßb" the map becomes 0, 1, 3,
        // 4, so a caret after "ß" moves from 2 to 3 in "ASSB".
        for (int k = 0; k < units; ++k) map[i + k] = int(out.size());
        out += piece.toUpper();
        i += units;
    }
    map[v.text.size()] = int(out.size());
    return {out, remap(map, v.base), remap(map, v.extent)};
}

EditValue capitalizeWords(const EditValue& v) {
    const QString& t = v.text;
    std::vector<int> map(t.size() + 1, 0);
    QString out;
    out.reserve(t.size());
    bool pieceStart = true;  // the next character that is not a space starts a piece
    for (int i = 0; i < t.size();) {
        map[i] = int(out.size());
        if (t.at(i) == QLatin1Char(' ')) {
            // A run of spaces becomes one: offsets inside the run map to just after the kept space.
            out.append(QLatin1Char(' '));
            int j = i + 1;
            while (j < t.size() && t.at(j) == QLatin1Char(' ')) map[j++] = int(out.size());
            // With "a  b" the second space and the "b" both map to 2, so a caret before the "b"
            // goes from 3 to 2 in "A B".
            i = j;
            pieceStart = true;
            continue;
        }
        int units = 1;
        const char32_t cp = codePointAt(t, i, units);
        if (units == 2) map[i + 1] = int(out.size()) + 1;
        appendCodePoint(out, cp);
        if (pieceStart) {
            // The character is already at the end of the output, so it is changed there, and the
            // map entries hold because its length cannot change. Later letters of the word keep
            // their case.
            upperInPlace(out, int(out.size()) - units);
            pieceStart = false;
        }
        i += units;
    }
    map[t.size()] = int(out.size());
    return {out, remap(map, v.base), remap(map, v.extent)};
}

EditValue capitalizeSentences(const EditValue& v) {
    QString out = v.text;
    bool pieceStart = true;
    for (int i = 0; i < out.size();) {
        const QChar c = out.at(i);
        if (c == QLatin1Char('.')) {
            pieceStart = true;
            ++i;
        } else if (c == QLatin1Char(' ') || !pieceStart) {
            ++i;
        } else {
            // Any character other than a space or a dot uses up the sentence start, even one
            // without an upper case: in "3.5 kg" the "5" does, and "kg" stays as typed. The length
            // never changes, so the selection is returned as it came.
            i += upperInPlace(out, i);
            pieceStart = false;
        }
    }
    return {out, v.base, v.extent};
}

}  // namespace

std::optional<QRegularExpression> parseInputFilter(const Value& value) {
    if (!value.isMap()) return std::nullopt;
    const Map& m = *value.asMap();
    const Value& pattern = m.get("regex_string");
    if (!pattern.isString()) return std::nullopt;
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (mapFlag(m, "multiline", false)) options |= QRegularExpression::MultilineOption;
    // This flag is on by default, unlike the others, and a value that is not a boolean counts as
    // the default.
    if (!mapFlag(m, "case_sensitive", true)) options |= QRegularExpression::CaseInsensitiveOption;
    if (mapFlag(m, "unicode", false)) options |= QRegularExpression::UseUnicodePropertiesOption;
    if (mapFlag(m, "dot_all", false)) options |= QRegularExpression::DotMatchesEverythingOption;
    const QString text = toQString(pattern.asString());
    QRegularExpression re(text, options);
    if (!re.isValid())
        throw KorvelError("Invalid input_filter regex_string \"" + std::string(pattern.asString()) + "\": " +
                          re.errorString().toStdString() + " at offset " + std::to_string(re.patternErrorOffset()));
    re.optimize();
    return re;
}

int characterCount(const QString& text) {
    int n = 0;
    const int size = int(text.size());
    // A low surrogate is skipped only right after a high one, so an unpaired half counts as one
    // character, just as codePointAt reads it.
    for (int i = 0; i < size; ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) ++n;
    return n;
}

EditValue EditGate::capitalize(const EditValue& value, TextCapitalization capitalization) {
    switch (capitalization) {
        case TextCapitalization::Characters: return upperCaseAll(value);
        case TextCapitalization::Words: return capitalizeWords(value);
        case TextCapitalization::Sentences: return capitalizeSentences(value);
        case TextCapitalization::None: break;
    }
    return value;
}

std::optional<EditValue> EditGate::pass(const EditValue& before, const EditValue& after) const {
    // The pattern sees the text as typed, before capitalisation. The length limit below sees the
    // capitalised text, so a "ß" that became "SS" counts as two characters.
    if (filter_ && !filter_->match(after.text).hasMatch()) return std::nullopt;
    EditValue v = capitalization_ == TextCapitalization::None ? after : capitalize(after, capitalization_);
    if (maxLength_ > 0) return limitLength(before, v);
    return v;
}

std::optional<EditValue> EditGate::limitLength(const EditValue& before, const EditValue& after) const {
    const int afterCount = characterCount(after.text);
    // An edit that does not add characters passes even above the limit, so a text that is already
    // too long can still be shortened step by step.
    if (afterCount <= maxLength_ || afterCount <= characterCount(before.text)) return after;
    // Find what the edit inserted: the part of the new text between what it shares with the old text at
    // both ends (never splitting a surrogate pair).
    const QString& a = before.text;
    const QString& b = after.text;
    const int limit = int(std::min(a.size(), b.size()));
    int prefix = 0;
    while (prefix < limit && a.at(prefix) == b.at(prefix)) ++prefix;
    // Two different emoji can share their first half, which would end the prefix inside a pair;
    // stepping back puts the whole character into the inserted part. The suffix gets the same care
    // for a shared second half.
    if (prefix > 0 && b.at(prefix - 1).isHighSurrogate()) --prefix;
    int suffix = 0;
    while (suffix < limit - prefix && a.at(a.size() - 1 - suffix) == b.at(b.size() - 1 - suffix)) ++suffix;
    if (suffix > 0 && b.at(b.size() - suffix).isLowSurrogate()) --suffix;
    const QString inserted = b.mid(prefix, b.size() - prefix - suffix);
    // Room is what the limit leaves beside the shared ends. With a limit of 5, going from "abcd"
    // to "abXYZcd" shares 4 characters, so 1 of the 3 inserted fits and the result is "abXcd" with
    // the caret at 3.
    const int room = maxLength_ - (afterCount - characterCount(inserted));
    if (room <= 0) return std::nullopt;
    int units = 0;
    // Room counts characters while units counts UTF-16 positions, so a pair is kept or dropped
    // whole.
    for (int kept = 0; kept < room && units < inserted.size(); ++kept) {
        int n = 1;
        codePointAt(inserted, units, n);
        units += n;
    }
    EditValue v;
    v.text = b.left(prefix) + inserted.left(units) + b.right(suffix);
    v.base = v.extent = prefix + units;
    return v;
}

}  // namespace korvel
