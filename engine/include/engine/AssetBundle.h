// Asset bundles: named, typed assets in one container, opened from memory.
//
// Container (all integers little-endian; offsets count bytes):
//   header, 16 bytes:
//     0   4   magic "QLAB"
//     4   4   u32 version, 1
//     8   4   u32 asset count
//     12  4   u32 index size: bytes of the index that follows the header
//   index, one entry per asset, ordered by path (byte-wise, strictly ascending, so paths are unique):
//     u8  kind (AssetKind)
//     u16 path length, then the path: UTF-8, no upper-case ASCII letter, '/' between non-empty folders
//     u64 payload offset, from the first byte after the index
//     u64 payload size
//   payloads: the rest of the container; each entry's payload lies within it.
// Opening checks every length, offset and path above and refuses the container with a message
// naming the first fault; payloads are checked when their asset is loaded.
//
// Payloads by kind:
//   Template  a template document (Template.h), whose asset references name assets of the same bundle
//   Scene     a scene document (Template.h)
//   Material  a material document (below)                Mesh      the mesh form (below)
//   Texture, Sprite  PNG or JPEG bytes                   Sound     OGG Vorbis or WAV bytes
//   Text      UTF-8 text                                 Settings  a JSON document
// Material document: the shader by name and values by property name, every key but "shader" optional:
//   { "shader": "CarPaint", "renderQueue": 2000, "colors": { "_Color": [r, g, b, a] },
//     "floats": { "_Metallic": 0.5 }, "vectors": { "_Tiling": [x, y, z, w] }, "keywords": ["K"],
//     "textures": { "_MainTex": { "texture": "<asset path>", "offset": [x, y], "scale": [x, y] } } }
//   where a texture names a Texture or Sprite asset of the same bundle.
// Mesh form: u32 vertex count V, u32 attributes (bit 0 normals, bit 1 uv, bit 2 tangents), u32
//   sub-mesh count S; V × 3 f32 positions, [V × 3 f32 normals], [V × 2 f32 uv], [V × 4 f32
//   tangents (xyz, handedness)]; then per sub-mesh u32 index count
//   (a multiple of 3) and that many u32 vertex indices, each below V.
//
// Names: an asset answers to its path or its file name, each whole or cut at one of the file name's
// dots, compared ASCII case-insensitively: "paints/red.mat" answers to "Paints/Red.mat", "red.mat"
// and "red". Look-ups take the first asset in index order that answers and is of the asked type.
//
// Bundles live on the main thread; only the parsing of a background open and the decoding of a
// background load run on workers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Texture.h"
#include "engine/Result.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {

enum class AssetKind : uint8_t { Template = 1, Material, Mesh, Texture, Sprite, Sound, Text, Settings, Scene };

// The assets without an engine type of their own.
struct TextResource {
    std::string name;
    std::string text;
};
struct SettingsAsset {
    std::string name;
    std::string json;
};
struct SoundAsset {
    std::string name;
    std::vector<uint8_t> bytes;  // encoded, as packed
};

// The types LoadAsset hands out; Texture2D serves Texture and Sprite assets.
template <class T>
concept BundleAsset = std::is_same_v<T, Template> || std::is_same_v<T, Material> || std::is_same_v<T, Mesh> ||
    std::is_same_v<T, Texture2D> || std::is_same_v<T, TextResource> || std::is_same_v<T, SettingsAsset> ||
    std::is_same_v<T, SoundAsset>;
// Templates are immutable; the other assets are shared and may be changed by whoever holds them.
template <BundleAsset T>
using AssetPtr = std::shared_ptr<std::conditional_t<std::is_same_v<T, Template>, const Template, T>>;

