#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "Helper/AssetAuth.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/WebTextureHelper.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"
#include "Utility/IOHandle.h"

using namespace engine;
using testing_support::Reply;
using Bytes = std::vector<uint8_t>;

namespace {

// A real PNG of that size, one colour.
Bytes Png(int width, int height) {
    Texture2D picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Color{0.2f, 0.6f, 1, 1});
    return picture.EncodeToPNG();
}

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// What one request heard.
struct Heard {
    std::vector<std::shared_ptr<Texture2D>> images;
    std::vector<bool> cached;
    std::vector<float> progress;
    WebTextureHelper::ImageAction Image() {
        return [this](std::shared_ptr<Texture2D> texture, bool fromCache) {
            images.push_back(std::move(texture));
            cached.push_back(fromCache);
        };
    }
    WebTextureHelper::ProgressAction Progress() {
        return [this](float fraction) { progress.push_back(fraction); };
    }
};

class WebTextureHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Models::Config config;
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Store(config, "webconfig");
        Start();
    }
    // Serves a picture of that width, taking its time so that the order of the downloads shows.
    void ServePicture(const std::string& path, int width,
                      std::chrono::milliseconds delay = std::chrono::milliseconds{0}) {
        assets.Handle("GET", "/public/" + path, [this, width, delay](const testing_support::ReceivedRequest&) {
            const int running = ++inFlight;
            int seen = mostInFlight.load();
            while (running > seen && !mostInFlight.compare_exchange_weak(seen, running)) {
            }
            std::this_thread::sleep_for(delay);
            --inFlight;
            return Reply{.body = Text(Png(width, 2)), .contentType = "image/png"};
        });
    }
    std::vector<std::string> PathsReceived() const {
        std::vector<std::string> paths;
        for (const auto& request : assets.Received()) paths.push_back(request.path);
        return paths;
    }
    static void WriteFile(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    testing_support::TestServer assets;
    std::atomic<int> inFlight{0}, mostInFlight{0};
};

TEST_F(WebTextureHelperTest, FiveImagesDownloadOneAfterAnotherInRequestOrder) {
    const std::vector<std::string> urls = {"p/5.png", "p/1.png", "p/4.png", "p/2.png", "p/3.png"};
    for (size_t i = 0; i < urls.size(); ++i)
        ServePicture(urls[i], static_cast<int>(i) + 1, std::chrono::milliseconds{30});
    std::vector<Heard> heard(urls.size());
    for (size_t i = 0; i < urls.size(); ++i)
        WebTextureHelper::Load(urls[i], "Tiles", heard[i].Image(), heard[i].Progress(), true, true, false);
    EXPECT_EQ(WebTextureHelper::Queue(), std::vector<std::string>(urls.begin() + 1, urls.end()));

    ASSERT_TRUE(RunUntil([&] { return heard.back().images.size() == 1; }));
    std::vector<std::string> expected;
    for (const auto& url : urls) expected.push_back("/public/" + url);
    EXPECT_EQ(PathsReceived(), expected);
    EXPECT_EQ(mostInFlight.load(), 1) << "one download at a time";
    for (size_t i = 0; i < urls.size(); ++i) {
        ASSERT_EQ(heard[i].images.size(), 1u) << urls[i];
        ASSERT_TRUE(heard[i].images[0]) << urls[i];
        EXPECT_EQ(heard[i].images[0]->Width(), static_cast<int>(i) + 1) << urls[i];
        EXPECT_FALSE(heard[i].cached[0]) << urls[i];
        ASSERT_FALSE(heard[i].progress.empty()) << urls[i];
        EXPECT_EQ(heard[i].progress.front(), 0) << "a queued image reports 0: " << urls[i];
        EXPECT_TRUE(IOHandle::Exists(WebTextureHelper::CacheFile(urls[i]))) << urls[i];
    }
    // Each waiting request hears once a frame: the last one waited longest.
    EXPECT_GT(heard.back().progress.size(), heard.front().progress.size());
}

