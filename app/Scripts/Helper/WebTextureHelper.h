// Remote images by address: one texture per address shared by every widget that shows it, the
// downloads one at a time in request order, each downloaded image kept in the download cache (the
// bytes as delivered) so that the next run reads it from disk, and images freed by owner group: a
// request names a group and a screen drops its group when it closes. Only a reply that is a picture
// and decodes is shown and cached; a cache file that does not decode is deleted and downloaded again.
// The routines run on the routine host. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/UI/RawImage.h"
#include "engine/WebRequest.h"
#include "UIExtensions/WebTexture.h"

class WebTextureHelper {
public:
    WebTextureHelper() = delete;

    using ImageAction = std::function<void(std::shared_ptr<engine::Texture2D>, bool cached)>;
    using ProgressAction = std::function<void(float)>;

    static constexpr int kDefaultMaxTaskNumber = 1;
    static int MaxTaskNumber() { return maxTaskNumber; }
    static void SetMaxTaskNumber(int value) { maxTaskNumber = value; }

    // An empty url does nothing. Otherwise the image reaches image (none when its download failed)
    // while group still holds the url; an image already held or in the disk cache arrives before Load
    // returns, with cached true. progress (may be empty) hears the download fraction each frame.
    // The engine holds every texture as RGBA pixels, so compress and linear change nothing here.
    static void Load(const std::string& url, const std::string& group, ImageAction image, ProgressAction progress,
                     bool markNonReadable, bool compress, bool linear);
    // Shows the image in rawImage with the sibling "Placeholder" image: "UI/Common/NonImage" for an
    // empty url or a failure; a cached image at once, a downloaded one faded in. done (may be empty)
    // runs after the image was handled, also after a failure, but not for an empty url.
    static void Load(const std::string& url, const std::string& group, engine::RawImage* rawImage,
                     std::function<void()> done, ProgressAction progress);

    // Forgets the address: out of the queue, its download stopped (the next queued one starts), its
    // texture and record dropped.
    static void Destroy(const std::string& url);
    // Takes group out of every record and destroys the records no group holds any more.
    static void DestroyByGroup(const std::string& group);
    static void DestroyALL();

    // A new texture of the placeholder picture "UI/Common/NonImage"; none when it does not decode.
    static std::shared_ptr<engine::Texture2D> NonImage();

    // The cache file of an image address.
    static std::string CacheFile(const std::string& url);

    // What the loader holds now: the record of an address (null when unknown), the queued addresses.
    static std::shared_ptr<const WebTexture> Find(const std::string& url);
    static const std::vector<std::string>& Queue() { return toBeQueue; }

private:
    static engine::Routine LoadRoutine(std::string url, std::string group, ImageAction image, ProgressAction progress,
                                       bool markNonReadable);
    static engine::Routine DownloadRoutine(std::string url);
    // Appends url to the queue when it is not there yet and starts the next download if a slot is free.
    static void Enqueue(const std::string& url);
    static void QueueStep();
    // Turns the cached bytes into the texture; bytes that do not decode leave the cache and the
    // address is downloaded again.
    static void Decode(const std::string& url, WebTexture& record);

    static int maxTaskNumber;
    static std::map<std::string, std::shared_ptr<engine::WebRequest>> wwws;
    static std::map<std::string, std::shared_ptr<WebTexture>> webTextures;
    static std::vector<std::string> toBeQueue;
};
