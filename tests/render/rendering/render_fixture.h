// A window with a QML engine, an in-process session that records events, and a ControlWidget for a
// control tree built from a description, for render tests of the rendering core.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <optional>

#include "controls/control_renderers.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"
#include "values/material_defaults.h"

namespace korvel::test {

struct SentEvent {
    std::int64_t target;
    std::string name;
    Value data;
};

class RecordingSession : public ControlSession {
public:
    ~RecordingSession() override { detachControls(); }
    void triggerControlEvent(Control& c, const std::string& name, const Value& data) override {
        if (!c.getBool("on_" + name)) return;
        events.push_back({c.id(), name, data});
        sent.push_back("event " + name);
    }
    void triggerControlEventById(std::int64_t id, const std::string& name, const Value& data) override {
        events.push_back({id, name, data});
        sent.push_back("event " + name);
    }
    void updateControl(std::int64_t id, const Map& props, bool python, bool notify) override {
        if (auto c = index.get(id)) c->update(props, notify);
        if (python)
            for (const auto& [key, value] : props) sent.push_back("update " + key.toString() + "=" + value.toString());
    }
    WeakValueMap& idIndex() override { return index; }

    std::vector<SentEvent> named(const std::string& name) const {
        std::vector<SentEvent> r;
        for (const auto& e : events)
            if (e.name == name) r.push_back(e);
        return r;
    }
    WeakValueMap index;
    std::vector<SentEvent> events;
    // What reached the Python side, in order: "update <key>=<value>" and "event <name>".
    std::vector<std::string> sent;
};

inline QGuiApplication* ensureApp() {
    static int argc = 1;
    static char arg0[] = "rendering_render_test";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = [] {
        auto* a = new QGuiApplication(argc, argv);
        QGuiApplication::setFont(QFont(QString::fromLatin1(material::kDefaultFontFamily)));
        registerControlRenderers();
        return a;
    }();
    return app;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 300);
        window->setColor(Qt::white);
        context = std::make_unique<RenderContext>(engine.get());
        session = std::make_unique<RecordingSession>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        delete root;
        root = nullptr;
        page.reset();
        window.reset();
        context.reset();
        engine.reset();
        session.reset();
    }

    // Builds the tree and shows its top control filling the window.
    // Shows a new root in place of the one before (which would otherwise stay under the pointer).
    ControlWidget* show(const Value& description) {
        delete root;
        root = nullptr;
        page = Control::fromMap(description, session->weakRef());
        root = new ControlWidget(page, *context, nullptr, window->contentItem());
        root->setRootConstraints(LayoutConstraints::tight(window->size()));
        settle();
        return root;
    }
    // Lets updates, layout and a frame happen.
    void settle(int ms = 50) {
        QTest::qWait(ms);
        window->update();
        QTest::qWait(20);
    }
    // Calls a method of a control (or of the control with an id) and waits for its outcome.
    static InvokeResult call(const ControlPtr& c, const std::string& method, const Value& args = Value(),
                             int waitMs = 3000) {
        EXPECT_TRUE(c) << "no control";
        if (!c) return InvokeResult::failure("no control");
        std::optional<InvokeResult> result;
        c->invokeMethod(method, args, waitMs, [&](InvokeResult r) { result = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, waitMs + 1000)) << method;
        return result.value_or(InvokeResult::failure("no answer"));
    }
    InvokeResult call(std::int64_t id, const std::string& method, const Value& args = Value(), int waitMs = 3000) {
        return call(session->index.get(id), method, args, waitMs);
    }
    // A wheel event through the window (one notch is 120 of angle; negative y scrolls down).
    void wheel(QPointF at, int angleY, int angleX = 0) {
        QWheelEvent e(at, window->mapToGlobal(at), QPoint(), QPoint(angleX, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window.get(), &e);
    }
    QImage grab(const char* name) {
        QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/rendering/" + name + ".png");
        return img;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<RenderContext> context;
    std::unique_ptr<RecordingSession> session;
    ControlPtr page;
    ControlWidget* root = nullptr;
};

// Finds the ControlWidget of a control id below an item.
inline ControlWidget* findWidget(QQuickItem* item, std::int64_t id) {
    if (auto* w = qobject_cast<ControlWidget*>(item); w && w->control()->id() == id) return w;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findWidget(c, id)) return found;
    return nullptr;
}

}  // namespace korvel::test
