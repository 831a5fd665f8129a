// The full-screen gallery built from its template, opened from the product card, with its pictures
// and videos served on loopback: the page kinds, a video that plays only while its page is current,
// a video whose download fails, and the follow button.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "UIExtensions/UIManager.h"
#include "Views/Product/ProductDetailView.h"
#include "Views/Product/ProductDisplayView.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "engine/Video/VideoPlayer.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// Serves one picture, one playable video and one failing address from a local server, so that
// downloads run for real without a network.
class ProductDisplayViewTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // 32 by 18 is 16:9, the proportion the first test relies on when it expects the picture to
        // fill the width.
        const std::vector<uint8_t> png = Texture2D(32, 18).EncodeToPNG();
        assets.Handle("GET", "/p.png",
                      testing_support::Reply{.body = {png.begin(), png.end()}, .contentType = "image/png"});
        std::ifstream in(QUILLANE_GENERATED_RESOURCES_DIR "/UI/StartupView/0.mp4", std::ios::binary);
        ASSERT_TRUE(in) << "the build's start-up video";
        assets.Handle(
            "GET", "/v.mp4",
            testing_support::Reply{.body = {std::istreambuf_iterator<char>(in), {}}, .contentType = "video/mp4"});
        // The server answers, but with an error, so the download ends in failure rather than in a
        // wait.
        assets.Handle("GET", "/gone.mp4", testing_support::Reply{.status = 500});
    }
    // The link stands third but becomes no page, so the video, fourth in the list, is page 2
    // counted from 0. The path given decides whether its download works.
    ProductDetail Product(const std::string& video) const {
        ProductDetail model;
        model.Name = "锻岳 S2";
        model.Id = 10112;
        model.Details = {{"正面", 2, "", assets.BaseUrl() + "/p.png"},
                         {"参数", 1, "", "锻造铝合金"},
                         {"链接", 4, "", "https://a.example"},
                         {"视频", 3, "", assets.BaseUrl() + video}};
        return model;
    }
    ProductDisplayView* Open(const ProductDetail& model) {
        auto* gallery = UIManager::AddToUIRoot<ProductDisplayView>(model);
        EXPECT_TRUE(gallery);
        Frames(2);
        return gallery;
    }
    static Transform* Page(ProductDisplayView* gallery, int index) { return gallery->detailPage->Item(index); }
    static bool Active(Transform* page, const char* child) { return page->Find(child)->GetSceneObject()->ActiveSelf(); }
    // The pointer stays good while the gallery is open: the first test leaves the video's page and
    // finds the same player playing on its return.
    static VideoPlayer* Player(ProductDisplayView* gallery, int index) {
        return Page(gallery, index)->Find<VideoPlayer>("Video");
    }

    testing_support::TestServer assets;
};

TEST_F(ProductDisplayViewTest, PicturesTextsAndVideosEachShowTheirOwnParts) {
    ProductDisplayView* gallery = Open(Product("/v.mp4"));
    EXPECT_EQ(gallery->details.size(), 3u) << "the link is no page";
    EXPECT_EQ(gallery->thumbNum->text, "3");
    EXPECT_EQ(gallery->dots.size(), 3u);
    EXPECT_FALSE(gallery->attentionBtn->GetSceneObject()->ActiveSelf()) << "a wheel product is not followed";

    Transform* picture = Page(gallery, 0);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Active(picture, "Picture"));
    EXPECT_FALSE(Active(picture, "Video"));
    EXPECT_FALSE(Active(picture, "Content"));
    EXPECT_EQ(picture->Find<Text>("Title")->text, "正面");
    // The picture comes from the server some frames after its page is built, and the fit below can
    // be checked only once the texture is there.
    ASSERT_TRUE(RunUntil([&] { return picture->Find<RawImage>("Picture")->texture != nullptr; }));
    Frames(2);
    // A 16:9 picture in a 16:9 area: the full width, anchored to the horizontal centre line.
    auto* fitted = static_cast<RectTransform*>(picture->Find("Picture"));
    // Anchors from 0 to 1 across the width mean that the picture stretches with its area and has
    // no width of its own.
    EXPECT_EQ(fitted->AnchorMin().x, 0);
    EXPECT_EQ(fitted->AnchorMax().x, 1);

    Transform* text = Page(gallery, 1);
    ASSERT_TRUE(text) << "the next page is built with the current one";
    EXPECT_TRUE(Active(text, "Content"));
    EXPECT_EQ(text->Find<Text>("Content")->text, "锻造铝合金");
    EXPECT_TRUE(Active(text, "Picture")) << "the dimmed backdrop";
    EXPECT_FALSE(Active(text, "Video"));

    // Goes straight from page 0 to page 2. The video starts because its page has become the
    // current one.
    gallery->SwitchPage(2);
    Frames(1);
    Transform* video = Page(gallery, 2);
    ASSERT_TRUE(video);
    EXPECT_TRUE(Active(video, "Video"));
    EXPECT_TRUE(Active(video, "VideoBuffer"));
    EXPECT_FALSE(Active(video, "Picture"));
    VideoPlayer* player = Player(gallery, 2);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); })) << "cached, prepared and started on its page";
    // The player ends up with a local file, not the server's address: the video is downloaded
    // first and played from the cache.
    EXPECT_EQ(player->Url().rfind("file://", 0), 0u) << player->Url();
    EXPECT_EQ(video->Find<RawImage>("Video")->texture, player->GetTexture());
    EXPECT_FALSE(Active(video, "VideoBuffer")) << "the buffering tip goes with the first frame";

    gallery->SwitchPage(0);
    Frames(1);
    EXPECT_FALSE(player->IsPlaying()) << "leaving the page pauses it";
    gallery->SwitchPage(2);
    Frames(1);
    EXPECT_TRUE(player->IsPlaying()) << "coming back plays it again";
}

