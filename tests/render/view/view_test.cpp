// Views, pagelets and the nested app in a real window: the page's overlay and dialogs on the top view,
// the pop guard and its confirmation, drawers (methods, scrim taps, "dismiss"), the floating action
// button's placements, the pagelet's required content and bounded height, and the "KorvelApp" control.
#include <QQuickItem>
#include <QSGSimpleRectNode>

#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/error_control.h"
#include "rendering/korvel_app.h"
#include "rendering/korvel_app_control.h"
#include "rendering/page_backend.h"
#include "rendering/page_control.h"
#include "rendering/pagelet_control.h"
#include "rendering/scaffold/scaffold_item.h"
#include "rendering/scrolling/scrollable_control.h"
#include "rendering/view_control.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// "TestBox": a box of its "width" and "height" (the size wrapper) filled with "bgcolor".
class TestBoxItem : public LayoutItem {
public:
    // Without this flag the scene graph never calls updatePaintNode and the box stays invisible.
    TestBoxItem() { setFlag(ItemHasContents, true); }
    QColor color;

protected:
    // The box has no size of its own. It takes the least the constraints allow, so the wrapper's
    // width and height decide how large it becomes.
    QSizeF performLayout(const LayoutConstraints& c) override { return c.smallest(); }
    // The old node is null on the first paint and is reused afterwards; the scene graph owns what
    // is returned. Qt calls this while the GUI thread is blocked, so the color can be read here
    // without a lock.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        auto* node = static_cast<QSGSimpleRectNode*>(old);
        if (!node) node = new QSGSimpleRectNode();
        node->setRect(boundingRect());
        node->setColor(color);
        return node;
    }
    // The paint node keeps the rectangle of the last paint, so a new size needs a repaint or the
    // box would be drawn at its former size.
    void geometryChange(const QRectF& n, const QRectF& o) override {
        LayoutItem::geometryChange(n, o);
        update();
    }
};

class TestBox : public ControlRenderer {
public:
    using ControlRenderer::ControlRenderer;
    // The item is created on the first update and kept, so later updates only recolor it. The
    // color is a plain member without a change signal, which is why the repaint is asked for
    // explicitly.
    void update() override {
        if (!item_) {
            item_ = new TestBoxItem();
            setRoot(item_);
        }
        item_->color = QColor(QString::fromStdString(control().getString("bgcolor", "#ff0000")));
        item_->update();
    }

private:
    TestBoxItem* item_ = nullptr;
};

class ViewTestExtension : public TestExtension {
public:
    // Only "TestBox" is handled here. Other types go on to the base extension, so its test
    // containers stay usable beside the boxes.
    std::unique_ptr<ControlRenderer> createWidget(const std::shared_ptr<const ControlKey>& key,
                                                  ControlWidget& host) override {
        if (host.control()->type() == "TestBox") return std::make_unique<TestBox>(host);
        return TestExtension::createWidget(key, host);
    }
};

// The default red is the color isReddish looks for, so a box made without a color can be found in
// a screenshot by that check.
Value box(std::int64_t id, double w, double h, const char* color = "#ff0000") {
    return map({{"_c", "TestBox"}, {"_i", id}, {"width", w}, {"height", h}, {"bgcolor", color}});
}

