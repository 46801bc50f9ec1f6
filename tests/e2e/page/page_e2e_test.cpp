// The page through the real tolvane binary: the mock page on screen (grabbed from the X display), and a
// page served by the Python harness (python/korvel_harness) that the test drives: method calls answered
// by the page (a screenshot decoded and checked), route pushes, and key presses typed into the window
// through the X server's test extension.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

constexpr int kTimeoutMs = 30000;

// Screen grabs and QTest::qWait need an application object, and a process may have just one, so
// all tests share it. QGuiApplication keeps referring to argc and argv, which is why they are
// static too.
QGuiApplication* ensureApp() {
    static int argc = 1;
    static char arg0[] = "e2e_page";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app;
}

// Key and pointer input through the X server (XTest), loaded at run time.
class XInput {
public:
    // Without either library the constructor stops early and display_ stays null. The test can
    // then skip its keyboard part at run time, and the binary needs no X libraries to link or
    // load.
    XInput() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        // The signatures are written by hand because no Xlib header is included: Display* becomes
        // void* and KeySym becomes unsigned long. They must match the C functions, as the compiler
        // cannot check a cast from dlsym.
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        // The display is opened after every symbol has been found, so a non-null display_ also
        // vouches for the function pointers. The null name selects the display given in the
        // DISPLAY variable.
        if (open_ && close_ && keycode_ && flush_ && key_ && motion_) display_ = open_(nullptr);
    }
    ~XInput() {
        if (display_) close_(display_);
    }
    // Must be true before moveTo() or chord() is called, since neither checks its pointers.
    bool ok() const { return display_ != nullptr; }
    void moveTo(QPoint p) {
        // Screen -1 stands for the screen the pointer is on. Xlib queues requests, so without the
        // flush the movement could stay in the client's buffer.
        motion_(display_, -1, p.x(), p.y(), 0);
        flush_(display_);
    }
    // Presses the keys in order and releases them in reverse order (X key symbols).
    void chord(std::initializer_list<unsigned long> keysyms) {
        // XTest takes key codes, so each symbol is translated for the current keyboard layout. For
        // {Shift, A} the events are Shift down, A down, A up, Shift up, which keeps the modifier
        // held for the whole stroke.
        for (unsigned long k : keysyms) key_(display_, keycode_(display_, k), 1, 0);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            key_(display_, keycode_(display_, *it), 0, 0);
        flush_(display_);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    unsigned char (*keycode_)(void*, unsigned long) = nullptr;
    int (*flush_)(void*) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
};

constexpr unsigned long kXkShiftL = 0xffe1, kXkAltL = 0xffe9, kXkLeft = 0xff51, kXkA = 0x0061;

// The area of the screen covered by the app's light background: the bounding box of near-white pixels.
QRect lightArea(const QImage& screen) {
    // Starts as a null rectangle, which contributes nothing when united with another. If no pixel
    // is light enough it stays null and its width is 0.
    QRect box;
    // Looks at every second pixel in both directions to save time, and lets each hit stand for a
    // block of 2 by 2: a hit at (10, 20) adds columns 10 to 11 and rows 20 to 21.
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2)
            if (qGray(screen.pixel(x, y)) > 235) box |= QRect(x, y, 2, 2);
    return box;
}

