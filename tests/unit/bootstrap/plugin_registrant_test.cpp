// The app-library plugin registrant: a missing native plugin costs one console line, never the start-up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>

#include "bootstrap/entry.h"
#include "plugin_registry.h"

using namespace korvel;

TEST(PluginRegistrant, FailedStepsPrintALineAndTheOthersStillRun) {
    // The registry is one instance for the whole process, so entries left by other code are
    // removed first to get a known start.
    auto& registry = plugins::PluginRegistry::instance();
    for (const char* key :
         {"file_picker", "python_runner", "preferences", "url_launcher", "wake_lock", "platform_folders"})
        registry.remove(QString::fromLatin1(key));
    registry.add(std::make_unique<plugins::UnimplementedPlugin>(QStringLiteral("preferences")));
    registry.add(std::make_unique<plugins::UnimplementedPlugin>(QStringLiteral("wake_lock")));

    ::testing::internal::CaptureStdout();
    // The capture has to surround this call, and reading the captured text ends it.
    korvelPluginRegistrant();
    const std::string out = ::testing::internal::GetCapturedStdout();

    for (const char* missing : {"`file_picker`", "`python_runner`", "`url_launcher`"}) {
        EXPECT_NE(out.find(std::string(missing) + " threw an error"), std::string::npos) << out;
    }
    for (const char* present : {"`preferences`", "`wake_lock`", "`platform_folders`"}) {
        EXPECT_EQ(out.find(present), std::string::npos) << out;
    }
    EXPECT_NE(out.find("may not work as expected until you remove this plugin from the package manifest"),
              std::string::npos);
    // The step after the failing ones ran: platform folders answers.
    bool answered = false;
    // The flag is checked right after invoke(), so the reply has to arrive before the call
    // returns.
    registry.invoke(QStringLiteral("platform_folders"), QStringLiteral("getTemporaryPath"), {},
                    [&](plugins::MethodResult r) { answered = r.ok() && !r.value.toString().isEmpty(); });
    EXPECT_TRUE(answered);
}
