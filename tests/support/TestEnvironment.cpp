/*
 * Reads the CI environment variable to tell whether a missing requirement may skip a test.
 */
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <string_view>

bool TestEnvironment::InCi() {
    const char* value = std::getenv("CI");
    if (!value) return false;
    const std::string_view ci(value);
    return !ci.empty() && ci != "0" && ci != "false";
}
