// Text fields through the real tolvane binary against the Python harness, typed into with real key
// events from the X server's test extension: the input filter (unanchored search, a Python value that
// fails it), "words" capitalisation with runs of spaces, the caret against patches, focus and blur
// tokens, submit against Shift+Enter, the value update arriving before every "change", hidden password
// text kept off the clipboard, the auto-complete's Enter, and the search bar's methods with the unknown-
// method error text.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QClipboard>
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

// Limit in milliseconds for a process to start and for one whole waitFor loop, not for a single
// poll.
constexpr int kTimeoutMs = 30000;

// Qt allows one application object per process, so both tests share this one. QGuiApplication
// keeps a reference to argc and uses the argv data for its whole life, which is why all of them
// are static. The object is never deleted.
QGuiApplication* ensureApp() {
    static int argc = 1;
    static char arg0[] = "e2e_textfield";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app;
}

// X key symbols. Those of the Latin letters, digits and the space equal their character codes
// (0x61 is 'a'), which is what lets type() pass a character straight to chord().
constexpr unsigned long kShift = 0xffe1, kControl = 0xffe3, kReturn = 0xff0d, kLeft = 0xff51, kA = 0x61, kC = 0x63;

// Key and pointer input through the X server (XTest), loaded at run time.
class XInput {
public:
    // Leaves display_ null when a library, a symbol or the display itself is missing. The tests
    // then skip through ok() instead of failing on a machine without XTest.
    XInput() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        // A non-null display_ therefore also means that every function pointer is set. moveTo and
        // chord rely on this and check nothing, so ok() must be tested before either is called. A
        // null name makes Xlib use the DISPLAY variable.
        if (open_ && close_ && keycode_ && flush_ && key_ && motion_) display_ = open_(nullptr);
    }
    ~XInput() {
        if (display_) close_(display_);
    }
    bool ok() const { return display_ != nullptr; }
    void moveTo(QPoint p) {
        // Screen -1 stands for the screen the pointer is already on, and the last argument is a
        // delay of zero. Xlib only queues the request, so without the flush the pointer might not
        // move before the next step.
        motion_(display_, -1, p.x(), p.y(), 0);
        flush_(display_);
    }
    // Presses the keys in order and releases them in reverse order (X key symbols).
    void chord(std::initializer_list<unsigned long> keysyms) {
        // chord({kControl, kA}) gives Control down, A down, A up, Control up, so modifiers must
        // come first in the list. A key symbol is turned into a physical key without adding Shift,
        // so a capital letter would arrive as the small one.
        for (unsigned long k : keysyms) key_(display_, keycode_(display_, k), 1, 0);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            key_(display_, keycode_(display_, *it), 0, 0);
        flush_(display_);
        // Spaces the keystrokes out and keeps the test's own event loop running, which the pipes
        // to both processes depend on.
        QTest::qWait(30);
    }
    // Types lower-case letters, digits and spaces.
    void type(const char* text) {
        // The inner cast to unsigned char keeps a character above 127 from being sign-extended
        // into a huge key symbol.
        for (const char* c = text; *c; ++c) chord({static_cast<unsigned long>(static_cast<unsigned char>(*c))});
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

// Type and id are inserted last, so they win over entries of the same name in props, which is a
// copy the caller does not see change.
QJsonObject control(const char* type, int id, QJsonObject props) {
    props.insert(QStringLiteral("_c"), QString::fromLatin1(type));
    props.insert(QStringLiteral("_i"), id);
    return props;
}

// The steps have a fixed order: startHarness gives the address, startTolvane connects to it, and a
// message of action 1 shows that the client has arrived. GoogleTest builds a new fixture for each
// test, so processes, buffers and received lines never carry over from one to the next.
class TextFieldE2E : public ::testing::Test {
protected:
    // Declared before the processes and so destroyed after them: the directory goes away only when
    // nothing started here can still be using it.
    QTemporaryDir tmp;
    QProcess tolvane;
    QProcess harness;
    // What tolvane printed so far, collected by waitFor and shown when an assertion about the
    // connection fails.
    QByteArray output;
    QList<QJsonObject> received;  // the harness's {"recv": ...} lines, in order
    // Bytes of a line whose newline has not arrived yet; readHarness completes it on a later read.
    QByteArray harnessBuffer;
    XInput input;

    void SetUp() override { ensureApp(); }
    // Also runs after a failed assertion or a skip, so no process outlives its test. The wait
    // after kill lets each one end before its QProcess is destroyed.
    void TearDown() override {
        for (QProcess* p : {&tolvane, &harness})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    // HOME and the XDG directories point into the temporary directory, which keeps the user's own
    // settings and cache out of the run. The ASSERT inside only leaves this helper; the calling
    // test goes on and fails later, when it waits for the first message.
    void startTolvane(const QString& address) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), tmp.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("KORVEL_HIDE_WINDOW_ON_START"));
        tolvane.setProcessEnvironment(env);
        // Error output joins standard output, so the single readAll in waitFor collects both.
        tolvane.setProcessChannelMode(QProcess::MergedChannels);
        tolvane.start(QStringLiteral(TOLVANE), {address});
        ASSERT_TRUE(tolvane.waitForStarted(kTimeoutMs));
    }

    // Port 0 lets the system pick a free port, so parallel runs do not collide; the real address
    // comes back in the harness's "listening" line. Returns an empty string if that line never
    // arrives, which callers must check. EXPECT is used because ASSERT needs a function returning
    // void.
    QString startHarness(const QJsonObject& page) {
        QFile f(tmp.filePath(QStringLiteral("page.json")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(page).toJson());
        // Closing writes the buffered JSON to disk before Python opens the file.
        f.close();
        harness.setWorkingDirectory(QStringLiteral(KORVEL_PYTHON_DIR));
        harness.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("korvel_harness"), QStringLiteral("--tcp"),
                       QStringLiteral("127.0.0.1:0"), QStringLiteral("--page"), f.fileName()});
        EXPECT_TRUE(harness.waitForStarted(kTimeoutMs));
        QString address;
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

    // Receives every parsed harness line while a waitFor call is running. It is cleared on both
    // ways out because the callback may hold references to the caller's locals.
    std::function<void(const QJsonObject&)> onLine;
    // Output arrives in arbitrary pieces, so only text up to a newline is parsed. If a read ends
    // with one full line and half of the next, the first is handled and the half stays in
    // harnessBuffer. A line that is not a JSON object becomes an empty object: it reaches onLine
    // but is not added to received.
    void readHarness() {
        harnessBuffer += harness.readAllStandardOutput();
        int nl;
        while ((nl = harnessBuffer.indexOf('\n')) >= 0) {
            const QJsonObject line = QJsonDocument::fromJson(harnessBuffer.left(nl)).object();
            harnessBuffer.remove(0, nl + 1);
            if (line.contains(QStringLiteral("recv"))) received.append(line);
            if (onLine) onLine(line);
        }
    }

    // Polls about every 20 ms: run the event loop, take in the output of both processes, then ask
    // done(), which so sees the newest lines. Returns false once the time limit has passed. A
    // nested call would replace and then clear the outer call's line callback.
    bool waitFor(const std::function<bool()>& done, std::function<void(const QJsonObject&)> lines = {}) {
        onLine = std::move(lines);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kTimeoutMs) {
            QTest::qWait(20);
            if (harness.state() != QProcess::NotRunning) readHarness();
            if (tolvane.state() != QProcess::NotRunning) output += tolvane.readAll();
            if (done()) {
                onLine = {};
                return true;
            }
        }
        onLine = {};
        return false;
    }
    // Lets the client's answers to the last input arrive.
    void settle() {
        // A fixed pause, because the absence of a message cannot be waited for. It is used before
        // checks that nothing more was sent.
        QTest::qWait(300);
        readHarness();
    }

    // The harness reads one message per line, so the JSON is written in compact form, without
    // inner line breaks. QProcess passes the bytes on from the event loop, so they leave during
    // the next settle or waitFor.
    void send(const QJsonArray& message) {
        harness.write(QJsonDocument(QJsonObject{{QStringLiteral("send"), message}}).toJson(QJsonDocument::Compact) +
                      "\n");
    }
    // Sets one property as the Python program would: patch(100, "value", "7") sends [2, {"id":
    // 100, "patch": [[0], [0, 0, "value", "7"]]}]. Because it settles before returning, a mark
    // taken afterwards leaves out the client's reaction to the patch, and one taken before
    // includes it.
    void patch(int id, const char* key, const QJsonValue& value) {
        send({2, QJsonObject{{QStringLiteral("id"), id},
                             {QStringLiteral("patch"),
                              QJsonArray{QJsonArray{0}, QJsonArray{0, 0, QString::fromLatin1(key), value}}}}});
        settle();
    }
    // Sends a method call as action 5 and waits for the action 5 answer with the same call_id. The
    // search covers everything received in the test, so each call needs its own id or an earlier
    // answer would match. On a timeout the failure names the method and an empty object is
    // returned.
    QJsonObject call(int id, const QString& callId, const QString& name, const QJsonObject& args = {}) {
        send({5, QJsonObject{{QStringLiteral("control_id"), id},
                             {QStringLiteral("call_id"), callId},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("args"), args}}});
        QJsonObject answer;
        EXPECT_TRUE(waitFor([&] {
            for (const QJsonObject& m : messages(5))
                if (m.value(QStringLiteral("call_id")).toString() == callId) answer = m;
            return !answer.isEmpty();
        })) << name.toStdString();
        return answer;
    }

    // A received line holds [action, body]; this collects the bodies of one action since the start
    // of the test, in order of arrival.
    QList<QJsonObject> messages(int action) const {
        QList<QJsonObject> r;
        for (const QJsonObject& line : received) {
            const QJsonArray m = line.value(QStringLiteral("recv")).toArray();
            if (m.at(0).toInt() == action) r.append(m.at(1).toObject());
        }
        return r;
    }
    // What control `id` sent since `from` (an index into received), as "value=…" and "event name=data".
    QStringList sentBy(int id, qsizetype from) const {
        // Action 4 carries property updates and names its control in "id"; action 3 carries events
        // and names it in "target". An update of value to 123 becomes "value=123", a change event
        // "event change=123". Several properties in one update come out sorted by key, as
        // QJsonObject stores them.
        QStringList r;
        for (qsizetype i = from; i < received.size(); ++i) {
            const QJsonArray m = received[i].value(QStringLiteral("recv")).toArray();
            const QJsonObject body = m.at(1).toObject();
            if (m.at(0).toInt() == 4 && body.value(QStringLiteral("id")).toInt() == id) {
                const QJsonObject props = body.value(QStringLiteral("props")).toObject();
                for (auto it = props.begin(); it != props.end(); ++it)
                    r << it.key() + "=" + it.value().toVariant().toString();
            } else if (m.at(0).toInt() == 3 && body.value(QStringLiteral("target")).toInt() == id) {
                // Null data leaves the "=" out, as in "event submit", while an empty string still
                // gives "event change=".
                r << "event " + body.value(QStringLiteral("name")).toString() +
                         (body.value(QStringLiteral("data")).isNull()
                              ? QString()
                              : "=" + body.value(QStringLiteral("data")).toVariant().toString());
            }
        }
        return r;
    }
};