// The asset kinds each type loads from.
template <BundleAsset T>
constexpr bool LoadsFrom(AssetKind kind) {
    if constexpr (std::is_same_v<T, Template>) return kind == AssetKind::Template;
    if constexpr (std::is_same_v<T, Material>) return kind == AssetKind::Material;
    if constexpr (std::is_same_v<T, Mesh>) return kind == AssetKind::Mesh;
    if constexpr (std::is_same_v<T, Texture2D>) return kind == AssetKind::Texture || kind == AssetKind::Sprite;
    if constexpr (std::is_same_v<T, TextResource>) return kind == AssetKind::Text;
    if constexpr (std::is_same_v<T, SettingsAsset>) return kind == AssetKind::Settings;
    if constexpr (std::is_same_v<T, SoundAsset>) return kind == AssetKind::Sound;
}

class AssetBundle;

// An opened bundle, or why the bytes could not be opened.
using BundleResult = Result<std::shared_ptr<AssetBundle>>;

// A background open. It is done no earlier than the frame after it started, once the worker has
// parsed the container; the bundle is handed over on the main thread when IsDone first says so.
class AssetBundleRequest {
public:
    bool IsDone() const;
    // The outcome; a failure without a message before IsDone.
    const BundleResult& Result() const;

    // co_await request → the BundleResult.
    struct Awaiter;
    Awaiter operator co_await() const;

private:
    friend class AssetBundle;
    struct State;
    explicit AssetBundleRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

struct AssetBundleRequest::Awaiter {
    AssetBundleRequest request;
    bool await_ready() const { return request.IsDone(); }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::Until, [r = request] { return r.IsDone(); });
    }
    BundleResult await_resume() const { return request.Result(); }
};
inline AssetBundleRequest::Awaiter AssetBundleRequest::operator co_await() const { return Awaiter{*this}; }

// A background load of a bundle's assets (AssetBundle::LoadAllAssetsAsync). A worker decodes the
// images, meshes and documents; when IsDone first says so, on the main thread and no earlier than the
// frame after the start (at once when every asset is loaded already), the decoded assets join the
// bundle and its materials, which look their textures up in it, are made. Assets loaded meanwhile are kept as they are. A bundle unloaded or
// destroyed meanwhile takes nothing, and dropping the request never waits for the worker.
class AssetLoadRequest {
public:
    bool IsDone() const;

private:
    friend class AssetBundle;
    struct State;
    explicit AssetLoadRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // --- opening; the bundle keeps the bytes and reads payloads in place
    static BundleResult LoadFromMemory(std::vector<uint8_t> bytes);
    static AssetBundleRequest LoadFromMemoryAsync(std::vector<uint8_t> bytes);
    // The same for XXTEA-enciphered bytes (Xxtea.h), deciphered under the key on the worker too.
    static AssetBundleRequest LoadEncipheredAsync(std::vector<uint8_t> bytes, std::string key);

    // --- listing, in index order
    const std::vector<std::string>& GetAllAssetNames() const { return contents_.names; }
    std::vector<std::string> GetAllScenePaths() const;

    // --- loading; an asset loads once and later calls return the same object
    // The first asset answering to the name that is a T; null when there is none or it is corrupt (logged).
    template <BundleAsset T>
    AssetPtr<T> LoadAsset(std::string_view name);
    // Every asset that is a T, in index order (corrupt ones left out, logged).
    template <BundleAsset T>
    std::vector<AssetPtr<T>> LoadAllAssets();
    // Loads every asset that is a T in the background, keeping them for later look-ups.
    template <BundleAsset T>
    AssetLoadRequest LoadAllAssetsAsync() {
        return LoadAsync(&LoadsFrom<T>);
    }
    // The same for every asset of every type.
    AssetLoadRequest LoadEveryAssetAsync();

