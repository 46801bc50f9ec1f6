/*
 * Checks the value layer: raw maps, strings and numbers go through parsers and getters, and the
 * tests compare the typed results, covering defaults, clamping, letter case and rejected input.
 * Tests on plain values need no setup, while span tests build a control tree and record what its
 * callbacks emit. Font tests go further: they start a Qt application, read a real font from disk
 * or from a local HTTP server, and pump the event loop until a completion callback reports.
 * Because the font registry and the debug print sink are shared by the whole process, the last
 * test resets the first before use and clears the second afterwards.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "protocol/debug_print.h"
#include "session/control.h"
#include "values/getters.h"
#include "values/text_span.h"
#include "values/text_style.h"
#include "values/text_values.h"
#include "values/tooltip.h"
#include "values/user_fonts.h"

namespace korvel {
namespace {

// Creates the application on first call and returns the same one afterwards. QGuiApplication keeps
// a reference to argc and uses argv for its whole life, so these are static too. The object is not
// deleted, which avoids tearing it down during static destruction.
QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "unit_values";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

TEST(TextStyles, KeysAndInheritance) {
    // Covers one property of each kind in a single map. Enum names are given in mixed case on
    // purpose, and the key "unknown" must be ignored instead of making the parse fail.
    auto s = parseTextStyle(map({{"size", 14},
                                 {"weight", "BOLD"},
                                 {"italic", true},
                                 {"font_family", "Roboto"},
                                 {"color", "red"},
                                 {"bgcolor", "#00ff00"},
                                 {"decoration", 5},
                                 {"decoration_style", "Wavy"},
                                 {"letter_spacing", 1.5},
                                 {"height", 1.2},
                                 {"shadow", map({{"blur_radius", 2}})},
                                 {"overflow", "ellipsis"},
                                 {"text_baseline", "ideographic"},
                                 {"unknown", 1}}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size, 14);
    EXPECT_EQ(s->weight, 700);
    EXPECT_EQ(s->italic, true);
    EXPECT_EQ(s->fontFamily, "Roboto");
    // A named color resolves to a palette shade, so "red" is F44336 and not pure FF0000. The
    // six-digit hex form below gets full alpha, FF, put in front.
    EXPECT_EQ(s->color->rgba(), 0xFFF44336u);
    EXPECT_EQ(s->bgcolor->rgba(), 0xFF00FF00u);
    // Decoration is a bit mask: 5 is 1 + 4, which sets underline and line-through and leaves
    // overline clear. The QFont checks below follow the same two bits.
    EXPECT_EQ(s->decoration, kUnderline | kLineThrough);
    EXPECT_EQ(s->decorationStyle, TextDecorationStyle::Wavy);
    EXPECT_EQ(s->shadows->size(), 1u);
    EXPECT_EQ(s->overflow, TextOverflow::Ellipsis);
    EXPECT_EQ(s->textBaseline, TextBaseline::Ideographic);
    // "BOLD" yields only a weight. Numeric names such as "w500" also yield a font variation, as
    // the next test shows.
    EXPECT_TRUE(s->fontVariations.empty());

    const QFont f = s->applyTo(QFont());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.strikeOut());
    EXPECT_FALSE(f.overline());
    EXPECT_TRUE(f.bold());
    // The size is applied in pixels, not points, so pixelSize must return the same 14.
    EXPECT_EQ(f.pixelSize(), 14);

    // An explicit 0 is kept as a value meaning no decoration, which differs from an absent key
    // that leaves the field empty.
    EXPECT_EQ(parseTextStyle(map({{"decoration", 0}}))->decoration, 0);
    EXPECT_FALSE(parseTextStyle(map({{"italic", false}}))->italic);  // leaves the inherited slant
    TextStyle parent;
    parent.italic = true;
    parent.size = 20;
    // inheritFrom fills only the fields the child leaves empty. Here italic=false parses to empty,
    // so the parent's true comes through, size 20 is taken over and the child's own color stays.
    auto child = parseTextStyle(map({{"italic", false}, {"color", "blue"}}))->inheritFrom(parent);
    EXPECT_EQ(child.italic, true);
    EXPECT_EQ(child.size, 20);
    EXPECT_TRUE(child.color);
    // A value that is not a map gives no style at all, rather than an empty one.
    EXPECT_FALSE(parseTextStyle(Value("big")));
}

TEST(TextStyles, WeightsAndVariations) {
    EXPECT_EQ(parseFontWeight("normal"), 400);
    EXPECT_EQ(parseFontWeight("W300"), 300);
    EXPECT_FALSE(parseFontWeight("heavy"));
    // Named weights exist only in the steps QFont-style weights use, so 550 has no match here,
    // although it is still usable as a variation below.
    EXPECT_FALSE(parseFontWeight("w550"));
    auto w500 = parseTextStyle(map({{"weight", "w500"}}));
    EXPECT_EQ(w500->weight, 500);
    ASSERT_EQ(w500->fontVariations.size(), 1u);
    EXPECT_EQ(w500->fontVariations[0], (FontVariation{"wght", 500}));
    // An in-between weight leaves the weight field empty but is carried as a variation, so
    // variable fonts can still render 550.
    auto w550 = parseTextStyle(map({{"weight", "w550"}}));
    EXPECT_FALSE(w550->weight);
    EXPECT_EQ(w550->fontVariations[0].value, 550);
    // The variation parser looks only for a leading lowercase "w". "wide" passes that check and
    // its unreadable number becomes 0, while "W500" gives nothing, even though parseFontWeight
    // accepts an uppercase W.
    EXPECT_EQ(parseFontVariations("wide")[0].value, 0);
    EXPECT_TRUE(parseFontVariations("W500").empty());
    EXPECT_FALSE(parseTextStyle(map({{"weight", "heavy"}}))->weight);
}

TEST(TextValues, EnumerationsAndThemeStyles) {
    EXPECT_EQ(parseEnum<TextAlign>(Value("CENTER")), TextAlign::Center);
    EXPECT_EQ(parseEnum<TextCapitalization>(Value("none")), TextCapitalization::None);
    EXPECT_EQ(parseTextThemeStyle(Value("titleLarge")), TextThemeStyle::TitleLarge);
    EXPECT_EQ(parseTextThemeStyle(Value("BODYSMALL")), TextThemeStyle::BodySmall);
    // Matching ignores letter case but not underscores, so snake case finds no theme style.
    EXPECT_FALSE(parseTextThemeStyle(Value("title_large")));

    auto states = parseWidgetStateTextStyle(map({{"hovered", map({{"size", 20}})}, {"default", map({{"size", 10}})}}));
    // A state with its own entry wins. With an empty state set, the "default" entry is used,
    // giving 10.
    EXPECT_EQ(states->resolve({WidgetState::Hovered})->size, 20);
    EXPECT_EQ(states->resolve({})->size, 10);
}

TEST(TextValues, SelectionLocaleConfiguration) {
    // The second argument is the text length, and both offsets are clamped to 0..length: -3
    // becomes 0 and 99 becomes 10.
    auto sel = parseTextSelection(map({{"base_offset", -3}, {"extent_offset", 99}, {"affinity", "upstream"}}), 10);
    EXPECT_EQ(sel->baseOffset, 0);
    EXPECT_EQ(sel->extentOffset, 10);
    EXPECT_EQ(sel->affinity, TextAffinity::Upstream);
    EXPECT_EQ(sel->toValue(),
              map({{"base_offset", 0}, {"extent_offset", 10}, {"affinity", "upstream"}, {"directional", false}}));
    EXPECT_EQ(parseTextSelection(map({}), 5)->affinity, TextAffinity::Downstream);

    // An empty language code becomes "und", and an empty country code counts as absent rather than
    // as an empty string.
    auto und = parseLocale(map({{"language_code", ""}, {"country_code", ""}, {"script_code", "Latn"}}));
    EXPECT_EQ(und->languageCode, "und");
    EXPECT_FALSE(und->countryCode);
    EXPECT_EQ(und->scriptCode, "Latn");
    EXPECT_EQ(parseLocale(map({{"language_code", "de"}, {"country_code", "AT"}}))->toQLocale().name(), "de_AT");

    // Unsupported locales are dropped from the list, so "tlh" goes and only "de" is left.
    auto config = parseLocaleConfiguration(
        map({{"supported_locales", list({map({{"language_code", "de"}}), map({{"language_code", "tlh"}})})},
             {"current_locale", map({{"language_code", "de"}})}}));
    ASSERT_EQ(config.supportedLocales.size(), 1u);
    EXPECT_EQ(config.supportedLocales[0].languageCode, "de");
    EXPECT_EQ(config.currentLocale->languageCode, "de");
    auto fallback = parseLocaleConfiguration(map({{"supported_locales", list({map({{"language_code", "tlh"}})})},
                                                  {"current_locale", map({{"language_code", "tlh"}})}}));
    // When filtering leaves nothing, the list falls back to en_US so that it is not empty. The
    // current locale has no such fallback and stays unset. A null configuration also ends up with
    // one entry.
    EXPECT_EQ(fallback.supportedLocales, (std::vector<Locale>{Locale{"en", "US", {}}}));
    EXPECT_FALSE(fallback.currentLocale);
    EXPECT_EQ(parseLocaleConfiguration(Value()).supportedLocales.size(), 1u);
}

// A text control with spans, and the events and links its spans produced.
struct SpanFixture {
    ControlPtr text;
    std::vector<std::string> events;
    std::vector<std::string> links;
    // Both callbacks capture this, so the fixture has to stay where it was built; a copy or move
    // would keep recording into the old object. Events are stored as "id:name", for example
    // "3:click".
    SpanHandlers handlers{[this](const ControlPtr& c, const std::string& e, const Value&) {
                              events.push_back(std::to_string(c->id()) + ":" + e);
                          },
                          [this](const Value& link) { links.push_back(link.toString()); }};

    explicit SpanFixture(Value spans) {
        text = Control::fromMap(map({{"_c", "Text"}, {"_i", 1}, {"spans", std::move(spans)}}), {});
    }
};

TEST(TextSpans, EventsLinksAndCursors) {
    // The ids 2 to 7 identify spans in the recorded events. Five top-level spans go in: a link, a
    // clickable one, a disabled one, an invisible one and a parent with a nested child.
    SpanFixture f(list({
        map({{"_c", "TextSpan"}, {"_i", 2}, {"text", "link"}, {"url", "https://example.com"}}),
        map({{"_c", "TextSpan"}, {"_i", 3}, {"text", "click"}, {"on_click", true}, {"on_enter", true}}),
        map({{"_c", "TextSpan"},
             {"_i", 4},
             {"text", "off"},
             {"url", "https://x"},
             {"on_click", true},
             {"disabled", true}}),
        map({{"_c", "TextSpan"}, {"_i", 5}, {"visible", false}}),
        map({{"_c", "TextSpan"},
             {"_i", 6},
             {"style", map({{"size", 9}})},
             {"spans", list({map({{"_c", "TextSpan"}, {"_i", 7}, {"text", "inner"}})})}}),
    }));
    auto spans = getTextSpans(*f.text, nullptr, &f.handlers);
    ASSERT_EQ(spans.size(), 4u);  // the invisible span is skipped

    // Only a link: opens it, shows the click cursor, sends nothing.
    EXPECT_EQ(spans[0].mouseCursor, MouseCursor::Click);
    ASSERT_TRUE(spans[0].onTap);
    spans[0].onTap();
    EXPECT_EQ(f.links, std::vector<std::string>{"https://example.com"});
    EXPECT_TRUE(f.events.empty());
    EXPECT_FALSE(spans[0].onEnter);

    spans[1].onTap();
    spans[1].onEnter();
    EXPECT_EQ(f.events, (std::vector<std::string>{"3:click", "3:enter"}));
    // Hover callbacks are set only for events the control asks for. This span has on_enter but no
    // on_exit, so onExit stays empty.
    EXPECT_FALSE(spans[1].onExit);

    // Disabled: no link, no events, inherited cursor.
    EXPECT_FALSE(spans[2].onTap);
    EXPECT_FALSE(spans[2].mouseCursor);

    // Skipping the invisible span shifts the indexes: index 3 is the span with id 6.
    EXPECT_EQ(spans[3].style->size, 9);
    ASSERT_EQ(spans[3].children.size(), 1u);
    EXPECT_EQ(spans[3].children[0].text, "inner");

    // Without handlers, spans are not interactive.
    auto passive = getTextSpans(*f.text, nullptr, nullptr);
    EXPECT_FALSE(passive[1].onTap);
    EXPECT_FALSE(passive[1].mouseCursor);
}

TEST(TextSpans, ChangeOfASpanNotifiesTheText) {
    SpanFixture f(list({map({{"_c", "TextSpan"}, {"_i", 2}, {"text", "a"}})}));
    int textNotified = 0;
    f.text->addListener([&] { ++textNotified; });
    getTextSpans(*f.text, nullptr, nullptr);
    getTextSpans(*f.text, nullptr, nullptr);  // parsing again does not add a second relay
    ControlPtr span = f.text->children("spans")[0];
    // The update goes to the span alone, yet the listener sits on the text control, so the relay
    // set up while parsing must pass it up. A duplicate relay would make the count 2.
    span->update(Map{{"text", "b"}}, true);
    EXPECT_EQ(textNotified, 1);
}

TEST(Badges, ControlOrText) {
    // A plain value becomes the label text, so the number 3 turns into "3", and null means no
    // badge.
    EXPECT_EQ(parseBadge(Value(3))->labelText, "3");
    EXPECT_FALSE(parseBadge(Value()));
    auto owner = Control::fromMap(
        map({{"_c", "Icon"},
             {"_i", 1},
             {"badge", map({{"_c", "Badge"}, {"_i", 2}, {"label", "new"}, {"bgcolor", "red"}, {"small_size", 6}})}}),
        {});
    auto badge = getBadge(*owner);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->labelText, "new");
    EXPECT_EQ(badge->bgcolor->rgba(), 0xFFF44336u);
    EXPECT_EQ(badge->smallSize, 6);
    EXPECT_TRUE(badge->labelVisible);
}

TEST(Tooltips, PlainAndStyled) {
    auto plain = parseTooltip(Value("Save"), nullptr, false);
    EXPECT_EQ(plain->message, "Save");
    EXPECT_EQ(plain->waitDuration, std::chrono::milliseconds(800));
    EXPECT_EQ(plain->decoration.color->rgba(), 0xFF616161u);
    // The third argument picks the base look: false gives a dark gray background, true a white
    // one.
    EXPECT_EQ(parseTooltip(Value("x"), nullptr, true)->decoration.color, QColor(Qt::white));

    // Given keys override the base tooltip one by one. The null gradient counts as not given, so
    // the base color survives next to the new radius.
    auto styled = parseTooltip(map({{"message", "m"},
                                    {"decoration", map({{"border_radius", 9}, {"gradient", Value()}})},
                                    {"trigger_mode", "tap"},
                                    {"wait_duration", 100},
                                    {"tap_to_dismiss", false}}),
                               nullptr, false);
    EXPECT_EQ(styled->decoration.borderRadius, BorderRadius::all(9));
    EXPECT_EQ(styled->decoration.color->rgba(), 0xFF616161u);  // kept from the base
    EXPECT_EQ(styled->triggerMode, TooltipTriggerMode::Tap);
    EXPECT_EQ(styled->waitDuration, std::chrono::milliseconds(100));
    EXPECT_FALSE(styled->tapToDismiss);
    EXPECT_FALSE(styled->showDuration);
}

TEST(Getters, ReadRawPropertiesWithDefaults) {
    auto c = Control::fromMap(map({{"_c", "Container"},
                                   {"_i", 1},
                                   {"bgcolor", "blue"},
                                   {"number_color", 5},
                                   {"padding", 4},
                                   {"text_align", "RIGHT"},
                                   {"mouse_cursor", "click"},
                                   {"animate", 200}}),
                              {});
    EXPECT_EQ(getColor(*c, "bgcolor")->rgba(), 0xFF2196F3u);
    EXPECT_EQ(getColor(*c, "missing", nullptr, QColor(Qt::red)), QColor(Qt::red));
    // A property of the wrong type is treated like a missing one: 5 is not a color, so the default
    // is returned.
    EXPECT_EQ(getColor(*c, "number_color", nullptr, QColor(Qt::red)), QColor(Qt::red));
    EXPECT_EQ(getEdgeInsets(*c, "padding"), QMarginsF(4, 4, 4, 4));
    EXPECT_EQ(getTextAlign(*c), TextAlign::Right);
    // No property name is passed and the control has no scroll setting, so the enum's default
    // comes back.
    EXPECT_EQ(getEnum<ScrollMode>(*c), ScrollMode::None);
    EXPECT_EQ(getMouseCursor(*c), MouseCursor::Click);
    EXPECT_EQ(getAnimation(*c, "animate")->milliseconds(), 200);
    EXPECT_FALSE(getTextOverflow(*c));
}

// A one-shot HTTP server answering every request with the given status and body.
class TinyHttpServer {
public:
    TinyHttpServer(int status, QByteArray body) : status_(status), body_(std::move(body)) {
        // No port is given, so the system picks a free one, which url() reads back. This lets two
        // servers run side by side in one test.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // The socket is a child of the server, so it is freed with the server at the latest.
            // Using it as the context of the inner connection drops that lambda when the socket
            // dies.
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // Nothing is sent until the blank line that ends the request headers is seen.
                if (!s->readAll().contains("\r\n\r\n")) return;
                s->write("HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Length: " +
                         QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
                // Qt writes out pending data before closing, so the queued response is not cut
                // off.
                s->disconnectFromHost();
            });
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

private:
    QTcpServer server_;
    int status_;
    QByteArray body_;
};

constexpr const char* kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// Runs an asynchronous load to its end and returns its error text, where nullopt means success.
// The separate flag is needed because an empty result alone could not tell success from a load
// still running.
std::optional<std::string> waitFor(const std::function<void(UserFonts::Done)>& start) {
    bool finished = false;
    std::optional<std::string> result;
    start([&](std::optional<std::string> e) {
        result = std::move(e);
        finished = true;
    });
    // Client and server share this thread, so the loop has to process events for either to
    // progress. It gives up after 10 seconds. If start already called back, as file loads do, the
    // loop body does not run.
    QElapsedTimer t;
    t.start();
    while (!finished && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(finished);
    return result;
}

TEST(UserFonts, FilesUrlsAndFailures) {
    app();
    // The font tests depend on this system font being installed, and they report as skipped where
    // it is not.
    if (!QFile::exists(kRoboto)) GTEST_SKIP() << "Roboto is not installed";
    EXPECT_EQ(waitFor([](auto done) { UserFonts::loadFontFromFile("PageSans", kRoboto, done); }), std::nullopt);
    // The font is registered under a chosen alias, and QFontInfo shows which family the alias
    // really resolves to.
    EXPECT_EQ(QFontInfo(QFont("PageSans")).family(), "Roboto");
    EXPECT_TRUE(waitFor([](auto done) { UserFonts::loadFontFromFile("Missing", "/no/such/font.ttf", done); }));

    QFile f(kRoboto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TinyHttpServer ok(200, f.readAll());
    EXPECT_EQ(waitFor([&](auto done) { UserFonts::loadFontFromUrl("WebSans", ok.url("/r.ttf"), done); }), std::nullopt);
    TinyHttpServer notFound(404, "gone");
    // The URL is kept because the port differs from run to run and the expected message must
    // contain it.
    const QUrl missing = notFound.url("/x.ttf");
    EXPECT_EQ(waitFor([&](auto done) { UserFonts::loadFontFromUrl("WebSans2", missing, done); }),
              "Failed to load font " + missing.toString().toStdString());
}

TEST(UserFonts, EachPairLoadsOnceAndFailuresDoNotStopTheRest) {
    app();
    if (!QFile::exists(kRoboto)) GTEST_SKIP() << "Roboto is not installed";
    // Registered pairs outlive a test, so entries left by an earlier one could suppress loads
    // counted here.
    UserFonts::resetRegistry();
    std::vector<std::string> lines;
    setDebugPrintEnabled(true);
    setDebugPrintSink([&](std::string_view l) { lines.emplace_back(l); });
    auto load = [&](const Value& fonts) {
        bool finished = false;
        UserFonts::loadFonts(fonts, AssetContext{QUrl("http://127.0.0.1:9/"), "/nonexistent-assets"},
                             [&] { finished = true; });
        EXPECT_TRUE(finished);  // files load synchronously
    };
    load(map({{"Broken", "missing.ttf"}, {"Body", kRoboto}}));
    // A pair is registered even when its load fails, so a broken font is not tried again on the
    // next call.
    EXPECT_TRUE(UserFonts::isRegistered("Broken", "missing.ttf"));
    EXPECT_TRUE(UserFonts::isRegistered("Body", kRoboto));
    auto count = [&](std::string_view prefix) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    };
    EXPECT_EQ(count("Error loading font Broken: "), 1);
    EXPECT_EQ(count("Font loaded from file: "), 1);
    // The completion callback must still fire when there is nothing to load; the helper checks
    // that. Two load attempts remain from the first call, one per font, and this call adds none.
    load(map({{"Broken", "missing.ttf"}, {"Body", kRoboto}}));  // known pairs: nothing happens
    EXPECT_EQ(count("Load font from file: "), 2);
    // The registry key is family plus source, so "Body" with the bold file is a new pair.
    load(map({{"Body", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"}}));
    EXPECT_EQ(count("Font loaded from file: "), 2);  // same family, new source: loaded again
    // The sink writes into the local vector, so it must be removed before lines goes out of scope.
    setDebugPrintSink({});
    setDebugPrintEnabled(false);
}

}  // namespace
}  // namespace korvel
