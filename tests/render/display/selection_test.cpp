// The selection area: a drag across two Texts selects from one into the other, "change" reports the
// selected text, Ctrl+C puts it on the clipboard (read back with xclip, as another program would), and a
// click clears it.
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "controls/selection_area/selection_area_control.h"
#include "render/images/image_test_support.h"
#include "rendering/error_control.h"
#include "rendering/text_item.h"

using namespace korvel;
using namespace korvel::test;

namespace {

class Selection : public PictureFixture {
protected:
    QQuickItem* textView(std::int64_t id) {
        auto* item = itemBelow<TextItem>(widget(id));
        return item ? item->view() : nullptr;
    }
    static QString readClipboard() {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        // The clipboard's owner is this process: keep its event loop running while xclip asks.
        waitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000);
        return QString::fromUtf8(xclip.readAllStandardOutput());
    }
};

TEST_F(Selection, DragSelectsAcrossTextsAndCopies) {
    show(ctl("SelectionArea", 10,
             {{"on_change", true},
              {"content", ctl("TestColumn", 11,
                              {{"controls", list({ctl("Text", 12, {{"value", "Hello world"}}),
                                                  ctl("Text", 13, {{"value", "Second line"}})})}})}}));
    settle(100);
    QQuickItem* first = textView(12);
    QQuickItem* second = textView(13);
    ASSERT_TRUE(first && second);
    const QFontMetricsF metrics(second->property("font").value<QFont>());
    const QPointF from = first->mapToScene({1, first->height() / 2});
    const QPointF to = second->mapToScene({metrics.horizontalAdvance(QStringLiteral("Second")), second->height() / 2});
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from.toPoint());
    QTest::mouseMove(window.get(), ((from + to) / 2).toPoint());
    QTest::mouseMove(window.get(), to.toPoint());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to.toPoint());
    settle();
    shot("display", "selection");
    const auto changes = session->named("change");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().data, Value("Hello world\nSecond"));

    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello world\nSecond"));
    EXPECT_EQ(readClipboard(), QStringLiteral("Hello world\nSecond"));

    // Shift+Right extends the selection by one character.
    QTest::keyClick(window.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(session->named("change").back().data, Value("Hello world\nSecond "));

    // A click clears it: "change" with nil.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, from.toPoint());
    settle();
    EXPECT_TRUE(session->named("change").back().data.isNil());
}

TEST_F(Selection, ContentIsRequired) {
    show(ctl("SelectionArea", 10, {}));
    ASSERT_TRUE(root->errorBox());
    EXPECT_EQ(root->errorBox()->message(), QStringLiteral("SelectionArea.content must be provided and visible"));
}

}  // namespace
