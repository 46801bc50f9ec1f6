// The edit gate of text fields as tables: the input filter (an unanchored search over the new text, a
// value set from outside that fails it), capitalisation with the caret remapped, the maximum length
// (what an edit inserted is cut to fit), and the order filter, capitalisation, length.
#include "controls/input/edit_gate.h"

#include <gtest/gtest.h>

#include "protocol/korvel_error.h"

using namespace korvel;

namespace {

// "ab|c" is the text "abc" with the caret after "b"; "a[bc]" has "bc" selected (base at '[').
EditValue ev(const char* marked) {
    // Markers are left out of the text, and each records the length collected so far as its
    // offset. "a[bc]de" gives the text "abcde" with base 1 and extent 3. Offsets count UTF-16
    // units, so an emoji before a marker moves it by two.
    EditValue v;
    const QString s = QString::fromUtf8(marked);
    int base = -1, extent = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('|')) {
            base = extent = int(v.text.size());
        } else if (c == QLatin1Char('[')) {
            base = int(v.text.size());
        } else if (c == QLatin1Char(']')) {
            extent = int(v.text.size());
        } else {
            v.text.append(c);
        }
    }
    // Without a marker the caret goes to the end of the text. With only '[' the extent falls back
    // to the base, which makes a caret and not a selection.
    v.base = base < 0 ? int(v.text.size()) : base;
    v.extent = extent < 0 ? v.base : extent;
    return v;
}

// The reverse of ev(), so that expectations can be written in the same notation. An empty optional
// is how the gate reports a refused edit.
QString show(const std::optional<EditValue>& v) {
    if (!v) return QStringLiteral("refused");
    QString s = v->text;
    if (v->base == v->extent) return s.insert(v->extent, QLatin1Char('|'));
    // The later marker goes in first, because inserting the earlier one would shift the later
    // position by one. Direction is lost here: a selection made backwards looks the same as one
    // made forwards.
    s.insert(std::max(v->base, v->extent), QLatin1Char(']'));
    return s.insert(std::min(v->base, v->extent), QLatin1Char('['));
}

// Goes through parseInputFilter() like a real property value, so the pattern and its options are
// parsed and not set directly on the expression.
std::optional<QRegularExpression> filter(const char* pattern, std::initializer_list<Map::Entry> options = {}) {
    Map m{{"regex_string", pattern}};
    for (const auto& e : options) m.set(e.first, e.second);
    return parseInputFilter(Value(std::move(m)));
}

struct Case {
    const char* name;
    const char* before;
    const char* after;
    const char* expected;  // marked text, or "refused"
};

// Each case hands the gate the value before and after one edit. The gate is const and keeps no
// result between cases, so their order does not matter.
void run(const EditGate& gate, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(show(gate.pass(ev(c.before), ev(c.after))), QString::fromUtf8(c.expected));
    }
}

TEST(EditGate, FilterIsAnUnanchoredSearchOverTheNewText) {
    EditGate digits;
    // The star lets the empty text match, which is what allows the last digit to be deleted.
    digits.setFilter(filter("^[0-9]*$"));
    // Only the new text is matched. Starting from "ab", the edit to "7" is taken although "ab"
    // fails, while "a" is refused because it fails as well.
    run(digits, {
                    {"a letter into 12 is refused", "12|", "12a|", "refused"},
                    {"a digit is taken", "12|", "123|", "123|"},
                    {"deleting to empty matches the empty text", "1|", "|", "|"},
                    {"a paste with one letter is refused whole", "1|", "1x23|", "refused"},
                    // The Python program set "ab", which fails the filter: the user can still clear it.
                    {"a value from outside that fails does not lock the field", "ab|", "a|", "refused"},
                    {"…and its edit to a matching text is taken", "[ab]", "7|", "7|"},
                });
    EditGate contains;
    contains.setFilter(filter("[0-9]"));  // no anchors: a digit anywhere
    run(contains, {
                      {"a match in the middle passes", "a1|", "a1b|", "a1b|"},
                      {"no digit left is refused", "a[1]", "a|", "refused"},
                  });
}

TEST(EditGate, FilterOptions) {
    struct OptionCase {
        const char* name;
        std::optional<QRegularExpression> filter;
        const char* text;
        bool passes;
    };
    // Most options appear as a pair with the same pattern and text, once with the default and once
    // switched, so the option alone explains the different outcome.
    const OptionCase cases[] = {
        {"case-sensitive by default", filter("^abc$"), "ABC", false},
        {"case_sensitive false", filter("^abc$", {{"case_sensitive", false}}), "ABC", true},
        {"^ and $ at the whole text by default", filter("^b$"), "a\nb", false},
        {"multiline: ^ and $ at line breaks", filter("^b$", {{"multiline", true}}), "a\nb", true},
        {"dot stops at line breaks by default", filter("^a.b$"), "a\nb", false},
        {"dot_all", filter("^a.b$", {{"dot_all", true}}), "a\nb", true},
        {"\\w is ASCII by default", filter("^\\w+$"), "é", false},
        {"unicode", filter("^\\w+$", {{"unicode", true}}), "é", true},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditGate g;
        g.setFilter(c.filter);
        // Only whether the edit passes is checked, so the caret can stay at 0.
        EditValue after{QString::fromUtf8(c.text), 0, 0};
        EXPECT_EQ(g.pass({}, after).has_value(), c.passes);
    }
}

