// The edit gate of text fields: every edit the user makes passes through it before the field takes it.
//
// It sees the text and selection before the edit and after it, and answers either "refused" (the field
// goes back to the text before) or the text and selection to keep, which may differ from what was typed:
//
// 1. The input filter: the edit is refused unless the pattern finds a match anywhere in the new text (an
//    unanchored search). The text before is not checked, so a value the Python program set that fails the
//    filter does not lock the field: the next edit whose result matches is taken.
// 2. Capitalisation of the whole text: "characters" upper-cases; "words" collapses runs of spaces into one
//    and upper-cases the first character of each space-separated piece; "sentences" upper-cases the first
//    character that is not a space after each ".". The selection follows the text (collapsed spaces before
//    the caret move it back).
// 3. The maximum length in characters (code points): an edit that makes the text longer than allowed keeps
//    only as much of what it inserted as fits; an edit that can insert nothing is refused.
//
// Programmatic sets (the Python program's value) never go through the gate. The gate is plain data and
// functions: fields call it from their edit hook, outside input-method composition.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>

#include "protocol/value.h"
#include "values/enums.h"

namespace korvel {

// A text with its selection: base is where the selection started, extent where the caret is (UTF-16
// offsets into text). A caret is a collapsed selection (base == extent).
struct EditValue {
    QString text;
    int base = 0;
    int extent = 0;

    bool operator==(const EditValue&) const = default;
};

// The input filter of a field from its map ("regex_string", "multiline", "case_sensitive", "unicode",
// "dot_all"). None when the value is not a map or has no "regex_string". Throws KorvelError naming the
// pattern when it is not a valid regular expression.
std::optional<QRegularExpression> parseInputFilter(const Value& value);

// The length of a text in characters (code points), as counters and maximum lengths count it.
int characterCount(const QString& text);

class EditGate {
public:
    void setFilter(std::optional<QRegularExpression> filter) { filter_ = std::move(filter); }
    void setCapitalization(TextCapitalization capitalization) { capitalization_ = capitalization; }
    // No limit when below 1.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }

    const std::optional<QRegularExpression>& filter() const { return filter_; }
    TextCapitalization capitalization() const { return capitalization_; }
    int maxLength() const { return maxLength_; }

    // The value the field keeps after the edit from `before` to `after`, or none when the edit is refused.
    std::optional<EditValue> pass(const EditValue& before, const EditValue& after) const;

    // The capitalisation alone, applied to a value (selection remapped).
    static EditValue capitalize(const EditValue& value, TextCapitalization capitalization);

private:
    std::optional<EditValue> limitLength(const EditValue& before, const EditValue& after) const;

    std::optional<QRegularExpression> filter_;
    TextCapitalization capitalization_ = TextCapitalization::None;
    int maxLength_ = 0;
};

}  // namespace korvel
