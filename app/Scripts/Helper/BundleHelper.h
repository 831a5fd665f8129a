// One asset bundle fetched through the download cache: the cache file is used when present,
// otherwise the bundle is downloaded through its download link and written to the cache as
// delivered (enciphered). It is deciphered in memory with the bundle key at every load and opened in
// the foreground or in the background; owners poll Progress each frame:
//   -1 constructed without download, 0..1 download fraction, 1 bytes at hand (opening, and with
//   preload decoding every asset, in the background), 2 opened, 3 failed, 4 destroyed by Destroy.
// Cache bytes that do not decipher or open are deleted, so that the next load downloads them again.
// A cache file prefetched (Prefetch) is not read again: the load waits for the prefetch and takes
// its opened bundle.
// Links from server records are fetched over http(s) only, following redirects within http(s); a
// download ends as failed once no byte has arrived for StallLimit. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Audio/AudioClip.h"
#include "engine/BundlePrefetch.h"
#include "engine/Routine.h"
#include "engine/WebRequest.h"

class BundleHelper {
public:
    using Success = std::function<void(bool)>;

    static constexpr std::chrono::seconds kDefaultStallLimit{20};
    static std::chrono::seconds StallLimit;

    BundleHelper();
    // Each starts DownLoad on the routine host at once; its first step runs before the constructor returns.
    BundleHelper(const std::string& url, const std::string& cache);
    BundleHelper(const std::string& url, bool async, const std::string& cache);
    BundleHelper(const std::string& url, bool async, bool preload, const std::string& cache);
    // Opens in the background and hands over the first asset as a template (null on failure); after a
    // success the bundle is released, keeping what was loaded from it.
    BundleHelper(const std::string& url, const std::string& cache,
                 std::function<void(std::shared_ptr<const engine::Template>)> action);
    // Destroys the bundle with everything loaded from it unless Destroy(false) came first.
    ~BundleHelper();
    BundleHelper(const BundleHelper&) = delete;
    BundleHelper& operator=(const BundleHelper&) = delete;

    // The cached download and open; success(true) once open, success(false) on failure or after Destroy.
    engine::Routine DownLoad(std::string url, std::string cache, Success success, bool async = true,
                             bool preload = false);

    float Progress() const { return state_->progress; }
    void SetProgress(float progress) { state_->progress = progress; }
    // The opened bundle's asset paths (lower case), in its stable order; empty before it opens.
    const std::vector<std::string>& AssetNames() const { return state_->allAssetNames; }
    // The first scene path of the opened bundle; empty when it holds none.
    std::string ScenePath() const;

    // The first listed asset as T; null when none is listed or it is no T.
    template <engine::BundleAsset T>
    engine::AssetPtr<T> Load() const {
        return state_->allAssetNames.empty() ? nullptr : LoadPath<T>(state_->allAssetNames.front());
    }
    // The first listed asset whose path contains the lower-cased name, as T.
    template <engine::BundleAsset T>
    engine::AssetPtr<T> Load(std::string_view name) const {
        const std::string word = Lower(name);
        for (const auto& path : state_->allAssetNames)
            if (path.find(word) != std::string::npos) return LoadPath<T>(path);
        return nullptr;
    }
    // Every asset of the bundle that is a T.
    template <engine::BundleAsset T>
    std::vector<engine::AssetPtr<T>> LoadAll() const {
        return state_->assetBundle ? state_->assetBundle->LoadAllAssets<T>() : std::vector<engine::AssetPtr<T>>{};
    }
    // Each listed asset whose path contains the lower-cased keyword, in list order; null where it is no T.
    template <engine::BundleAsset T>
    std::vector<engine::AssetPtr<T>> LoadAll(std::string_view keyword) const {
        const std::string word = Lower(keyword);
        std::vector<engine::AssetPtr<T>> assets;
        for (const auto& path : state_->allAssetNames)
            if (path.find(word) != std::string::npos) assets.push_back(LoadPath<T>(path));
        return assets;
    }
    // Loads every asset of type T in the background, keeping it in the bundle for later look-ups; ends
    // once the load is done (at once when no bundle is open). Destroy meanwhile leaves it to end by itself.
    template <engine::BundleAsset T>
    engine::Routine LoadAllAsync() {
        return Awaiting(state_->assetBundle ? std::optional(state_->assetBundle->LoadAllAssetsAsync<T>())
                                            : std::nullopt);
    }

    // A by-name look-up's name completed by the asset's type: a material as name + ".mat"; a template
    // as name + ".prefab" unless the name holds a "."; anything else as it is.
    template <engine::BundleAsset T>
    static std::string CompletedName(std::string_view name) {
        std::string search(name);
        if constexpr (std::is_same_v<T, engine::Material>) {
            search += ".mat";
        } else if constexpr (std::is_same_v<T, engine::Template>) {
            if (search.find('.') == std::string::npos) search += ".prefab";
        }
        return search;
    }

    // Ends a running download and unloads an opened bundle (with everything loaded from it when
    // asked); Progress becomes 4. Callable in any state, more than once.
    void Destroy(bool unloadAllLoadedObjects = true);

    // Reads, deciphers and opens the cache file on a worker for a load that follows (and decodes its
    // assets, unless told not to); the load finds the bundle while the handle is held
    // and the file unchanged.
    static engine::BundlePrefetch Prefetch(const std::string& cache, bool decodeAssets = true);
    // Prefetches these cache files, the largest first, so that the longest reads do not wait behind
    // short ones for a worker.
    static std::vector<engine::BundlePrefetch> PrefetchLargestFirst(std::vector<std::string> caches);
    // Whether the cache file exists (with the path's extension when asked).
    static bool FileExists(const std::string& url, const std::string& cache, bool withExtension = false);
    // Makes a plain file (image, video) present in the cache and hands its path to success. A failed
    // download, a body that is no picture or video (an error page), or a failed cache write calls
    // nothing more and is logged.
    static engine::Routine PreDownload(std::string url, std::string cache, std::function<void(float)> progress,
                                       std::function<void(std::string)> success, bool withExtension = false);
    // A sound (WAV or OGG Vorbis, told by its bytes) from the cache file, else downloaded and cached
    // once it decodes. A failed download or undecodable sound calls nothing more and is logged; a
    // cache file that does not decode is deleted, so that the next load downloads it again.
    static engine::Routine LoadAudioClip(std::string url, std::string cache, std::function<void(float)> progress,
                                         std::function<void(std::shared_ptr<engine::AudioClip>)> success);

private:
    // Shared with the running routine, which may outlive this helper.
    struct State {
        std::vector<std::string> allAssetNames;
        std::shared_ptr<engine::AssetBundle> assetBundle;
        std::shared_ptr<engine::WebRequest> www;
        float progress = -1;
    };

    template <engine::BundleAsset T>
    engine::AssetPtr<T> LoadPath(const std::string& path) const {
        return state_->assetBundle ? state_->assetBundle->LoadAsset<T>(path) : nullptr;
    }
    static std::string Lower(std::string_view text);
    void Start(const std::string& url, const std::string& cache, Success success, bool async, bool preload);
    static void Release(State& state, bool unloadAllLoadedObjects);
    static engine::Routine Awaiting(std::optional<engine::AssetLoadRequest> loading);
    static engine::Routine Run(std::shared_ptr<State> state, std::string url, std::string cache, Success success,
                               bool async, bool preload);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
