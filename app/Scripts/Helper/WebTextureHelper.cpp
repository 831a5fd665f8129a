/*
 * Loads, shares and frees images by address with two kinds of routine that meet only in a shared
 * record. LoadRoutine makes or joins the record in webTextures, fills it from the disk cache or
 * queues the address, and looks at it each frame until it is done. DownloadRoutine is started by
 * QueueStep, holds a slot in wwws while it runs, fills the record and lets the next address start.
 * Entries can be destroyed between frames, so after each wait both routines compare the map's
 * entry with the object they hold and stop when it differs.
 */
#include "Helper/WebTextureHelper.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI/Image.h"
#include "Helper/AssetAuth.h"
#include "Helper/CacheHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Utility/IOHandle.h"
#include "Utility/MediaCheck.h"

using engine::Debug;
using engine::WebRequest;

int WebTextureHelper::maxTaskNumber = kDefaultMaxTaskNumber;
// The requests now running, by address; their number is what counts against maxTaskNumber.
std::map<std::string, std::shared_ptr<WebRequest>> WebTextureHelper::wwws;
std::map<std::string, std::shared_ptr<WebTexture>> WebTextureHelper::webTextures;
std::vector<std::string> WebTextureHelper::toBeQueue;

namespace {

[[maybe_unused]] const bool resetRegistered =
    (engine::Engine::AddResetHook([] {
         WebTextureHelper::DestroyALL();
         WebTextureHelper::SetMaxTaskNumber(WebTextureHelper::kDefaultMaxTaskNumber);
     }),
     true);

constexpr long kUnauthorized = 401;
constexpr const char* kNonImage = "UI/Common/NonImage";
constexpr float kFadeIn = 0.5f;
constexpr float kPlaceholderFadeOut = 0.25f;

// The picture the bytes hold; null when they are none that the engine decodes.
std::shared_ptr<engine::Texture2D> Decoded(const std::vector<uint8_t>& bytes) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    return texture->LoadImage(bytes) ? texture : nullptr;
}

}  // namespace

// Null both when the picture is missing and when it does not decode. Each call reads and decodes
// it anew, so a caller that needs it often should keep the result.
std::shared_ptr<engine::Texture2D> WebTextureHelper::NonImage() {
    const auto bytes = engine::Resources::LoadBytes(kNonImage, {".png", ".jpg"});
    if (!bytes) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    return texture->LoadImage(*bytes) ? texture : nullptr;
}

std::string WebTextureHelper::CacheFile(const std::string& url) {
    // All arguments but the address are constant, so reading, saving and deleting meet in the same
    // file.
    return CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(AssetType::Picture, -1, url, -1));
}

void WebTextureHelper::Load(const std::string& url, const std::string& group, ImageAction image,
                            ProgressAction progress, bool markNonReadable, bool /*compress*/, bool /*linear*/) {
    if (url.empty()) return;
    CoroutineHelper::StartCoroutine(LoadRoutine(url, group, std::move(image), std::move(progress), markNonReadable));
}

