/*
 * Drives BundleHelper and the cache, link and prefetch helpers around it against a local test
 * server and real cache files. A test stores a configuration through StartWith, puts a bundle or
 * media file on the server or straight into the cache, then runs frames until the helper's
 * Progress or a callback shows the outcome. In these tests Progress 2 means open, 3 failed and 4
 * released or destroyed. Handlers and the collected error log belong to the fixture, while
 * settings such as UsePrivateAccess and StallLimit are static. Frames have to be run for
 * background work to be handed back, so most waits go through RunUntil rather than a plain sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Audio/AudioClip.h"
#include "engine/BundlePrefetch.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Xxtea.h"
#include "Helper/AssetAuth.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"
#include "Utility/PathHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::Reply;
using Bytes = std::vector<uint8_t>;

namespace {

struct PackedAsset {
    const char* path;
    AssetKind kind;
    const char* payload;
};

// The tests lean on this content and its order. There is one template and one scene, so "the
// first" of either is known, and blackred.mat stands before red.mat, so a search for red.mat meets
// it first. Adding an entry whose path contains a "t" changes the count in the LoadAll test.
const std::vector<PackedAsset> kCarAssets = {
    {"cars/body.prefab", AssetKind::Template, R"({"name":"Body"})"},
    {"materials/a.b.mat", AssetKind::Material, R"({"shader":"CarPaint"})"},
    {"paints/blackred.mat", AssetKind::Material, R"({"shader":"CarPaint"})"},
    {"paints/red.mat", AssetKind::Material, R"({"shader":"CarPaint"})"},
    {"scenes/garage.scene", AssetKind::Scene, R"({"objects":[{"name":"Garage"}]})"},
    {"texts/rim.txt", AssetKind::Text, "rim notes"},
};

// Packs the assets into a container that is not yet enciphered. EXPECT is used because ASSERT
// can't return from a function that has a result.
Bytes Plain(const std::vector<PackedAsset>& assets) {
    AssetBundleWriter writer;
    for (const auto& asset : assets) {
        const std::string payload = asset.payload;
        EXPECT_TRUE(writer.Add(asset.path, asset.kind, Bytes(payload.begin(), payload.end())));
    }
    return writer.Finish();
}

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The first bytes of media files, as their formats begin.
const Bytes kMp4{0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'm', 'p', '4', '2', 0, 0, 0, 0};
const Bytes kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'};
const Bytes kJpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'};
const std::string kErrorPage = "<html><body>502 Bad Gateway</body></html>";

// A whole mono 16-bit PCM WAV file of four samples.
Bytes Wav() {
    Bytes wav;
    auto text = [&](std::string_view t) { wav.insert(wav.end(), t.begin(), t.end()); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<uint8_t>(v));
        wav.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // The RIFF size counts what follows it: 36 bytes of headers plus 8 bytes of samples, four
    // samples of two bytes each.
    u32(36 + 8);
    text("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of two bytes. The next field is the two bytes of one sample
    // frame.
    u32(16000);
    u16(2);
    u16(16);
    text("data");
    u32(8);
    // 64536 is -1000 as a 16-bit two's complement number, since 65536 - 1000 = 64536.
    for (uint16_t sample : {0, 1000, 0, 64536}) u16(sample);
    return wav;
}

// A file that can't be opened gives an empty result, so a comparison with the expected bytes fails
// instead of throwing.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class BundleHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Only error messages are kept, so Logged can't be satisfied by a warning or a plain
        // message.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    // Starts the store with a configuration whose assets are served by the asset server.
    void StartWith(Models::Basics basics = {}) {
        Models::Config config;
        // AssetAddress is overwritten after the move, so a caller can choose the cloud address and
        // keys but not the plain address. With the default argument there is no cloud address, and
        // links go to /public/ unsigned. The configuration is stored before Start.
        config.Basics = std::move(basics);
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Store(config, "webconfig");
        Start();
    }
    // Uses the fixture's key, so the result is what a delivered or cached bundle looks like on the
    // wire and on disk.
    Bytes Enciphered(const Bytes& plain) const { return Xxtea::Encrypt(plain, bundleKey_); }
    // The /public/ prefix matches the asset address set in StartWith, so a test names the same
    // relative path here and in the helper.
    void Serve(const std::string& path, const Bytes& bytes) {
        assets.Handle("GET", "/public/" + path, Reply{.body = Text(bytes), .contentType = "application/octet-stream"});
    }
    // Cache files are spread over folders named by the first character: a name starting with
    // "3CD2" lies in folder "3". The path is rebuilt here by hand so that the helpers are checked
    // against a second source.
    static std::string CacheFile(const std::string& cache) {
        return PathHelper::TemporaryCacheFilePath() + cache.substr(0, 1) + "/" + cache;
    }
    static void WriteCacheFile(const std::string& cache, const Bytes& bytes) {
        // The one-character folder may not exist yet, and an ofstream doesn't create folders. An
        // existing file is replaced, which the prefetch test uses to change a cached bundle.
        std::filesystem::create_directories(std::filesystem::path(CacheFile(cache)).parent_path());
        std::ofstream(CacheFile(cache), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    testing_support::TestServer assets;
    std::vector<std::string> errors;
};

// --- cache names

struct NameCase {
    AssetType type;
    int resId;
    const char* url;
    int carTypeId;
    const char* name;
};

TEST(BundleHelperCacheNameTest, JoinsThePathDigestAndTheLittleEndianFields) {
    // After 16 digits for the path come the resource id, the asset type and the car type id, eight
    // hex digits each with the low byte first. Id 300 is 0x12C and becomes 2C010000; a car type of
    // -1 becomes FFFFFFFF. Files already cached are found by these names, so a changed layout
    // would orphan them.
    const NameCase cases[] = {
        {AssetType::Rim, 12, "abc", -1, "3CD24FB0D6963F7D0C00000003000000FFFFFFFF"},
        {AssetType::CarType, 300, "abc", 300, "3CD24FB0D6963F7D2C0100000B0000002C010000"},
        {AssetType::CarStyle, 1, "abc", 11, "3CD24FB0D6963F7D010000000C0000000B000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CacheHelper::GetCacheName(c.type, c.resId, c.url, c.carTypeId), c.name) << c.name;
    EXPECT_NE(CacheHelper::GetCacheName(AssetType::Rim, 12, "https://cdn.example.com/abc"), cases[0].name)
        << "a full link is named by its own text";
}

// --- download, cache and open

TEST_F(BundleHelperTest, CacheFilesStayInTheCacheFolderWhateverTheLinkOrNameHolds) {
    StartWith();
    const std::string root = std::filesystem::weakly_canonical(PathHelper::TemporaryCacheFilePath()).string();
    const std::string cache = CacheHelper::GetCacheName(AssetType::ProductDetail, 5, "clip.mp4");
    // The extension is what follows the last dot once the query is cut off, reduced to letters and
    // digits and to eight of them: "%2e%2e%2fout" leaves "2e2e2fout", then "2e2e2fou". If nothing
    // is left, as with ";;", the dot goes too.
    const std::pair<const char*, const char*> links[] = {
        {"https://cdn.example.com/clip.mp4", ".mp4"},       {"https://cdn.example.com/clip.mp4?x=../../y", ".mp4"},
        {"https://cdn.example.com/clip.m p4;rm", ".mp4rm"}, {"https://cdn.example.com/clip.%2e%2e%2fout", ".2e2e2fou"},
        {"https://cdn.example.com/clip.\\..\\x", ".x"},     {"https://cdn.example.com/clip.;;", ""},
    };
    for (auto [link, extension] : links) {
        EXPECT_EQ(CacheHelper::GetCacheFilePath(cache, link), CacheFile(cache) + extension) << link;
        EXPECT_EQ(BundleHelper::FileExists(link, cache, true), std::filesystem::exists(CacheFile(cache) + extension))
            << link;
    }
    for (const char* name : {"../../escape", "/etc/passwd", "../x", "a/../../b"}) {
        // weakly_canonical resolves every ".." even when the file doesn't exist, so the prefix
        // check looks at where the path really leads and not at its spelling.
        const std::string file = std::filesystem::weakly_canonical(CacheHelper::GetCacheFilePath(name)).string();
        EXPECT_EQ(file.rfind(root, 0), 0u) << name << " -> " << file;
        EXPECT_EQ(std::filesystem::path(file).filename(), CacheHelper::SafeFileName(name)) << name;
    }
}

TEST_F(BundleHelperTest, DownloadsOnceAndOpensFromTheCacheWithoutNetwork) {
    StartWith();
    const Bytes bundle = Enciphered(Plain(kCarAssets));
    Serve("cars/a8.bundle", bundle);
    const std::string cache = CacheHelper::GetCacheName(AssetType::CarType, 8, "cars/a8.bundle", 8);

    BundleHelper downloaded("cars/a8.bundle", cache);
    // Waiting for 2 or more also ends on a failure, which the next line then reports at once
    // instead of after a time-out.
    ASSERT_TRUE(RunUntil([&] { return downloaded.Progress() >= 2; }));
    EXPECT_EQ(downloaded.Progress(), 2);
    EXPECT_EQ(FileBytes(CacheFile(cache)), bundle) << "cached as delivered, enciphered";
    EXPECT_EQ(downloaded.ScenePath(), "scenes/garage.scene");

    // The false asks for opening in the foreground, so no frame is run before the check. The
    // request count below stays at one because the file comes from the cache.
    BundleHelper cached("cars/a8.bundle", false, cache);
    EXPECT_EQ(cached.Progress(), 2) << "a cached bundle in the foreground is open when constructed";
    EXPECT_EQ(assets.Received().size(), 1u);
}

TEST_F(BundleHelperTest, LooksAssetsUpByLowerCasedNamesAndBaseAssetRules) {
    StartWith();
    const std::string cache = CacheHelper::GetCacheName(AssetType::Common, 1, "base.bundle");
    WriteCacheFile(cache, Enciphered(Plain(kCarAssets)));
    // The helper is shared because BaseAssetHelper is given it too and the static lookups below go
    // through it.
    auto base = std::make_shared<BundleHelper>("base.bundle", false, cache);
    ASSERT_EQ(base->Progress(), 2);
    BaseAssetHelper::Load(base);

    EXPECT_EQ(base->Load<Template>(""), base->Load<Template>("cars/body.prefab"))
        << "every path contains the empty name";
    EXPECT_EQ(base->Load<Template>()->Name(), "body");
    EXPECT_EQ(base->Load<TextResource>("RIM")->text, "rim notes");
    EXPECT_EQ(base->Load<Material>("nothing"), nullptr);
    // LoadAll returns one entry for each path that contains the name, whatever the kind. A
    // material asked for as text leaves a null in its place, so callers must check the entries.
    const auto texts = base->LoadAll<TextResource>("t");
    ASSERT_EQ(texts.size(), 4u) << "materials/a.b.mat, paints/blackred.mat, paints/red.mat, texts/rim.txt";
    EXPECT_EQ(texts[0], nullptr);
    EXPECT_EQ(texts[3]->text, "rim notes");

    // For a material the lookup searches for "red.mat", which is also part of
    // "paints/blackred.mat". That path comes first in the bundle and wins over the exact file
    // name.
    EXPECT_EQ(BaseAssetHelper::Load<Material>("red"), base->Load<Material>("paints/blackred.mat"))
        << "the first path containing red.mat";
    EXPECT_EQ(BaseAssetHelper::Load<Material>("a.b"), base->Load<Material>("materials/a.b.mat"));
    EXPECT_EQ(BaseAssetHelper::Load<Template>("body"), base->Load<Template>("cars/body.prefab"));
    // A path containing "a.b" exists, but it is a material, so asking for a template gives null.
    EXPECT_EQ(BaseAssetHelper::Load<Template>("a.b"), nullptr) << "a dotted template name is looked up unchanged";
}

TEST_F(BundleHelperTest, OpensInTheBackgroundAndHandsOverTheFirstTemplate) {
    StartWith();
    Serve("kits/k.bundle", Enciphered(Plain(kCarAssets)));
    std::vector<std::string> handed;
    BundleHelper helper("kits/k.bundle", CacheHelper::GetCacheName(AssetType::CarKit, 3, "kits/k.bundle", 8),
                        [&](std::shared_ptr<const Template> t) { handed.push_back(t ? t->Name() : "null"); });
    // The callback is the signal here, not Progress: the helper moves on to 4 after the hand-over,
    // so waiting for exactly 2 could miss it.
    ASSERT_TRUE(RunUntil([&] { return !handed.empty(); }));
    EXPECT_EQ(handed, std::vector<std::string>{"body"});
    EXPECT_EQ(helper.Progress(), 4) << "released, keeping the template";
}

TEST_F(BundleHelperTest, APrefetchedCacheFileIsTakenOpenAndAChangedOneIsReadAgain) {
    StartWith();
    const std::string cache = CacheHelper::GetCacheName(AssetType::Tire, 5, "parts/t.bundle");
    // Starts a prefetch and waits until it is no longer running. The handle is returned so that
    // the caller holds it while the helper is made, and the ten-second limit keeps a stuck worker
    // from hanging the test.
    auto prefetched = [&cache] {
        BundlePrefetch held = BundleHelper::Prefetch(cache);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (BundlePrefetch::Find(CacheFile(cache), StorageHelper::BundleKey) == BundlePrefetch::State::Running &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return held;
    };

    WriteCacheFile(cache, Enciphered(Plain(kCarAssets)));
    {
        const BundlePrefetch held = prefetched();
        BundleHelper helper("parts/t.bundle", cache);
        EXPECT_EQ(helper.Progress(), 2) << "taken open, without a frame";
        EXPECT_EQ(helper.Load<TextResource>("rim")->text, "rim notes");
    }

    const BundlePrefetch held = prefetched();
    // Rewrites the file while the prefetch made from the old one is still held. The new bundle has
    // other content and another size, and the helper must show the new text, not the prefetched
    // one.
    WriteCacheFile(cache, Enciphered(Plain({{"texts/rim.txt", AssetKind::Text, "new rim notes, a longer text"}})));
    BundleHelper helper("parts/t.bundle", cache);
    ASSERT_TRUE(RunUntil([&] { return helper.Progress() >= 2; }));
    EXPECT_EQ(helper.Load<TextResource>("rim")->text, "new rim notes, a longer text")
        << "the file written after the prefetch";
    EXPECT_TRUE(assets.Received().empty());
}

TEST_F(BundleHelperTest, AnUnauthorisedDownloadFailsAndSwitchesSignedLinksOff) {
    Models::Basics basics;
    // Only the cloud path gets a handler, and it answers 401. The plain address is filled in by
    // StartWith, which is what the last check falls back to.
    basics.CloudAddress = assets.BaseUrl() + "/cloud/";
    basics.AK = "ak";
    basics.SK = "sk";
    StartWith(basics);
    assets.Handle("GET", "/cloud/x.bundle", Reply{.status = 401, .body = "denied"});
    const std::string cache = CacheHelper::GetCacheName(AssetType::Rim, 1, "x.bundle");

    BundleHelper helper("x.bundle", cache);
    ASSERT_TRUE(RunUntil([&] { return helper.Progress() == 3; }));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(cache)));
    EXPECT_FALSE(AssetAuth::UsePrivateAccess);
    // With the flag off, the same path now resolves to the plain address without expiry or token,
    // though the cloud address and keys are still configured.
    EXPECT_EQ(AssetAuth::GetUrl("x.bundle"), assets.BaseUrl() + "/public/x.bundle");
}

TEST_F(BundleHelperTest, DestroyDuringTheDownloadAnswersFalseOnce) {
    StartWith();
    assets.Handle("GET", "/public/slow.bundle", Reply{.body = "x", .delay = std::chrono::milliseconds(3000)});
    BundleHelper helper;
    std::vector<bool> answers;
    CoroutineHelper::StartCoroutine(helper.DownLoad("slow.bundle",
                                                    CacheHelper::GetCacheName(AssetType::Rim, 2, "slow.bundle"),
                                                    [&](bool ok) { answers.push_back(ok); }));
    // Waiting for the request to arrive puts Destroy in the middle of the download, as the reply
    // is held back for three seconds.
    ASSERT_TRUE(RunUntil([&] { return !assets.Received().empty(); }));
    helper.Destroy();
    Frames(2);
    // A second Destroy must not call the callback again, so the list still holds a single false.
    helper.Destroy();
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(helper.Progress(), 4);
}

// A bundle of noise textures, whose decoding takes real time, and a mesh.
Bytes HeavyPlain() {
    AssetBundleWriter writer;
    uint32_t x = 99;
    for (int t = 0; t < 16; ++t) {
        Texture2D texture(512, 512);
        std::vector<Rgba8> pixels(512 * 512);
        for (auto& p : pixels) {
            // A fixed start value gives the same noise on every run, with the unsigned product
            // wrapping at 32 bits. The state carries on from texture to texture, so the sixteen
            // pictures differ.
            x = x * 1103515245 + 12345;
            p = Rgba8{static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x >> 16), static_cast<uint8_t>(x >> 24), 255};
        }
        texture.SetPixels32(std::move(pixels));
        EXPECT_TRUE(
            writer.Add("textures/noise" + std::to_string(t) + ".png", AssetKind::Texture, texture.EncodeToPNG()));
    }
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2}, 0);
    EXPECT_TRUE(writer.AddMesh("meshes/tri.mesh", mesh));
    // The material names its texture by file name only, which lets the preload test check that the
    // reference ends at the very texture object already decoded.
    const std::string material = R"({"shader":"CarPaint","textures":{"_MainTex":{"texture":"noise0"}}})";
    EXPECT_TRUE(writer.Add("paints/noise.mat", AssetKind::Material, Bytes(material.begin(), material.end())));
    return writer.Finish();
}

// Runs frames until done, a little real time apart; the longest frame in seconds, or -1 on time-out.
double LongestFrameUntil(const std::function<bool()>& done) {
    double longest = 0;
    for (int i = 0; i < 5000 && !done(); ++i) {
        // Only the frame itself is timed. The sleep after it gives worker threads time to get on
        // and doesn't count.
        const auto start = std::chrono::steady_clock::now();
        Engine::RunFrames(1);
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is asked once more after the loop, so it must be repeatable. If it held from
    // the start, no frame is run and the result is 0.
    return done() ? longest : -1;
}

TEST_F(BundleHelperTest, PreloadDecodesEveryAssetInTheBackgroundWithoutHoldingAFrame) {
    StartWith();
    const Bytes plain = HeavyPlain();
    // Times a full decode on this thread first, so the limit below follows the speed of the
    // machine: if this takes 0.4 s, no frame may take 0.2 s or more.
    const auto syncStart = std::chrono::steady_clock::now();
    BundleResult reference = AssetBundle::LoadFromMemory(plain);
    ASSERT_TRUE(reference);
    ASSERT_EQ((*reference)->LoadAllAssets<Texture2D>().size(), 16u);
    const double syncDecode = std::chrono::duration<double>(std::chrono::steady_clock::now() - syncStart).count();
    (*reference)->Unload(true);

    const std::string cache = CacheHelper::GetCacheName(AssetType::CarKit, 1, "kit.bundle", 7);
    WriteCacheFile(cache, Enciphered(plain));
    // The first step runs in the constructor, within the frame that makes the helper.
    const auto made = std::chrono::steady_clock::now();
    // The two flags ask for opening in the background and for preloading, so Progress reaches 2
    // only when the textures are decoded too.
    BundleHelper helper("kit.bundle", true, true, cache);
    const double firstStep = std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();
    // The constructor's share counts as a frame as well; otherwise heavy work done there would go
    // unnoticed.
    const double longest = std::max(firstStep, LongestFrameUntil([&] { return helper.Progress() == 2; }));
    ASSERT_GE(longest, 0) << "the bundle never opened";
    EXPECT_LT(longest, syncDecode / 2) << "decoding everything on the main thread takes " << syncDecode << " s";
    const auto textures = helper.LoadAll<Texture2D>();
    ASSERT_EQ(textures.size(), 16u);
    for (const auto& texture : textures) EXPECT_EQ(texture->Width(), 512);
    const auto material = helper.Load<Material>("noise");
    ASSERT_TRUE(material);
    // Compares pointers, not pixels: a material that decoded its own copy of noise0 would fail
    // here.
    EXPECT_EQ(material->GetTexture("_MainTex"), textures[0]) << "materials find the preloaded textures";
}

TEST_F(BundleHelperTest, LoadAllAsyncDecodesOneTypeInTheBackgroundAndEndsWhenDone) {
    StartWith();
    const std::string cache = CacheHelper::GetCacheName(AssetType::CarKit, 2, "kit.bundle", 7);
    WriteCacheFile(cache, Enciphered(HeavyPlain()));
    BundleHelper helper("kit.bundle", false, cache);
    ASSERT_EQ(helper.Progress(), 2);
    bool ended = false;
    // The lambda takes what it needs as parameters, not captures. The closure is a temporary that
    // is gone after this statement, while the coroutine resumes later and would read captures from
    // a dead object. The references point to locals of the test that are still alive when it ends.
    CoroutineHelper::StartCoroutine([](BundleHelper& h, bool& end) -> Routine {
        co_await h.LoadAllAsync<Texture2D>();
        end = true;
    }(helper, ended));
    EXPECT_FALSE(ended) << "the load ends no earlier than the next frame";
    ASSERT_GE(LongestFrameUntil([&] { return ended; }), 0);
    EXPECT_EQ(helper.Load<Texture2D>("noise3")->Width(), 512);
    // The mesh was not part of the asynchronous load, and asking for it afterwards still works.
    EXPECT_EQ(helper.LoadAll<Mesh>().size(), 1u);
}

TEST_F(BundleHelperTest, DestroyDuringTheBackgroundOpenOrPreloadAnswersFalseOnceAndLeavesNothingBehind) {
    StartWith();
    const std::string cache = CacheHelper::GetCacheName(AssetType::CarKit, 3, "kit.bundle", 7);
    WriteCacheFile(cache, Enciphered(HeavyPlain()));
    // The frame counts spread the Destroy call over the stages of the load, from before the first
    // frame to possibly after it has finished. The cached file stays intact, so each pass opens
    // the same bundle.
    for (int framesBefore : {0, 1, 2, 4, 8, 16, 32}) {
        SCOPED_TRACE(framesBefore);
        // Declared outside the inner block because the callback writes to it and must not outlive
        // it, even once the helper is gone.
        std::vector<bool> answers;
        {
            BundleHelper helper;
            CoroutineHelper::StartCoroutine(helper.DownLoad(
                "kit.bundle", cache, [&](bool opened) { answers.push_back(opened); }, true, true));
            for (int i = 0; i < framesBefore && answers.empty(); ++i) {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            helper.Destroy();
            EXPECT_EQ(helper.Progress(), 4);
            ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
            // Extra frames give late results from workers a chance to arrive. They must neither
            // add an answer nor bring the helper back from state 4.
            Frames(10);
            EXPECT_EQ(helper.Progress(), 4);
            EXPECT_EQ(helper.ScenePath(), "");
            EXPECT_EQ(helper.Load<Texture2D>(), nullptr);
        }
        ASSERT_EQ(answers.size(), 1u);
        // On a fast machine the load may finish within the frames allowed, and a true is then
        // correct. With no frames before Destroy, only false is accepted.
        if (framesBefore > 0 && answers[0]) continue;  // opened before Destroy came
        EXPECT_FALSE(answers[0]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // workers of dropped loads end on their own
    Frames(2);
}

struct DamageCase {
    const char* name;
    Bytes bytes;
    bool async;
};

TEST_F(BundleHelperTest, ADamagedCachedBundleFailsIsDroppedAndDownloadsAgain) {
    StartWith();
    const Bytes plain = Plain(kCarAssets);
    // Each row breaks the file at another point: the container ends early, the deciphering runs
    // over bytes that were never enciphered, or the length of 7 is not a multiple of the four-byte
    // words XXTEA works on. The flag selects opening in the background or the foreground.
    const DamageCase cases[] = {
        {"truncated container", Enciphered(Bytes(plain.begin(), plain.begin() + static_cast<long>(plain.size() / 2))),
         false},
        {"truncated container in the background", Enciphered(Bytes(plain.begin(), plain.begin() + 40)), true},
        {"not enciphered", plain, true},
        {"not whole words", Bytes{1, 2, 3, 4, 5, 6, 7}, false},
    };
    Serve("d.bundle", Enciphered(plain));
    int resId = 0;
    for (const auto& c : cases) {
        // A fresh id gives each row its own cache name; with a shared one, a row would start from
        // the file the row before had downloaded.
        const std::string cache = CacheHelper::GetCacheName(AssetType::Rim, ++resId, "d.bundle");
        WriteCacheFile(cache, c.bytes);
        // Clearing the log ties the message found below to this row.
        errors.clear();
        BundleHelper damaged("d.bundle", c.async, cache);
        EXPECT_TRUE(RunUntil([&] { return damaged.Progress() == 3; })) << c.name;
        EXPECT_TRUE(Logged(cache)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(CacheFile(cache))) << c.name;

        // The first helper only fails and removes the file, without fetching a new one itself.
        // This second helper finds nothing in the cache and downloads the good bundle.
        BundleHelper again("d.bundle", c.async, cache);
        EXPECT_TRUE(RunUntil([&] { return again.Progress() == 2; })) << c.name;
    }
}

TEST_F(BundleHelperTest, FetchesServerPathsOverHttpOnly) {
    StartWith();
    const std::string cache = CacheHelper::GetCacheName(AssetType::Picture, -1, "file:///etc/hostname");
    BundleHelper helper("file:///etc/hostname", cache);
    // Checked without running a frame: the scheme is refused before any transfer starts.
    EXPECT_EQ(helper.Progress(), 3);
    bool delivered = false;
    CoroutineHelper::StartCoroutine(BundleHelper::PreDownload(
        "file:///etc/hostname", cache, [](float) {}, [&](std::string) { delivered = true; }));
    Frames(3);
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(std::filesystem::exists(CacheFile(cache)));
    EXPECT_TRUE(Logged("not http(s)"));
}

TEST_F(BundleHelperTest, PreDownloadHandsOverTheCachedFileOnlyWhenItWasWritten) {
    StartWith();
    Serve("ads/clip.mp4", kMp4);
    const std::string cache = CacheHelper::GetCacheName(AssetType::ADContent, 5, "ads/clip.mp4");
    std::vector<std::string> delivered;
    CoroutineHelper::StartCoroutine(BundleHelper::PreDownload(
        "ads/clip.mp4", cache, [](float) {}, [&](std::string path) { delivered.push_back(path); }, true));
    ASSERT_TRUE(RunUntil([&] { return !delivered.empty(); }));
    // The last argument of PreDownload adds the link's extension to the cache name, so the same
    // flag must be given to FileExists to find the file.
    EXPECT_EQ(delivered, std::vector<std::string>{CacheFile(cache) + ".mp4"});
    EXPECT_EQ(FileBytes(delivered[0]), kMp4);
    EXPECT_TRUE(BundleHelper::FileExists("ads/clip.mp4", cache, true));

    // A file where the first-character folder belongs makes the cache write fail.
    const std::string blocked = CacheHelper::GetCacheName(AssetType::ADContent, 6, "ads/clip.mp4");
    // Both names start with the digest of the same path, so they share one folder. Removing it
    // also deletes the clip checked above, which is why those checks come first.
    std::filesystem::remove_all(PathHelper::TemporaryCacheFilePath() + blocked.substr(0, 1));
    std::ofstream(PathHelper::TemporaryCacheFilePath() + blocked.substr(0, 1)) << "in the way";
    bool deliveredBlocked = false;
    CoroutineHelper::StartCoroutine(BundleHelper::PreDownload(
        "ads/clip.mp4", blocked, [](float) {}, [&](std::string) { deliveredBlocked = true; }, true));
    // The second request shows that the download itself took place, so the missing delivery comes
    // from the failed write. The frames that follow give a wrong callback time to show up.
    ASSERT_TRUE(RunUntil([&] { return assets.Received().size() == 2; }));
    Frames(5);
    EXPECT_FALSE(deliveredBlocked);
    EXPECT_TRUE(Logged("IOHandle"));
}

struct MediaCase {
    const char* name;
    std::string body;
    const char* contentType;
    bool kept;
};

TEST_F(BundleHelperTest, PreDownloadKeepsOnlyBodiesThatArePicturesOrVideos) {
    StartWith();
    // Both the content type and the first bytes have to fit. The type is compared without regard
    // to case or parameters, and plain octet-stream is accepted if the bytes are those of a
    // picture or video. Sound is refused although it is valid media.
    const MediaCase cases[] = {
        {"png", Text(kPng), "image/png", true},
        {"jpeg as plain bytes", Text(kJpeg), "application/octet-stream", true},
        {"mp4 with parameters", Text(kMp4), "Video/MP4; codecs=avc1", true},
        {"error page", kErrorPage, "text/html", false},
        {"error page typed as a picture", kErrorPage, "image/png", false},
        {"png bytes typed as a page", Text(kPng), "text/html", false},
        {"sound", Text(Wav()), "audio/wav", false},
    };
    int resId = 0;
    for (const auto& c : cases) {
        const std::string path = "media/" + std::to_string(++resId) + ".png";
        assets.Handle("GET", "/public/" + path, Reply{.body = c.body, .contentType = c.contentType});
        const std::string cache = CacheHelper::GetCacheName(AssetType::ADContent, resId, path);
        bool delivered = false;
        CoroutineHelper::StartCoroutine(BundleHelper::PreDownload(
            path, cache, [](float) {}, [&](std::string) { delivered = true; }));
        // Each row causes exactly one request, so the total equals the row number. A refused body
        // never calls back, so there is no callback to wait for.
        ASSERT_TRUE(RunUntil([&] { return assets.Received().size() == static_cast<size_t>(resId); })) << c.name;
        Frames(5);
        EXPECT_EQ(delivered, c.kept) << c.name;
        EXPECT_EQ(std::filesystem::exists(CacheFile(cache)), c.kept) << c.name;
    }
    EXPECT_TRUE(Logged("is not the media asked for (text/html)"));
}

TEST_F(BundleHelperTest, DownloadsFollowRedirectsAndFailOnceTheServerStalls) {
    StartWith();
    assets.Handle("GET", "/public/moved.png", Reply{.status = 302, .headers = {{"Location", "/public/here.png"}}});
    assets.Handle("GET", "/public/here.png", Reply{.body = Text(kPng), .contentType = "image/png"});
    std::string delivered;
    CoroutineHelper::StartCoroutine(BundleHelper::PreDownload(
        "moved.png", CacheHelper::GetCacheName(AssetType::Picture, -1, "moved.png"), [](float) {},
        [&](std::string file) { delivered = file; }));
    ASSERT_TRUE(RunUntil([&] { return !delivered.empty(); }));
    EXPECT_EQ(FileBytes(delivered), kPng);

    // The server stays silent for an hour, so the lowered limit is what ends the download within
    // the test. The redirect part has finished by now and isn't affected by it.
    BundleHelper::StallLimit = std::chrono::seconds(1);
    assets.Handle("GET", "/public/silent.bundle", Reply{.delay = std::chrono::hours(1)});
    BundleHelper stalled("silent.bundle", CacheHelper::GetCacheName(AssetType::Rim, 1, "silent.bundle"));
    EXPECT_TRUE(RunUntil([&] { return stalled.Progress() == 3; }));
    EXPECT_TRUE(Logged("download of silent.bundle failed"));
}

TEST_F(BundleHelperTest, ASoundThatDoesNotDecodeIsNeitherKeptNorUsedAgain) {
    StartWith();
    std::vector<std::string> delivered;
    // The callback records "null" for a missing clip, so an empty list proves that it was not
    // called at all, rather than called without a clip.
    auto load = [&](const std::string& path, const std::string& cache) {
        CoroutineHelper::StartCoroutine(BundleHelper::LoadAudioClip(
            path, cache, [](float) {},
            [&](std::shared_ptr<AudioClip> clip) { delivered.push_back(clip ? clip->name : "null"); }));
    };

    // A damaged cache file fails once and is dropped; the next load downloads the sound.
    Serve("engine.wav", Wav());
    const std::string cache = CacheHelper::GetCacheName(AssetType::ProductDetail, -1, "engine.wav", 7);
    // These bytes begin like an Ogg file but hold no sound, so the damage shows only when the clip
    // is decoded.
    WriteCacheFile(cache, Bytes{'O', 'g', 'g', 'S', 0, 1});
    load("engine.wav", cache);
    Frames(3);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(std::filesystem::exists(CacheFile(cache)));
    load("engine.wav", cache);
    ASSERT_TRUE(RunUntil([&] { return !delivered.empty(); }));
    // The clip carries the cache name as its own name, which shows the result belongs to this
    // request.
    EXPECT_EQ(delivered, std::vector<std::string>{cache});
    EXPECT_EQ(FileBytes(CacheFile(cache)), Wav());

    // An error page, or bytes that only begin like a sound, are not cached.
    const std::pair<std::string, std::string> refused[] = {{kErrorPage, "text/html"},
                                                           {std::string("RIFF\x04\0\0\0WAVE", 12), "audio/wav"}};
    int resId = 0;
    for (const auto& [body, type] : refused) {
        const std::string path = "bad" + std::to_string(++resId) + ".wav";
        assets.Handle("GET", "/public/" + path, Reply{.body = body, .contentType = type});
        const std::string badCache = CacheHelper::GetCacheName(AssetType::ProductDetail, resId, path);
        load(path, badCache);
        // The 1 stands for the earlier download of engine.wav; each refused file adds one more
        // request.
        ASSERT_TRUE(RunUntil([&] { return assets.Received().size() == static_cast<size_t>(1 + resId); })) << path;
        Frames(5);
        EXPECT_EQ(delivered.size(), 1u) << path;
        EXPECT_FALSE(std::filesystem::exists(CacheFile(badCache))) << path;
    }
}

// --- cache inventory

TEST_F(BundleHelperTest, CacheAnalysisSortsFilesIntoTheirClasses) {
    Models::CarType series;
    series.Id = 7;
    Models::CarBrand brand;
    brand.Types = {series};
    // The car list is stored before StartWith starts the store, because the analysis needs to know
    // that series 7 exists.
    Store(std::vector<Models::CarBrand>{brand}, "cars");
    StartWith();

    const std::string kit = CacheHelper::GetCacheName(AssetType::CarKit, 1, "k", 7);
    // Differs from the kit only in the car type id in its last field. No series 99 is stored, so
    // the file is sorted as Invalid.
    const std::string orphan = CacheHelper::GetCacheName(AssetType::CarKit, 1, "k", 99);
    const std::string rim = CacheHelper::GetCacheName(AssetType::Rim, 3, "r");
    const std::string unassigned = CacheHelper::GetCacheName(static_cast<AssetType>(9), 3, "r");
    const std::string legacy = "0123456789ABCDEF0123456789ABCDEF.png";
    // Every file holds the same single byte, so the classes can come only from the names.
    for (const auto& name : {kit, orphan, rim, unassigned, legacy, std::string("abcde")})
        WriteCacheFile(name, Bytes{1});
    CacheHelper::CacheAnalysis();

    const auto& byKind = *CacheHelper::PublicCacheAssets;
    const std::pair<AssetType, std::string> classes[] = {
        {AssetType::Invalid, orphan}, {AssetType::Rim, rim},         {static_cast<AssetType>(9), unassigned},
        {AssetType::Legacy, legacy},  {AssetType::Unknown, "abcde"},
    };
    for (const auto& [type, name] : classes)
        EXPECT_EQ(byKind.at(type), std::vector<std::string>{CacheFile(name)}) << name;
    // Files of a known series are listed under its id here and not among the public classes.
    EXPECT_EQ(CacheHelper::CarTypeCacheAssets->at(7), std::vector<std::string>{CacheFile(kit)});

    // Clearing twice checks that the entry for series 7 can still be looked up and that files
    // already gone cause no failure.
    CacheHelper::ClearCache(CacheHelper::CarTypeCacheAssets->at(7));
    CacheHelper::ClearCache(CacheHelper::CarTypeCacheAssets->at(7));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(kit)));
}

}  // namespace
