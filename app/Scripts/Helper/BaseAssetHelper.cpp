/*
 * Holds the one shared bundle pointer and drops it when the engine resets.
 */
#include "Helper/BaseAssetHelper.h"

#include "engine/Engine.h"

std::shared_ptr<BundleHelper> BaseAssetHelper::bundleHelper;

namespace {
[[maybe_unused]] const bool resetRegistered =
    (engine::Engine::AddResetHook([] { BaseAssetHelper::bundleHelper.reset(); }), true);
}  // namespace