// The arguments are values, not references, because the routine goes on over later frames, when
// the caller's strings may be gone.
engine::Routine WebTextureHelper::LoadRoutine(std::string url, std::string group, ImageAction image,
                                              ProgressAction progress, bool markNonReadable) {
    std::shared_ptr<WebTexture> record;
    if (const auto known = webTextures.find(url); known != webTextures.end()) {
        // A second request for an address joins the record; it starts no second read or download,
        // and its markNonReadable is not used.
        record = known->second;
    } else {
        record = std::make_shared<WebTexture>();
        record->markNonReadable = markNonReadable;
        // The record must be in the map before Enqueue, whose download may start at once and looks
        // it up there.
        webTextures.emplace(url, record);
        if (auto bytes = IOHandle::Read(CacheFile(url))) {
            record->binary = std::move(bytes);
            record->isDone = true;
        } else {
            Enqueue(url);
        }
    }
    // Entered before the first wait, so that DestroyByGroup sees this holder during the download.
    // A group that asks twice is listed once, and dropping it once releases both requests.
    if (std::find(record->groups.begin(), record->groups.end(), group) == record->groups.end())
        record->groups.push_back(group);

    bool cached = record->isDone;
    while (true) {
        // Decode can take isDone back when the cache file is bad, so isDone is tested after it. In
        // that case the loop waits for the download and the image arrives with cached false.
        if (record->isDone && record->binary) Decode(url, *record);
        if (record->isDone) break;
        cached = false;
        co_await engine::NextFrame{};
        // The address may have been destroyed and requested again within the frame, which puts a
        // new record under the same url; comparing the pointers catches both cases. image is not
        // called then.
        const auto live = webTextures.find(url);
        if (live == webTextures.end() || live->second != record) co_return;  // destroyed meanwhile
        if (progress) progress(record->progress);
    }
    // The group may have been dropped while another one kept the record alive; the closed screen
    // must not get the image.
    if (std::find(record->groups.begin(), record->groups.end(), group) != record->groups.end())
        image(record->texture, cached);
}

void WebTextureHelper::Decode(const std::string& url, WebTexture& record) {
    record.texture = Decoded(*record.binary);
    // Dropped before the result is looked at; bytes left here would be decoded again by the next
    // routine that waits on the record.
    record.binary.reset();
    if (record.texture) return;
    Debug::LogError("WebTextureHelper: the cached image of " + url + " does not decode; it is downloaded again");
    IOHandle::Delete(CacheFile(url));
    // The record stays the same object and only goes back to waiting, so the routines that hold it
    // simply go on until the download is done.
    record.isDone = false;
    record.progress = 0;
    Enqueue(url);
}

void WebTextureHelper::Enqueue(const std::string& url) {
    if (std::find(toBeQueue.begin(), toBeQueue.end(), url) == toBeQueue.end()) toBeQueue.push_back(url);
    QueueStep();
}

// Starts at most one download per call, so whatever frees a slot has to call it again. With a
// limit of 1 and the queue a, b, a starts at once and b when a's routine makes its closing call. A
// raised limit takes effect only at the next call.
void WebTextureHelper::QueueStep() {
    if (static_cast<int>(wwws.size()) >= maxTaskNumber || toBeQueue.empty()) return;
    // Copied and taken out before the routine starts, because that routine can call QueueStep
    // itself and would find the same address in front.
    const std::string url = toBeQueue.front();
    toBeQueue.erase(toBeQueue.begin());
    CoroutineHelper::StartCoroutine(DownloadRoutine(url));
}

engine::Routine WebTextureHelper::DownloadRoutine(std::string url) {
    const auto known = webTextures.find(url);
    if (known == webTextures.end()) {
        // Without a record nobody wants the address any more, and the turn passes to the next one.
        QueueStep();
        co_return;
    }
    const std::shared_ptr<WebTexture> record = known->second;
    const auto request = WebRequest::Get(AssetAuth::GetUrl(url));
    request->SetFollowRedirects(true);
    request->Send();
    wwws[url] = request;
    while (!request->IsDone()) {
        co_await engine::NextFrame{};
        const auto running = wwws.find(url);
        // Whoever removed the entry has dealt with the slot, so the routine leaves without calling
        // QueueStep.
        if (running == wwws.end() || running->second != request) co_return;  // destroyed meanwhile
        record->progress = request->DownloadProgress();
    }

    if (request->GetResult() != WebRequest::Result::Success) {
        // The flag is shared by later requests; this address is not tried again here.
        if (request->ResponseCode() == kUnauthorized) AssetAuth::UsePrivateAccess = false;
        Debug::LogError("WebTextureHelper: download of " + url + " failed: " + request->Error());
    } else if (!MediaCheck::LooksLike(Media::Picture, request->GetResponseHeader("Content-Type"),
                                      request->DownloadedBytes())) {
        Debug::LogError("WebTextureHelper: the reply for " + url + " is not a picture; it is not kept");
    } else if (!(record->texture = Decoded(request->DownloadedBytes()))) {
        Debug::LogError("WebTextureHelper: the picture of " + url + " does not decode; it is not kept");
    } else {
        IOHandle::Save(request->DownloadedBytes(), CacheFile(url));
    }
    // Freed before QueueStep counts the running requests; with a limit of 1 this entry would block
    // the next download.
    wwws.erase(url);
    // Set after a failure too. The waiting routines then hand on a null texture, and so do later
    // requests until the address is destroyed.
    record->isDone = true;
    QueueStep();
}

