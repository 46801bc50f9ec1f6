// The pure parts of the auto-complete and the search bar: which suggestions are offered for a text (and
// how entries with a missing key or value are read), and the search bar's capitalisation with the caret
// kept where the user put it.
#include <gtest/gtest.h>

#include "controls/autocomplete/suggestions.h"
#include "controls/search/search_capitalization.h"

using namespace korvel;

namespace {

std::vector<QString> offered(const SuggestionIndex& index, const char* text) {
    std::vector<QString> r;
    for (int i : index.options(QString::fromUtf8(text))) r.push_back(index.suggestions()[std::size_t(i)].value);
    return r;
}

TEST(Suggestions, OptionsContainTheTextIgnoringCase) {
    SuggestionIndex index;
    index.setSuggestions(parseSuggestions(List{
        map({{"key", "apple"}, {"value", "Apple"}}),
        map({{"key", "banana"}}),
        map({{"value", ""}}),  // both missing or empty: skipped
        map({{"value", "Cherry pie"}}),
        map({{"key", 42}}),
    }));
    ASSERT_EQ(index.suggestions().size(), 4u);
    struct Case {
        const char* text;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"", {}}, {"AN", {"banana"}}, {"a", {"Apple", "banana"}}, {"pie", {"Cherry pie"}}, {"4", {"42"}}, {"zzz", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(offered(index, c.text), c.expected) << c.text;
    // Positions are those of the control's list, skipped entries included.
    EXPECT_EQ(index.suggestions()[2].position, 3);
    EXPECT_EQ(index.positionOf({"banana", "banana", 0}), 1);
}

QString marked(const EditValue& v) {
    QString s = v.text;
    return s.insert(v.extent, QLatin1Char('|'));
}

TEST(SearchBarCapitalisation, KeepsTheCaret) {
    struct Case {
        TextCapitalization cap;
        const char* text;
        int caret;
        const char* expected;
    };
    const Case cases[] = {
        {TextCapitalization::Words, "hello xWORLD", 7, "Hello X|world"},
        {TextCapitalization::Words, "a   b", 5, "A B|"},
        {TextCapitalization::Words, "a \t b", 2, "A |B"},
        {TextCapitalization::Sentences, "one. two. THREE", 9, "One. Two.| Three"},
        {TextCapitalization::Sentences, "a.   b", 6, "A.   B|"},
        {TextCapitalization::Characters, "abc", 1, "A|BC"},
        {TextCapitalization::None, "aBc", 3, "aBc|"},
    };
    for (const Case& c : cases) {
        const EditValue v{QString::fromUtf8(c.text), c.caret, c.caret};
        EXPECT_EQ(marked(searchBarCapitalize(v, c.cap)), QString::fromUtf8(c.expected)) << c.text;
    }
}

}  // namespace
