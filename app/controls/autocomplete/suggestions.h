// The suggestions of an "AutoComplete" and the options offered for a text: every suggestion whose key,
// lower-cased, contains the text, lower-cased, in list order; none for an empty text. The lower-cased keys
// are made once per list, so a keystroke costs one substring search per suggestion.
#pragma once

#include <QString>
#include <vector>

#include "protocol/value.h"

namespace korvel {

struct AutoCompleteSuggestion {
    QString key;
    QString value;
    // Position of the entry in the control's `suggestions` list.
    int position = 0;

    bool operator==(const AutoCompleteSuggestion& o) const { return key == o.key && value == o.value; }
    // {"key": key, "value": value}
    Value toMap() const;
};

// Entries whose key and value are both missing or empty are skipped; a missing key takes the value and a
// missing value takes the key (numbers and flags as text).
std::vector<AutoCompleteSuggestion> parseSuggestions(const Value& list);

class SuggestionIndex {
public:
    void setSuggestions(std::vector<AutoCompleteSuggestion> suggestions);
    const std::vector<AutoCompleteSuggestion>& suggestions() const { return suggestions_; }
    // Indexes into suggestions() of the options for the text.
    std::vector<int> options(const QString& text) const;
    // The position in the control's list of the first suggestion equal to this one.
    int positionOf(const AutoCompleteSuggestion& s) const;

private:
    std::vector<AutoCompleteSuggestion> suggestions_;
    std::vector<QString> lowerKeys_;
};

}  // namespace korvel
