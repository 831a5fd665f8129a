/*
 * Reads the build's settings, deciphers two keys from them and sets ConfigHelper and APIHelper to
 * work against the loopback server. SetUp must have run before Store or SyncStoredSeries, which
 * write under storageKey_. RunUntil then gives transfers both frames and real time.
 */
#include "support/ContentFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Configs/AppSetting.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Xxtea.h"
#include "Helper/ConfigHelper.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Models/CarType.h"

namespace testing_support {

void ContentFixture::SetUp() {
    SceneFixture::SetUp();
    BuildScene();
    const auto text = engine::Resources::LoadText("Config/AppSetting");
    ASSERT_TRUE(text);
    const auto read = engine::json::FromJson<AppSetting>(*text);
    ASSERT_TRUE(read);
    const AppSetting& setting = *read;
    storageKey_ = engine::Xxtea::DecryptFromBase64(setting.Key, setting.Identifier).value_or("");
    bundleKey_ = engine::Xxtea::DecryptFromBase64(setting.BundleKey, setting.Identifier).value_or("");
}

void ContentFixture::SyncStoredSeries(const Models::CarTypeContent& content) const {
    Store(content, "cartypecontentv310");
    // The same "t10" stands in the configuration and in type below, which marks the stored content
    // as current.
    ConfigHelper::SetConfigValue("CarTypeTimestampV310", "t10");
    Models::CarType type;
    type.Id = 10;
    type.Timestamp = "t10";
    ConfigHelper::SyncCarTypeContent(type, [](auto) {});
    // No frame runs in between, so the sync has to finish within the call.
    ASSERT_TRUE(ConfigHelper::CarTypeContent());
}

// storageKey_ and bundleKey_ keep what SetUp deciphered, even when change alters the keys in the
// settings.
void ContentFixture::UseBuildSettings(const std::function<void(AppSetting&)>& change) const {
    auto setting = engine::json::FromJson<AppSetting>(*engine::Resources::LoadText("Config/AppSetting"));
    ASSERT_TRUE(setting);
    change(*setting);
    const auto folder = root_ / "build";
    std::filesystem::create_directories(folder / "Config");
    std::ofstream(folder / "Config" / "AppSetting.json") << engine::json::ToJson(*setting);
    // Drops the settings text loaded above, so the next load reads the file just written.
    engine::Resources::UnloadAll();
    engine::Application::SetFolders(dataDir_, cacheDir_, folder);
    engine::Resources::AddFolder(QUILLANE_RESOURCES_DIR);
    engine::Resources::AddFolder(fixtureResources_);
}

void ContentFixture::Start() {
    ConfigHelper::Init();
    APIHelper::Init(server.Address(), server.Address() + "mall/", kReplyKey, "device-1");
}

bool ContentFixture::RunUntil(const std::function<bool()>& done) {
    return engine::Engine::RunUntil(
        [&] {
            // At 2 ms or more a frame, 3000 frames allow at least 6 seconds of real time, but 100
            // seconds on the stepped clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done();
        },
        3000);
}

}  // namespace testing_support
