/*
 * Loads encrypted asset bundles, sounds and plain media files through the download cache, going to
 * the network when the cache file cannot be read or is missing. A bundle load runs as the
 * coroutine Run, which shares a State object with the helper, so the helper can be destroyed while
 * the load is suspended. Release and Run signal each other through that State: clearing www stops
 * the download loop, and progress 4 tells the later steps to discard their result. The static
 * media loaders use the same steps for fetching and checking but have no State, so they cannot be
 * cancelled from here.
 */
#include "Helper/BundleHelper.h"

#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <filesystem>
#include <optional>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/WaitReady.h"
#include "engine/Xxtea.h"
#include "Helper/AssetAuth.h"
#include "Helper/CacheHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Utility/IOHandle.h"
#include "Utility/MediaCheck.h"
#include "Web/Helper/StorageHelper.h"

using engine::AssetBundle;
using engine::BundleResult;
using engine::Debug;
using engine::WebRequest;

std::chrono::seconds BundleHelper::StallLimit = kDefaultStallLimit;

namespace {

// The comma expression registers the hook during static initialisation and yields true; the
// variable only gives the call a place to run.
[[maybe_unused]] const bool resetRegistered =
    (engine::Engine::AddResetHook([] { BundleHelper::StallLimit = BundleHelper::kDefaultStallLimit; }), true);

constexpr long kUnauthorized = 401;

bool IsWebLink(const std::string& link) {
    std::string scheme = link.substr(0, link.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return link.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

// A started GET of the asset's download link; null, logged, for a link of any other scheme.
std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    const std::string link = AssetAuth::GetUrl(url);
    // The test is on the link AssetAuth returns, since that is what gets requested, while the log
    // names the asset's own url.
    if (!IsWebLink(link)) {
        Debug::LogError("BundleHelper: not fetched, the link of " + url + " is not http(s)");
        return nullptr;
    }
    auto request = WebRequest::Get(link);
    request->SetFollowRedirects(true);
    request->SetLowSpeedTimeout(BundleHelper::StallLimit);
    request->Send();
    return request;
}

// True for a successful download; a failure is logged, and HTTP 401 switches signed links off.
bool Downloaded(const WebRequest& request, const std::string& url) {
    if (request.GetResult() == WebRequest::Result::Success) return true;
    // The setting is shared by the whole program and the failed request is not repeated here, so
    // the switch can only help later downloads.
    if (request.ResponseCode() == kUnauthorized) AssetAuth::UsePrivateAccess = false;
    Debug::LogError("BundleHelper: download of " + url + " failed: " + request.Error());
    return false;
}

// Waits frame by frame until the request is done, reporting its download fraction meanwhile.
engine::Routine Transfer(std::shared_ptr<WebRequest> request, std::function<void(float)> progress) {
    // Holding the shared_ptr by value keeps the request alive across the suspensions. Nothing is
    // reported once the request is done, so a caller cannot count on seeing a fraction of 1.
    while (!request->IsDone()) {
        progress(request->DownloadProgress());
        co_await engine::NextFrame{};
    }
}

// True when the downloaded body is the media asked for; otherwise logged, and it is not kept.
bool IsMedia(const WebRequest& request, const std::string& url, std::initializer_list<Media> expected) {
    const std::string type = request.GetResponseHeader("Content-Type");
    // One matching kind is enough, so a list of Picture and Video accepts either.
    for (Media media : expected)
        if (MediaCheck::LooksLike(media, type, request.DownloadedBytes())) return true;
    Debug::LogError("BundleHelper: download of " + url + " is not the media asked for (" +
                    (type.empty() ? "no content type" : type) + ")");
    return false;
}

}  // namespace

BundleHelper::BundleHelper() = default;

BundleHelper::BundleHelper(const std::string& url, const std::string& cache) {
    Start(
        url, cache, [](bool) {}, true, false);
}

BundleHelper::BundleHelper(const std::string& url, bool async, const std::string& cache) {
    Start(
        url, cache, [](bool) {}, async, false);
}

BundleHelper::BundleHelper(const std::string& url, bool async, bool preload, const std::string& cache) {
    Start(
        url, cache, [](bool) {}, async, preload);
}

// The callback captures the shared state rather than this, because the load may finish after the
// helper is gone.
BundleHelper::BundleHelper(const std::string& url, const std::string& cache,
                           std::function<void(std::shared_ptr<const engine::Template>)> action) {
    Start(
        url, cache,
        [state = state_, action = std::move(action)](bool opened) {
            // Stays null when the load failed or the bundle lists no assets; action is called in
            // both cases.
            std::shared_ptr<const engine::Template> first;
            if (opened && !state->allAssetNames.empty())
                first = state->assetBundle->LoadAsset<engine::Template>(state->allAssetNames.front());
            action(first);
            // Releasing comes after action, which can still use the open bundle. It also moves
            // progress from 2 to 4, so a poller of this helper sees 4 after a successful load.
            if (opened) Release(*state, false);
        },
        true, false);
}

BundleHelper::~BundleHelper() { Destroy(); }

void BundleHelper::Start(const std::string& url, const std::string& cache, Success success, bool async, bool preload) {
    CoroutineHelper::StartCoroutine(DownLoad(url, cache, std::move(success), async, preload));
}

// Hands Run its own reference to the state, so the returned routine does not depend on this helper
// staying alive.
engine::Routine BundleHelper::DownLoad(std::string url, std::string cache, Success success, bool async, bool preload) {
    return Run(state_, std::move(url), std::move(cache), std::move(success), async, preload);
}

// Gets an opened bundle from a prefetch, the cache file or a download, in that order, then
// publishes it in the state. Parameters are taken by value because the coroutine frame must own
// them across suspensions. Every path that ends inside this function calls success exactly once,
// and each check for destruction follows a point where the routine may have been suspended.
engine::Routine BundleHelper::Run(std::shared_ptr<State> state, std::string url, std::string cache, Success success,
                                  bool async, bool preload) {
    const std::string file = CacheHelper::GetCacheFilePath(cache);
    const auto reading = [&file] {
        return engine::BundlePrefetch::Find(file, StorageHelper::BundleKey) == engine::BundlePrefetch::State::Running;
    };
    // Destroy also ends this wait, so a destroyed helper does not hold its callback back until the
    // worker finishes.
    const engine::WaitReady prefetched{[&reading, &state] { return !reading() || state->progress == 4; }};
    co_await prefetched;
    if (reading()) {  // destroyed while a worker still reads it
        success(false);
        co_return;
    }
    BundleResult opened = engine::Error{};
    if (auto prefetched = engine::BundlePrefetch::Take(file, StorageHelper::BundleKey)) {
        opened = std::move(prefetched);
        state->progress = 1;
    } else {
        std::optional<std::vector<uint8_t>> bytes = IOHandle::Read(file);
        if (!bytes) {
            const auto request = Fetch(url);
            if (!request) {
                state->progress = 3;
                success(false);
                co_return;
            }
            state->www = request;
            while (true) {
                // Tested before IsDone, so an aborted request is never taken for a finished
                // download, and before progress is written, so the 4 set by Release is not
                // overwritten by a fraction.
                if (!state->www) {  // destroyed meanwhile
                    success(false);
                    co_return;
                }
                if (request->IsDone()) break;
                state->progress = request->DownloadProgress();
                co_await engine::NextFrame{};
            }
            // The transfer is over, so a later Release has nothing to abort; from here on
            // destruction shows only as progress 4.
            state->www = nullptr;
            if (!Downloaded(*request, url)) {
                state->progress = 3;
                success(false);
                co_return;
            }
            bytes = request->DownloadedBytes();
            // Saved still enciphered and before anyone knows whether it opens; the failure branch
            // below deletes the file again if it does not.
            IOHandle::Save(*bytes, file);
        }
        state->progress = 1;

        // The foreground path deciphers and opens without suspending, so the frame blocks until it
        // is done. It also ignores preload, which is only honoured together with async.
        if (!async) {
            if (auto plain = engine::Xxtea::Decrypt(*bytes, StorageHelper::BundleKey))
                opened = AssetBundle::LoadFromMemory(std::move(*plain));
            else
                opened = engine::Error{"the bytes do not decipher under the bundle key"};
        } else {
            // Deciphering and opening run off the main thread.
            const engine::AssetBundleRequest opening =
                AssetBundle::LoadEncipheredAsync(std::move(*bytes), StorageHelper::BundleKey);
            // Unlike the other waits this one does not watch for progress 4: the opening runs to
            // its end, and the bundle it yields is unloaded further down.
            const engine::WaitReady deciphered{[&opening] { return opening.IsDone(); }};
            co_await deciphered;
            opened = opening.Result();
        }
    }
    if (opened && async && preload) {
        // Destroy meanwhile stops the wait; the decoded assets are then dropped with the bundle.
        const engine::AssetLoadRequest preloading = (*opened)->LoadEveryAssetAsync();
        const engine::WaitReady preloaded{[&state, &preloading] { return state->progress == 4 || preloading.IsDone(); }};
        co_await preloaded;
    }
    // Reached with the result of a prefetch, a cache read or a fresh download alike, so the file
    // is dropped whichever way its content failed.
    if (!opened) {
        // A damaged cache file would fail every later load: drop it so the next load downloads again.
        IOHandle::Delete(file);
        Debug::LogError("BundleHelper: " + cache + " does not open: " + opened.Error().message);
        // A helper destroyed during the opening keeps its 4 instead of turning to failed.
        if (state->progress != 4) state->progress = 3;
        success(false);
        co_return;
    }
    // The bundle was not yet in the state when Release ran, so Release could not unload it and it
    // has to be done here.
    if (state->progress == 4) {
        (*opened)->Unload(true);
        success(false);
        co_return;
    }
    // Nothing suspends between here and success, so an owner polling on the main thread that sees
    // 2 also finds the bundle and its names set.
    state->progress = 2;
    state->assetBundle = *opened;
    state->allAssetNames = (*opened)->GetAllAssetNames();
    success(true);
}

// The request is held in the coroutine frame, so the wait does not touch the helper. Without a
// request the routine ends at its first step.
engine::Routine BundleHelper::Awaiting(std::optional<engine::AssetLoadRequest> loading) {
    if (!loading) co_return;
    const engine::WaitReady loaded{[&loading] { return loading->IsDone(); }};
    co_await loaded;
}

std::string BundleHelper::ScenePath() const {
    if (!state_->assetBundle) return "";
    const auto scenes = state_->assetBundle->GetAllScenePaths();
    return scenes.empty() ? "" : scenes.front();
}

void BundleHelper::Destroy(bool unloadAllLoadedObjects) { Release(*state_, unloadAllLoadedObjects); }

// Each pointer is cleared after use, which makes repeated calls harmless: after Destroy(false) the
// destructor finds no bundle and so unloads no assets. Clearing the names as well makes later
// look-ups return null or an empty list.
void BundleHelper::Release(State& state, bool unloadAllLoadedObjects) {
    if (state.www) {
        state.www->Abort();
        state.www = nullptr;
    }
    if (state.assetBundle) {
        state.assetBundle->Unload(unloadAllLoadedObjects);
        state.assetBundle = nullptr;
        state.allAssetNames.clear();
    }
    state.progress = 4;
}

std::string BundleHelper::Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may become.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

engine::BundlePrefetch BundleHelper::Prefetch(const std::string& cache, bool decodeAssets) {
    // Uses the same path and key that Run passes to Find and Take; if they differed, the load
    // would not match this prefetch.
    return engine::BundlePrefetch::Start(CacheHelper::GetCacheFilePath(cache), StorageHelper::BundleKey, decodeAssets);
}

// Sizes of 10, 300 and a missing file start as 300, 10, 0. The handles come back in that order,
// not in the order of caches.
std::vector<engine::BundlePrefetch> BundleHelper::PrefetchLargestFirst(std::vector<std::string> caches) {
    std::vector<std::pair<uintmax_t, std::string>> files;
    for (std::string& cache : caches) {
        std::string file = CacheHelper::GetCacheFilePath(cache);
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(file, missing);
        // On an error file_size returns the largest uintmax_t, which would sort a missing file
        // first; 0 puts it last.
        files.emplace_back(missing ? 0 : size, std::move(file));
    }
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<engine::BundlePrefetch> started;
    for (const auto& [size, file] : files)
        started.push_back(engine::BundlePrefetch::Start(file, StorageHelper::BundleKey));
    return started;
}

// Building the path creates the first-character folder when it is missing, so even this query can
// change the disk. withExtension must match the value given to PreDownload, or another file name
// is tested.
bool BundleHelper::FileExists(const std::string& url, const std::string& cache, bool withExtension) {
    return IOHandle::Exists(withExtension ? CacheHelper::GetCacheFilePath(cache, url)
                                          : CacheHelper::GetCacheFilePath(cache));
}

engine::Routine BundleHelper::PreDownload(std::string url, std::string cache, std::function<void(float)> progress,
                                          std::function<void(std::string)> success, bool withExtension) {
    const std::string file =
        withExtension ? CacheHelper::GetCacheFilePath(cache, url) : CacheHelper::GetCacheFilePath(cache);
    // A file already present is handed over at once, without a progress report or a check of its
    // content.
    if (IOHandle::Exists(file)) {
        success(file);
        co_return;
    }
    const auto request = Fetch(url);
    if (!request) co_return;
    co_await Transfer(request, progress);
    // The order matters: a failed request is logged as such and its body is not examined as media.
    if (!Downloaded(*request, url) || !IsMedia(*request, url, {Media::Picture, Media::Video})) co_return;
    IOHandle::Save(request->DownloadedBytes(), file);
    // The write reports its own failure; a file that is not there is no success.
    if (IOHandle::Exists(file)) success(file);
}

engine::Routine BundleHelper::LoadAudioClip(std::string url, std::string cache, std::function<void(float)> progress,
                                            std::function<void(std::shared_ptr<engine::AudioClip>)> success) {
    const std::string file = CacheHelper::GetCacheFilePath(cache);
    if (const auto cached = IOHandle::Read(file)) {
        if (auto clip = engine::AudioClip::Decode(*cached, cache)) {
            success(std::move(clip));
            co_return;
        }
        // A damaged cache file would fail every later load: drop it so the next load downloads again.
        IOHandle::Delete(file);
        Debug::LogError("BundleHelper: the cached " + cache + " is no sound");
        co_return;
    }
    const auto request = Fetch(url);
    if (!request) co_return;
    co_await Transfer(request, progress);
    if (!Downloaded(*request, url) || !IsMedia(*request, url, {Media::Sound})) co_return;
    // Decoding comes before saving, so a body that is no sound does not reach the cache.
    auto clip = engine::AudioClip::Decode(request->DownloadedBytes(), cache);
    if (!clip) {
        Debug::LogError("BundleHelper: download of " + url + " is no sound");
        co_return;
    }
    IOHandle::Save(request->DownloadedBytes(), file);
    success(std::move(clip));
}
