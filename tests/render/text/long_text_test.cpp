// A Text holding a long text (an unbroken base64-like line, words) in a scrolling column: it is shown by
// a LongTextView, which must look like the QML Text every other label is (same lines, same pixels at the
// top and after scrolling to the end), reach the full layout's height once its worker is done, and
// survive patches, resizes and deletion while that worker runs.
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

#include "render/rendering/render_fixture.h"
#include "render/text/sample_texts.h"
#include "rendering/long_text_view.h"
#include "rendering/qml_views.h"
#include "rendering/text_item.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Words, with a paragraph break now and then, numbered so that every line differs.
QString words(qsizetype n) {
    QString s;
    s.reserve(n + 64);
    for (int i = 0; s.size() < n; ++i) {
        s += QStringLiteral("lorem ipsum %1 dolor sit amet ").arg(i);
        if (i % 97 == 96) s += QLatin1Char('\n');
    }
    s.truncate(n);
    return s;
}

Value textControl(const QString& value, const char* align = nullptr) {
    Map m{{"_c", "Text"}, {"_i", 2}, {"value", value.toStdString()}};
    if (align) m.set("text_align", align);
    return Value(std::move(m));
}

class LongText : public RenderFixture {
protected:
    void showText(const QString& value, const char* align = nullptr) {
        show(
            Value(Map{{"_c", "Column"}, {"_i", 1}, {"scroll", "auto"}, {"controls", List{textControl(value, align)}}}));
    }
    TextItem* label() {
        ControlWidget* w = findWidget(root, 2);
        return w ? qobject_cast<TextItem*>(w->content()) : nullptr;
    }
    LongTextView* longView() { return label() ? qobject_cast<LongTextView*>(label()->view()) : nullptr; }
    void patch(const QString& value) {
        findWidget(root, 2)->control()->update(Map{{"value", value.toStdString()}}, true);
    }
    bool waitComplete() {
        return QTest::qWaitFor([&] { return longView() && longView()->layoutComplete(); }, 20000);
    }
    // The QML Text every label was before: the same text, font and width, laid out whole.
    QQuickItem* reference(const LongTextView* view) {
        return QmlViews::createCore(engine.get(), QStringLiteral("TextLabel"), window->contentItem(),
                                    {{QStringLiteral("text"), view->text()},
                                     {QStringLiteral("font"), view->font()},
                                     {QStringLiteral("color"), view->color()},
                                     {QStringLiteral("horizontalAlignment"), view->horizontalAlignment()},
                                     {QStringLiteral("width"), view->width()}});
    }
    // The window with the long view, then with the reference Text in its place: the same pixels.
    void expectLooksLikeQmlText(const std::string& name) {
        LongTextView* view = longView();
        const QImage ours = grab(("long-text-" + name).c_str());
        QQuickItem* ref = reference(view);
        ref->setPosition(view->mapToScene(QPointF(0, 0)));
        root->setVisible(false);
        settle();
        const QImage theirs = grab(("long-text-" + name + "-as-qml-text").c_str());
        root->setVisible(true);
        delete ref;
        settle();
        int ink = 0, differ = 0;
        // The scroll indicator at the right edge shows only with the column.
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width() - 16; ++x) {
                const QColor a = ours.pixelColor(x, y), b = theirs.pixelColor(x, y);
                ink += a.lightness() < 128;
                differ += std::abs(a.lightness() - b.lightness()) > 40;
            }
        EXPECT_GT(ink, 2000) << name << ": text shows";
        EXPECT_LE(differ, 10) << name << ": pixels that differ from the QML Text";
    }
};

TEST_F(LongText, LooksLikeTheQmlTextAtTheTopAndAtTheEnd) {
    struct Case {
        const char* name;
        QString text;
        const char* align;
    };
    const Case cases[] = {{"unbroken", base64Like(150000), nullptr},
                          {"words", words(150000), nullptr},
                          {"words-justified", words(150000), "justify"},
                          {"words-centred", words(150000), "center"}};
    for (const Case& c : cases) {
        showText(c.text, c.align);
        LongTextView* view = longView();
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(view->width(), 400);
        ASSERT_TRUE(waitComplete()) << c.name;
        settle();

        // The whole layout's lines and height.
        QQuickItem* ref = reference(view);
        EXPECT_EQ(view->lineCount(), ref->property("lineCount").toInt()) << c.name;
        EXPECT_NEAR(view->implicitHeight(), ref->implicitHeight(), 2) << c.name;
        EXPECT_NEAR(label()->height(), ref->implicitHeight(), 2) << c.name;
        delete ref;
        // Only the blocks near the window are drawn.
        EXPECT_LE(view->blockViews().size(), 3u) << c.name;
        expectLooksLikeQmlText(std::string(c.name) + "-top");

        // Where one block of lines ends and the next begins, in the middle of the window.
        const double lineHeight = view->implicitHeight() / view->lineCount();
        const double boundary = 3 * LongTextView::kBlockLines * lineHeight;
        ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", boundary - 150}})).ok());
        settle(100);
        expectLooksLikeQmlText(std::string(c.name) + "-block-boundary");

        ASSERT_TRUE(call(1, "scroll_to", Value(Map{{"offset", -1}})).ok());
        settle(100);
        const std::vector<QQuickItem*> blocks = longView()->blockViews();
        ASSERT_FALSE(blocks.empty());
        const QString tail = view->text().right(20);
        EXPECT_TRUE(blocks.back()->property("text").toString().endsWith(tail)) << c.name;
        expectLooksLikeQmlText(std::string(c.name) + "-end");
    }
}

