/*
 * Runs the start-up view through its two sources of pages: the built-in video with two pictures,
 * and an advert stored in the configuration whose videos come from a local server. One fixture
 * prepares resources and configuration; a second adds an offscreen window of a given shape, a
 * third the server and the advert. The tests press the view's own arrows, wait until detailsIndex
 * names the new page, then allow half a second for the fit and the fade before they measure. Pages
 * are built one ahead, so a page can be looked up only after the one before it has settled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "engine/Video/VideoPlayer.h"
#include "startup_page_text.h"
#include "Helper/CacheHelper.h"
#include "Helper/ConfigHelper.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"
#include "UIExtensions/UIManager.h"
#include "Views/Startup/StartupView.h"

using namespace engine;

namespace {

// The built-in video's middle is its wheel's accent-coloured cap.
bool ShowsTheWheel(const Texture2D& frame) {
    // Strong red with little blue passes for the accent colour. A black frame fails on red and a
    // white one on blue, so an empty picture is not taken for the video.
    const Color middle = frame.GetPixel(frame.Width() / 2, frame.Height() / 2);
    return middle.r > 0.8f && middle.b < 0.45f;
}

Vector2 SizeOf(const RectTransform* rect) { return {rect->GetRect().width, rect->GetRect().height}; }

// Adds the generated resources, which hold the built-in video, and loads the configuration.
// Derived fixtures call this SetUp first.
class StartupPagesTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        ConfigHelper::Init();
    }
    // Waits on the engine's clock rather than for a number of frames, so a tween of a known length
    // is over however long the frames take. False means that the limit was reached first.
    static bool RunSeconds(double seconds) {
        const float until = Time::GetTime() + static_cast<float>(seconds);
        return Engine::RunUntil([until] { return Time::GetTime() >= until; }, 100000);
    }
    static Transform* Page(StartupView* view, int index) { return view->detailPage->Item(index); }
};

// The page's proportion decides: at least as wide as the picture's, the picture takes the full
// height, otherwise the full width. The anchors stretch it along that side, where its size delta
// is 0, and the other side is computed.
TEST_F(StartupPagesTest, SetAspectRatioFillsThePageHeightOrWidthKeepingTheProportion) {
    struct Case {
        const char* name;
        Vector2 page, target, anchorMin, anchorMax, size;
    };
    // First row: 3640/2048 is about 1.78 and 1200/900 about 1.33, so the height is full and the
    // width is 2048 * 1200 / 900, about 2730.7. Third row: the square page's 1 is below 1.78, so
    // the width is full and the height is 1152. Equal proportions take the full height.
    const Case cases[] = {
        {"wider page: full height", {3640, 2048}, {1200, 900}, {0.5f, 0}, {0.5f, 1}, {2048.0f * 1200 / 900, 0}},
        {"same proportion: full height", {1600, 900}, {640, 360}, {0.5f, 0}, {0.5f, 1}, {1600, 0}},
        {"narrower page: full width", {2048, 2048}, {1600, 900}, {0, 0.5f}, {1, 0.5f}, {0, 2048.0f * 900 / 1600}},
        {"portrait picture on a landscape page",
         {3640, 2048},
         {900, 1600},
         {0.5f, 0},
         {0.5f, 1},
         {2048.0f * 900 / 1600, 0}},
    };
    BuildScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that no size left by the previous tween can already match
        // the expected one.
        auto* image = static_cast<RectTransform*>(SceneObject::Create("Picture", Views(), true)->GetTransform());
        StartupView::SetAspectRatio(c.page, c.target, image);
        Frames(2);
        EXPECT_NE(image->SizeDelta(), c.size) << "tweened, not set at once";
        ASSERT_TRUE(RunSeconds(0.25));
        EXPECT_EQ(image->AnchorMin(), c.anchorMin);
        EXPECT_EQ(image->AnchorMax(), c.anchorMax);
        EXPECT_NEAR(image->SizeDelta().x, c.size.x, 0.01f);
        EXPECT_NEAR(image->SizeDelta().y, c.size.y, 0.01f);
    }
}

TEST_F(StartupPagesTest, TheBuiltInPagesAreTheVideoThenThePicturesBuiltOneAhead) {
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    Frames(1);
    ASSERT_TRUE(pages->usingLocal);
    ASSERT_EQ(pages->pageCount, 3);
    ASSERT_EQ(pages->dots.size(), 3u);
    // Measured instead of assumed, as the expected sizes below depend on the shape the canvas has
    // in this run.
    const Vector2 pageSize = SizeOf(static_cast<RectTransform*>(pages->GetTransform()->Find("ScrollPage")));

    // Page 0: the video, played at 0.6 into the player's own texture, which the raw image shows.
    Transform* video = Page(pages, 0)->Find("Video");
    ASSERT_TRUE(video->GetSceneObject()->ActiveSelf());
    auto* player = video->Get<VideoPlayer>();
    auto* screen = video->Get<RawImage>();
    EXPECT_EQ(player->Clip(), "UI/StartupView/0");
    EXPECT_FLOAT_EQ(player->playbackSpeed, 0.6f);
    EXPECT_FALSE(Page(pages, 0)->Find("Picture")->GetSceneObject()->ActiveSelf());
    // The player prepares over several frames; its texture is compared only after that.
    ASSERT_TRUE(RunUntil([&] { return player->IsPrepared(); }));
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_EQ(screen->texture, player->GetTexture());
    const auto frame = std::static_pointer_cast<Texture2D>(screen->texture);
    EXPECT_TRUE(ShowsTheWheel(*frame));
    // A copy of the pixels. The player draws later frames into the same texture, so without the
    // copy there would be nothing to compare them with.
    const std::vector<Rgba8> first = frame->GetPixels32();
    ASSERT_TRUE(RunUntil([&] { return frame->GetPixels32() != first; })) << "the video plays on";
    ASSERT_TRUE(RunSeconds(0.5));
    EXPECT_EQ(screen->color.a, 1);
    const auto* videoRect = static_cast<RectTransform*>(video);
    // The rule of SetAspectRatio for the 640 by 360 video: a page 720 high and at least 1280 wide
    // gives a width of 1280, a narrower page a height taken from its width.
    const bool fullHeight = pageSize.x / pageSize.y >= 640.0f / 360;
    EXPECT_NEAR(fullHeight ? videoRect->SizeDelta().x : videoRect->SizeDelta().y,
                fullHeight ? pageSize.y * 640 / 360 : pageSize.x * 360 / 640, 0.5f)
        << "fitted by the texture's size";

    // Page 1 was built when page 0 settled; page 2 only once page 1 settles.
    ASSERT_TRUE(Page(pages, 1));
    EXPECT_FALSE(Page(pages, 2));
    auto* picture1 = Page(pages, 1)->Find("Picture")->Get<RawImage>();
    ASSERT_TRUE(picture1->texture);
    // The raw image shares the texture the view keeps in its list, which matters for the unloading
    // checked at the end.
    EXPECT_EQ(picture1->texture, pages->textures[1]);
    EXPECT_EQ(picture1->texture->Width(), static_cast<int>(pages->pageSizes[1].x));
    EXPECT_EQ(picture1->texture->Height(), static_cast<int>(pages->pageSizes[1].y));
    EXPECT_EQ(pages->dots[0]->color.a, 1);

    Click(pages->GetTransform()->Find("Right")->GetSceneObject());
    // detailsIndex changes when the new page has settled, and that is also when page 2 gets built.
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 1; }, 100));
    ASSERT_TRUE(Page(pages, 2));
    auto* picture2 = static_cast<RectTransform*>(Page(pages, 2)->Find("Picture"));
    ASSERT_TRUE(picture2->Get<RawImage>()->texture);
    ASSERT_TRUE(RunSeconds(0.5));
    EXPECT_EQ(picture2->Get<RawImage>()->color.a, 1);
    const Vector2 size2 = pages->pageSizes[2];
    if (pageSize.x / pageSize.y >= size2.x / size2.y)
        EXPECT_NEAR(picture2->SizeDelta().x, pageSize.y * size2.x / size2.y, 0.5f);
    else
        EXPECT_NEAR(picture2->SizeDelta().y, pageSize.x * size2.y / size2.x, 0.5f);
    // Full opacity marks the current page's dot, half opacity the one just left.
    EXPECT_EQ(pages->dots[0]->color.a, 0.5f);
    EXPECT_EQ(pages->dots[1]->color.a, 1);

    Click(pages->GetTransform()->Find("Left")->GetSceneObject());
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 0; }, 100));
    EXPECT_EQ(Page(pages, 0)->Find("Video")->Get<VideoPlayer>(), player) << "a page already built is not built again";

    // A weak pointer, so that the test itself does not keep the texture alive. It expires once the
    // view and its raw image have both let go.
    const std::weak_ptr<Texture2D> loaded = pages->textures[1];
    UIManager::Remove(pages.Get());
    Frames(1);
    EXPECT_TRUE(loaded.expired()) << "the built-in pictures are unloaded with the view";
}

// The name becomes part of the test's name and of the screenshot's file name, so it must keep to
// letters, digits and underscores.
struct WindowShape {
    const char* name;
    int width, height;
};

// Corners 0 and 2 lie opposite each other. Taking the smaller coordinate and the absolute
// difference gives a positive size whichever of the two comes first.
Rect ScreenRectOf(const Transform* object) {
    Vector3 c[4];
    static_cast<const RectTransform*>(object)->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

// Rectangles that merely touch do not meet: spans 0 to 10 and 10 to 20 give 10 > 10, which is
// false. They have to overlap on both axes.
bool Meet(const Rect& a, const Rect& b) {
    return std::min(a.XMax(), b.XMax()) > std::max(a.XMin(), b.XMin()) &&
           std::min(a.YMax(), b.YMax()) > std::max(a.YMin(), b.YMin());
}

// The built-in pages drawn in a window of each shape, the pictures fitted into it.
class StartupPagesShapeTest : public StartupPagesTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        StartupPagesTest::SetUp();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, GetParam().width, GetParam().height));
        Frames(1);  // the canvas takes the window's shape before the view fits its pictures into it
    }
    // The reverse of SetUp: the window goes before the fixture under it.
    void TearDown() override {
        Display::Close();
        StartupPagesTest::TearDown();
    }
};

// Steps through both pictures and checks that no active arrow, dot or enter button overlaps a line
// of their text, measured on the screen after the fit.
TEST_P(StartupPagesShapeTest, TheControlsKeepOffThePicturesText) {
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    Frames(1);
    // Keeps the pages from turning by themselves while the test measures.
    pages->intervalTime = 1e6f;
    // Page 0 is the video and has no text to keep clear. The order matters, as each round presses
    // Right once and expects to arrive at the next index.
    const std::vector<std::pair<int, const startup_pages::Picture*>> pictures = {{1, &startup_pages::kSpeedPage},
                                                                                 {2, &startup_pages::kWheelPage}};
    for (const auto& [index, picture] : pictures) {
        SCOPED_TRACE("page " + std::to_string(index));
        Click(pages->GetTransform()->Find("Right")->GetSceneObject());
        ASSERT_TRUE(Engine::RunUntil([&, index = index] { return pages->detailsIndex == index; }, 100));
        ASSERT_TRUE(RunSeconds(0.5));  // the picture fitted
        // Gathered anew on each page because the set changes: the enter button is active on page 2
        // but not on page 1.
        std::vector<const Transform*> controls;
        for (const char* name : {"Left", "Right", "Enter"})
            if (const Transform* control = pages->GetTransform()->Find(name);
                control->GetSceneObject()->ActiveInHierarchy())
                controls.push_back(control);
        const Transform* dots = pages->GetTransform()->Find("Dots");
        for (int i = 0; i < dots->ChildCount(); ++i)
            if (dots->GetChild(i)->GetSceneObject()->ActiveSelf()) controls.push_back(dots->GetChild(i));
        EXPECT_EQ(pages->GetTransform()->Find("Enter")->GetSceneObject()->ActiveSelf(), index == 2)
            << "进入 on the last page";

        // Read after the fit, since the text's place on the screen follows from the picture's
        // final rectangle.
        const Rect shown = ScreenRectOf(Page(pages, index)->Find("Picture"));
        for (const startup_pages::Line& line : picture->lines) {
            // The corners of a line are fractions of the picture. With a picture 1000 wide
            // starting at 50, a line from 0.1 to 0.4 covers 150 to 450, a width of 300.
            const Rect text{shown.XMin() + shown.width * line.min.x, shown.YMin() + shown.height * line.min.y,
                            shown.width * (line.max.x - line.min.x), shown.height * (line.max.y - line.min.y)};
            for (const Transform* control : controls)
                EXPECT_FALSE(Meet(text, ScreenRectOf(control)))
                    << control->GetSceneObject()->Name() << " over \"" << line.text << "\"";
        }
        // QUILLANE_LAYOUT_PICTURES=FOLDER keeps each page as drawn, to look at.
        if (const char* folder = std::getenv("QUILLANE_LAYOUT_PICTURES"))
            Display::WriteScreenshot(std::filesystem::path(folder) /
                                     ("StartupPage" + std::to_string(index) + "_" + GetParam().name + ".png"));
    }
}

// Window proportions from a tall 0.56 to a wide 2.33, so the controls and the pictures are placed
// in both landscape and portrait.
constexpr WindowShape kShapes[] = {
    {"Wide16x9", 1280, 720}, {"Classic4x3", 960, 720}, {"Ultrawide21x9", 1680, 720}, {"Tall9x16", 720, 1280}};
INSTANTIATE_TEST_SUITE_P(Shapes, StartupPagesShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A start-up advert with a text page, a cached video and a streamed video, served from loopback.
class StartupVideoPagesTest : public StartupPagesTest {
protected:
    // Stores the configuration and the advert, loads them again with Init, then waits until the
    // advert's content is ready. The tests therefore begin with the video already in the cache.
    void SetUp() override {
        StartupPagesTest::SetUp();
        std::ifstream in(*Resources::FindFile("UI/StartupView/0", {".mp4"}), std::ios::binary);
        const std::string clip{std::istreambuf_iterator<char>(in), {}};
        // The handler reads the delay at each request through this, so a test can slow the server
        // down after SetUp. The clip is held by value because the local string ends with SetUp.
        assets.Handle("GET", "/public/ad/clip.mp4", [clip, this](const testing_support::ReceivedRequest&) {
            return testing_support::Reply{.body = clip, .contentType = "video/mp4", .delay = delay};
        });
        Models::Config config;
        // Completes relative addresses: "ad/clip.mp4" is fetched from /public/ad/clip.mp4, the
        // path the server answers.
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Store(config, "webconfig");
        scheme.Id = "8";
        scheme.Type = "StartUpAD";
        // Type 1 is a text, 3 a video played from the cache and 6 a video streamed from its
        // address. Both videos use the same file on the server.
        scheme.Details = {{"欢迎", 1, "", "新的一季"},
                          {"片花", 3, "", "ad/clip.mp4"},
                          {"直播", 6, "", assets.BaseUrl() + "/public/ad/clip.mp4"}};
        Store(std::vector<Models::ADScheme>{scheme}, "adschemes");
        ConfigHelper::Init();
        ConfigHelper::PreDownloadStartUpContent(scheme);
        EXPECT_TRUE(RunUntil([] { return ConfigHelper::GetADContent(ADType::StartUpAD, true, 0).has_value(); }));
    }
    // Built from the same cache name as the application's, for the second detail, so the test can
    // delete the very file the page would play.
    std::filesystem::path CachedVideo() const {
        return CacheHelper::GetCacheFilePath(ConfigHelper::DetailCacheName(scheme, scheme.Details[1])) + ".mp4";
    }
    testing_support::TestServer assets;
    Models::ADScheme scheme;
    // Zero during SetUp, so that the first download is quick.
    std::chrono::milliseconds delay{0};
};

TEST_F(StartupVideoPagesTest, AVideoPageDownloadsOnceShowingItsPercentageThenPlaysAndPausesWhenLeft) {
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    Frames(1);
    // The pages stay put while the videos open over the delayed server.
    pages->intervalTime = 1e6f;
    ASSERT_FALSE(pages->usingLocal);
    ASSERT_EQ(pages->pageCount, 3);
    Transform* cachedPage = Page(pages, 1);
    ASSERT_TRUE(cachedPage);
    EXPECT_TRUE(cachedPage->Find("Video")->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(cachedPage->Find("VideoBuffer")->GetSceneObject()->ActiveSelf());
    auto* player = cachedPage->Find("Video")->Get<VideoPlayer>();
    EXPECT_TRUE(player->Url().empty()) << "the video starts only when its page settles";

    // The cached copy went away meanwhile: the page downloads it again, showing how far it got.
    ASSERT_TRUE(std::filesystem::remove(CachedVideo()));
    // Set before the page is opened, so that the download lasts long enough for its progress to be
    // written.
    delay = std::chrono::milliseconds(200);
    const auto* buffer = cachedPage->Find("VideoBuffer/Text")->Get<Text>();
    // The text before the download starts; the percentage is expected right behind it.
    const std::string caption = buffer->text;
    Click(pages->GetTransform()->Find("Right")->GetSceneObject());
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 1; }, 100));
    EXPECT_EQ(player->Url(), "ad/clip.mp4") << "the address first, so that the download starts once";
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    // The address has changed from the advert's relative one to the local file, so playing began
    // from the renewed cache copy.
    EXPECT_EQ(player->Url(), "file://" + CachedVideo().string());
    const std::string shown = buffer->text;
    ASSERT_GT(shown.size(), caption.size() + 1);
    EXPECT_EQ(shown.substr(0, caption.size()), caption);
    // Behind the caption come digits and then one last character. After a caption of 12 bytes,
    // "100%" makes 16, and the first character that is no digit is at 15, the last place.
    EXPECT_EQ(shown.find_first_not_of("0123456789", caption.size()), shown.size() - 1) << shown;
    EXPECT_EQ(shown.back(), '%');
    auto* screen = cachedPage->Find("Video")->Get<RawImage>();
    ASSERT_EQ(screen->texture, player->GetTexture());
    EXPECT_TRUE(ShowsTheWheel(*player->GetTexture()));
    ASSERT_TRUE(RunSeconds(0.5));
    EXPECT_EQ(screen->color.a, 1);

    // The streamed page: prepared from its address when it settles; leaving the cached one pauses it.
    Click(pages->GetTransform()->Find("Right")->GetSceneObject());
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 2; }, 100));
    EXPECT_FALSE(player->IsPlaying());
    auto* stream = Page(pages, 2)->Find("Video")->Get<VideoPlayer>();
    // Unlike the cached page, the streamed one keeps the web address and never turns to a local
    // file.
    EXPECT_EQ(stream->Url(), scheme.Details[2].Content);
    ASSERT_TRUE(RunUntil([&] { return stream->IsPlaying(); }));
    EXPECT_TRUE(pages->GetTransform()->Find("Enter")->GetSceneObject()->ActiveSelf());

    // Back on the cached page: it plays again without a second download.
    size_t fetches = 0;
    // Cached and streamed videos share this path, so the count mixes both. It is compared with a
    // second count after the return instead of with a fixed number.
    for (const auto& request : assets.Received()) fetches += request.path == "/public/ad/clip.mp4";
    Click(pages->GetTransform()->Find("Left")->GetSceneObject());
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 1; }, 100));
    // The player kept its prepared video while paused, so it resumes at once, and the page just
    // left pauses in turn.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(stream->IsPlaying());
    size_t after = 0;
    for (const auto& request : assets.Received()) after += request.path == "/public/ad/clip.mp4";
    EXPECT_EQ(after, fetches);
}

}  // namespace