// Each view gets one blue 40 x 20 box whose id is a hundred times its own, so views 10 and 11 hold
// boxes 1000 and 1100 and no id is used twice. The extras are set last, so an entry named
// "controls" takes the place of that box, as the scrolling test does.
Value view(std::int64_t id, const char* route, std::initializer_list<Map::Entry> extra = {}) {
    Map m{{"_c", "View"}, {"_i", id}, {"route", route}, {"controls", list({box(id * 100, 40, 20, "#0000ff")})}};
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

// The page has id 1, which is the target the tests expect on "view_pop" events.
Value pageDesc(std::vector<Value> views, std::initializer_list<Map::Entry> extra = {}) {
    Map m{{"_c", "Page"}, {"_i", 1}, {"views", Value(List(views.begin(), views.end()))}};
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

// Uses limits instead of an exact color. White fails on green and blue, which are 255 there, and
// the blue content boxes fail on red.
bool isReddish(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

class Views : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<ViewTestExtension>()});
    }
    // Returns null both when no widget has the id and when its renderer is not a view. The search
    // starts at the root, while widget() starts at the window's content item.
    ViewControl* viewOf(std::int64_t id) {
        ControlWidget* w = findWidget(root, id);
        return w ? dynamic_cast<ViewControl*>(w->renderer()) : nullptr;
    }
    ControlWidget* widget(std::int64_t id) { return findWidget(window->contentItem(), id); }
    // Asks for a repaint and gives it 30 ms before grabbing. The image that is saved is also the
    // one returned, so the PNG shows exactly the pixels a test has checked.
    QImage shot(const char* name) {
        window->update();
        QTest::qWait(30);
        QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/view/" + name + ".png");
        return img;
    }
    // Events of one name can come from several controls, so they are filtered by target. This
    // keeps the "dismiss" of drawer 40 apart from that of drawer 41.
    std::size_t count(const std::string& name, std::int64_t target) {
        std::size_t n = 0;
        for (const auto& e : session->named(name))
            if (e.target == target) ++n;
        return n;
    }
    // Waits past a view transition and the drawers' slide.
    void settleLong() { settle(450); }
};

// ---- Overlay and dialogs ----

TEST_F(Views, OverlayAndDialogsAreOnTheTopViewAndMoveToAPushedView) {
    const Value overlay = map({{"_c", "Overlay"}, {"_i", 2}, {"controls", list({box(21, 50, 50)})}});
    const Value dialogs = map({{"_c", "Dialogs"}, {"_i", 3}, {"controls", list({box(31, 30, 30, "#00ff00")})}});
    show(pageDesc({view(10, "/")}, {{"_overlay", overlay}, {"_dialogs", dialogs}}));
    settleLong();
    ASSERT_NE(viewOf(10), nullptr);
    EXPECT_TRUE(viewOf(10)->hostsOverlays());
    EXPECT_NE(findWidget(widget(10), 21), nullptr);
    EXPECT_NE(findWidget(widget(10), 31), nullptr);
    // The box sizes tell the layers apart: (45, 45) lies inside the 50 px overlay box but outside
    // the 30 px dialog box, while (15, 15) lies inside both and shows whichever is painted last.
    QImage img = shot("overlay_first_view");
    // The overlay box sits at the top left of the body, above the content; the dialog box over it.
    EXPECT_TRUE(isReddish(img.pixel(45, 45)));
    EXPECT_EQ(QColor(img.pixel(15, 15)), QColor(0, 255, 0));

    // A new holder control appears in the overlay: the top view shows it.
    session->index.get(2)->update(Map{{"controls", list({box(21, 50, 50), box(22, 20, 20, "#ffff00")})}}, true);
    settle();
    EXPECT_NE(findWidget(widget(10), 22), nullptr);

    // Pushing a second view moves them to it.
    page->update(Map{{"views", list({view(10, "/"), view(11, "/second")})}}, true);
    settleLong();
    ASSERT_NE(viewOf(11), nullptr);
    EXPECT_TRUE(viewOf(11)->hostsOverlays());
    EXPECT_FALSE(viewOf(10)->hostsOverlays());
    // Checks that the overlay box has left the first view, so it was moved and not shown a second
    // time.
    EXPECT_EQ(findWidget(widget(10), 21), nullptr);
    EXPECT_NE(findWidget(widget(11), 21), nullptr);
    EXPECT_NE(findWidget(widget(11), 31), nullptr);
}

// ---- Pop guard and confirmation ----