TEST_F(ProductDisplayViewTest, AVideoWhoseDownloadFailsStaysOnItsBufferingText) {
    ProductDisplayView* gallery = Open(Product("/gone.mp4"));
    gallery->SwitchPage(2);
    Frames(1);
    VideoPlayer* player = Player(gallery, 2);
    // Read before the download has ended. The check below asks only that the text still begins
    // with it, so progress added behind it does no harm.
    const std::string tip = Page(gallery, 2)->Find<Text>("VideoBuffer/Text")->text;
    // Waits for the request to reach the server, then gives the failure 30 frames to arrive.
    // Without both, the checks that nothing plays could pass before anything had happened.
    ASSERT_TRUE(RunUntil([&] { return !assets.Received().empty() && assets.Received().back().path == "/gone.mp4"; }));
    Frames(30);
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_TRUE(Active(Page(gallery, 2), "VideoBuffer"));
    EXPECT_EQ(player->Url(), assets.BaseUrl() + "/gone.mp4") << "never the cache file";
    EXPECT_EQ(Page(gallery, 2)->Find<Text>("VideoBuffer/Text")->text.rfind(tip, 0), 0u);
    // Coming back to the page would resume a prepared video; this one was never prepared, so it
    // must stay still.
    gallery->SwitchPage(0);
    Frames(1);
    gallery->SwitchPage(2);
    Frames(30);
    EXPECT_FALSE(player->IsPlaying()) << "coming back does not play it";
}

TEST_F(ProductDisplayViewTest, TheCardOpensTheGalleryAtTheTappedPageAndKitsCanBeFollowed) {
    const auto source = Resources::LoadTemplate("UI/ProductDetailView");
    ASSERT_TRUE(source);
    auto* card = Instantiate(*source, Views())->Get<ProductDetailView>();
    ProductDetail kit = Product("/v.mp4");
    // The type is what brings out the follow button: the same product without it, in the first
    // test, has none.
    kit.Type = 2;
    card->PassValue(ViewModel(kit));
    Frames(2);
    // The card's third page has to be built before Item(2) can give its background to the
    // selection event.
    card->detailPage->SwitchPage(2, false);
    Frames(1);
    // The event carries the tapped object. The gallery must open at that page's index, 2, and not
    // at its first page.
    card->detailPage->OnSelectItem.Invoke(card->detailPage->Item(2)->Find("Background")->GetSceneObject());
    Frames(2);
    auto* gallery = UIManager::topViewRoot->GetInChildren<ProductDisplayView>();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->detailPage->Index(), 2) << "at the card's third page";
    EXPECT_EQ(gallery->detailsIndex, 2);
    EXPECT_TRUE(gallery->attentionBtn->GetSceneObject()->ActiveSelf()) << "a kit not shown as a model";

    Click(gallery->closeBtn->GetSceneObject());
    Frames(2);
    EXPECT_FALSE(UIManager::topViewRoot->GetInChildren<ProductDisplayView>());
    EXPECT_TRUE(card) << "the card stays";
}

}  // namespace
