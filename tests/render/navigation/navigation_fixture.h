// Helpers for the navigation tests: destinations with Material icons, clicks on a view's centre through
// the window, and screenshots into this folder.
#pragma once

#include "render/layout_controls/layout_fixture.h"
#include "values/icon_data.h"
#include "values/theme.h"

namespace korvel::test {

// The icon lookup is dereferenced directly, so the name must exist in the Material set. Properties
// beyond the basic four, such as disabled, go in through extra.
inline Value destination(int id, const char* type, const char* label, const char* icon,
                         std::initializer_list<Map::Entry> extra = {}) {
    return withProps(Map{{"_c", type}, {"_i", id}, {"label", label}, {"icon", *iconCode(IconSet::Material, icon)}},
                     extra);
}

class NavigationFixture : public LayoutFixture {
protected:
    // A negative x in at selects the centre: a 40 by 40 item is clicked at (20, 20). A null item
    // fails the test but returns only from this helper, so callers that go on to use the item need
    // their own assertion.
    void clickItem(QQuickItem* item, QPointF at = {-1, -1}) {
        ASSERT_NE(item, nullptr);
        if (at.x() < 0) at = {item->width() / 2, item->height() / 2};
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
        settle();
    }
    QImage shot(const char* name) {
        QImage img = window->grabWindow();
        const QString dir = QString(KORVEL_BINARY_DIR) + "/tests/render/navigation";
        QDir().mkpath(dir);
        img.save(dir + "/" + name + ".png");
        return img;
    }
    // The window colour is set along with the theme, so areas no control paints turn dark too.
    void dark() {
        root->setTheme(std::make_shared<const Theme>(Theme::fromSeed(QColor("#6750A4"), Brightness::Dark)));
        window->setColor(QColor("#141218"));
        settle();
    }
};

// A start past the end is clamped: with 3 messages, from = 2 gives the last one and from = 5 gives
// an empty list.
inline std::vector<std::string> sentSince(const std::vector<std::string>& sent, std::size_t from) {
    return {sent.begin() + std::ptrdiff_t(std::min(from, sent.size())), sent.end()};
}

}  // namespace korvel::test