TEST_F(Views, PopConfirmationAsksPythonAndFollowsTheAnswer) {
    show(pageDesc({view(10, "/"), view(11, "/two", {{"can_pop", false}, {"on_confirm_pop", true}})}));
    settleLong();
    ViewControl* top = viewOf(11);
    ASSERT_NE(top, nullptr);

    // Refused pop: "confirm_pop" goes out, the view waits.
    EXPECT_FALSE(top->requestPop());
    EXPECT_EQ(count("confirm_pop", 11), 1u);
    // The request returned false, but it is only undecided: the pending flag stays set until an
    // answer arrives through the "confirm_pop" method.
    EXPECT_TRUE(top->popConfirmationPending());
    // "No": the view stays.
    EXPECT_TRUE(call(11, "confirm_pop", map({{"should_pop", false}})).ok());
    settle();
    EXPECT_FALSE(top->popConfirmationPending());
    EXPECT_TRUE(session->named("view_pop").empty());
    EXPECT_TRUE(widget(11)->isVisible());

    // An answer with nothing pending is ignored.
    EXPECT_TRUE(call(11, "confirm_pop", map({{"should_pop", true}})).ok());
    settle();
    EXPECT_TRUE(session->named("view_pop").empty());

    // A second request abandons the first; the one answer pops the view once.
    EXPECT_FALSE(top->requestPop());
    EXPECT_FALSE(top->requestPop());
    // One request from the start of the test and two from here make three. The second request
    // sends its own event although the first is still unanswered.
    EXPECT_EQ(count("confirm_pop", 11), 3u);
    EXPECT_TRUE(call(11, "confirm_pop", map({{"should_pop", true}})).ok());
    settleLong();
    const auto pops = session->named("view_pop");
    ASSERT_EQ(pops.size(), 1u);
    // The event goes to the page and not to the popped view, so the route in its data is what
    // tells Python which view was left.
    EXPECT_EQ(pops[0].target, 1);
    EXPECT_EQ(pops[0].data["route"].asString(), "/two");
    // The page shows the first view again, which now hosts nothing refused.
    PageControl* p = dynamic_cast<PageControl*>(root->renderer());
    ASSERT_NE(p, nullptr);
    // The first view is on top again although the test never sent a shorter "views" list: the page
    // follows the pop before Python changes its description.
    EXPECT_TRUE(p->isTopView(*session->index.get(10)));
}

TEST_F(Views, PopGuardCases) {
    // can_pop false and no confirmation: nothing happens and nothing is sent.
    show(pageDesc({view(10, "/"), view(11, "/two", {{"can_pop", false}})}));
    settleLong();
    EXPECT_FALSE(viewOf(11)->requestPop());
    settle();
    // Looks at the whole event list and not at one name, so an event of any kind would fail the
    // check.
    EXPECT_TRUE(session->events.empty());
    EXPECT_FALSE(viewOf(11)->popConfirmationPending());

    // can_pop true (default): the page pops the view at once.
    session->index.get(11)->update(Map{{"can_pop", true}}, true);
    settle();
    // Here requestPop returns true because the view is popped without a question. In the guarded
    // cases it returns false, even when a later answer lets the view go.
    EXPECT_TRUE(viewOf(11)->requestPop());
    settleLong();
    ASSERT_EQ(session->named("view_pop").size(), 1u);
    EXPECT_EQ(session->named("view_pop")[0].data["route"].asString(), "/two");

    // The first view never pops; a confirmed pop of it stays (a desktop window has no root to leave).
    session->events.clear();
    // The list was cleared just before, since the "view_pop" of "/two" would otherwise still be in
    // it and break the empty check below.
    session->index.get(10)->update(Map{{"can_pop", false}, {"on_confirm_pop", true}}, true);
    settle();
    EXPECT_FALSE(viewOf(10)->requestPop());
    EXPECT_EQ(count("confirm_pop", 10), 1u);
    EXPECT_TRUE(call(10, "confirm_pop", map({{"should_pop", true}})).ok());
    settleLong();
    EXPECT_TRUE(session->named("view_pop").empty());
    EXPECT_TRUE(widget(10)->isVisible());
}

TEST_F(Views, BackKeyAsksTheTopViewToConfirm) {
    show(pageDesc({view(10, "/"), view(11, "/two", {{"can_pop", false}, {"on_confirm_pop", true}})}));
    settleLong();
    // Alt+Left is sent to the window instead of calling requestPop, so this also covers the way
    // from the key to the top view.
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    settle();
    EXPECT_EQ(count("confirm_pop", 11), 1u);
    EXPECT_TRUE(viewOf(11)->popConfirmationPending());
}

