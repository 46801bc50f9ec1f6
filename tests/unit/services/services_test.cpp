// The service machinery without a display: the registry keeping bindings in step with "_services" (unknown
// types skipped, stale bindings removed, replaced control objects followed), method dispatch and its error
// texts for every service type, the link value and opener, and the preferences store's file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "plugin_registry.h"
#include "preferences_plugin.h"
#include "preferences_store.h"
#include "services/link_opener.h"
#include "services/service_hooks.h"
#include "services/service_registry.h"
#include "services/service_table.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"

namespace korvel {
namespace {

// Creates the application and installs the services on the first call; later calls return the same
// object. argc and argv are static because QCoreApplication refers to them for as long as it
// lives.
QCoreApplication* ensureApp() {
    static int argc = 1;
    static char arg0[] = "unit_services";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* app = [] {
        auto* a = new QCoreApplication(argc, argv);
        installServices();
        return a;
    }();
    return app;
}

// A session that ignores events and updates and only supplies the id index, which is what the
// tests use to find controls.
class TestSession : public ControlSession {
public:
    // Detaching happens in this destructor body, while index still exists and idIndex() still
    // resolves to this class. In the base destructor both would be gone.
    ~TestSession() override { detachControls(); }
    void triggerControlEvent(Control&, const std::string&, const Value&) override {}
    void triggerControlEventById(std::int64_t, const std::string&, const Value&) override {}
    void updateControl(std::int64_t, const Map&, bool, bool) override {}
    WeakValueMap& idIndex() override { return index; }
    WeakValueMap index;
};

// Turns the asynchronous invokeMethod into a blocking call by running the event loop until the
// callback has stored a result. The wait lasts 2000 ms longer than the method's own timeout, so a
// timeout is reported by the method itself: with 100 ms the loop would give up only after 2100 ms.
// "no answer" therefore means that the callback never ran.
InvokeResult call(const ControlPtr& c, const std::string& name, const Value& args = Value(), int timeoutMs = 2000) {
    std::optional<InvokeResult> result;
    c->invokeMethod(name, args, timeoutMs, [&](InvokeResult r) { result = std::move(r); });
    QElapsedTimer t;
    t.start();
    while (!result && t.elapsed() < timeoutMs + 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result ? *result : InvokeResult::failure("no answer");
}

Value service(const char* type, std::int64_t id, bool visible = true) {
    return map({{"_c", type}, {"_i", id}, {"visible", visible}});
}

// Holds a session and the registry control of one test. registryControl must run before
// setServices, which dereferences registry. The control is kept in a member because the session's
// index holds only weak references. A ServiceRegistry made in a test body is destroyed before
// both.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApp(); }
    ControlPtr registryControl(List services) {
        registry = Control::fromMap(
            map({{"_c", "ServiceRegistry"}, {"_i", 3}, {"_services", Value(std::move(services))}}), session);
        return registry;
    }
    // No event loop runs between this call and the checks after it, so the tests rely on the
    // update reaching the ServiceRegistry synchronously.
    void setServices(List services) { registry->update(Map{{"_services", Value(std::move(services))}}, true); }
    ControlPtr byId(std::int64_t id) { return session->index.get(id); }

    std::shared_ptr<TestSession> session = std::make_shared<TestSession>();
    ControlPtr registry;
};

TEST_F(ServicesTest, UnknownTypeIsReportedOnceAndTheOthersAreServed) {
    ServiceRegistry r(
        registryControl({service("StoragePaths", 20), service("NoSuchService", 21), service("Clipboard", 22)}));
    EXPECT_EQ(r.ids(), (std::vector<std::int64_t>{20, 22}));
    ASSERT_EQ(r.errors(), (std::vector<std::string>{"Unknown service: NoSuchService"}));
    // The same list again makes the registry go over the unknown type a second time, and the error
    // count must stay at one.
    setServices({service("StoragePaths", 20), service("NoSuchService", 21), service("Clipboard", 22)});
    EXPECT_EQ(r.errors().size(), 1u);
    // The service after the unknown one answers.
    EXPECT_EQ(call(byId(22), "paste").error, "Exception: Unknown Clipboard method: paste");
}

TEST_F(ServicesTest, StaleBindingsGoInTheSamePassAsAnUnknownType) {
    ServiceRegistry r(registryControl({service("StoragePaths", 20), service("Clipboard", 22)}));
    // One update both drops 20 and brings in an unknown type. Skipping the unknown entry must not
    // end the pass before the leftover binding is removed.
    setServices({service("NoSuchService", 21), service("Clipboard", 22)});
    EXPECT_EQ(r.ids(), (std::vector<std::int64_t>{22}));
}

TEST_F(ServicesTest, HidingDisposesAndShowingCreatesAFreshService) {
    ServiceRegistry r(registryControl({service("Clipboard", 22), service("Clipboard", 23)}));
    KorvelService* first = &r.binding(22)->service();
    // Two services of one type get separate instances, so bindings go by id and not by type.
    EXPECT_NE(first, &r.binding(23)->service());
    setServices({service("Clipboard", 22, false), service("Clipboard", 23)});
    EXPECT_EQ(r.ids(), (std::vector<std::int64_t>{23}));
    // The control may be gone or may remain without a listener; either way nothing answers for it
    // any more.
    EXPECT_FALSE(byId(22) && byId(22)->hasInvokeMethodListeners());
    setServices({service("Clipboard", 22), service("Clipboard", 23)});
    // 22 now comes after 23 although the list names it first: ids() follows the order in which
    // bindings were created, and showing 22 again created a new one. The pointer in first is stale
    // by then.
    EXPECT_EQ(r.ids(), (std::vector<std::int64_t>{23, 22}));
    EXPECT_TRUE(byId(22)->hasInvokeMethodListeners());
}

TEST_F(ServicesTest, AReplacedControlObjectKeepsTheServiceAndItsMethods) {
    ServiceRegistry r(registryControl({service("StoragePaths", 20)}));
    KorvelService* before = &r.binding(20)->service();
    // Holding the old object keeps it alive after the replacement, so that its listeners can still
    // be inspected below.
    const ControlPtr old = byId(20);
    // A new description under the same id where a list is replaced wholesale: a new object.
    const ControlPtr replacement = Control::fromMap(service("StoragePaths", 20), session, registry);
    // Setting the property directly does not go through update(), so notify() has to follow for
    // the registry to look at the list again. The id stays 20 while the object behind it changes.
    registry->mutableProperties().set("_services", Value(List{Value(replacement)}));
    registry->notify();
    ASSERT_EQ(r.ids(), (std::vector<std::int64_t>{20}));
    EXPECT_EQ(&r.binding(20)->service(), before);
    // The listener must move from the old object to the new one. If it stayed behind, calls on the
    // replacement would find no service even though the binding still exists.
    EXPECT_FALSE(old->hasInvokeMethodListeners());
    EXPECT_EQ(call(replacement, "get_external_storage_directory").value, Value());
    // The expected value is null, so ok() is needed to tell a successful null answer from a
    // failure.
    EXPECT_TRUE(call(replacement, "get_external_storage_directory").ok());
}

TEST_F(ServicesTest, DisposeEndsEveryBinding) {
    // A unique_ptr lets the registry end in the middle of the test, while the controls live on and
    // can be asked for leftover listeners.
    auto r = std::make_unique<ServiceRegistry>(registryControl({service("Clipboard", 22), service("UrlLauncher", 24)}));
    r.reset();
    EXPECT_FALSE(byId(22)->hasInvokeMethodListeners());
    EXPECT_FALSE(byId(24)->hasInvokeMethodListeners());
    EXPECT_EQ(registry->listenerCount(), 0u);
}

TEST_F(ServicesTest, ACallWaitsForTheServiceUntilItsTimeout) {
    registryControl({service("StoragePaths", 20)});
    std::optional<InvokeResult> result;
    // The call is made before any ServiceRegistry exists, so nothing can answer it yet. It has to
    // be held and then delivered once the registry below binds control 20, provided that happens
    // within 3000 ms.
    byId(20)->invokeMethod("get_external_storage_directories", Value(), 3000, [&](InvokeResult r) { result = r; });
    QCoreApplication::processEvents();
    ServiceRegistry r(registry);
    QElapsedTimer t;
    t.start();
    while (!result && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok());

    // Control 30 belongs to no registry, so its call can only end by timeout. The temporary
    // control lives until the whole expression is finished, which covers the wait inside call().
    const InvokeResult timedOut = call(Control::fromMap(service("Clipboard", 30), session), "get", Value(), 100);
    EXPECT_TRUE(timedOut.timedOut);
}

TEST_F(ServicesTest, UnknownMethodTextsOfEveryServiceType) {
    struct Case {
        const char* type;
        const char* expected;
    };
    const Case cases[] = {
        {"Clipboard", "Exception: Unknown Clipboard method: nope"},
        {"SharedPreferences", "Exception: Unknown SharedPreferences method: nope"},
        {"StoragePaths", "Exception: Unknown StoragePaths method: nope"},
        {"UrlLauncher", "Exception: Unknown UrlLauncher method: nope"},
        {"Share", "Exception: Unknown Share method: nope"},
    };
    std::int64_t id = 100;
    List services;
    for (const Case& c : cases) services.push_back(service(c.type, id++));
    ServiceRegistry r(registryControl(services));
    // The second loop walks the cases in the same order from 100 again, so each id meets the type
    // it was created with: 100 is Clipboard, 104 is Share.
    id = 100;
    for (const Case& c : cases) EXPECT_EQ(call(byId(id++), "nope").error, c.expected) << c.type;
}

TEST_F(ServicesTest, ServicesOfLaterIssuesFailEveryCall) {
    List services;
    std::vector<std::string> pending;
    std::int64_t id = 200;
    // Types listed here are left out of the check; every other table entry must fail its calls
    // with the "not implemented" text. A type that gains an implementation has to be added here,
    // or the test fails.
    const std::set<std::string_view> built{"Clipboard", "SharedPreferences", "StoragePaths", "UrlLauncher", "Share",
                                           "Window"};
    for (const ServiceEntry& e : serviceTypeTable()) {
        if (built.count(e.type)) continue;
        // A string_view need not end in a zero byte, so a temporary string supplies one. It lives
        // until the statement ends, which covers the call to service().
        services.push_back(service(std::string(e.type).c_str(), id++));
        pending.emplace_back(e.type);
    }
    // A fixed count makes any added or removed table entry show up here.
    EXPECT_EQ(serviceTypeTable().size(), 21u);
    ServiceRegistry r(registryControl(services));
    // These types are known to the table, so they are bound without an error; it is the single
    // call that fails, not the registration.
    EXPECT_TRUE(r.errors().empty());
    for (std::int64_t i = 200; i < id; ++i) {
        const InvokeResult result = call(byId(i), "get_battery_level");
        // Must stop the test on an unexpected success, because the next check dereferences error.
        // Ids start at 200, so i - 200 is the position in pending: 203 belongs to pending[3].
        ASSERT_FALSE(result.ok()) << pending[std::size_t(i - 200)];
        EXPECT_NE(result.error->find("is not implemented by the " + pending[std::size_t(i - 200)] + " service"),
                  std::string::npos)
            << *result.error;
    }
}

TEST_F(ServicesTest, PreferencesServiceThroughThePlugin) {
    QTemporaryDir dir;
    plugins::registerPreferencesPlugin(plugins::PluginRegistry::instance().registrarFor("preferences"),
                                       dir.filePath("p.json"));
    ServiceRegistry r(registryControl({service("SharedPreferences", 22)}));
    const ControlPtr prefs = byId(22);
    // "a//b" and "a/b" must stay different keys, so nothing may fold slashes as in a path. The
    // prefix query returns the full key with its prefix still on it.
    EXPECT_EQ(call(prefs, "set", map({{"key", "a//b"}, {"value", "1"}})).value, Value(true));
    EXPECT_EQ(call(prefs, "get", map({{"key", "a//b"}})).value, Value("1"));
    EXPECT_EQ(call(prefs, "get", map({{"key", "a/b"}})).value, Value());
    EXPECT_EQ(call(prefs, "get_keys", map({{"key_prefix", "a/"}})).value, list({"a//b"}));
    EXPECT_EQ(call(prefs, "get_keys", map({})).error, "Exception: key_prefix is required");
    EXPECT_EQ(call(prefs, "set", map({{"key", "x"}, {"value", 3}})).error, "Exception: value must be a text");
    // The plugin registry is shared by the whole process, so the entry is taken out again;
    // otherwise later tests would find a plugin tied to this test's temporary file.
    plugins::PluginRegistry::instance().remove("preferences");
}

// ---- Links ----

TEST(LinkTest, UrlValues) {
    // A plain text is a URL without a target. In a map, a target that is not a text is ignored,
    // but a missing url makes the whole value invalid, as does a number in place of text or map.
    EXPECT_EQ(Url::parse(Value("https://a.b")), (Url{"https://a.b", std::nullopt}));
    EXPECT_EQ(Url::parse(map({{"url", "https://a.b"}, {"target", "_blank"}})), (Url{"https://a.b", "_blank"}));
    EXPECT_EQ(Url::parse(map({{"url", "https://a.b"}, {"target", 3}})), (Url{"https://a.b", std::nullopt}));
    EXPECT_FALSE(Url::parse(map({{"target", "_blank"}})));
    EXPECT_FALSE(Url::parse(Value(3)));
    // Mode names are matched without regard to case, and an unknown name falls back to the
    // platform default instead of failing.
    EXPECT_EQ(parseLaunchMode(Value("EXTERNALapplication")), LaunchMode::externalApplication);
    EXPECT_EQ(parseLaunchMode(Value("sideways")), LaunchMode::platformDefault);
    EXPECT_EQ(
        WebViewSettings::parse(map({{"enable_javascript", "TRUE"}, {"enable_dom_storage", "no"}}))->enableDomStorage,
        false);
    EXPECT_FALSE(WebViewSettings::parse(Value("x")));
    EXPECT_TRUE(BrowserSettings::parse(map({{"show_title", true}}))->showTitle);
}

// Replaces the link opener's handler with one that records each URL and mode, so that no real
// browser starts. succeed is read at each call, so a test can switch to failure midway.
struct OpenerFixture : ::testing::Test {
    void SetUp() override {
        ensureApp();
        LinkOpener::setHandler([this](const QUrl& url, LaunchMode mode) {
            opened.emplace_back(url.toString(QUrl::FullyEncoded).toStdString(), mode);
            return succeed;
        });
    }
    // The handler captures this and is stored outside the fixture, so it must be removed before
    // the fixture is destroyed.
    void TearDown() override { LinkOpener::setHandler({}); }
    std::vector<std::pair<std::string, LaunchMode>> opened;
    bool succeed = true;
};

TEST_F(OpenerFixture, BlankTargetOpensExternallyAndFailuresAreErrors) {
    // openWebBrowser returns an error text or nothing, so EXPECT_FALSE here means success. The
    // space arrives as %20 because the handler records the fully encoded form.
    EXPECT_FALSE(openWebBrowser(Url{"https://a.b/x y", "_blank"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(std::string("https://a.b/x%20y"), LaunchMode::externalApplication));
    // The target may also come from the options when the URL has none; "_blank" there turns the
    // platform default into an external launch as well.
    EXPECT_FALSE(openWebBrowser(Url{"https://a.b", std::nullopt}, {LaunchMode::platformDefault, {}, {}, "_blank"}));
    EXPECT_EQ(opened.back().second, LaunchMode::externalApplication);
    EXPECT_FALSE(openWebBrowser(Url{"https://a.b", std::nullopt}));
    EXPECT_EQ(opened.back().second, LaunchMode::platformDefault);

    EXPECT_EQ(openWebBrowser(Url{"mailto:a@b.c", std::nullopt}, {LaunchMode::inAppWebView, {}, {}, {}}),
              "To use an in-app web view, you must provide an http(s) URL.");
    EXPECT_EQ(openWebBrowser(Url{"no scheme here", std::nullopt}), "Invalid URL: no scheme here");
    // Taken before the refused launch: the count must grow by exactly one, which shows that the
    // handler was asked once and that a refusal is not retried with another mode.
    const std::size_t before = opened.size();
    succeed = false;
    EXPECT_EQ(openWebBrowser(Url{"https://a.b", std::nullopt}), "Could not launch https://a.b");
    EXPECT_EQ(opened.size(), before + 1);
}

TEST_F(OpenerFixture, LaunchUrlFailsWhenTheDesktopDoesNot) {
    auto session = std::make_shared<TestSession>();
    const ControlPtr registry = Control::fromMap(
        map({{"_c", "ServiceRegistry"}, {"_i", 3}, {"_services", list({service("UrlLauncher", 24)})}}), session);
    // Declared after the session and the control, so the registry is destroyed first and can still
    // remove its listeners from them.
    ServiceRegistry r(registry);
    const ControlPtr urls = session->index.get(24);
    EXPECT_TRUE(call(urls, "launch_url", map({{"url", "https://a.b"}})).ok());
    succeed = false;
    EXPECT_EQ(call(urls, "launch_url", map({{"url", "https://a.b"}})).error, "Exception: Could not launch https://a.b");
    EXPECT_EQ(call(urls, "launch_url", map({})).error, "Exception: url is required");
    EXPECT_EQ(call(urls, "supports_close_for_launch_mode", map({{"mode", "externalApplication"}})).value, Value(true));
    EXPECT_EQ(call(urls, "open_window", map({{"url", "https://a.b"}})).value, Value());
}

// ---- Preferences store ----

TEST(PreferencesStoreTest, KeysSurviveARestartByteForByte) {
    ensureApp();
    QTemporaryDir dir;
    // The directory "sub" does not exist yet, so the store has to create it before it can save.
    const QString path = dir.filePath("sub/preferences.json");
    // Slashes in every position, the empty key, outer spaces, non-ASCII letters and characters
    // with a meaning in settings files. The NUL is joined on separately because a literal starting
    // with it would be read as empty.
    const QStringList keys{
        "a//b", "/lead", "trail/", "", " sp ", "ü✓", "back\\slash", "[g]", "k=v;w", "nl\nx", QString(QChar(0)) + "nul",
        "a/b"};
    {
        // The inner scope destroys the first store before the second reads the file. flush() is
        // not called, so everything must be on disk by the time the scope ends.
        plugins::PreferencesStore store(path);
        for (int i = 0; i < keys.size(); ++i) store.set(keys[i], QString::number(i));
    }
    plugins::PreferencesStore reopened(path);
    QStringList stored = reopened.keys();
    QStringList expected = keys;
    // Only the expected list is sorted, so keys() itself has to return its keys in ascending
    // order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
    for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(reopened.get(keys[i]), QString::number(i)) << keys[i].toStdString();
    // The prefix is compared as plain text: both keys start with "a/", and "a//b" comes first
    // because '/' sorts before 'b'. "/lead" does not start with it and so survives the clear.
    EXPECT_EQ(reopened.keys("a/"), (QStringList{"a//b", "a/b"}));
    reopened.clear("a/");
    EXPECT_FALSE(reopened.contains("a/b"));
    EXPECT_TRUE(reopened.contains("/lead"));
}

TEST(PreferencesStoreTest, AnUnreadableFileIsKeptAside) {
    ensureApp();
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    // Closing writes out the buffered bytes, so the store finds the broken text and not an empty
    // file.
    f.close();
    plugins::PreferencesStore store(path);
    EXPECT_FALSE(store.contains("x"));
    ASSERT_TRUE(store.lastError());
    EXPECT_TRUE(QFile::exists(path + ".bad"));
    store.set("x", "1");
    // flush() returns an error or nothing, so false means the save worked. After a failed load the
    // store must stay usable and write a readable file under the original name, which the second
    // store then opens.
    EXPECT_FALSE(store.flush());
    plugins::PreferencesStore reopened(path);
    EXPECT_EQ(reopened.get("x"), QString("1"));
}

}  // namespace
}  // namespace korvel