TEST_F(LongText, OnlyLongPlainUnlimitedTextsGetTheLongView) {
    showText(words(LongTextView::kMinLength - 1));
    EXPECT_EQ(longView(), nullptr) << "short of the threshold";
    patch(words(LongTextView::kMinLength));
    settle();
    ASSERT_NE(longView(), nullptr) << "a text that grows past the threshold";
    EXPECT_EQ(longView()->text(), words(LongTextView::kMinLength));

    // Labels that keep the QML Text: limited lines (it lays out only those), selectable, rich.
    struct Case {
        const char* name;
        Map on, off;
    };
    const Case cases[] = {{"max_lines", Map{{"max_lines", 3}}, Map{{"max_lines", Value()}}},
                          {"selectable", Map{{"selectable", true}}, Map{{"selectable", false}}},
                          {"rich", Map{{"bgcolor", "#ffff00"}}, Map{{"bgcolor", Value()}}}};
    for (const Case& c : cases) {
        findWidget(root, 2)->control()->update(c.on, true);
        settle();
        EXPECT_EQ(longView(), nullptr) << c.name;
        ASSERT_NE(label()->view(), nullptr) << c.name;
        if (std::string(c.name) == "max_lines") {
            EXPECT_EQ(label()->view()->property("lineCount").toInt(), 3);
        }
        findWidget(root, 2)->control()->update(c.off, true);
        settle();
        EXPECT_NE(longView(), nullptr) << c.name << " undone";
    }

    // Style and semantics reach the long view and the blocks it draws.
    findWidget(root, 2)->control()->update(Map{{"color", "#ff0000"}, {"semantics_label", "a long text"}}, true);
    settle();
    ASSERT_NE(longView(), nullptr);
    EXPECT_EQ(QQmlProperty::read(longView(), QStringLiteral("Accessible.name"), qmlContext(longView())).toString(),
              QStringLiteral("a long text"));
    const QImage img = grab("long-text-red");
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            red += p.red() > 200 && p.green() < 80 && p.blue() < 80;
        }
    EXPECT_GT(red, 1000);
}

TEST_F(LongText, PatchesResizesAndDeletionWhileTheWorkerRuns) {
    showText(base64Like(2 << 20));
    ASSERT_NE(longView(), nullptr);
    EXPECT_FALSE(longView()->layoutComplete()) << "the worker is still breaking lines";

    // A new text while the worker runs: the lines are the new text's.
    const QString next = words(200000);
    patch(next);
    settle();
    ASSERT_TRUE(waitComplete());
    settle();
    LongTextView* view = longView();
    EXPECT_EQ(view->text(), next);
    QQuickItem* ref = reference(view);
    EXPECT_EQ(view->lineCount(), ref->property("lineCount").toInt());
    EXPECT_NEAR(label()->height(), ref->implicitHeight(), 2);
    delete ref;

    // A narrower window while the worker runs: the lines are broken again at the new width.
    patch(base64Like(1 << 20));
    settle();
    window->resize(300, 300);
    root->setRootConstraints(LayoutConstraints::tight(window->size()));
    root->layoutNow();
    EXPECT_FALSE(longView()->layoutComplete()) << "the worker starts again at the new width";
    settle();
    ASSERT_TRUE(waitComplete());
    settle();
    view = longView();
    EXPECT_EQ(view->width(), 300);
    ref = reference(view);
    EXPECT_EQ(view->lineCount(), ref->property("lineCount").toInt());
    EXPECT_NEAR(view->implicitHeight(), ref->implicitHeight(), 2);
    delete ref;
    expectLooksLikeQmlText("after-resize");

    // Back to a short text: a plain QML Text again.
    patch(QStringLiteral("short text"));
    settle();
    EXPECT_EQ(longView(), nullptr);
    EXPECT_EQ(label()->view()->property("text").toString(), QStringLiteral("short text"));

    // The control goes while the worker runs; its late lines go nowhere.
    patch(base64Like(2 << 20));
    settle();
    EXPECT_FALSE(longView()->layoutComplete());
    show(Value(Map{{"_c", "Column"}, {"_i", 1}, {"controls", List{}}}));
    QTest::qWait(1500);
    EXPECT_EQ(findWidget(root, 2), nullptr);
}

}  // namespace
