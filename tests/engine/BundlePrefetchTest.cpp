/*
 * Exercises background opening of asset bundles: Start reads, deciphers and opens a file on a
 * worker, Find reports the state, and Take hands the bundle over. The functions are static and
 * look prefetches up by path and key, so the tests share one registry and not just their own
 * handle. The handle from Start has to stay in scope until Take, because dropping it frees the
 * prefetch. Tests that change the file work on a copy in cacheDir_.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/BundlePrefetch.h"
#include "engine/Xxtea.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = QUILLANE_TEST_BUNDLE_KEY;

// Callers copy or read these fixtures and leave them unchanged; changes go to the copy at file_.
fs::path Fixture(const std::string& name) { return fs::path(QUILLANE_TEST_BUNDLES_DIR) / (name + ".bundle"); }

// Gives each test its own copy of the basic bundle, with helpers to wait for the worker and to
// change the file under it.
class BundlePrefetchTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        file_ = (cacheDir_ / "part.bundle").string();
        // copy_file without options throws when the target exists, so tests that repeat this copy
        // remove file_ first.
        fs::copy_file(Fixture("basic"), file_);
    }
    // Waits until no worker reads the prefetch of the file any more.
    void Finished() const {
        // Any state but Running ends the wait, None included, so a test that needs Ready checks
        // for it afterwards. The 10 s limit keeps a stuck worker from hanging the run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (BundlePrefetch::Find(file_, kKey) == BundlePrefetch::State::Running &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A worker may still be reading when the last handle goes, so the count is polled instead of
    // read once. The final call decides the result, also after the time limit.
    static bool Freed() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (BundlePrefetch::Live() != 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return BundlePrefetch::Live() == 0;
    }
    // The car-series bundle written over the file in place, keeping its id.
    void Rewrite() const {
        std::ifstream in(Fixture("car-series"), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::ofstream(file_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The car-series bundle moved over the file: a new file under the same path.
    void Replace() const {
        const fs::path other = cacheDir_ / "other.bundle";
        fs::copy_file(Fixture("car-series"), other);
        // The rename takes other.bundle away again, so the next call's copy_file finds that name
        // free.
        fs::rename(other, file_);
    }
    std::string file_;
};

TEST_F(BundlePrefetchTest, HandsOutTheOpenedBundleWithItsAssetsDecodedOnce) {
    // The handle needs a name: a temporary would die at the end of this statement and drop the
    // prefetch before Take.
    const BundlePrefetch held = BundlePrefetch::Start(file_, kKey);
    Finished();
    EXPECT_EQ(BundlePrefetch::Find(file_, kKey), BundlePrefetch::State::Ready);
    // The key is part of the lookup, so the same path under another key finds nothing.
    EXPECT_EQ(BundlePrefetch::Find(file_, "another key"), BundlePrefetch::State::None);

    const std::shared_ptr<AssetBundle> opened = BundlePrefetch::Take(file_, kKey);
    ASSERT_TRUE(opened);
    // Opens the same file without a prefetch, as the reference for the asset names.
    const auto direct = AssetBundle::LoadFromMemory(*Xxtea::Decrypt(
        [this] {
            std::ifstream in(file_, std::ios::binary);
            return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}};
        }(),
        kKey));
    EXPECT_EQ(opened->GetAllAssetNames(), (*direct)->GetAllAssetNames());
    const auto body = opened->LoadAsset<Template>("body");
    ASSERT_TRUE(body);
    // Assets must point back at the very bundle that was handed out, not at a second one opened
    // from the same bytes.
    EXPECT_EQ(body->Bundle(), opened);
    EXPECT_TRUE(opened->LoadAsset<Mesh>("triangle"));
    EXPECT_TRUE(opened->LoadAsset<Material>("red"));

    EXPECT_FALSE(BundlePrefetch::Take(file_, kKey)) << "handed out once";
}

TEST_F(BundlePrefetchTest, NeverHandsOutAFileThatChangedSinceItWasRead) {
    // The changes differ in what they leave alone: the rewrite keeps the file's identity, the
    // touch keeps its bytes, and the replacement keeps only the path.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"rewritten with other bytes", [this] { Rewrite(); }},
        {"touched to a new modification time",
         [this] { fs::last_write_time(file_, fs::last_write_time(file_) + std::chrono::seconds(1)); }},
        {"replaced by another file", [this] { Replace(); }},
        {"removed", [this] { fs::remove(file_); }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        fs::remove(file_);
        fs::copy_file(Fixture("basic"), file_);
        const BundlePrefetch held = BundlePrefetch::Start(file_, kKey);
        Finished();
        // Without a prefetch that got ready first, an empty Take could just mean that the read had
        // failed.
        ASSERT_EQ(BundlePrefetch::Find(file_, kKey), BundlePrefetch::State::Ready);
        apply();
        EXPECT_FALSE(BundlePrefetch::Take(file_, kKey));
        // The refused Take also drops the entry, although held is still in scope.
        EXPECT_EQ(BundlePrefetch::Find(file_, kKey), BundlePrefetch::State::None) << "forgotten";
    }
}

TEST_F(BundlePrefetchTest, AFileReplacedWhileItIsReadIsHandedOutOnlyAsTheNewVersion) {
    // The replacement races with the worker and may land before, during or after the read;
    // repeating it gives more chances of an overlap.
    for (int round = 0; round < 20; ++round) {
        fs::remove(file_);
        fs::copy_file(Fixture("basic"), file_);
        const BundlePrefetch held = BundlePrefetch::Start(file_, kKey);
        Replace();
        Finished();
        // Getting no bundle is a valid outcome here. If one is handed out, it must lack the text
        // that only the basic bundle has.
        if (const std::shared_ptr<AssetBundle> opened = BundlePrefetch::Take(file_, kKey)) {
            EXPECT_FALSE(opened->LoadAsset<TextResource>("notes"))
                << "the basic bundle's text came out of the car-series file";
        }
    }
}

TEST_F(BundlePrefetchTest, AFileThatDoesNotReadOrDecipherHandsOutNothing) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"missing", (cacheDir_ / "missing.bundle").string()},
        {"not enciphered under the key", (cacheDir_ / "plain.bundle").string()},
        {"a folder", cacheDir_.string()},
    };
    { std::ofstream(files[1].second, std::ios::binary) << "not a bundle at all"; }
    for (const auto& [what, path] : files) {
        SCOPED_TRACE(what);
        const BundlePrefetch held = BundlePrefetch::Start(path, kKey);
        // The same wait as Finished, which is tied to file_ and cannot watch these paths.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (BundlePrefetch::Find(path, kKey) == BundlePrefetch::State::Running &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A failed prefetch ends as None, just like one that was not started.
        EXPECT_EQ(BundlePrefetch::Find(path, kKey), BundlePrefetch::State::None);
        EXPECT_FALSE(BundlePrefetch::Take(path, kKey));
    }
}

TEST_F(BundlePrefetchTest, ADroppedPrefetchFreesItsMemoryAlsoWhileAWorkerReads) {
    {
        const BundlePrefetch held = BundlePrefetch::Start(file_, kKey);
        Finished();
        EXPECT_EQ(BundlePrefetch::Live(), 1u);
    }
    EXPECT_TRUE(Freed());
    EXPECT_EQ(BundlePrefetch::Find(file_, kKey), BundlePrefetch::State::None);
    EXPECT_FALSE(BundlePrefetch::Take(file_, kKey));

    // Dropped at once, before the worker has read the file.
    BundlePrefetch::Start(file_, kKey);
    // The temporary handle is already gone while the worker may still be busy, and the count must
    // come down to 0 all the same.
    EXPECT_TRUE(Freed());
    EXPECT_FALSE(BundlePrefetch::Take(file_, kKey));
}

TEST_F(BundlePrefetchTest, StartsOfTheSameFileShareOnePrefetch) {
    const BundlePrefetch first = BundlePrefetch::Start(file_, kKey);
    const BundlePrefetch second = BundlePrefetch::Start(file_, kKey);
    // Two handles but a count of 1: the second Start joined the prefetch of the first.
    EXPECT_EQ(BundlePrefetch::Live(), 1u);
    Finished();
    EXPECT_TRUE(BundlePrefetch::Take(file_, kKey));
}

}  // namespace
