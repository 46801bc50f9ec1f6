// The Python program's environment variables are added before any thread starts, so that setting them
// while other threads call getenv() never moves the environment array.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bootstrap/bootstrap_values.h"

extern char** environ;

namespace korvel {
namespace {

TEST(ProgramEnvironment, ReservedNamesAreSetInPlaceAndKeepValuesGivenByTheUser) {
    setenv("OPENBLAS_NUM_THREADS", "4", 1);
    unsetenv("KORVEL_APP_CONSOLE");
    reserveProgramEnvironment();
    EXPECT_STREQ(std::getenv("OPENBLAS_NUM_THREADS"), "4");
    ASSERT_NE(std::getenv("KORVEL_APP_CONSOLE"), nullptr);
    EXPECT_STREQ(std::getenv("KORVEL_APP_CONSOLE"), "");

    char** const before = environ;
    for (const char* name : programEnvironmentNames()) {
        const std::string value = std::string("/some/value/of/") + name;
        ASSERT_EQ(setenv(name, value.c_str(), 1), 0);
        EXPECT_EQ(std::getenv(name), value) << name;
    }
    EXPECT_EQ(environ, before) << "a program variable was added after start-up";
}

}  // namespace
}  // namespace korvel
