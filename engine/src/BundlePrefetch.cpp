/*
 * Reads, deciphers and opens an asset bundle on a worker, ready to be picked up later. Start files
 * a job under its path and queues it, Find polls it, and Take hands out the bundle once, provided
 * the file on disk is still the version that was read. The map of jobs has no lock and the worker
 * does not touch it, so Start, Find and Take have to be called from one thread. The job's finished
 * flag is what passes the result across.
 */
#include "engine/BundlePrefetch.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <map>
#include <utility>

#include "Workers.h"
#include "engine/Xxtea.h"

namespace engine {

namespace {

// What tells one version of a file from another: a rewrite changes the size or the modification
// time, a replacement the file id.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Empty for a path that cannot be examined and for anything but a regular file, such as a
// directory.
std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path, off_t size) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file shorter than the stamped size fails the read; one that has grown fails the peek,
    // which must find the end.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), size) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return bytes;
}

std::atomic<size_t> live{0};

}  // namespace

struct BundlePrefetch::Job {
    // Counts the job for Live(). Copying is deleted so that each count up is matched by one down.
    Job(std::string p, std::string k, bool d) : path(std::move(p)), key(std::move(k)), decodeAssets(d) { ++live; }
    ~Job() { --live; }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    const std::string path;
    const std::string key;
    const bool decodeAssets;
    // Written by the worker before it sets `finished`: the version read and its bundle, both empty
    // when the file could not be read whole, changed meanwhile or did not decipher or open.
    std::optional<FileStamp> stamp;
    std::shared_ptr<AssetBundle> opened;
    std::atomic<bool> finished{false};

    void Run() {
        const std::optional<FileStamp> before = StampOf(path);
        if (before) {
            auto bytes = ReadWhole(path, before->size);
            // Stamped again after reading, so that bytes mixed from two versions of a file are not
            // deciphered.
            if (bytes && StampOf(path) == before)
                if (auto plain = Xxtea::Decrypt(*bytes, key)) {
                    BundleResult result = decodeAssets ? AssetBundle::OpenDecoded(std::move(*plain))
                                                       : AssetBundle::Open(std::move(*plain));
                    if (result) {
                        opened = std::move(result).Value();
                        stamp = before;
                    }
                }
        }
        // Set after a failed step too, so that Find answers None and not Running. The release
        // pairs with the acquire loads in Find and Take, which makes stamp and opened fully
        // visible to them.
        finished.store(true, std::memory_order_release);
    }
};

namespace {

// The prefetches by file path; the handles own them, so that the last one dropped frees it.
std::map<std::string, std::weak_ptr<BundlePrefetch::Job>>& Held() {
    static std::map<std::string, std::weak_ptr<BundlePrefetch::Job>> held;
    return held;
}

std::shared_ptr<BundlePrefetch::Job> HeldFor(const std::string& path, const std::string& key) {
    auto& held = Held();
    const auto it = held.find(path);
    if (it == held.end()) return nullptr;
    auto job = it->second.lock();
    if (!job) held.erase(it);
    // A job started with another key counts as absent but stays in the map.
    return job && job->key == key ? job : nullptr;
}

}  // namespace

BundlePrefetch BundlePrefetch::Start(const std::string& path, const std::string& key, bool decodeAssets) {
    // While a job for this path and key is held, a second Start joins it, with the decodeAssets it
    // was begun with.
    if (auto job = HeldFor(path, key)) return BundlePrefetch(std::move(job));
    auto job = std::make_shared<Job>(path, key, decodeAssets);
    // Takes the place of a job with another key, which its handles still own but lookups no longer
    // find.
    Held()[path] = job;
    // The task holds its own reference, so the job survives until Run returns even if the handles
    // are dropped first.
    Workers::Run([job] { job->Run(); });
    return BundlePrefetch(std::move(job));
}

BundlePrefetch::State BundlePrefetch::Find(const std::string& path, const std::string& key) {
    const auto job = HeldFor(path, key);
    if (!job) return State::None;
    if (!job->finished.load(std::memory_order_acquire)) return State::Running;
    return job->opened ? State::Ready : State::None;
}

std::shared_ptr<AssetBundle> BundlePrefetch::Take(const std::string& path, const std::string& key) {
    const auto job = HeldFor(path, key);
    if (!job) return nullptr;
    // Removed before the checks, so one Take uses up the prefetch even if it was still running,
    // had failed or is out of date.
    Held().erase(path);
    if (!job->finished.load(std::memory_order_acquire) || !job->opened || StampOf(path) != job->stamp) return nullptr;
    // Moved out of the job, so handles that are still around do not keep the bundle alive.
    std::shared_ptr<AssetBundle> opened = std::exchange(job->opened, nullptr);
    opened->List();
    return opened;
}

size_t BundlePrefetch::Live() { return live.load(); }

}  // namespace engine
