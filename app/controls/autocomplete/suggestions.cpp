/*
 * Turns a loosely typed list value into key/value pairs and searches them by key.
 * parseSuggestions() cleans the list, setSuggestions() stores the result with its search keys, and
 * options() answers with indexes into that store. Those indexes can differ from list positions
 * because dropped entries leave gaps, and positionOf() leads back to the list.
 */
#include "controls/autocomplete/suggestions.h"

#include "protocol/qt_text.h"

namespace korvel {

namespace {

std::optional<QString> textOf(const Value& v) {
    if (v.isString()) return toQString(v.asString());
    if (v.isNumber() || v.isBool()) return QString::fromStdString(v.toString());
    return std::nullopt;
}

}  // namespace

Value AutoCompleteSuggestion::toMap() const {
    return map({{"key", key.toStdString()}, {"value", value.toStdString()}});
}

std::vector<AutoCompleteSuggestion> parseSuggestions(const Value& list) {
    std::vector<AutoCompleteSuggestion> out;
    if (!list.isList()) return out;
    int position = 0;
    for (const Value& entry : *list.asList()) {
        // Skipped entries count too: in [5, {"key": "a"}] the one suggestion has index 0 but
        // position 1.
        const int at = position++;
        if (!entry.isMap()) continue;
        std::optional<QString> key = textOf(entry.asMap()->get("key"));
        std::optional<QString> value = textOf(entry.asMap()->get("value"));
        // An empty text becomes missing here, so that the other one can replace it below.
        if (key && key->isEmpty()) key.reset();
        if (value && value->isEmpty()) value.reset();
        if (!key && !value) continue;
        // Either one stands in for the other when it is missing.
        out.push_back({key ? *key : *value, value ? *value : *key, at});
    }
    return out;
}

void SuggestionIndex::setSuggestions(std::vector<AutoCompleteSuggestion> suggestions) {
    suggestions_ = std::move(suggestions);
    lowerKeys_.clear();
    lowerKeys_.reserve(suggestions_.size());
    // lowerKeys_[i] must stay the key of suggestions_[i], since options() returns i for both.
    for (const auto& s : suggestions_) lowerKeys_.push_back(s.key.toLower());
}

std::vector<int> SuggestionIndex::options(const QString& text) const {
    std::vector<int> out;
    if (text.isEmpty()) return out;
    const QString needle = text.toLower();
    for (std::size_t i = 0; i < lowerKeys_.size(); ++i)
        if (lowerKeys_[i].contains(needle)) out.push_back(int(i));
    return out;
}

int SuggestionIndex::positionOf(const AutoCompleteSuggestion& s) const {
    for (const auto& candidate : suggestions_)
        if (candidate == s) return candidate.position;
    // A suggestion that is not in the list keeps its own position.
    return s.position;
}

}  // namespace korvel