int darkPixels(const QImage& img, const QRect& r) {
    int n = 0;
    // Clipping keeps pixel() within the image. If nothing of the rectangle lies inside, the loops
    // do not run and the result is 0.
    const QRect area = r.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

// Owns both processes and talks to the harness in lines of JSON: {"send": [action, body]} goes in,
// {"recv": [action, body]} comes out. The helpers wait by running the event loop in waitFor(),
// which also collects what the two processes print.
class PageE2E : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QProcess tolvane;
    QProcess harness;
    QByteArray output;
    // Grows for the whole test and is not cleared, so recv() and events() see every message since
    // the harness started, in order of arrival.
    QList<QJsonObject> received;  // the harness's {"recv": ...} lines
    // Holds the end of a read that stopped in the middle of a line, until the remainder arrives.
    QByteArray harnessBuffer;

    void SetUp() override { ensureApp(); }
    void TearDown() override {
        // Both programs serve until they are stopped, so a test ends with them still running. The
        // wait lets them end before the temporary folder is removed.
        for (QProcess* p : {&tolvane, &harness})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    void startTolvane(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), tmp.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        // The tests look for the window on the screen, so a setting from the developer's shell
        // must not keep it hidden.
        env.remove(QStringLiteral("KORVEL_HIDE_WINDOW_ON_START"));
        tolvane.setProcessEnvironment(env);
        tolvane.setProcessChannelMode(QProcess::MergedChannels);
        tolvane.start(QStringLiteral(TOLVANE), args);
        ASSERT_TRUE(tolvane.waitForStarted(kTimeoutMs));
    }

    // Starts the harness serving the page description; gives its address.
    QString startHarness(const QJsonObject& page) {
        // The description is passed as a file, and port 0 lets the system choose a free one. The
        // real address is therefore known only from the harness's "listening" line; if that does
        // not come in time, the result is empty and the caller has to check it.
        QFile f(tmp.filePath(QStringLiteral("page.json")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(page).toJson());
        // Closing flushes the buffered text, so the harness finds the complete description when it
        // opens the file.
        f.close();
        // Python's -m looks for the module in the working directory as well, which is how
        // korvel_harness is found without being installed.
        harness.setWorkingDirectory(QStringLiteral(KORVEL_PYTHON_DIR));
        harness.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("korvel_harness"), QStringLiteral("--tcp"),
                       QStringLiteral("127.0.0.1:0"), QStringLiteral("--page"), f.fileName()});
        EXPECT_TRUE(harness.waitForStarted(kTimeoutMs));
        QString address;
        // The second function picks the address out of the lines as readHarness() parses them, and
        // the first one ends the wait once it is set.
        waitFor(
            [&] {
                readHarness();
                return !address.isEmpty();
            },
            [&](const QJsonObject& line) {
                if (line.contains(QStringLiteral("listening")))
                    address = line.value(QStringLiteral("listening")).toString();
            });
        return address;
    }

    std::function<void(const QJsonObject&)> onLine;
    void readHarness() {
        harnessBuffer += harness.readAllStandardOutput();
        int nl;
        // Takes complete lines and leaves the rest for the next read. If the buffer holds one
        // whole line and the start of another, the first is parsed and removed with its newline,
        // and the fragment stays.
        while ((nl = harnessBuffer.indexOf('\n')) >= 0) {
            const QJsonObject line = QJsonDocument::fromJson(harnessBuffer.left(nl)).object();
            harnessBuffer.remove(0, nl + 1);
            // Just the messages from the page are stored; other lines, such as "listening", reach
            // nobody but the callback of the current wait.
            if (line.contains(QStringLiteral("recv"))) received.append(line);
            if (onLine) onLine(line);
        }
    }

    // Repeats until the condition holds or the time is up, reading both processes before each
    // check. `lines` receives every harness line parsed during this wait and is optional.
    bool waitFor(const std::function<bool()>& done, std::function<void(const QJsonObject&)> lines = {}) {
        onLine = std::move(lines);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kTimeoutMs) {
            // Has to run the event loop and not merely sleep, because QProcess receives data,
            // sends queued writes and notices an exit through events.
            QTest::qWait(20);
            if (harness.state() != QProcess::NotRunning) readHarness();
            if (tolvane.state() != QProcess::NotRunning) output += tolvane.readAll();
            if (done()) {
                // The callback may refer to the caller's local variables, as in startHarness(), so
                // it must not stay set after the wait.
                onLine = {};
                return true;
            }
        }
        onLine = {};
        return false;
    }

    // The compact form contains no line breaks, so one message is one line, closed by the added
    // newline. The write is queued and goes out when the event loop next runs, normally in the
    // waitFor() that follows.
    void send(const QJsonArray& message) {
        harness.write(QJsonDocument(QJsonObject{{QStringLiteral("send"), message}}).toJson(QJsonDocument::Compact) +
                      "\n");
    }

    // The received messages with that action.
    QList<QJsonObject> recv(int action) const {
        // Gives the bodies without their action number. The tests ask for 1 (registration), 3
        // (events) and 5 (answers to method calls).
        QList<QJsonObject> r;
        for (const QJsonObject& line : received) {
            const QJsonArray m = line.value(QStringLiteral("recv")).toArray();
            if (m.at(0).toInt() == action) r.append(m.at(1).toObject());
        }
        return r;
    }
    QList<QJsonObject> events(const QString& name) const {
        QList<QJsonObject> r;
        for (const QJsonObject& e : recv(3))
            if (e.value(QStringLiteral("name")).toString() == name) r.append(e);
        return r;
    }
    // Calls a page method; gives the answer payload.
    QJsonObject call(const QString& callId, const QString& name, const QJsonObject& args = {}) {
        // The answer comes back under the same action and is matched by call_id. Each call in a
        // test needs an id of its own, since old answers stay in `received` and a repeated id
        // would match at once. After a timeout the result is an empty object.
        send({5, QJsonObject{{QStringLiteral("control_id"), 1},
                             {QStringLiteral("call_id"), callId},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("args"), args}}});
        QJsonObject answer;
        EXPECT_TRUE(waitFor([&] {
            for (const QJsonObject& m : recv(5))
                if (m.value(QStringLiteral("call_id")).toString() == callId) answer = m;
            return !answer.isEmpty();
        })) << name.toStdString();
        return answer;
    }

    QImage grabScreen(const char* name) {
        // Window id 0 takes the whole screen, so the image shows what the X server really
        // displays, including anything around or over the app's window.
        QImage img = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        // The image is kept in the build tree, where a failed run can be looked at; a later grab
        // with the same name replaces it.
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/e2e/page/" + name + ".png");
        return img;
    }
};

