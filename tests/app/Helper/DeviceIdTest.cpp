#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "Helper/ConfigHelper.h"
#include "support/ContentFixture.h"
#include "Utility/Md5Hash.h"

using namespace engine;

namespace {

constexpr const char* kMachineId = "4f1c2a9e8b7d6c5e4f3a2b1c0d9e8f7a";

struct DeviceIdCase {
    const char* name;
    std::optional<std::string> machineIdFile;  // none: the machine has no such file
    const char* identifier;                    // the build's Identifier
    const char* expected;                      // empty: a random GUID, kept in the store
};

void PrintTo(const DeviceIdCase& c, std::ostream* os) { *os << c.name; }

// A device whose data folder and machine-id file outlive restarts of the app.
class DeviceIdTest : public testing_support::ContentFixture, public ::testing::WithParamInterface<DeviceIdCase> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        const DeviceIdCase& c = GetParam();
        if (c.machineIdFile) std::ofstream(root_ / "machine-id") << *c.machineIdFile;
        NewRun();
    }

    // A start of the app: the engine reset, the build settings (the build's own under the case's
    // Identifier) read by ConfigHelper::Init.
    void NewRun() const {
        Restart();
        UseBuildSettings([](AppSetting& setting) { setting.Identifier = GetParam().identifier; });
        ConfigHelper::Init();
    }

    std::filesystem::path StoredId() const { return dataDir_ / Md5Hash::GetMd5Hash("deviceid"); }
};

TEST_P(DeviceIdTest, IsTheSameAtEveryReadAndEveryStartAndNeverTheRawMachineId) {
    const DeviceIdCase& c = GetParam();
    const std::string id = ConfigHelper::DeviceId();
    if (*c.expected) {
        EXPECT_EQ(id, c.expected);
        EXPECT_FALSE(std::filesystem::exists(StoredId())) << "a derived id needs no record";
    } else {
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
            << id;
        EXPECT_TRUE(std::filesystem::exists(StoredId())) << "a random id is kept";
    }
    EXPECT_EQ(ConfigHelper::DeviceId(), id);
    EXPECT_EQ(id.find(kMachineId), std::string::npos);

    NewRun();
    EXPECT_EQ(ConfigHelper::DeviceId(), id) << "after a restart";
}

// Expected digests: the first 16 bytes of HMAC-SHA256(Identifier, machine id), from Python's hmac module.
INSTANTIATE_TEST_SUITE_P(Sources, DeviceIdTest,
                         ::testing::Values(DeviceIdCase{"MachineIdDigest", std::string(kMachineId) + "\n",
                                                        "ZmlIqnr8Wu97ltFt", "cb4997470ecd95705efcc218ca2f158f"},
                                           DeviceIdCase{"AnotherAppGetsAnotherId", std::string(kMachineId) + "\n",
                                                        "OtherAppIdentity", "6bba3f81ce741b59258a58ce717debf5"},
                                           DeviceIdCase{"NoMachineIdFile", std::nullopt, "ZmlIqnr8Wu97ltFt", ""},
                                           DeviceIdCase{"EmptyMachineIdFile", std::string(""), "ZmlIqnr8Wu97ltFt", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
