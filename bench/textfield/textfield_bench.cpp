// Typing into large fields, through real key events: the time from a key press to the "change" message
// encoded for the socket (the property update, then the event, both encoded as the session would send
// them), median and worst over 200 keystrokes, in a single-line field holding 10,000 characters (with and
// without an input filter) and in a multi-line field of 5,000 lines. And the auto-complete with 10,000
// suggestions: key press to the options filtered and handed to the list, and to the next frame on screen.
// Run under Xvfb: xvfb-run -a build/bench/textfield/bench_textfield
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "controls/autocomplete/auto_complete_control.h"
#include "controls/control_renderers.h"
#include "controls/textfield/text_field_base.h"
#include "protocol/bodies.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"
#include "transport/message_codec.h"

using namespace korvel;

namespace {

constexpr int kKeystrokes = 200;

// Encodes what the session would write to the socket and notes when the last "change" was encoded.
class EncodingSession : public ControlSession {
public:
    ~EncodingSession() override { detachControls(); }
    void triggerControlEvent(Control& c, const std::string& name, const Value& data) override {
        ControlEventBody body{c.id(), name, data};
        bytes += encodeMessage(Message(MessageAction::controlEvent, body.toMap())).size();
        if (name == "change") changeAt = clock.nsecsElapsed();
    }
    void triggerControlEventById(std::int64_t, const std::string&, const Value&) override {}
    void updateControl(std::int64_t id, const Map& props, bool python, bool notify) override {
        if (auto c = index.get(id)) c->update(props, notify);
        if (!python) return;
        UpdateControlBody body{id, props};
        bytes += encodeMessage(Message(MessageAction::updateControl, body.toMap())).size();
    }
    WeakValueMap& idIndex() override { return index; }
    WeakValueMap index;
    QElapsedTimer clock;
    qint64 changeAt = -1;
    qint64 bytes = 0;
};

struct Fixture {
    QQmlEngine engine;
    QQuickWindow window;
    RenderContext context{&engine};
    std::shared_ptr<EncodingSession> session = std::make_shared<EncodingSession>();
    ControlPtr control;
    ControlWidget* widget = nullptr;

    explicit Fixture(const Value& description) {
        window.resize(800, 600);
        window.show();
        window.requestActivate();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the benchmark window was never exposed");
        control = Control::fromMap(description, session);
        widget = new ControlWidget(control, context, nullptr, window.contentItem());
        widget->setRootConstraints(LayoutConstraints::tight(window.size()));
        frame();
        session->clock.start();
    }
    ~Fixture() { delete widget; }
    void frame() {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
};

ControlWidget* findWidget(QQuickItem* item, std::int64_t id) {
    if (auto* w = qobject_cast<ControlWidget*>(item); w && w->control()->id() == id) return w;
    for (QQuickItem* c : item->childItems())
        if (auto* found = findWidget(c, id)) return found;
    return nullptr;
}

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["keystrokes"] = double(ms.size());
}

// Key press to the "change" message, for each of 200 keystrokes typed at the end of the field.
void typeInto(benchmark::State& state, const Value& field) {
    Fixture f(map({{"_c", "Column"}, {"_i", 1}, {"controls", List{field}}}));
    auto* renderer = dynamic_cast<TextFieldBase*>(findWidget(f.widget, 2)->renderer());
    QQuickItem* editor = renderer->editorItem();
    editor->forceActiveFocus();
    QMetaObject::invokeMethod(editor, "select", Q_ARG(int, 0), Q_ARG(int, 0));
    editor->setProperty("cursorPosition", editor->property("length"));
    f.frame();
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 0; i < kKeystrokes; ++i) {
            f.session->changeAt = -1;
            const qint64 start = f.session->clock.nsecsElapsed();
            QTest::keyClick(&f.window, Qt::Key(Qt::Key_A + i % 26));
            if (f.session->changeAt < 0) {
                state.SkipWithError("no change message");
                return;
            }
            ms.push_back(double(f.session->changeAt - start) / 1e6);
            if (i % 20 == 0) f.frame();  // let frames happen as they would while typing
        }
    }
    report(state, ms);
}

Value textField(std::initializer_list<Map::Entry> props) {
    Map m{{"_c", "TextField"}, {"_i", 2}, {"on_change", true}, {"width", 700}};
    for (const auto& e : props) m.set(e.first, e.second);
    return Value(std::move(m));
}

void BM_KeystrokeSingleLine10k(benchmark::State& state) {
    typeInto(state, textField({{"value", std::string(10000, 'x')}}));
}

void BM_KeystrokeSingleLine10kFiltered(benchmark::State& state) {
    typeInto(state, textField({{"value", std::string(10000, 'x')},
                               {"input_filter", map({{"regex_string", "^[a-zA-Z]*$"}})},
                               {"max_length", 20000}}));
}

void BM_KeystrokeMultiline5000Lines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "Line " + std::to_string(i) + " of the multi-line field\n";
    typeInto(state, textField({{"value", text}, {"multiline", true}, {"max_lines", 10}}));
}

// Key press to the options handed to the list (synchronous), and to the next frame on screen.
void BM_AutoComplete10kSuggestions(benchmark::State& state) {
    List suggestions;
    for (int i = 0; i < 10000; ++i)
        suggestions.push_back(
            map({{"key", "item " + std::to_string(i * 7919 % 100000)}, {"value", "Item " + std::to_string(i)}}));
    Fixture f(map({{"_c", "Column"},
                   {"_i", 1},
                   {"controls", List{map({{"_c", "AutoComplete"},
                                          {"_i", 2},
                                          {"on_change", true},
                                          {"suggestions", Value(std::move(suggestions))}})}}}));
    auto* renderer = dynamic_cast<AutoCompleteControl*>(findWidget(f.widget, 2)->renderer());
    renderer->editorItem()->forceActiveFocus();
    f.frame();
    std::vector<double> filtered, shown;
    const char* keys = "1234567890";
    for (auto _ : state) {
        for (int i = 0; i < kKeystrokes; ++i) {
            QElapsedTimer t;
            t.start();
            if (i % 4 == 3)
                QTest::keyClick(&f.window, Qt::Key_Backspace);
            else
                QTest::keyClick(&f.window, Qt::Key(keys[i % 10]));
            filtered.push_back(double(t.nsecsElapsed()) / 1e6);
            f.frame();
            shown.push_back(double(t.nsecsElapsed()) / 1e6);
            if (i % 12 == 11) QTest::keyClick(&f.window, Qt::Key_A, Qt::ControlModifier);
        }
    }
    report(state, filtered);
    std::sort(shown.begin(), shown.end());
    state.counters["to_frame_median_ms"] = shown[shown.size() / 2];
    state.counters["to_frame_worst_ms"] = shown.back();
}

}  // namespace

BENCHMARK(BM_KeystrokeSingleLine10k)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeSingleLine10kFiltered)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeMultiline5000Lines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoComplete10kSuggestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    registerControlRenderers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