TEST_F(PageE2E, MockPageIsOnScreen) {
    startTolvane({QStringLiteral("mock")});
    // The mock registers after a second; its view shows lines of text on the light page.
    QImage screen;
    // Declared outside the condition so that the checks below examine the very grab that satisfied
    // it.
    QRect area;
    ASSERT_TRUE(waitFor([&] {
        QTest::qWait(200);
        screen = grabScreen("mock_screen");
        area = lightArea(screen);
        // Both parts are needed: a light area alone can be on screen before the text is drawn.
        // More than 100 dark pixels in its top left 300 by 40 show that the text is there.
        return area.width() > 300 && darkPixels(screen, QRect(area.topLeft(), QSize(300, 40))) > 100;
    })) << output.toStdString();
    // The first line sits at the view's padding, the window's right part of the first line is empty.
    EXPECT_GT(darkPixels(screen, QRect(area.topLeft() + QPoint(10, 10), QSize(200, 20))), 100);
    // For an area 800 pixels wide this covers columns 700 to 789 and rows 0 to 7 of it, leaving
    // out the last 10 columns at the window's edge.
    EXPECT_EQ(darkPixels(screen, QRect(area.topLeft() + QPoint(area.width() - 100, 0), QSize(90, 8))), 0);
}

TEST_F(PageE2E, HarnessDrivesThePageThroughTheBinary) {
    // The text inside a view takes the next id, so view 10 holds text 11 and view 20 holds text
    // 21. View ids must therefore not follow directly on one another.
    auto view = [&](int id, const char* route, const char* color) {
        return QJsonObject{{QStringLiteral("_c"), QStringLiteral("View")},
                           {QStringLiteral("_i"), id},
                           {QStringLiteral("route"), QString::fromLatin1(route)},
                           {QStringLiteral("bgcolor"), QString::fromLatin1(color)},
                           {QStringLiteral("controls"),
                            QJsonArray{QJsonObject{{QStringLiteral("_c"), QStringLiteral("Text")},
                                                   {QStringLiteral("_i"), id + 1},
                                                   {QStringLiteral("value"), QString::fromLatin1(route)}}}}};
    };
    // The last view is the one on top, so the page starts blue and a pop uncovers the green one.
    // The colours equal Qt::blue and Qt::green exactly, so pixels can be compared without a
    // tolerance.
    const QJsonObject page{
        {QStringLiteral("enable_screenshots"), true},
        {QStringLiteral("on_keyboard_event"), true},
        {QStringLiteral("title"), QStringLiteral("Harness page")},
        {QStringLiteral("views"), QJsonArray{view(10, "/", "#00ff00"), view(20, "/blue", "#0000ff")}}};
    // The harness goes first because tolvane takes the address it reports as its argument.
    const QString address = startHarness(page);
    ASSERT_FALSE(address.isEmpty());
    startTolvane({address});
    ASSERT_TRUE(waitFor([&] { return !recv(1).isEmpty(); })) << output.toStdString();
    // The page size reached the session before it registered.
    const QJsonObject registration = recv(1).first().value(QStringLiteral("page")).toObject();
    EXPECT_GT(registration.value(QStringLiteral("width")).toDouble(), 100)
        << QJsonDocument(registration).toJson().toStdString();
    QTest::qWait(500);

    // The top view (blue) fills the page: the screenshot shows it.
    QJsonObject shot = call(QStringLiteral("s1"), QStringLiteral("take_screenshot"),
                            {{QStringLiteral("delay"), 10}, {QStringLiteral("pixel_ratio"), 1}});
    // JSON has no type for raw bytes, so the harness writes them as an object whose "$bytes"
    // member is a hex string.
    const QString hex = shot.value(QStringLiteral("result")).toObject().value(QStringLiteral("$bytes")).toString();
    ASSERT_FALSE(hex.isEmpty()) << QJsonDocument(shot).toJson().toStdString();
    QImage png;
    ASSERT_TRUE(png.loadFromData(QByteArray::fromHex(hex.toLatin1()), "PNG"));
    png.save(QString(KORVEL_BINARY_DIR) + "/tests/e2e/page/harness_screenshot.png");
    EXPECT_GT(png.width(), 300);
    // Samples near the bottom right corner, away from the view's text, and so also shows that the
    // background reaches the end of the page.
    EXPECT_EQ(QColor(png.pixel(png.width() - 5, png.height() - 5)), QColor(Qt::blue));

    // An unknown method has to be answered with an error; if the page stayed silent, call() would
    // wait for the full timeout.
    QJsonObject unknown = call(QStringLiteral("u1"), QStringLiteral("vibrate"));
    EXPECT_EQ(unknown.value(QStringLiteral("error")).toString(), QStringLiteral("Unknown Page method: vibrate"));
    QJsonObject info = call(QStringLiteral("d1"), QStringLiteral("get_device_info"));
    EXPECT_FALSE(
        info.value(QStringLiteral("result")).toObject().value(QStringLiteral("kernel_version")).toString().isEmpty());

    // Keys typed into the window: shift+a is reported; Alt+Left pops the blue view.
    XInput input;
    // Ends the test here and marks it as skipped; the checks above have already been made by then.
    if (!input.ok()) GTEST_SKIP() << "no XTest on this display";
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    QImage screen = grabScreen("harness_before_pop");
    QRect blue;
    // The window's place on the desktop is not known, so it is found by its colour, sampling every
    // fourth pixel in both directions.
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4)
            if (QColor(screen.pixel(x, y)) == QColor(Qt::blue)) blue |= QRect(x, y, 4, 4);
    ASSERT_FALSE(blue.isEmpty()) << "the window is not on screen " << area.width();
    // Where the X focus is left to follow the pointer, as on a server without a window manager,
    // keys go to the window beneath it.
    input.moveTo(blue.center());
    QTest::qWait(200);
    input.chord({kXkShiftL, kXkA});
    ASSERT_TRUE(waitFor([&] { return !events(QStringLiteral("keyboard_event")).isEmpty(); }));
    const QJsonObject key = events(QStringLiteral("keyboard_event")).first().value(QStringLiteral("data")).toObject();
    EXPECT_EQ(key.value(QStringLiteral("key")).toString(), QStringLiteral("A"));
    EXPECT_TRUE(key.value(QStringLiteral("shift")).toBool());
    EXPECT_FALSE(key.value(QStringLiteral("ctrl")).toBool());

    input.chord({kXkAltL, kXkLeft});
    ASSERT_TRUE(waitFor([&] { return !events(QStringLiteral("view_pop")).isEmpty(); }));
    // The event names the view that was left, which shows that the top one was popped.
    EXPECT_EQ(events(QStringLiteral("view_pop"))
                  .first()
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("route"))
                  .toString(),
              QStringLiteral("/blue"));
    QTest::qWait(600);
    screen = grabScreen("harness_after_pop");
    // Looks at the same screen position that was blue before, so the window must not have moved in
    // between.
    EXPECT_EQ(QColor(screen.pixel(blue.center())), QColor(Qt::green));

    // A route pushed by Python's call comes back as a route change.
    call(QStringLiteral("r1"), QStringLiteral("push_route"), {{QStringLiteral("route"), QStringLiteral("/next")}});
    // The answer that ended call() and the route change are separate messages, so the event needs
    // a wait of its own.
    ASSERT_TRUE(waitFor([&] { return !events(QStringLiteral("route_change")).isEmpty(); }));
    EXPECT_EQ(events(QStringLiteral("route_change"))
                  .last()
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("route"))
                  .toString(),
              QStringLiteral("/next"));
}

}  // namespace
