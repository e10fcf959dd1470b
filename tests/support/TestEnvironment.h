#pragma once
// For tests that need something a developer's machine may lack (a display, an audio device). Where it is
// missing, the test is skipped with the reason. In CI (the CI variable set, as CI services do) it is a
// requirement: a skip there would let the suite pass with that code never run, so the test fails instead.

#include <gtest/gtest.h>

#include <string>

namespace TestEnvironment {

// True when CI is set to anything but "", "0" or "false".
bool InCi();

}  // namespace TestEnvironment

// Ends the test (or its SetUp) here: a skip, or a failure in CI. `reason` says what is missing.
#define SKIP_OR_FAIL_IN_CI(reason)                                                         \
    do {                                                                                   \
        const std::string missing_ = (reason);                                             \
        if (::TestEnvironment::InCi()) FAIL() << missing_ << " (required when CI is set)"; \
        GTEST_SKIP() << missing_;                                                          \
    } while (false)