// Turns on all four events, so that an unexpected one shows up in sentBy as well as the expected
// ones.
QJsonObject field(int id, QJsonObject props) {
    for (const char* e : {"on_change", "on_submit", "on_focus", "on_blur"}) props.insert(QString::fromLatin1(e), true);
    return control("TextField", id, props);
}

TEST_F(TextFieldE2E, TypingThroughTheXServer) {
    // The anchors belong to the pattern: as the filter searches unanchored, "[0-9]*" alone would
    // match any text. The star also lets the empty text through.
    const QJsonObject digits{{QStringLiteral("regex_string"), QStringLiteral("^[0-9]*$")}};
    const QJsonArray suggestions{QJsonObject{{QStringLiteral("key"), QStringLiteral("apple")},
                                             {QStringLiteral("value"), QStringLiteral("Apple")}},
                                 QJsonObject{{QStringLiteral("key"), QStringLiteral("banana")}}};
    const QJsonObject page{
        {QStringLiteral("title"), QStringLiteral("Fields")},
        {QStringLiteral("views"),
         QJsonArray{control("View", 10,
                            {{QStringLiteral("route"), QStringLiteral("/")},
                             {QStringLiteral("controls"),
                              QJsonArray{
                                  field(100, {{QStringLiteral("value"), QStringLiteral("12")},
                                              {QStringLiteral("input_filter"), digits}}),
                                  field(101, {{QStringLiteral("capitalization"), QStringLiteral("words")}}),
                                  field(102, {{QStringLiteral("shift_enter"), true}}),
                                  field(103, {{QStringLiteral("value"), QStringLiteral("secret")},
                                              {QStringLiteral("password"), true}}),
                                  control("AutoComplete", 104,
                                          {{QStringLiteral("suggestions"), suggestions},
                                           {QStringLiteral("on_change"), true},
                                           {QStringLiteral("on_select"), true}}),
                                  control("SearchBar", 105, {{QStringLiteral("on_change"), true}}),
                              }}})}}};
    // The harness must be listening before tolvane starts, since its address is tolvane's only
    // argument.
    const QString address = startHarness(page);
    ASSERT_FALSE(address.isEmpty());
    startTolvane(address);
    ASSERT_TRUE(waitFor([&] { return !messages(1).isEmpty(); })) << output.toStdString();
    // The message proves the connection, not that the window is on screen, so this leaves time for
    // it before real input is sent.
    QTest::qWait(800);
    if (!input.ok()) GTEST_SKIP() << "no XTest on this display";
    // Keys go to the window under the pointer.
    input.moveTo(QGuiApplication::primaryScreen()->geometry().center());

    // Focus token, then the filter: a letter is refused, a digit is taken; update first, then change.
    qsizetype mark = received.size();
    // The mark is taken before the patch so that the focus event caused by it is counted.
    patch(100, "focus", QStringLiteral("t1"));
    ASSERT_TRUE(waitFor([&] { return sentBy(100, mark).contains(QStringLiteral("event focus")); }))
        << output.toStdString();
    input.type("a");
    input.type("3");
    // Waits for the expected number of entries, then settles, so that a surplus message would
    // still arrive and break the exact comparison. Had the "a" been taken, "value=12a" would stand
    // before "value=123".
    ASSERT_TRUE(waitFor([&] { return sentBy(100, mark).size() >= 3; }));
    settle();
    EXPECT_EQ(sentBy(100, mark), (QStringList{"event focus", "value=123", "event change=123"}));

    // A Python value that fails the filter: typing that still fails is refused, a matching text is taken.
    patch(100, "value", QStringLiteral("ab"));
    // Taken after the patch, so the list holds only what typing causes.
    mark = received.size();
    // "abc" fails the filter just as "ab" does and sends nothing. Control+A then selects the whole
    // text, and the 7 replaces it with one that matches.
    input.type("c");
    input.chord({kControl, kA});
    input.type("7");
    ASSERT_TRUE(waitFor([&] { return sentBy(100, mark).size() >= 2; }));
    EXPECT_EQ(sentBy(100, mark), (QStringList{"value=7", "event change=7"}));

    // The same value from Python leaves the caret; a new one puts it at the end.
    patch(100, "value", QStringLiteral("7"));
    // Puts the caret before the 7. If the repeated patch moved it to the end, typing 5 would give
    // "75" instead of "57".
    input.chord({kLeft});
    patch(100, "value", QStringLiteral("7"));
    mark = received.size();
    input.type("5");
    ASSERT_TRUE(waitFor([&] { return sentBy(100, mark).size() >= 2; }));
    EXPECT_EQ(sentBy(100, mark).first(), "value=57") << "the caret stayed before the 7";
    // Here the text differs from the "57" in the field, so the caret goes to the end and the 2
    // makes "112"; a caret left in place would put it elsewhere.
    patch(100, "value", QStringLiteral("11"));
    mark = received.size();
    input.type("2");
    ASSERT_TRUE(waitFor([&] { return sentBy(100, mark).size() >= 2; }));
    EXPECT_EQ(sentBy(100, mark).first(), "value=112");

    // Another field's focus token: the first field reports its blur; words capitalisation.
    mark = received.size();
    // Marked before the patch, because the same patch makes field 100 send its blur.
    patch(101, "focus", QStringLiteral("t1"));
    input.type("hello   world");
    // Each key sends its own update, so the wait is for the final text and not for a count. The
    // three spaces typed between the words arrive as one.
    ASSERT_TRUE(waitFor([&] { return sentBy(101, mark).contains(QStringLiteral("event change=Hello World")); }))
        << sentBy(101, mark).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sentBy(100, mark).contains(QStringLiteral("event blur")));
    EXPECT_EQ(sentBy(101, mark).last(), "event change=Hello World");

    // Shift+Enter mode: Enter submits without data and inserts nothing; Shift+Enter inserts a line break.
    mark = received.size();
    patch(102, "focus", QStringLiteral("t1"));
    input.type("a");
    // The letter's own messages must be in before the next mark, or they would be counted with
    // those of the Enter keys.
    ASSERT_TRUE(waitFor([&] { return sentBy(102, mark).contains(QStringLiteral("event change=a")); }));
    mark = received.size();
    input.chord({kReturn});
    input.chord({kShift, kReturn});
    ASSERT_TRUE(waitFor([&] { return sentBy(102, mark).size() >= 3; }));
    // Enter accounts for the first entry and Shift+Enter for the other two. A line break inserted
    // by plain Enter would put a value update where the test expects only "event submit".
    EXPECT_EQ(sentBy(102, mark), (QStringList{"event submit", "value=a\n", "event change=a\n"}));

    // Hidden password text does not reach the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    patch(103, "focus", QStringLiteral("t1"));
    input.chord({kControl, kA});
    input.chord({kControl, kC});
    settle();
    // Only the password itself is ruled out; the check leaves open what else the clipboard may
    // hold after the copy.
    EXPECT_NE(QGuiApplication::clipboard()->text(), QStringLiteral("secret"));

    // Search bar methods.
    input.moveTo(QGuiApplication::primaryScreen()->geometry().center());
    const QJsonObject opened = call(105, QStringLiteral("o1"), QStringLiteral("open_view"));
    // An answer may leave "error" out or send it as null; both mean success.
    EXPECT_FALSE(opened.contains(QStringLiteral("error")) && !opened.value(QStringLiteral("error")).isNull());
    mark = received.size();
    input.type("kiwi");
    ASSERT_TRUE(waitFor([&] { return sentBy(105, mark).contains(QStringLiteral("event change=kiwi")); }));
    // The text given to close_view becomes the bar's value, which must come back as an update
    // after the "kiwi" typed before.
    const QJsonObject closed = call(105, QStringLiteral("c1"), QStringLiteral("close_view"),
                                    {{QStringLiteral("text"), QStringLiteral("pear")}});
    EXPECT_TRUE(closed.value(QStringLiteral("error")).isNull() || !closed.contains(QStringLiteral("error")));
    settle();
    EXPECT_TRUE(sentBy(105, mark).contains(QStringLiteral("value=pear")));
    // An unknown method must still be answered, since call() would otherwise run into its time
    // limit.
    const QJsonObject bogus = call(105, QStringLiteral("b1"), QStringLiteral("bogus"));
    EXPECT_EQ(bogus.value(QStringLiteral("error")).toString(), QStringLiteral("Unknown SearchBar method: bogus"));
}