TEST_F(WebTextureHelperTest, OneAddressIsDownloadedOnceSharedAndFreedWithItsLastGroup) {
    ServePicture("p/a.png", 3);
    Heard first, second;
    WebTextureHelper::Load("p/a.png", "BrandsView", first.Image(), nullptr, true, true, false);
    WebTextureHelper::Load("p/a.png", "VehiclesView", second.Image(), nullptr, true, true, false);
    ASSERT_TRUE(RunUntil([&] { return first.images.size() == 1 && second.images.size() == 1; }));
    ASSERT_EQ(first.images.size(), 1u);
    EXPECT_EQ(first.images[0], second.images[0]) << "one texture for the address";
    EXPECT_EQ(assets.Received().size(), 1u);

    std::weak_ptr<Texture2D> texture = first.images[0];
    first.images.clear();
    second.images.clear();
    WebTextureHelper::DestroyByGroup("BrandsView");
    ASSERT_TRUE(WebTextureHelper::Find("p/a.png")) << "the second screen still holds it";
    EXPECT_FALSE(texture.expired());
    WebTextureHelper::DestroyByGroup("VehiclesView");
    EXPECT_FALSE(WebTextureHelper::Find("p/a.png"));
    EXPECT_TRUE(texture.expired()) << "the last group freed the texture";

    // Known again, now from the disk cache: handed over inside Load, without a download.
    Heard again;
    WebTextureHelper::Load("p/a.png", "BrandsView", again.Image(), nullptr, true, true, false);
    ASSERT_EQ(again.images.size(), 1u);
    ASSERT_TRUE(again.images[0]);
    EXPECT_EQ(again.images[0]->Width(), 3);
    EXPECT_TRUE(again.cached[0]);
    // And from memory: also inside Load.
    Heard held;
    WebTextureHelper::Load("p/a.png", "Other", held.Image(), nullptr, true, true, false);
    ASSERT_EQ(held.images.size(), 1u);
    EXPECT_EQ(held.images[0], again.images[0]);
    EXPECT_TRUE(held.cached[0]);
    Frames(3);
    EXPECT_EQ(assets.Received().size(), 1u);
}

TEST_F(WebTextureHelperTest, AnEmptyAddressDoesNothing) {
    Heard heard;
    WebTextureHelper::Load("", "Tiles", heard.Image(), heard.Progress(), true, true, false);
    Frames(3);
    EXPECT_TRUE(heard.images.empty());
    EXPECT_TRUE(heard.progress.empty());
    EXPECT_FALSE(WebTextureHelper::Find(""));
}

struct BadReplyCase {
    const char* name;
    Reply reply;
    bool signedAccessAfter;
};