    // --- closing
    // Closes the bundle: its bytes are released and it lists and loads nothing more. With
    // unloadAllLoadedObjects, the assets loaded from it lose their contents too, also where others
    // hold them (meshes their geometry, textures their pixels, materials their values, texts, settings
    // and sounds their data; templates stay, being immutable). Without it they stay as they are.
    void Unload(bool unloadAllLoadedObjects);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

private:
    friend class AssetBundleRequest;
    friend class AssetLoadRequest;
    friend class BundlePrefetch;
    friend class Scenes;
    struct Entry {
        AssetKind kind;
        uint64_t offset;
        uint64_t size;
    };
    struct Contents {
        std::shared_ptr<const std::vector<uint8_t>> bytes;  // shared with background loads
        std::vector<std::string> names;
        std::vector<Entry> entries;
        size_t payloadStart = 0;
    };
    static engine::Result<Contents> Parse(std::vector<uint8_t> bytes);
    // Parses and builds the bundle without listing it among the open bundles (any thread).
    static BundleResult Open(std::vector<uint8_t> bytes);
    // Open, with every asset but scenes decoded and kept (materials from the textures kept), so that
    // loads find them at hand; one that does not decode is left for its load to report (any thread).
    static BundleResult OpenDecoded(std::vector<uint8_t> bytes);
    // Runs open on a worker; the bundle is listed when the request hands it over.
    static AssetBundleRequest OpenAsync(std::function<BundleResult()> open);
    // The open bundles, in the order they opened (main thread).
    static std::vector<AssetBundle*>& OpenBundles();
    // Lists a bundle opened elsewhere (main thread).
    void List();
    void Unlist();
    explicit AssetBundle(Contents contents);

    std::span<const uint8_t> Payload(size_t index) const;
    // The index of the first asset answering to the name whose kind `accepts`; npos when none.
    size_t Find(std::string_view name, bool (*accepts)(AssetKind)) const;
    // The asset at that index as its kind's type (see LoadsFrom); null when corrupt.
    std::shared_ptr<void> Load(size_t index);
    // Keeps a decoded asset; a template learns that its asset references are looked up here.
    void Keep(size_t index, std::shared_ptr<void> asset);
    std::shared_ptr<void> Decode(size_t index);
    // Decodes an asset of any kind but Material and Scene; null with the reason when corrupt (any thread).
    static std::shared_ptr<void> DecodeAlone(AssetKind kind, const std::string& path, std::span<const uint8_t> payload,
                                             std::string& error);
    static void LogLoadFailure(const std::string& path, const std::string& error);
    AssetLoadRequest LoadAsync(bool (*accepts)(AssetKind));

    Contents contents_;
    std::vector<std::shared_ptr<void>> loaded_;  // by index; null until loaded
    bool listed_ = false;                        // among OpenBundles; one never listed may die on a worker
};

template <BundleAsset T>
AssetPtr<T> AssetBundle::LoadAsset(std::string_view name) {
    const size_t index = Find(name, &LoadsFrom<T>);
    if (index == std::string::npos) return nullptr;
    return std::static_pointer_cast<typename AssetPtr<T>::element_type>(Load(index));
}

template <BundleAsset T>
std::vector<AssetPtr<T>> AssetBundle::LoadAllAssets() {
    std::vector<AssetPtr<T>> assets;
    for (size_t i = 0; i < contents_.entries.size(); ++i) {
        if (!LoadsFrom<T>(contents_.entries[i].kind)) continue;
        if (auto asset = Load(i)) assets.push_back(std::static_pointer_cast<typename AssetPtr<T>::element_type>(asset));
    }
    return assets;
}

// Builds containers; the bundler packs folders with it.
class AssetBundleWriter {
public:
    // Fails with a message for a path that is empty, malformed or already added (paths are lower-cased).
    Result<void> Add(std::string_view path, AssetKind kind, std::vector<uint8_t> payload);
    Result<void> AddMesh(std::string_view path, const Mesh& mesh);
    std::vector<uint8_t> Finish() const;

private:
    struct Item {
        AssetKind kind;
        std::vector<uint8_t> payload;
    };
    std::map<std::string, Item> items_;
};

}  // namespace engine