// ---- Drawers ----

TEST_F(Views, DrawersOpenByMethodAndCloseByScrimTapOrMethodWithDismiss) {
    show(pageDesc(
        {view(10, "/", {{"drawer", box(40, 200, 300, "#ff0000")}, {"end_drawer", box(41, 150, 300, "#00ff00")}})}));
    settleLong();
    ViewControl* v = viewOf(10);
    ASSERT_NE(v, nullptr);
    // The same scaffold is used through the whole test, so opening and closing have to change its
    // state and must not replace it.
    ScaffoldItem* s = v->scaffold();
    using Side = ScaffoldItem::DrawerSide;
    // A closed drawer still has its widget, which is only hidden. That is why widget(40) can be
    // used before the drawer was ever opened.
    EXPECT_FALSE(widget(40)->isVisible());

    EXPECT_TRUE(call(10, "show_drawer").ok());
    settleLong();
    EXPECT_TRUE(s->isDrawerOpen(Side::Start));
    // Position 1 is fully open. It is reached only when the slide has ended, so the long settle
    // has to come before this check and the pixel samples.
    EXPECT_DOUBLE_EQ(s->drawerPosition(Side::Start), 1);
    EXPECT_DOUBLE_EQ(widget(40)->mapToScene({0, 0}).x(), 0);
    QImage open = shot("drawer_open");
    EXPECT_TRUE(isReddish(open.pixel(100, 150)));
    // The scrim darkens the rest of the view.
    EXPECT_LT(qGray(open.pixel(300, 150)), 160);
    EXPECT_EQ(count("dismiss", 40), 0u);

    // A tap on the scrim closes the drawer and reports it.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(330, 150));
    // The click at x 330 is clear of the 200 px drawer and so lands on the scrim. The wait lets
    // the drawer slide out before its visibility is checked.
    settleLong();
    EXPECT_FALSE(s->isDrawerOpen(Side::Start));
    EXPECT_FALSE(widget(40)->isVisible());
    EXPECT_EQ(count("dismiss", 40), 1u);
    QImage closed = shot("drawer_closed");
    EXPECT_GT(qGray(closed.pixel(300, 150)), 200);

    // Closing by method reports too.
    call(10, "show_drawer");
    settleLong();
    call(10, "close_drawer");
    settleLong();
    EXPECT_EQ(count("dismiss", 40), 2u);

    // The end drawer comes from the right edge.
    call(10, "show_end_drawer");
    settleLong();
    // The drawer is 150 px wide in a 400 px window, so its left edge rests at 250 and the sample
    // at x 350 falls inside it.
    EXPECT_DOUBLE_EQ(widget(41)->mapToScene({0, 0}).x(), 400 - 150);
    EXPECT_EQ(QColor(shot("end_drawer_open").pixel(350, 150)), QColor(0, 255, 0));
    call(10, "close_end_drawer");
    settleLong();
    EXPECT_EQ(count("dismiss", 41), 1u);
    // Other method names are ignored.
    EXPECT_TRUE(call(10, "no_such_method").ok());
}

// ---- Floating action button ----

