// The main of the engine's and the platform's test suites: GoogleTest with the log check over the
// whole run.
#include <gtest/gtest.h>

#include "support/LogSecretsCheck.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::LogSecretsCheck::Install();
    return RUN_ALL_TESTS();
}
