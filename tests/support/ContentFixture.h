// The app's content store over a loopback API server: stored objects written under the storage key of
// the build settings ("Config/AppSetting"), the store started with ConfigHelper::Init and the client
// bound to the server.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Configs/AppSetting.h"
#include "support/ApiServer.h"
#include "support/EngineFixture.h"
#include "Web/Helper/StorageHelper.h"
#include "Web/Models/CarTypeContent.h"

namespace testing_support {

class ContentFixture : public SceneFixture {
protected:
    static constexpr const char* kReplyKey = "QuillaneReplyKey";

    void SetUp() override;

    // Stores obj as the app will read it.
    template <class T>
    void Store(const T& obj, std::string_view name) const {
        StorageHelper::Key = storageKey_;
        StorageHelper::Save(obj, name);
    }
    // The content of series 10, stored with its timestamp and synced from the device as the
    // car-loading screen syncs it (no request).
    void SyncStoredSeries(const Models::CarTypeContent& content) const;
    // The build's own settings, changed, as the "Config/AppSetting" of a build folder that is searched
    // before the build's resources (and the fixture's) until the next restart.
    void UseBuildSettings(const std::function<void(AppSetting&)>& change) const;
    // ConfigHelper::Init, then the client bound to the server.
    void Start();
    // Frames a little real time apart, as loopback transfers need; false after 3000 frames.
    static bool RunUntil(const std::function<bool()>& done);

    ApiServer server{kReplyKey};
    // The keys of the build settings, deciphered.
    std::string storageKey_, bundleKey_;
};

}  // namespace testing_support