void WebTextureHelper::Load(const std::string& url, const std::string& group, engine::RawImage* rawImage,
                            std::function<void()> done, ProgressAction progress) {
    // With no parent or no "Placeholder" beside the image, placeholder stays null, and each use
    // below tests it.
    engine::Transform* parent = rawImage->GetTransform()->Parent();
    engine::Transform* holder = parent ? parent->Find("Placeholder") : nullptr;
    const engine::Ref<engine::Image> placeholder = holder ? holder->Get<engine::Image>() : nullptr;
    if (url.empty()) {
        if (placeholder) placeholder->spriteName = kNonImage;
        return;
    }
    // The picture can arrive many frames later, so the widgets are held as Ref and tested again
    // before use.
    const engine::Ref<engine::RawImage> target = rawImage;
    Load(
        url, group,
        [target, placeholder, done = std::move(done)](std::shared_ptr<engine::Texture2D> texture, bool cached) {
            if (target) {
                if (texture) {
                    target->texture = texture;
                    // A cached image only switches the placeholder off. After a download the image
                    // fades in over 0.5 s while the placeholder fades out over 0.25 s and is then
                    // destroyed. Without a placeholder the texture is set with no fade.
                    if (placeholder && cached) {
                        placeholder->GetSceneObject()->SetActive(false);
                        target->color = engine::Color::White();
                    } else if (placeholder) {
                        engine::Tweens::Fade(target.Get(), 1, kFadeIn);
                        engine::Tweens::Fade(placeholder.Get(), 0, kPlaceholderFadeOut).OnComplete([placeholder] {
                            if (placeholder) engine::Object::Destroy(placeholder->GetSceneObject());
                        });
                    }
                } else if (placeholder) {
                    placeholder->spriteName = kNonImage;
                }
            }
            // Outside the test of target, so that it runs even when the widget is gone.
            if (done) done();
        },
        std::move(progress), true, true, false);
}

void WebTextureHelper::Destroy(const std::string& url) {
    std::erase(toBeQueue, url);
    bool stoppedDownload = false;
    // Taking the entry out is what makes the running DownloadRoutine stop after its next frame.
    if (const auto running = wwws.find(url); running != wwws.end()) {
        running->second->Abort();
        wwws.erase(running);
        stoppedDownload = true;
    }
    webTextures.erase(url);
    // The freed slot goes to the next queued address, so that the queue never stalls.
    if (stoppedDownload) QueueStep();
}

void WebTextureHelper::DestroyByGroup(const std::string& group) {
    // Collected first, because Destroy erases from webTextures and would break the loop over it.
    std::vector<std::string> unheld;
    for (auto& [url, record] : webTextures) {
        std::erase(record->groups, group);
        if (record->groups.empty()) unheld.push_back(url);
    }
    for (const auto& url : unheld) Destroy(url);
}

void WebTextureHelper::DestroyALL() {
    // With the queue emptied there is nothing to start, so no QueueStep follows the aborts.
    toBeQueue.clear();
    for (auto& [url, request] : wwws) request->Abort();
    wwws.clear();
    webTextures.clear();
}

std::shared_ptr<const WebTexture> WebTextureHelper::Find(const std::string& url) {
    const auto known = webTextures.find(url);
    return known == webTextures.end() ? nullptr : known->second;
}