TEST_F(Views, FloatingActionButtonPlacements) {
    // The expected point is the button's top left corner in the window. A floating button keeps 16
    // px from the edges: x is 400 - 16 - 56 = 328 and y is 300 - 16 - 56 = 228. The "mini" form
    // keeps 12 px. A bottom bar of 80 raises the lower edge to 220, so y becomes 148.
    struct Case {
        Value location;
        bool appBar, bottomBar, rtl;
        QPointF expected;
    };
    // Window 400 x 300, button 56 x 56, app bar 60, bottom bar 80.
    const std::vector<Case> cases = {
        {Value(), false, false, false, {400 - 16 - 56, 300 - 16 - 56}},
        {Value("centerFloat"), false, false, false, {(400 - 56) / 2.0, 300 - 16 - 56}},
        {Value("STARTFLOAT"), false, false, false, {16, 300 - 16 - 56}},
        {Value("endFloat"), false, true, false, {400 - 16 - 56, 220 - 16 - 56}},
        {Value("endDocked"), false, true, false, {400 - 16 - 56, 220 - 28}},
        {Value("centerDocked"), false, false, false, {(400 - 56) / 2.0, 300 - 56}},
        {Value("endTop"), true, false, false, {400 - 16 - 56, 60 - 28}},
        {Value("startTop"), true, false, false, {16, 60 - 28}},
        {Value("miniEndFloat"), false, false, false, {400 - 12 - 56, 300 - 12 - 56}},
        {Value("endFloat"), false, false, true, {16, 300 - 16 - 56}},
        {Value("bogus"), false, false, false, {400 - 16 - 56, 300 - 16 - 56}},
        {map({{"x", 100}, {"y", 50}}), false, false, false, {300, 250}},
    };
    // Docked buttons are centered on the bar's edge, 220 - 28 = 192, but without a bar they stay
    // inside the window at 300 - 56 = 244. The top forms sit across the app bar's lower edge, 60 -
    // 28 = 32. Names match in any case, and an unknown or missing one gives the end float. Right
    // to left puts the end at x 16. The x and y of a map are taken off the window's right and
    // bottom edges: 400 - 100 and 300 - 50.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        Map extra{{"floating_action_button", box(50, 56, 56)}, {"floating_action_button_location", k.location}};
        if (k.appBar) extra.set("appbar", box(51, 400, 60, "#cccccc"));
        if (k.bottomBar) extra.set("navigation_bar", box(52, 400, 80, "#cccccc"));
        Map v{{"_c", "View"}, {"_i", 10}, {"route", "/"}};
        for (const auto& e : extra) v.set(e.first, e.second);
        // The cases reuse the same ids, so the former tree is removed first and each case is laid
        // out from scratch. The pointer is then cleared so that nothing uses the deleted widget.
        delete root;
        root = nullptr;
        show(pageDesc({Value(v)}, {{"rtl", k.rtl}}));
        settle();
        ControlWidget* fab = widget(50);
        ASSERT_NE(fab, nullptr) << i;
        EXPECT_EQ(fab->mapToScene({0, 0}), k.expected) << "case " << i;
        if (i == 0) {
            QImage img = shot("fab_end_float");
            // The button is 56 px wide, so 28 px in from its corner is the center and must be red.
            // A point 4 px left of the corner must not be, which proves the edge.
            EXPECT_TRUE(isReddish(img.pixel(int(k.expected.x()) + 28, int(k.expected.y()) + 28)));
            EXPECT_FALSE(isReddish(img.pixel(int(k.expected.x()) - 4, int(k.expected.y()) + 28)));
        }
    }
}

// ---- Scrolling ----

TEST_F(Views, ScrollToReachesTheScrollingColumn) {
    // Twelve boxes of 50 px, eleven gaps of 10 and 10 px of padding at both ends make 730 px. In a
    // 300 px window this leaves 430 px to scroll, so the offset of 120 is reached without being
    // cut.
    std::vector<Value> boxes;
    for (int i = 0; i < 12; ++i) boxes.push_back(box(200 + i, 100, 50, i % 2 ? "#ff0000" : "#0000ff"));
    show(pageDesc({view(10, "/", {{"scroll", "auto"}, {"controls", Value(List(boxes.begin(), boxes.end()))}})}));
    settle();
    ViewControl* v = viewOf(10);
    ASSERT_NE(v->scrollable()->scrollBox(), nullptr);
    EXPECT_TRUE(call(10, "scroll_to", map({{"offset", 120}})).ok());
    settle();
    EXPECT_DOUBLE_EQ(v->scrollable()->scrollBox()->offset(), 120);
    // The first box (10 padding, 50 high, 10 spacing) has scrolled out of view.
    EXPECT_LT(widget(200)->mapToScene({0, 0}).y(), 0);
}

// ---- App bars ----

