// The main of the suites over the app: GoogleTest with the log check over the whole run, which also
// knows the app's session token, storage and bundle keys and the storage signing secret (SK) of the
// web configuration as the app holds them at any point.
#include <gtest/gtest.h>

#include "Helper/ConfigHelper.h"
#include "support/LogSecretsCheck.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::LogSecretsCheck::Install([] {
        return std::vector<std::string>{APIHelper::AccessToken(), StorageHelper::Key, StorageHelper::BundleKey,
                                        ConfigHelper::Content().Basics.SK};
    });
    return RUN_ALL_TESTS();
}
