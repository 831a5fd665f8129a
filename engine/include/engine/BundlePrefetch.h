// Enciphered bundle files read, deciphered and opened on the workers ahead of their load, with their
// assets decoded (AssetBundle::OpenDecoded), so that the load finds the bundle at hand. A prefetch is known by the file's path and key, and its bundle is handed out only while the
// file is still the one that was read (same size, modification time and file id, checked before and
// after the read and again when it is taken). A file that changed, was replaced or could not be read,
// and bytes that do not decipher or open, hand out nothing: the load then reads the file itself. What
// a prefetch holds lives as long as a handle to it, also while a worker still reads: dropping the
// last handle frees it. Start, Find and Take run on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/AssetBundle.h"

namespace engine {

class BundlePrefetch {
public:
    BundlePrefetch() = default;

    // Reads, deciphers and opens the file on a worker, and decodes its assets unless decodeAssets is
    // false (for a large bundle whose load decodes on all the workers); a prefetch of
    // the same file and key that is still held is shared instead.
    static BundlePrefetch Start(const std::string& path, const std::string& key, bool decodeAssets = true);

    enum class State { None, Running, Ready };
    // Running while a worker reads the held prefetch of the file; Ready once its bundle can be taken.
    static State Find(const std::string& path, const std::string& key);
    // The opened bundle of the file, listed among the open bundles, when a prefetch holds one and the
    // file is unchanged since it was read; handed out once. Any other outcome forgets the prefetch
    // and hands out null.
    static std::shared_ptr<AssetBundle> Take(const std::string& path, const std::string& key);
    // Prefetches whose memory is not yet freed (held by a handle or a worker).
    static size_t Live();

    struct Job;  // engine-internal

private:
    explicit BundlePrefetch(std::shared_ptr<Job> job) : job_(std::move(job)) {}
    std::shared_ptr<Job> job_;
};

}  // namespace engine
