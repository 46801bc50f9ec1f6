// The 200 ms theme-change animation with 500 styled controls on the page (250 switches and 250 cards of the
// style library, all bound to one theme object): the time of one animation frame, from the theme object's
// new colors to the frame on screen. The theme object notifies colors, fonts and the rest in separate groups;
// the "AllGroups" case also sends the font and mode notifications on every frame, as one change signal for
// everything did, which re-evaluates every font and metric binding too. Run under Xvfb.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <memory>
#include <vector>

#include "rendering/kit/style_view.h"
#include "values/color_scheme.h"
#include "values/theme.h"
#include "values/theme_object.h"

using namespace korvel;

namespace {

constexpr int kControls = 500;
constexpr int kFrames = 12;  // 200 ms at 60 Hz

QColor lerp(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The page's blend: every color role between the two themes, the rest of the target theme.
Theme blend(const Theme& from, const Theme& to, double t) {
    Theme r = to;
    for (int i = 0; i < kColorRoleCount; ++i)
        r.colorScheme.role(ColorRole(i)) = lerp(from.colorScheme.role(ColorRole(i)), to.colorScheme.role(ColorRole(i)), t);
    return r;
}

struct Page {
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem column;
    std::unique_ptr<ThemeObject> theme;
    std::vector<std::unique_ptr<StyleView>> views;
    Theme light = Theme::fromSeed(QColor(0x67, 0x50, 0xA4), Brightness::Light);
    Theme dark = Theme::fromSeed(QColor(0x67, 0x50, 0xA4), Brightness::Dark);

    Page() {
        window.resize(1200, 900);
        theme = std::make_unique<ThemeObject>(light);
        column.setParentItem(window.contentItem());
        for (int i = 0; i < kControls; ++i) {
            auto view = std::make_unique<StyleView>();
            const bool card = i % 2;
            view->create(&engine, card ? QStringLiteral("Card") : QStringLiteral("Switch"), theme.get(), &column);
            QQuickItem* item = view->item();
            item->setPosition(QPointF((i % 20) * 60, (i / 20) * 36));
            if (card) item->setSize({56, 32});
            views.push_back(std::move(view));
        }
        window.show();
        frame();
    }
    void frame() {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
};

Page& page() {
    static Page* p = new Page();
    return *p;
}

void animate(benchmark::State& state, bool allGroups) {
    Page& p = page();
    bool toDark = true;
    for (auto _ : state) {
        const Theme& from = toDark ? p.light : p.dark;
        const Theme& to = toDark ? p.dark : p.light;
        QElapsedTimer timer;
        timer.start();
        for (int f = 1; f <= kFrames; ++f) {
            p.theme->setTheme(f == kFrames ? to : blend(from, to, double(f) / kFrames));
            if (allGroups) {
                emit p.theme->fontsChanged();
                emit p.theme->changed();
            }
            p.frame();
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 / kFrames);
        toDark = !toDark;
    }
}

void BM_ThemeAnimationFrame_500Styled_Grouped(benchmark::State& state) { animate(state, false); }
BENCHMARK(BM_ThemeAnimationFrame_500Styled_Grouped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ThemeAnimationFrame_500Styled_AllGroups(benchmark::State& state) { animate(state, true); }
BENCHMARK(BM_ThemeAnimationFrame_500Styled_AllGroups)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