TEST_F(Views, CupertinoAppBarGetsTheIosStylePageFrame) {
    show(pageDesc({view(10, "/", {{"appbar", map({{"_c", "CupertinoAppBar"}, {"_i", 60}})}})}));
    settle();
    ViewControl* v = viewOf(10);
    ASSERT_NE(v->cupertinoScaffold(), nullptr);
    // The outer frame carries the iOS bar, so the scaffold inside has none. Otherwise the space
    // for a bar would be taken twice.
    EXPECT_EQ(v->scaffold()->appBar(), nullptr);
    ControlWidget* bar = widget(60);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mapToScene({0, 0}), QPointF(0, 0));
    // The scaffold starts below the bar.
    EXPECT_DOUBLE_EQ(v->scaffold()->mapToScene({0, 0}).y(), bar->height());

    // The app bar changes kind while the view's renderer stays, so the pointer taken above is used
    // again. The outer frame must go away and the new bar must appear in the scaffold itself.
    session->index.get(10)->update(Map{{"appbar", map({{"_c", "AppBar"}, {"_i", 61}})}}, true);
    settle();
    EXPECT_EQ(v->cupertinoScaffold(), nullptr);
    EXPECT_EQ(v->scaffold()->appBar(), widget(61));
    shot("material_app_bar");
}

TEST_F(Views, BackgroundAndDecorations) {
    show(pageDesc(
        {view(10, "/", {{"bgcolor", "#00ff00"}, {"foreground_decoration", map({{"bgcolor", "#800000ff"}})}})}));
    settle();
    QImage img = shot("background_decoration");
    // The point is far from the small content box at the top left. The alpha 0x80 is 128 of 255,
    // about half, so green drops from 255 to about 127 and blue rises from 0 to about 128.
    const QColor c(img.pixel(300, 200));
    // Green under half-transparent blue.
    EXPECT_NEAR(c.green(), 127, 10);
    EXPECT_NEAR(c.blue(), 128, 10);
    EXPECT_LT(c.red(), 10);
}

// ---- Pagelet ----