TEST_F(WebTextureHelperTest, AFailedOrNonImageReplyGivesNoTextureIsNotCachedAndIsTriedAgainLater) {
    const Bytes png = Png(2, 2);
    Bytes truncated(png.begin(), png.begin() + 20);
    const BadReplyCase cases[] = {
        {"not found", Reply{.status = 404, .body = "missing"}, true},
        {"an error page with status 200",
         Reply{.body = "<html><body>502 Bad Gateway</body></html>", .contentType = "text/html"}, true},
        {"a page labelled as HTML", Reply{.body = Text(png), .contentType = "text/html"}, true},
        {"a picture that does not decode", Reply{.body = Text(truncated), .contentType = "image/png"}, true},
        {"unauthorised", Reply{.status = 401, .body = "denied"}, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        AssetAuth::UsePrivateAccess = true;
        const std::string url = "bad/" + std::to_string(index++) + ".png";
        assets.Handle("GET", "/public/" + url, c.reply);
        Heard heard;
        WebTextureHelper::Load(url, "Tiles", heard.Image(), nullptr, true, true, false);
        ASSERT_TRUE(RunUntil([&] { return !heard.images.empty(); })) << c.name;
        EXPECT_FALSE(heard.images[0]) << c.name;
        EXPECT_FALSE(IOHandle::Exists(WebTextureHelper::CacheFile(url))) << c.name;
        EXPECT_EQ(AssetAuth::UsePrivateAccess, c.signedAccessAfter) << c.name;

        // While the record lives a failure answers at once; once it is forgotten the next load tries again.
        Heard later;
        WebTextureHelper::Load(url, "Tiles", later.Image(), nullptr, true, true, false);
        ASSERT_EQ(later.images.size(), 1u) << c.name;
        EXPECT_FALSE(later.images[0]) << c.name;
        const size_t requests = assets.Received().size();
        WebTextureHelper::DestroyByGroup("Tiles");
        assets.Handle("GET", "/public/" + url, Reply{.body = Text(png), .contentType = "image/png"});
        Heard retried;
        WebTextureHelper::Load(url, "Tiles", retried.Image(), nullptr, true, true, false);
        ASSERT_TRUE(RunUntil([&] { return !retried.images.empty(); })) << c.name;
        EXPECT_EQ(assets.Received().size(), requests + 1) << c.name;
        EXPECT_TRUE(retried.images[0]) << c.name;
        EXPECT_TRUE(IOHandle::Exists(WebTextureHelper::CacheFile(url))) << c.name;
        WebTextureHelper::DestroyByGroup("Tiles");
    }
}

TEST_F(WebTextureHelperTest, ACachedImageThatDoesNotDecodeIsDeletedAndDownloadedAgain) {
    ServePicture("p/damaged.png", 5);
    const std::string file = WebTextureHelper::CacheFile("p/damaged.png");
    WriteFile(file, Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0});

    Heard heard;
    WebTextureHelper::Load("p/damaged.png", "Tiles", heard.Image(), nullptr, true, true, false);
    EXPECT_TRUE(heard.images.empty()) << "the damaged file is not handed over";
    ASSERT_TRUE(RunUntil([&] { return !heard.images.empty(); }));
    ASSERT_TRUE(heard.images[0]);
    EXPECT_EQ(heard.images[0]->Width(), 5);
    EXPECT_FALSE(heard.cached[0]);
    EXPECT_EQ(IOHandle::Read(file), Png(5, 2)) << "the cache holds the downloaded picture";
}

TEST_F(WebTextureHelperTest, DestroyingARunningDownloadStartsTheNextQueuedOne) {
    ServePicture("p/slow.png", 1, std::chrono::milliseconds{300});
    ServePicture("p/next.png", 2);
    Heard slow, next;
    WebTextureHelper::Load("p/slow.png", "Gone", slow.Image(), nullptr, true, true, false);
    WebTextureHelper::Load("p/next.png", "Stays", next.Image(), nullptr, true, true, false);
    Frames(1);
    WebTextureHelper::DestroyByGroup("Gone");
    EXPECT_TRUE(WebTextureHelper::Queue().empty()) << "the freed slot went to the queued image";
    ASSERT_TRUE(RunUntil([&] { return !next.images.empty(); }));
    EXPECT_TRUE(next.images[0]);
    Frames(3);
    EXPECT_TRUE(slow.images.empty()) << "a destroyed image is never handed over";
}

TEST_F(WebTextureHelperTest, AScreenClosingWhileItsImageIsQueuedDropsItUnseen) {
    ServePicture("p/first.png", 1, std::chrono::milliseconds{50});
    ServePicture("p/queued.png", 2);
    Heard first, queued;
    WebTextureHelper::Load("p/first.png", "Stays", first.Image(), nullptr, true, true, false);
    WebTextureHelper::Load("p/queued.png", "Closes", queued.Image(), queued.Progress(), true, true, false);
    Frames(1);
    WebTextureHelper::DestroyByGroup("Closes");
    EXPECT_TRUE(WebTextureHelper::Queue().empty());
    ASSERT_TRUE(RunUntil([&] { return !first.images.empty(); }));
    Frames(5);
    EXPECT_TRUE(queued.images.empty());
    EXPECT_EQ(assets.Received().size(), 1u) << "the dropped image is never fetched";
}