TEST(EditGate, FilterParsing) {
    // A null value and a map without a pattern both mean that there is no filter, which is not an
    // error. An invalid pattern is one, and its message must quote the pattern.
    EXPECT_FALSE(parseInputFilter(Value()).has_value());
    EXPECT_FALSE(parseInputFilter(map({{"multiline", true}})).has_value()) << "no regex_string: no filter";
    try {
        parseInputFilter(map({{"regex_string", "[0-9"}}));
        FAIL() << "an invalid pattern must fail";
    } catch (const KorvelError& e) {
        EXPECT_NE(std::string(e.what()).find("[0-9"), std::string::npos) << e.what();
    }
}

TEST(EditGate, CapitalisationWithTheCaretRemapped) {
    EditGate words;
    words.setCapitalization(TextCapitalization::Words);
    // The caret moves back by the spaces removed before it. In "a   bx|c" it stands at 6, two of
    // the three spaces go, and it ends at 4 in "A Bxc". Only the first letter of a word is
    // changed, so the capital D in "mcDo" survives.
    run(words, {
                   {"first letter of each word", "hello|", "hello w|", "Hello W|"},
                   {"three spaces collapse to one, caret after it", "hello  |", "hello   |", "Hello |"},
                   {"two words typed with three spaces between", "hello   worl|", "hello   world|", "Hello World|"},
                   {"caret inside the text moves back by the removed spaces", "a   b|c", "a   bx|c", "A Bx|c"},
                   {"the rest of a word is left as typed", "mcD|", "mcDo|", "McDo|"},
                   {"leading spaces collapse too", "|", "   a|", " A|"},
               });
    EditGate sentences;
    sentences.setCapitalization(TextCapitalization::Sentences);
    // The start of the text counts as a sentence start too. Spaces are not collapsed in this mode,
    // so the caret after "a.   b" stays at 6.
    run(sentences, {
                       {"first letter after each full stop", "one. tw|", "one. two|", "One. Two|"},
                       {"spaces before it are kept", "a.|", "a.   b|", "A.   B|"},
                       {"selection is kept", "ab[c]", "abc[d]", "Abc[d]"},
                   });
    EditGate characters;
    characters.setCapitalization(TextCapitalization::Characters);
    // Upper-casing can lengthen the text: "ß" becomes "SS", so a caret at 1 must move to 2 to stay
    // in front of the X.
    run(characters, {
                        {"everything upper-cased", "ab|", "abc|", "ABC|"},
                        {"a growing character moves the caret with it", "|x", "ß|x", "SS|X"},
                    });
}

TEST(EditGate, MaximumLength) {
    EditGate g;
    g.setMaxLength(5);
    // The room is the limit minus the characters the edit kept. For "a[bc]de" the kept ones are a,
    // d and e, which leaves room for 2 of "XYZ". At the limit the room is 0 and the edit is
    // refused. Going from 7 to 6 characters inserts nothing, so it passes although 6 is still over
    // 5. Five emoji fill 10 UTF-16 units and still fit, so the limit does not count those units.
    run(g, {
               {"typing within the limit", "abcd|", "abcde|", "abcde|"},
               {"typing at the limit is refused", "abcde|", "abcdef|", "refused"},
               {"a paste is cut to what fits", "ab|", "ab1234|", "ab123|"},
               {"a paste in the middle keeps the end", "a|b", "a1234|b", "a123|b"},
               {"replacing a selection counts what it removed", "a[bc]de", "aXYZ|de", "aXY|de"},
               {"deleting from a longer value is taken", "abcdefg|", "abcdef|", "abcdef|"},
               {"emoji count as one character each", "😀😀😀😀|", "😀😀😀😀😀|", "😀😀😀😀😀|"},
           });
}

TEST(EditGate, FilterThenCapitalisationThenLength) {
    EditGate g;
    // The pattern has no capitals, so "Ab C" would fail it. That "ab c" is taken and comes out
    // capitalised proves that the filter runs first.
    g.setFilter(filter("^[a-z ]*$"));  // checks the text as typed, before capitalisation
    g.setCapitalization(TextCapitalization::Words);
    // "ab  cdef" has 8 characters, one over the limit. Collapsing the two spaces leaves 7, so
    // nothing is cut, which shows that the length is measured last.
    g.setMaxLength(7);
    run(g, {
               {"capitalised after the filter passed the typed text", "ab|", "ab c|", "Ab C|"},
               {"collapsed spaces free room for the length limit", "ab  |", "ab  cdef|", "Ab Cdef|"},
               {"a character the filter refuses", "ab|", "ab1|", "refused"},
           });
}

}  // namespace