Value pagelet(std::int64_t id, std::initializer_list<Map::Entry> extra) {
    Map m{{"_c", "Pagelet"}, {"_i", id}};
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

// Takes id 1 as the root in place of a page. It gives its children no height limit, which is what
// brings out the pagelet's height error.
Value column(std::vector<Value> controls) {
    return map({{"_c", "TestColumn"}, {"_i", 1}, {"controls", Value(List(controls.begin(), controls.end()))}});
}

TEST_F(Views, PageletNeedsContentAndABoundedHeight) {
    show(column({pagelet(5, {{"content", box(6, 100, 40)}})}));
    ControlWidget* w = widget(5);
    // From here on the local variable hides the function of the same name, so the description has
    // to be built before this line.
    auto* pagelet = dynamic_cast<PageletControl*>(w->renderer());
    ASSERT_NE(pagelet, nullptr);
    ASSERT_NE(pagelet->heightErrorBox(), nullptr);
    auto* error = static_cast<ErrorControl*>(pagelet->heightErrorBox());
    EXPECT_EQ(error->message(), "Error displaying Pagelet: height is unbounded.");
    EXPECT_EQ(error->details(),
              "Either set a fixed \"height\" or nest Pagelet inside expanded control or control with a fixed height.");
    shot("pagelet_unbounded");

    // With a height it renders its content.
    session->index.get(5)->update(Map{{"height", 150}, {"bgcolor", "#dddddd"}}, true);
    settle();
    // The error goes away on the same renderer, so a pagelet recovers when its height is set later
    // and need not be created again.
    EXPECT_EQ(pagelet->heightErrorBox(), nullptr);
    EXPECT_DOUBLE_EQ(w->height(), 150);
    EXPECT_TRUE(widget(6)->isVisible());
    QImage img = shot("pagelet_height");
    EXPECT_TRUE(isReddish(img.pixel(50, 20)));
    // The pagelet's background fills its 150 px, the window's white is below.
    EXPECT_EQ(QColor(img.pixel(200, 140)), QColor(0xdd, 0xdd, 0xdd));
    EXPECT_EQ(QColor(img.pixel(200, 160)), QColor(Qt::white));

    // Without a visible content: the fixed error text.
    session->index.get(6)->update(Map{{"visible", false}}, true);
    // The change was made on the content's control, so the pagelet's own control is notified too
    // and looks at its content again.
    session->index.get(5)->notify();
    settle();
    // This message is in the widget's own error box, whereas the height error is in a separate box
    // held by the renderer.
    ASSERT_NE(w->errorBox(), nullptr);
    EXPECT_EQ(w->errorBox()->message(), "Pagelet.content must be provided and visible");
}

TEST_F(Views, PageletDrawersClipAndMethods) {
    show(column(
        {pagelet(5, {{"content", box(6, 100, 40)}, {"height", 200}, {"width", 300}, {"drawer", box(7, 150, 200)}})}));
    ControlWidget* w = widget(5);
    auto* pagelet = dynamic_cast<PageletControl*>(w->renderer());
    ASSERT_NE(pagelet, nullptr);
    // With clipping on, nothing is painted outside the pagelet's 300 x 200 area, including a
    // drawer that is still sliding in.
    EXPECT_TRUE(w->content()->clip());
    EXPECT_TRUE(call(5, "show_drawer").ok());
    settleLong();
    EXPECT_TRUE(pagelet->scaffold()->isDrawerOpen(ScaffoldItem::DrawerSide::Start));
    // A tap on the pagelet's scrim closes its drawer.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(250, 100));
    // The point (250, 100) is inside the pagelet but right of its 150 px drawer, so the tap meets
    // the scrim.
    settleLong();
    EXPECT_EQ(count("dismiss", 7), 1u);
    const InvokeResult r = call(5, "show_bottom_sheet");
    // A view accepts an unknown method silently, but a pagelet answers with an error. This has to
    // be an ASSERT because the next line dereferences that error.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(*r.error, "Unknown Pagelet method: show_bottom_sheet");
}

// ---- Nested app ----

TEST_F(Views, NestedAppShowsItsPageAndKeepsItsSessionWhenTheUrlChanges) {
    show(column({map({{"_c", "KorvelApp"}, {"_i", 5}, {"url", "mock"}, {"height", 240}, {"width", 380}})}));
    auto* control = dynamic_cast<KorvelAppControl*>(widget(5)->renderer());
    ASSERT_NE(control, nullptr);
    KorvelApp* app = control->app();
    ASSERT_NE(app, nullptr);
    // The mock answers the registration after a second with a page of texts (id 7 is the first text).
    ASSERT_TRUE(QTest::qWaitFor([&] { return findWidget(app, 7) != nullptr; }, 5000));
    settle();
    EXPECT_EQ(app->size(), QSizeF(380, 240));
    shot("nested_app");
    // The addresses of the app and its backend are kept to show after the URL change that neither
    // was replaced.
    KorvelBackend* backend = &app->backend();

    session->index.get(5)->update(Map{{"url", "tcp://localhost:1"}}, true);
    settle(300);
    EXPECT_EQ(control->app(), app);
    EXPECT_EQ(&app->backend(), backend);
    // The backend still reports the first address and is not loading, so a new "url" does not
    // reconnect an app that is already running.
    EXPECT_EQ(pageBackendState(app->backend()).pageUri, "mock");
    EXPECT_FALSE(pageBackendState(app->backend()).loading);
    EXPECT_NE(findWidget(app, 7), nullptr);
}

TEST_F(Views, NestedAppThatGivesUpReportsAnErrorEvent) {
    show(column({map({{"_c", "KorvelApp"},
                      {"_i", 5},
                      {"url", "/tmp/korvel-view-test-no-such.sock"},
                      {"reconnect_interval_ms", 50},
                      {"reconnect_timeout_ms", 200},
                      {"height", 100}})}));
    // Nothing listens on that path, so the attempts made every 50 ms fail until the 200 ms limit
    // ends them. The wait also ensures that there is at least one event before errors[0] is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("error", 5) > 0; }, 5000));
    const auto errors = session->named("error");
    EXPECT_FALSE(errors[0].data.asString().empty());
}

}  // namespace
