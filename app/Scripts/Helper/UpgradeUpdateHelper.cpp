/*
 * Picks the first server rule that admits this app's version, platform and channel, keeps it in
 * Config, and acts on its link when the update button is pressed.
 */
#include "Helper/UpgradeUpdateHelper.h"

#include "engine/Engine.h"
#include "Helper/ConfigHelper.h"
#include "Helper/NativeHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Utility/ValidUtility.h"

UpgradeUpdateConfig UpgradeUpdateHelper::Config;

namespace {
[[maybe_unused]] const bool resetRegistered =
    (engine::Engine::AddResetHook([] { UpgradeUpdateHelper::Config = {}; }), true);
}  // namespace

bool UpgradeUpdateHelper::CheckUpgradeUpdate() {
    for (const UpgradeUpdateConfig& rule : ConfigHelper::Content().Basics.ReadUpgradeUpdate()) {
        // The tests stop at the first that fails, so a disabled rule is skipped whatever its
        // ranges hold.
        if (rule.Enable && ValidUtility::ValidVersion(rule.MinVersion, rule.MaxVersion) &&
            ValidUtility::ValidPlatform(rule.Platforms, ConfigHelper::Platform()) &&
            ValidUtility::ValidChannel(rule.Channels, ConfigHelper::Channel())) {
            // Copied, so that UpgradeUpdate can use the rule long after this loop.
            Config = rule;
            return true;
        }
    }
    return false;
}

void UpgradeUpdateHelper::UpgradeUpdate() {
    if (Config.Link.empty())
        NativeHelper::SwitchApps();
    else
        URLSchemeHelper::Open(Config.Link, false, false, true, {}, {});
}