class WebTextureRawImageTest : public WebTextureHelperTest {
protected:
    // A tile: a raw image with its "Placeholder" sibling.
    RawImage* Tile(const std::string& name) {
        SceneObject* tile = SceneObject::Create(name, Views(), true);
        SceneObject* holder = SceneObject::Create("Placeholder", tile->GetTransform(), true);
        placeholder = holder->Add<Image>();
        SceneObject* picture = SceneObject::Create("Picture", tile->GetTransform(), true);
        RawImage* raw = picture->Add<RawImage>();
        raw->color = Color{1, 1, 1, 0};
        return raw;
    }
    Ref<Image> placeholder;
};

TEST_F(WebTextureRawImageTest, ADownloadedImageFadesInAndTheCachedOneShowsAtOnce) {
    BuildScene();
    ServePicture("p/tile.png", 4);
    RawImage* downloaded = Tile("Downloaded");
    const Ref<Image> downloadedHolder = placeholder;
    int done = 0;
    WebTextureHelper::Load(
        "p/tile.png", "Tiles", downloaded, [&] { ++done; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    ASSERT_TRUE(downloaded->texture);
    EXPECT_LT(downloaded->color.a, 1) << "fading in";
    Frames(30);  // 1 s
    EXPECT_EQ(downloaded->color.a, 1);
    EXPECT_FALSE(downloadedHolder) << "the placeholder is gone after its fade";

    RawImage* cached = Tile("Cached");
    WebTextureHelper::Load(
        "p/tile.png", "Tiles", cached, [&] { ++done; }, nullptr);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(cached->texture, downloaded->texture);
    EXPECT_EQ(cached->color, Color::White());
    EXPECT_FALSE(placeholder->GetSceneObject()->ActiveSelf());
}

TEST_F(WebTextureRawImageTest, AnEmptyAddressOrAFailureShowsTheNoImageSprite) {
    BuildScene();
    assets.Handle("GET", "/public/p/missing.png", Reply{.status = 404});
    int done = 0;
    Tile("Empty");
    const Ref<Image> emptyHolder = placeholder;
    WebTextureHelper::Load(
        "", "Tiles", static_cast<RawImage*>(emptyHolder->GetTransform()->Parent()->Find("Picture")->Get<RawImage>()),
        [&] { ++done; }, nullptr);
    EXPECT_EQ(emptyHolder->spriteName, "UI/Common/NonImage");
    RawImage* failed = Tile("Failed");
    WebTextureHelper::Load(
        "p/missing.png", "Tiles", failed, [&] { ++done; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return done == 1; })) << "done runs after a failure, not for an empty address";
    EXPECT_EQ(placeholder->spriteName, "UI/Common/NonImage");
    EXPECT_FALSE(failed->texture);
}

TEST_F(WebTextureHelperTest, APlansPaintTextureComesFromTheImageCache) {
    PlanHelper::NewBlankPlan(30, 1);
    PlanHelper::SavePaintTextures({{"door_l", Png(6, 6)}});
    std::vector<std::shared_ptr<Texture2D>> textures;
    PlanHelper::GetPaintTexture("door_l",
                                [&](std::shared_ptr<Texture2D> texture) { textures.push_back(std::move(texture)); });
    PlanHelper::GetPaintTexture("hood",
                                [&](std::shared_ptr<Texture2D> texture) { textures.push_back(std::move(texture)); });
    ASSERT_EQ(textures.size(), 2u);
    ASSERT_TRUE(textures[0]);
    EXPECT_EQ(textures[0]->Width(), 6);
    EXPECT_FALSE(textures[1]) << "no texture recorded for the part";
    EXPECT_TRUE(assets.Received().empty());
    WebTextureHelper::DestroyByGroup("PaintTexture");
    EXPECT_FALSE(WebTextureHelper::Find(PlanHelper::Data()->SprayPaints->front()->Path.value()));
}

}  // namespace