TEST_F(TextFieldE2E, AutoCompleteEnterTakesTheFirstOption) {
    const QJsonArray suggestions{QJsonObject{{QStringLiteral("key"), QStringLiteral("apple")},
                                             {QStringLiteral("value"), QStringLiteral("Apple")}},
                                 QJsonObject{{QStringLiteral("key"), QStringLiteral("banana")}}};
    // The auto-complete stands directly before a field with autofocus, so the keyboard focus
    // starts one Shift+Tab away from it.
    const QJsonObject page{{QStringLiteral("views"),
                            QJsonArray{control("View", 10,
                                               {{QStringLiteral("route"), QStringLiteral("/")},
                                                {QStringLiteral("controls"),
                                                 QJsonArray{control("AutoComplete", 104,
                                                                    {{QStringLiteral("suggestions"), suggestions},
                                                                     {QStringLiteral("on_change"), true},
                                                                     {QStringLiteral("on_select"), true}}),
                                                            field(106, {{QStringLiteral("autofocus"), true}})}}})}}};
    const QString address = startHarness(page);
    ASSERT_FALSE(address.isEmpty());
    startTolvane(address);
    ASSERT_TRUE(waitFor([&] { return !messages(1).isEmpty(); })) << output.toStdString();
    QTest::qWait(800);
    if (!input.ok()) GTEST_SKIP() << "no XTest on this display";
    input.moveTo(QGuiApplication::primaryScreen()->geometry().center());
    // The auto-complete has no focus method: Shift+Tab from the field after it reaches it.
    input.chord({kShift, 0xff09});
    const qsizetype mark = received.size();
    // Of the two suggestions only "banana" contains "an". It has no "value" entry, and its key is
    // the text expected in the field.
    input.type("an");
    input.chord({kReturn});
    // Waits for the select event because it closes the sequence that Enter causes.
    ASSERT_TRUE(waitFor([&] { return !sentBy(104, mark).filter(QStringLiteral("event select")).isEmpty(); }))
        << sentBy(104, mark).join(QLatin1Char('|')).toStdString();
    const QStringList sent = sentBy(104, mark);
    // Counted from the end, because typing "a" and "an" sends updates of its own first. The last
    // four entries are the value, its change event, the selected index and the select event; index
    // 1 is "banana", counted from zero.
    EXPECT_EQ(sent.mid(sent.size() - 4, 2), (QStringList{"value=banana", "event change=banana"}));
    EXPECT_EQ(sent.at(sent.size() - 2), "_selected_index=1");
}

}  // namespace
