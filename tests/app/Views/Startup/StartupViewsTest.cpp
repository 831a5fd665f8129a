/*
 * Shows the start-up views through UIManager, steps the engine by frames or by seconds of engine
 * time, clicks nodes found by path and checks what stays open and what ConfigHelper has stored.
 * Several views hand over to the next step through callback members, which the tests replace with
 * lambdas that set a local flag. A Ref turns false once its view is destroyed, so a false Ref is
 * the evidence that a view closed. The second fixture adds a local server and an advert fetched in
 * advance, for the tests of pages, pictures and their release.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UI/Text.h"
#include "Helper/ConfigHelper.h"
#include "Helper/MobHelper.h"
#include "Helper/WebTextureHelper.h"
#include "engine/UI/RawImage.h"
#include "support/TestServer.h"
#include "Helper/UpgradeUpdateHelper.h"
#include "platform/MessagingSDK.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Home/HomeView.h"
#include "Views/Login/LoginView.h"
#include "Views/Startup/ProtocolView.h"
#include "Views/Startup/StartupLogoView.h"
#include "Views/Startup/StartupView.h"
#include "Views/Startup/UpgradeUpdateView.h"
#include "platform/UrlOpener.h"

using namespace engine;

namespace {

class StartupViewsTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Application::SetVersion("2.3.0");
        ConfigHelper::Init();
    }
    // The path is relative to the view's root and must exist, because the result of Find is
    // dereferenced at once.
    static SceneObject* Child(ViewBehaviour* view, std::string_view path) {
        return view->GetTransform()->Find(path)->GetSceneObject();
    }
    // Waits on engine time and stops at the first check at or past the target, so a run can
    // overshoot slightly; the tests leave margins around their deadlines for this. A false result
    // means the time was not reached, hence the ASSERT_TRUE around the calls.
    static bool RunSeconds(double seconds) {
        const float until = Time::GetTime() + static_cast<float>(seconds);
        return Engine::RunUntil([until] { return Time::GetTime() >= until; }, 100000);
    }
};

TEST_F(StartupViewsTest, ConfirmingTheAgreementStoresThisVersionAndRemovesThePrompt) {
    std::string opened;
    // The hook is static, so it is replaced on the class before the prompt exists. Appending each
    // type with a semicolon lets one comparison check both the types and the order of the clicks.
    ProtocolView::openAgreementPolicy = [&opened](const std::string& type) { opened += type + ";"; };
    Ref<ProtocolView> prompt = UIManager::Show<ProtocolView>();
    Frames(1);
    Click(Child(prompt, "Protocol/UsersProtocol"));
    Click(Child(prompt, "Protocol/PrivacyProtocol"));
    EXPECT_EQ(opened, "UserAgreement;PrivacyPolicy;");
    Click(Child(prompt, "Protocol/Confirm"));
    Frames(1);
    // What is stored is the app version from SetUp, not a plain yes, so an agreement can be told
    // apart from one given to another version.
    EXPECT_EQ(ConfigHelper::Protocol(), "2.3.0");
    EXPECT_FALSE(prompt);
    EXPECT_FALSE(UIManager::GetView<ProtocolView>());
    EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(StartupViewsTest, QuittingFromTheAgreementAsksThePlatformToQuit) {
    ProtocolView* prompt = UIManager::Show<ProtocolView>();
    Frames(1);
    Click(Child(prompt, "Protocol/Quit"));
    EXPECT_TRUE(Application::IsQuitting());
    // Quitting must not count as accepting: the empty string is the state of never having agreed.
    EXPECT_EQ(ConfigHelper::Protocol(), "");
}

// Even under a forced rule the user can upgrade: the Update button opens the rule's address and the
// prompt stays for another press.
TEST_F(StartupViewsTest, TheUpgradePromptsUpdateButtonOpensTheRulesAddressAndStays) {
    auto recorder = std::make_unique<platform::RecordingUrlOpener>();
    // Taken before the move below, which leaves the unique_ptr empty; the recorder itself stays at
    // the same address.
    platform::RecordingUrlOpener* opener = recorder.get();
    platform::UrlOpener::SetCurrent(std::move(recorder));
    // Config is shared static state, so it is reset first and no field set by another test carries
    // over.
    UpgradeUpdateHelper::Config = {};
    UpgradeUpdateHelper::Config.ForceUpgrade = true;
    UpgradeUpdateHelper::Config.Link = "https://downloads.example/quillane";
    Ref<UpgradeUpdateView> prompt = UIManager::Show<UpgradeUpdateView>();
    Frames(1);
    Click(Child(prompt, "BG/Update"));
    Click(Child(prompt, "BG/Update"));
    Frames(1);
    // The parentheses build two copies of the address, one for each press; the second press also
    // shows that the first left the button usable.
    EXPECT_EQ(opener->opened, (std::vector<std::string>(2, "https://downloads.example/quillane")));
    EXPECT_TRUE(prompt);
}

TEST_F(StartupViewsTest, TheUpgradePromptGoesOnByTheAgreementState) {
    struct Case {
        const char* name;
        bool force;
        std::string accepted;
        bool protocolShown, logoCalled;
    };
    // The running version is 2.3.0. An accepted "2.2.0" or "" differs from it, so declining the
    // upgrade leads to the agreement; "2.3.0" matches and leads to the logo callback. The forced
    // case also has a match, yet neither follows, because its decline button is hidden.
    const Case cases[] = {
        {"forced", true, "2.3.0", false, false},
        {"never accepted", false, "", true, false},
        {"accepted for another version", false, "2.2.0", true, false},
        {"accepted for this version", false, "2.3.0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigHelper::SetProtocol(c.accepted);
        UpgradeUpdateHelper::Config = {};
        // The marker #Newline in the configured text has to come out as a real line break in the
        // label.
        UpgradeUpdateHelper::Config.Content = "新版本#Newline请更新";
        UpgradeUpdateHelper::Config.ForceUpgrade = c.force;
        bool logo = false;
        Ref<UpgradeUpdateView> prompt = UIManager::Show<UpgradeUpdateView>();
        prompt->startupLogoView = [&logo] { logo = true; };
        Frames(1);
        EXPECT_EQ(Child(prompt, "BG/Content")->Get<Text>()->text, "新版本\n请更新");
        SceneObject* notUpdate = Child(prompt, "BG/NotUpdate");
        ASSERT_EQ(notUpdate->ActiveSelf(), !c.force);
        if (!c.force) {
            Click(notUpdate);
            Frames(1);
            EXPECT_FALSE(prompt);
        }
        EXPECT_EQ(UIManager::GetView<ProtocolView>() != nullptr, c.protocolShown);
        EXPECT_EQ(logo, c.logoCalled);
        while (!UIManager::allViews.empty()) UIManager::Return();
        // The stack is emptied above because a prompt or agreement left open would be found by the
        // next case's GetView; the forced case, for one, never closes its own prompt.
        Frames(1);
    }
}

TEST_F(StartupViewsTest, StartupPagesAdvanceEveryTenSecondsAndHandOverAfterTheLast) {
    bool home = false;
    // A known value to start from, so the last check can show that the timed hand-over left it
    // untouched.
    ConfigHelper::SetShowStartupView("0");
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    pages->showHomeView = [&home] { home = true; };
    ASSERT_EQ(pages->pageSizes.size(), 3u);
    Frames(1);
    EXPECT_EQ(pages->pageCount, 3);
    EXPECT_EQ(pages->detailsIndex, 0);
    // The ten seconds run out within this span; the bounded wait after it allows the index to
    // change slightly later.
    ASSERT_TRUE(RunSeconds(10.5));
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 1; }, 100));
    ASSERT_TRUE(RunSeconds(10.2));
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 2; }, 100));
    EXPECT_TRUE(Child(pages, "Enter")->ActiveSelf());
    EXPECT_FALSE(home);
    // Index 2 is the last of three pages, so a further interval must leave the view instead of
    // starting again at page 0.
    ASSERT_TRUE(RunSeconds(10.2));
    Frames(1);
    EXPECT_TRUE(home);
    EXPECT_FALSE(pages);
    EXPECT_EQ(ConfigHelper::ShowStartupView(), "0") << "leaving by the advance marks nothing";
}

TEST_F(StartupViewsTest, AHeldTouchStopsTheAdvanceAndEnterMarksTheContentSeen) {
    bool home = false;
    ConfigHelper::SetStartUpContentTimestamp("stamp-1");
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    pages->showHomeView = [&home] { home = true; };
    Frames(1);
    Input::PressMouse(0);
    // Three times the ten-second interval, so a timer that ignored the touch would have moved the
    // page.
    ASSERT_TRUE(RunSeconds(30));
    EXPECT_EQ(pages->detailsIndex, 0) << "no advance while held";
    Input::ReleaseMouse(0);
    // Just short of ten seconds after the release, so the page must still be the first; the wait
    // below then catches the advance.
    ASSERT_TRUE(RunSeconds(9.8));
    EXPECT_EQ(pages->detailsIndex, 0) << "the release restarts the 10 s";
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 1; }, 100));

    Click(Child(pages, "Right"));
    ASSERT_TRUE(Engine::RunUntil([&] { return pages->detailsIndex == 2; }, 100));
    Click(Child(pages, "Enter"));
    Frames(1);
    EXPECT_TRUE(home);
    EXPECT_FALSE(pages);
    // Enter stores the content's timestamp as seen, unlike the hand-over by timer, which stores
    // nothing.
    EXPECT_EQ(ConfigHelper::ShowStartupView(), "stamp-1");
}

TEST_F(StartupViewsTest, TheLogoWallHoldsEachPageForTheAdvertsDurationThenShowsTheStartupPages) {
    Models::ADScheme scheme;
    scheme.Duration = 3;
    for (int i = 0; i < 10; ++i)
        scheme.Details.push_back({"", 2, "", "https://example.com/" + std::to_string(i) + ".png"});
    bool next = false;
    Ref<StartupLogoView> wall = UIManager::Show<StartupLogoView>(scheme);
    wall->showStartupView = [&next] { next = true; };
    EXPECT_EQ(wall->pageCount, 2);
    ASSERT_TRUE(RunSeconds(3.9));
    EXPECT_EQ(wall->currentPageNum, 1);
    // 3.9 + 3.6 = 7.5 s must not yet hand over, and 0.2 s more must. The two pages thus take
    // longer than their bare 2 × 3 s, and a change of the timing around the holds has to keep
    // within this window.
    ASSERT_TRUE(RunSeconds(3.6));
    EXPECT_FALSE(next);
    ASSERT_TRUE(RunSeconds(0.2));
    Frames(1);
    EXPECT_TRUE(next);
    EXPECT_FALSE(wall);
}

TEST_F(StartupViewsTest, TheLoginViewShowsAGivenTipAndReportsALeaveByHand) {
    // The login is added onto the current view, so one has to be open first; the end of the test
    // checks that it survived.
    Ref<HomeView> home = UIManager::Show<HomeView>();
    ASSERT_TRUE(home);
    bool left = false;
    Ref<LoginView> login = UIManager::AddToCurrentView<LoginView>(std::string("请先登录"));
    login->CloseManually = [&left] { left = true; };
    Frames(1);
    EXPECT_EQ(Child(login, "MainPage/Tips")->Get<Text>()->text, "请先登录");
    Frames(15);  // the main page has faded in
    Click(Child(login, "MainPage/Close"));
    Frames(1);
    EXPECT_TRUE(left);
    EXPECT_FALSE(login);
    EXPECT_TRUE(home) << "the view below stays";
}

TEST_F(StartupViewsTest, TheMessagingSDKGetsThePrivacyConsentOncePerAppVersion) {
    struct Run {
        const char* version;
        std::vector<bool> grants;
    };
    // The second run repeats the version and expects no grant, so the consent must outlast
    // Restart. SMSSDK is called twice in each run, and a repeated grant would show up as {true,
    // true}.
    const Run runs[] = {{"2.3.0", {true}}, {"2.3.0", {}}, {"2.4.0", {true}}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.version);
        Restart();
        Application::SetVersion(run.version);
        ConfigHelper::Init();
        auto service = std::make_unique<platform::RecordingMessagingService>();
        // Bound before the service is moved away; the move hands over the pointer only, so the
        // reference still names the same vector.
        const std::vector<bool>& grants = service->grants;
        platform::MessagingService::SetCurrent(std::move(service));
        EXPECT_TRUE(MobHelper::SMSSDK());
        EXPECT_TRUE(MobHelper::SMSSDK());
        EXPECT_EQ(grants, run.grants);
        EXPECT_EQ(ConfigHelper::MobProtocol(), run.version);
    }
    EXPECT_FALSE(MobHelper::MobConfig()) << "no settings text in the configuration";
}

}  // namespace

namespace {

// The start-up advert with a text page and a picture page, its media cached as the start-up does it.
class StartupAdvertPagesTest : public StartupViewsTest {
protected:
    void SetUp() override {
        StartupViewsTest::SetUp();
        Texture2D picture(8, 4);
        const std::vector<uint8_t> png = picture.EncodeToPNG();
        // The bytes are copied into the handler because the local vector ends with SetUp. The
        // delay is read through this at each request, so a test can change it afterwards.
        assets.Handle("GET", "/public/ad/1.png", [png, this](const testing_support::ReceivedRequest&) {
            return testing_support::Reply{
                .body = std::string(png.begin(), png.end()), .contentType = "image/png", .delay = pictureDelay};
        });
        Models::Config config;
        // Relative advert paths are resolved against this: "ad/1.png" becomes "/public/ad/1.png",
        // the route handled above.
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Store(config, "webconfig");
        Models::ADScheme scheme;
        scheme.Id = "7";
        scheme.Type = "StartUpAD";
        // The second field is the kind of page: 1 is text and 2 a picture. The entry with 4 gets
        // no page, so three details yield two pages.
        scheme.Details = {{"欢迎", 1, "", "新的一季"}, {"新车", 2, "", "ad/1.png"}, {"链接", 4, "", "x"}};
        Store(std::vector<Models::ADScheme>{scheme}, "adschemes");
        // The base SetUp ran Init before the configuration and adverts were stored, so it runs
        // again here.
        ConfigHelper::Init();
        ConfigHelper::PreDownloadStartUpContent(scheme);
        // The download finishes over later frames; waiting here lets the tests count on the advert
        // from their first frame.
        EXPECT_TRUE(RunUntil([] { return ConfigHelper::GetADContent(ADType::StartUpAD, true, 0).has_value(); }));
    }
    testing_support::TestServer assets;
    std::chrono::milliseconds pictureDelay{0};
};

TEST_F(StartupAdvertPagesTest, TheAdvertsTextAndPicturePagesShowAndTheirPictureIsFreedWithTheView) {
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    Frames(1);
    EXPECT_EQ(pages->pageCount, 2) << "only text, picture and video pages";
    Transform* content = pages->GetTransform()->Find("ScrollPage/Content");
    ASSERT_TRUE(content->Find("1"));
    EXPECT_EQ(content->Find("1/Title")->Get<Text>()->text, "欢迎");
    EXPECT_EQ(content->Find("1/Content")->Get<Text>()->text, "新的一季");
    Transform* page2 = content->Find("2");
    ASSERT_TRUE(page2) << "the next page is built when the first settles";
    EXPECT_EQ(page2->Find("Title")->Get<Text>()->text, "新车");
    auto* picture = page2->Find("Picture")->Get<RawImage>();
    ASSERT_TRUE(RunUntil([&] { return picture->texture != nullptr; }));
    // The served picture is 8 by 4, so the width shows that this one was decoded.
    EXPECT_EQ(picture->texture->Width(), 8);
    ASSERT_TRUE(WebTextureHelper::Find("ad/1.png"));

    UIManager::Remove(pages.Get());
    Frames(1);
    EXPECT_FALSE(WebTextureHelper::Find("ad/1.png")) << "the view's image group is freed";
}

TEST_F(StartupAdvertPagesTest, AViewClosedBeforeItsPictureArrivedStillFreesIt) {
    pictureDelay = std::chrono::milliseconds{300};
    Ref<StartupView> pages = UIManager::Show<StartupView>();
    Frames(2);
    // Without an entry at this point, the final check would pass with nothing to free.
    ASSERT_TRUE(WebTextureHelper::Find("ad/1.png"));
    UIManager::Remove(pages.Get());
    Frames(1);
    EXPECT_FALSE(WebTextureHelper::Find("ad/1.png"));
}

}  // namespace

namespace {

TEST_F(StartupAdvertPagesTest, TheLogoWallShowsItsLogosAsTheyArriveAndFreesThemWithTheWall) {
    Models::ADScheme scheme;
    // Long enough that the wall does not move on while the test waits for the fade.
    scheme.Duration = 30;
    // The server has no handler for the second path, so that logo's request fails.
    scheme.Details = {{"", 2, "", "ad/1.png"}, {"", 2, "", "ad/missing.png"}};
    Ref<StartupLogoView> wall = UIManager::Show<StartupLogoView>(scheme);
    ASSERT_GE(wall->logos.size(), 2u);
    // Refs to the two logos, taken after the size check that makes the indexing valid.
    const Ref<RawImage> logo = wall->logos[0], missing = wall->logos[1];
    ASSERT_TRUE(RunUntil([&] { return logo->texture != nullptr; }));
    EXPECT_EQ(logo->texture->Width(), 8);
    ASSERT_TRUE(RunSeconds(2.1));
    EXPECT_EQ(logo->color.a, 1) << "faded in";
    EXPECT_FALSE(missing->texture);
    EXPECT_EQ(missing->color.a, 0) << "a logo that failed stays transparent";
    UIManager::Remove(wall.Get());
    Frames(1);
    EXPECT_FALSE(WebTextureHelper::Find("ad/1.png"));
}

}  // namespace
