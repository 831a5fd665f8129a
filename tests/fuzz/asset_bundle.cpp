// The asset-bundle container and each asset kind's decoder. With the first byte's top bit clear the
// rest is a whole container, opened and loaded as every asset type; with it set, the rest is the
// payload of one asset of the kind the byte names, packed into a container here so that the decoder
// is reached.
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzInput.h"
#include "engine/AssetBundle.h"

namespace {

void LoadEverything(engine::AssetBundle& bundle) {
    (void)bundle.GetAllScenePaths();
    (void)bundle.LoadAllAssets<engine::Template>();
    (void)bundle.LoadAllAssets<engine::Mesh>();
    (void)bundle.LoadAllAssets<engine::Texture2D>();
    (void)bundle.LoadAllAssets<engine::TextResource>();
    (void)bundle.LoadAllAssets<engine::SettingsAsset>();
    (void)bundle.LoadAllAssets<engine::SoundAsset>();
    (void)bundle.LoadAllAssets<engine::Material>();
    for (const auto& name : bundle.GetAllAssetNames()) (void)bundle.LoadAsset<engine::Template>(name);
    bundle.Unload(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] & 0x80) {
        const auto kind = static_cast<engine::AssetKind>((data[0] & 0x7F) % 9 + 1);
        engine::AssetBundleWriter writer;
        if (!writer.Add("fuzz/asset", kind, std::move(bytes))) __builtin_trap();
        bytes = writer.Finish();
    }
    engine::BundleResult opened = engine::AssetBundle::LoadFromMemory(std::move(bytes));
    if (!opened && opened.Error().message.empty()) __builtin_trap();  // a refusal names its fault
    if (opened) LoadEverything(**opened);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
