/*
 * Drives the plan dialog with real clicks and typed text, then checks what it shows, what reaches
 * the loopback API server and what is left in PlanHelper, local storage and the camera. The
 * fixture stores a small configuration, starts the app and finds children by path, so a test reads
 * as open, fill in, save, inspect. The current plan is static state: a test sets it through
 * PlanHelper before opening, or passes a saved plan as the dialog's model. Frames() gives fades
 * and layout time to run, while RunUntil() waits for results that depend on a server reply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Resources.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Common/FollowRotationBehaviour.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"
#include "UIExtensions/UIManager.h"
#include "Views/Login/LoginView.h"
#include "Views/Plan/EditPlanView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ReceivedRequest;
using testing_support::Reply;

// The customisation hub under the dialog: counts how often it was asked to return.
class EditPlanHubProbe : public ViewBehaviour {
public:
    ENGINE_COMPONENT(EditPlanHubProbe)
    void Return() override {
        // Counted before the base call, so the count does not depend on what the base does with
        // this object.
        ++returns;
        ViewBehaviour::Return();
    }
    // Static, so it can still be read when the screen is gone. The home and hub screens both carry
    // this component and share the count, so SetUp resets it for each test.
    static inline int returns = 0;
};
// The screen resources written in SetUp name this component by its type string, so a rename here
// must be repeated there.
ENGINE_REGISTER_COMPONENT(EditPlanHubProbe)

namespace {

constexpr const char* kToken = "tok-edit-1";
// The result code the API server answers with in the expired-session case; on it the dialog opens
// the login view.
constexpr int kUnAuthCode = -1;
// Reply data for a created plan. Its Id 88 turns up again as PlanHelper::Info->Id, which tests
// wait for, and in the storage key "planconfig88".
constexpr const char* kCreated =
    R"({"Id":88,"Guid":"g-88","Name":"低趴街车","StyleSeriesId":10,"StyleCategoryId":100,"AccessLevel":1})";

Models::StyleCategory Category(int id, const std::string& name, std::vector<Models::StyleTag> tags) {
    Models::StyleCategory category;
    category.Id = id;
    category.Name = name;
    category.Tags = std::move(tags);
    return category;
}

// The dialog over a configuration with two style series and their categories, against a loopback
// API server and an asset server for cover pictures.
class EditPlanViewTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        EditPlanHubProbe::returns = 0;
        Models::Config config;
        // Cover paths are relative to this address: "covers/45.png" becomes
        // "/public/covers/45.png" on the asset server.
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        // The order here gives the drop-down cells: series cell 0 is 10 and cell 1 is 20; under
        // series 10, style cell 0 is category 100 and cell 1 is 101.
        config.StyleSeries = {{10, "街头", {100, 101}}, {20, "竞技", {200}}};
        std::vector<Models::StyleTag> many;
        // Twelve long names with ids 3000 to 3011, more than two rows of the recommended list can
        // hold.
        for (int i = 0; i < 12; ++i) many.push_back({3000 + i, "很长的推荐标签名称" + std::to_string(i)});
        // Category 200 comes first on purpose of contrast: style cell 0 under series 10 must be
        // 100, so cells have to follow the series' id list and not positions in this vector.
        config.StyleCategorys = {
            Category(200, "赛道", {{2000, "轻量"}}),
            Category(
                100, "改装",
                {{1000, "低趴"}, {1001, "宽体"}, {1002, "拉花"}, {1003, "大包围"}, {1004, "尾翼"}, {1005, "轮毂"}}),
            Category(101, "复古", std::move(many))};
        Store(config, "webconfig");
        Start();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "ABC";
        CarHelper::CarItem = item;
        // Tests read and set the camera's pose through CameraHelper::Main, so it must point at the
        // scene's own camera.
        CameraHelper::Main = vantor_->GetTransform()->Find("Main Camera")->GetSceneObject()->Get<Camera>();
        WriteResource("UI/TestDIYCarView", R"({"name":"TestDIYCarView","components":[{"type":"EditPlanHubProbe"}]})");
        WriteResource("UI/TestHomeView", R"({"name":"TestHomeView","components":[{"type":"EditPlanHubProbe"}]})");
        // Keeps the text of each info tip in order, which lets a test check both the wording and
        // how many were raised.
        EventHelper::OnInfoTipsEvent.Subscribe([this](const std::string& text, bool) { toasts_.push_back(text); });
    }
    // Sets the same token on the client and the server; the two must match for calls to be
    // accepted. The login test also calls it halfway through, to supply the session a real login
    // would bring.
    void LogIn() {
        UserHelper::OpenId = "open-1";
        APIHelper::SetAccessToken(kToken);
        server.SetToken(kToken);
    }
    // The customisation hub on the stack over another screen.
    void OpenHub() {
        // The order matters: the hub has to be the top screen, with the home screen left beneath
        // it when the hub returns.
        UIManager::Show("TestHomeView");
        UIManager::Show("TestDIYCarView");
    }
    // With the default empty model the dialog works on PlanHelper::Info, so that must be set
    // first. The ASSERT ends only this helper when it fails, not the test that called it.
    void Open(const ViewModel& model = {}) {
        view_ = UIManager::AddToUIRoot<EditPlanView>(model);
        ASSERT_TRUE(view_);
        Frames(10);  // the page fades in
    }
    // Gives null for an unknown path. The helpers below use the result directly, so the paths
    // passed to them must exist in the dialog.
    SceneObject* Child(const std::string& path) const {
        Transform* found = view_->GetTransform()->Find(path);
        return found ? found->GetSceneObject() : nullptr;
    }
    std::string TextOf(const std::string& path) const { return Child(path)->Get<Text>()->text; }
    // A tip's text while it is shown, "-" while hidden.
    std::string Tip(const std::string& path) const {
        SceneObject* tip = Child(path);
        // Only the active flag is looked at, so a tip that is still fading out counts as shown.
        // Tests let several frames pass before they expect "-".
        return tip->ActiveSelf() ? tip->Get<Text>()->text : "-";
    }
    InputField* NameField() const { return Child("ContentPage/Name")->Get<InputField>(); }
    void TypeName(const std::string& text) {
        // The click gives the field the focus, without which the typed text would not go there.
        // Callers start from an empty field, clearing it with SetText("") where needed.
        Click(Child("ContentPage/Name"));
        Input::TypeText(text);
        Frames(1);
    }
    // Opens a drop-down and taps its cell.
    void Choose(const std::string& dropdown, int cell) {
        // The first wait lets the drop-down open before its cell is pressed, the second lets it
        // close and the choice take effect. Cells are named by index, so cell 1 of "Style" is
        // "Style/Dropdown/Content/1".
        Click(Child("ContentPage/" + dropdown));
        Frames(8);
        Click(Child("ContentPage/" + dropdown + "/Dropdown/Content/" + std::to_string(cell)));
        Frames(8);
    }
    // The recommended-tag entries shown now, in their order under the list.
    std::vector<SceneObject*> Recommended() const {
        std::vector<SceneObject*> shown;
        // The list also holds the title and may hold hidden entries. Both are skipped, so an index
        // into the result is not a child index.
        Transform* list = Child("ContentPage/Tag/TagsItem/List")->GetTransform();
        for (int i = 0; i < list->ChildCount(); ++i)
            if (SceneObject* entry = list->GetChild(i)->GetSceneObject();
                entry->ActiveSelf() && entry->Name() != "Title")
                shown.push_back(entry);
        return shown;
    }
    void TapRecommended(size_t index) {
        // Stops a wrong index before it reads past the end. The list is built afresh on each call,
        // as a tap may change it.
        ASSERT_LT(index, Recommended().size());
        Click(Recommended()[index]);
        Frames(1);
    }
    std::vector<std::string> Chosen() const {
        std::vector<std::string> names;
        // Unlike Recommended(), this does not look at the active flag: a tag given back counts as
        // gone only when its entry has left the container.
        Transform* content = Child("ContentPage/Tag/Content")->GetTransform();
        for (int i = 0; i < content->ChildCount(); ++i)
            names.push_back(content->GetChild(i)->Find("Text")->Get<Text>()->text);
        return names;
    }
    // Fills the content page of a new plan: name, series 街头, category 改装, tags 低趴 and 宽体, public.
    void FillIn() {
        TypeName("低趴街车");
        // Series, category and tags must be chosen in this order, since each choice fills the list
        // for the next. The result is series 10, category 100 and tags 1000 and 1001.
        Choose("Series", 0);
        Choose("Style", 0);
        Frames(12);  // the recommended tags are laid out one a frame
        TapRecommended(0);
        TapRecommended(1);
        Click(Child("ContentPage/Permissions/Public"));
    }
    std::vector<ReceivedRequest> CallsTo(const std::string& path) const {
        std::vector<ReceivedRequest> found;
        for (const auto& call : server.Calls())
            if (call.request.path == "/" + path) {
                // A refused call fails the test here, so each test that counts calls also checks
                // that the server accepted them.
                EXPECT_EQ(call.refusal, "") << path;
                found.push_back(call.request);
            }
        return found;
    }
    static LoginView* Login() {
        // Null while no login view is open, which lets a test wait for it with RunUntil.
        SceneObject* view = SceneObject::Find("LoginView(Clone)");
        return view ? view->Get<LoginView>() : nullptr;
    }
    static std::shared_ptr<Models::PlanItem> SavedPlan(int seriesId, int categoryId, std::vector<int> tagIds) {
        auto item = std::make_shared<Models::PlanItem>();
        // A positive id marks a plan the server knows; a new plan has -1 until it is created.
        item->Id = 45;
        item->Guid = "guid-45";
        item->Name = "方案一";
        item->StyleSeriesId = seriesId;
        item->StyleCategoryId = categoryId;
        item->StyleTagIds = std::move(tagIds);
        // Level 1 is the public choice and 0 the private one, as the permission marks and the sent
        // "accesslevel" show.
        item->AccessLevel = 1;
        return item;
    }

    testing_support::TestServer assets;
    // Turns false when the dialog is destroyed, which is how the tests see that it has closed.
    Ref<EditPlanView> view_;
    std::vector<std::string> toasts_;
};

TEST_F(EditPlanViewTest, ANewPlanSavedFromTheHubIsCreatedWithItsCoverStoredAndTheHubLeft) {
    LogIn();
    server.Handle("Api/Plans/CreatePlan", ApiServer::Envelope(0, "", kCreated));
    PlanHelper::NewBlankPlan(30, 0);
    OpenHub();
    Transform* camera = CameraHelper::Main->GetTransform();
    // A pose away from the defaults, so that a camera merely reset after the cover shot would not
    // pass for one put back.
    camera->SetPosition({1.5f, 1.2f, -4});
    camera->SetRotation(Quaternion::Euler(10, 20, 0));
    // Read back instead of reusing the literals, so the exact comparisons at the end are not upset
    // by rounding in the setters.
    const Vector3 position = camera->Position();
    const Quaternion rotation = camera->Rotation();
    Open();
    EXPECT_TRUE(view_->exitableView);
    EXPECT_EQ(Child("ContentPage")->Get<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(Child("CoverPage")->Get<CanvasGroup>()->alpha, 0) << "a plan never uploaded gets the content page";
    EXPECT_EQ(TextOf("ContentPage/Title"), "方案编辑");

    FillIn();
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"低趴", "宽体"}));
    Click(Child("ContentPage/Save"));
    // The id changes only when the reply has been handled; the two frames after it let the dialog
    // close and the hub return.
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 88; }));
    Frames(2);

    const auto calls = CallsTo("Api/Plans/CreatePlan");
    ASSERT_EQ(calls.size(), 1u);
    // Fields go out under lower-case names, and the tag ids are joined with an underscore in the
    // order they were chosen: 1000 and 1001 give "1000_1001".
    for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{{"name", "低趴街车"},
                                                                                       {"styleseriesid", "10"},
                                                                                       {"stylecategoryid", "100"},
                                                                                       {"styletagids", "1000_1001"},
                                                                                       {"accesslevel", "1"}})
        EXPECT_EQ(calls[0].Field(field), value) << field;
    const auto picture =
        std::find_if(calls[0].fields.begin(), calls[0].fields.end(), [](const auto& f) { return f.name == "picture"; });
    ASSERT_NE(picture, calls[0].fields.end());
    // Starts at 1 by 1, so the 1920 by 1080 checked below can only come from the uploaded picture.
    Texture2D cover(1, 1);
    ASSERT_TRUE(
        cover.LoadImage(std::span(reinterpret_cast<const uint8_t*>(picture->value.data()), picture->value.size())));
    EXPECT_EQ(cover.Width(), 1920);
    EXPECT_EQ(cover.Height(), 1080);
    EXPECT_TRUE(StorageHelper::Read<Configs::PlanConfig>("planconfig88", true)) << "the local copy is kept";
    EXPECT_EQ((camera->Position() - position).SqrMagnitude(), 0) << "the camera is back where it was";
    EXPECT_EQ(camera->Rotation().EulerAngles(), rotation.EulerAngles());
    EXPECT_FALSE(view_) << "the dialog closes";
    EXPECT_EQ(EditPlanHubProbe::returns, 1) << "and the hub is left";
}

// The shot turns the orbit rig that steers the camera; the rig comes back as it was, mid-turn and
// mid-zoom, with its target panned away from the car's centre.
TEST_F(EditPlanViewTest, TheCoverShotLeavesTheOrbitRigWhereItWas) {
    SceneObject* target = SceneObject::Create("CameraTarget", vantor_->GetTransform());
    target->GetTransform()->SetPosition({0, 0.6f, 0});
    auto* orbit = CameraHelper::Main->GetSceneObject()->Add<FollowRotationBehaviour>();
    orbit->target = target->GetTransform();
    orbit->centerPt = target->GetTransform()->Position();
    CameraHelper::SetEnableBehaviour(true);
    ASSERT_EQ(CameraHelper::Behaviour(), orbit);
    orbit->EulerAngles({120, 30});
    // A goal the rig has not reached when the shot is taken, so distance and desiredDistance
    // differ and each has to be restored separately.
    orbit->desiredDistance = 9;
    // Moved off centerPt, which stays at {0, 0.6, 0}; a shot that put the target back at the
    // centre would be noticed.
    target->GetTransform()->SetPosition({0.4f, 0.7f, 0.2f});
    Frames(2);
    PlanHelper::NewBlankPlan(30, 0);
    Open();
    Transform* camera = CameraHelper::Main->GetTransform();
    const Vector3 position = camera->Position(), angles = camera->Rotation().EulerAngles();
    const float distance = orbit->distance;
    // Had the zoom ended during the 2 frames here and the 10 in Open(), the check on distance
    // could not tell a restored value from one that jumped to its goal.
    ASSERT_NE(distance, 9) << "still zooming";

    // The shot is taken directly, without a save, so no session is needed. No Frames() call
    // follows, so the rig has no turn to move by itself and exact comparison holds.
    ASSERT_TRUE(view_->GetCoverTexture());
    EXPECT_EQ(orbit->distance, distance);
    EXPECT_EQ(orbit->desiredDistance, 9);
    EXPECT_EQ(orbit->Angle(), (Vector2{120, 30}));
    EXPECT_EQ(target->GetTransform()->Position(), (Vector3{0.4f, 0.7f, 0.2f}));
    EXPECT_EQ(camera->Position(), position);
    EXPECT_EQ(camera->Rotation().EulerAngles(), angles);
}

TEST_F(EditPlanViewTest, SaveSendsNothingUntilNameSeriesCategoryAndATagAreGiven) {
    LogIn();
    server.Handle("Api/Plans/CreatePlan", ApiServer::Envelope(0, "", kCreated));
    PlanHelper::NewBlankPlan(30, 0);
    Open();
    EXPECT_EQ(Tip("ContentPage/Name/ErrorMessage"), "方案名称不能为空");
    EXPECT_EQ(TextOf("ContentPage/Name/WordCount"), "0/20");
    EXPECT_EQ(Tip("ContentPage/Series/ErrorMessage"), "请选择系列");
    EXPECT_EQ(Tip("ContentPage/Style/ErrorMessage"), "请选择风格");
    EXPECT_EQ(Tip("ContentPage/Tag/TagsItem/ErrorMessage"), "准确的标签将有利于您的方案被推荐");
    EXPECT_EQ(TextOf("ContentPage/Tag/TagCount"), "0/5");

    // Returns the number of calls since the test began, not since the last click, so a 0 at a
    // later step also covers the earlier ones.
    const auto save = [this] {
        Click(Child("ContentPage/Save"));
        Frames(3);
        return CallsTo("Api/Plans/CreatePlan").size();
    };
    TypeName("   ");
    EXPECT_EQ(NameField()->Text(), "") << "white space alone is not kept";
    EXPECT_EQ(TextOf("ContentPage/Name/WordCount"), "0/20");
    EXPECT_EQ(save(), 0u) << "nothing given";
    TypeName("街车");
    Frames(8);
    EXPECT_EQ(Tip("ContentPage/Name/ErrorMessage"), "-");
    EXPECT_EQ(TextOf("ContentPage/Name/WordCount"), "2/20");
    EXPECT_EQ(save(), 0u) << "a name only";
    NameField()->SetText("");
    Frames(8);
    // One character starts the tip's fade-out, and clearing the name a frame later must cancel it.
    // If the old fade ran on, the tip would be hidden or transparent after the ten frames.
    NameField()->SetText("街");
    Frames(1);
    NameField()->SetText("");
    Frames(10);
    EXPECT_EQ(Tip("ContentPage/Name/ErrorMessage"), "方案名称不能为空") << "a tip shown again while it fades out stays";
    EXPECT_EQ(Child("ContentPage/Name/ErrorMessage")->Get<Text>()->color.a, 1);
    TypeName("街车");
    Choose("Series", 0);
    EXPECT_EQ(TextOf("ContentPage/Series/Text"), "街头");
    EXPECT_EQ(save(), 0u) << "no category";
    Choose("Style", 0);
    Frames(12);
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "改装");
    EXPECT_EQ(Tip("ContentPage/Style/ErrorMessage"), "-");
    EXPECT_EQ(save(), 0u) << "no tag";
    TapRecommended(2);
    EXPECT_EQ(TextOf("ContentPage/Tag/TagCount"), "1/5");
    // The lambda is not used here, because the request may need more than its three frames to
    // arrive.
    Click(Child("ContentPage/Save"));
    EXPECT_TRUE(RunUntil([this] { return CallsTo("Api/Plans/CreatePlan").size() == 1; })) << "everything given";
}

TEST_F(EditPlanViewTest, ASeriesCategoryAndTagsChoiceFollowsTheRules) {
    PlanHelper::NewBlankPlan(30, 0);
    Open();
    Choose("Series", 0);
    Choose("Style", 0);
    Frames(12);
    // Six taps meet five slots, so the sixth tag, 轮毂, is turned away. A recommended entry stays in
    // the list when chosen, which is why index i keeps meaning the i-th tag.
    for (size_t i = 0; i < 6; ++i) TapRecommended(i);
    TapRecommended(0);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"低趴", "宽体", "拉花", "大包围", "尾翼"}))
        << "no tag twice, no more than the slots";
    EXPECT_EQ(TextOf("ContentPage/Tag/TagCount"), "5/5");
    // Child 1 is 宽体; the tags after it move up and keep their order.
    Click(Child("ContentPage/Tag/Content")->GetTransform()->GetChild(1)->GetSceneObject());
    Frames(1);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"低趴", "拉花", "大包围", "尾翼"}))
        << "pressing a chosen tag gives it back";

    Choose("Series", 0);
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "改装") << "the same series again changes nothing";
    EXPECT_EQ(Chosen().size(), 4u);
    EXPECT_EQ(Child("ContentPage/Series/Dropdown")->Get<CanvasGroup>()->alpha, 0) << "but closes the drop-down";

    // Series 20 has the single category 200, so the old category 100 and its tags no longer belong
    // and must go.
    Choose("Series", 1);
    EXPECT_EQ(TextOf("ContentPage/Series/Text"), "竞技");
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "");
    EXPECT_EQ(Chosen(), std::vector<std::string>{}) << "another series takes the category and the tags";
    EXPECT_EQ(Tip("ContentPage/Style/ErrorMessage"), "请选择风格");
    EXPECT_TRUE(Recommended().empty());
    EXPECT_EQ(view_->StylesData().size(), 1u);
    EXPECT_EQ(TextOf("ContentPage/Style/Dropdown/Content/0/Text"), "赛道");

    Click(Child("ContentPage/Series"));
    Frames(8);
    // The title is part of the page but not of the drop-down, so it serves as the press elsewhere.
    Click(Child("ContentPage/Title"));
    Frames(8);
    EXPECT_EQ(Child("ContentPage/Series/Dropdown")->Get<CanvasGroup>()->alpha, 0)
        << "a press elsewhere closes an open drop-down";
}

TEST_F(EditPlanViewTest, RecommendedTagsThatNeedAThirdRowAreHiddenWithOneToast) {
    PlanHelper::NewBlankPlan(30, 0);
    Open();
    Choose("Series", 0);
    // Cell 1 of series 10 is category 101, the one with twelve long tags.
    Choose("Style", 1);
    // With one tag laid out per frame, twelve tags need at least twelve frames.
    Frames(20);
    const std::vector<SceneObject*> shown = Recommended();
    // At least two entries are needed for the row checks, and fewer than twelve proves that some
    // were hidden. The toast must still come once, not once per hidden tag.
    ASSERT_GE(shown.size(), 2u);
    ASSERT_LT(shown.size(), 12u);
    EXPECT_EQ(toasts_, std::vector<std::string>{"空间不足，无法显示所有标签"});
    auto* list = static_cast<RectTransform*>(Child("ContentPage/Tag/TagsItem/List")->GetTransform());
    const float titleWidth = static_cast<RectTransform*>(list->Find("Title"))->GetRect().width;
    const auto left = [](SceneObject* entry) {
        auto* rect = static_cast<RectTransform*>(entry->GetTransform());
        // The anchored position is the entry's middle, so half the width is taken off: x 150 with
        // width 100 gives a left edge of 100.
        return rect->AnchoredPosition().x - rect->GetRect().width * 0.5f;
    };
    EXPECT_FLOAT_EQ(left(shown.front()), titleWidth);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(shown.front()->GetTransform())->AnchoredPosition().y, -50);
    // Entries are in layout order, so the first one found at y -150 is the one that starts the
    // second row. The rows lie 100 apart, at -50 and -150.
    const auto second = std::find_if(shown.begin(), shown.end(), [](SceneObject* e) {
        return static_cast<RectTransform*>(e->GetTransform())->AnchoredPosition().y == -150;
    });
    ASSERT_NE(second, shown.end()) << "two rows are used";
    EXPECT_FLOAT_EQ(left(*second), titleWidth) << "the second row starts at the title's right edge";
    for (SceneObject* entry : shown) {
        auto* rect = static_cast<RectTransform*>(entry->GetTransform());
        EXPECT_LE(rect->AnchoredPosition().x + rect->GetRect().width * 0.5f, list->GetRect().width)
            << "inside the list";
    }

    // Category 100 has six short tags that all fit, so all six show and the toast count stays at
    // 1.
    Choose("Style", 0);
    Frames(12);
    EXPECT_EQ(Recommended().size(), 6u) << "another category is laid out again from the first row";
    EXPECT_EQ(toasts_.size(), 1u);
    EXPECT_EQ(Recommended()[0]->GetTransform()->Find("Text")->Get<Text>()->text, "低趴");
}

TEST_F(EditPlanViewTest, ASavedPlanFromThePlanListIsEditedInPlaceAndTheDialogCloses) {
    LogIn();
    // This reply carries no plan data, so the new values seen in the item afterwards come from the
    // dialog's own input.
    server.Handle("Api/Plans/ModifyPlanItem", ApiServer::Envelope(0, ""));
    UIManager::Show("TestHomeView");
    // Tag 9999 is not in category 100 and is dropped on opening: 1001, 9999, 1003 becomes 1001,
    // 1003, both on screen and in the request.
    const auto item = SavedPlan(10, 100, {1001, 9999, 1003});
    Open(item);
    EXPECT_EQ(PlanHelper::Info, item) << "the entry becomes the current plan";
    EXPECT_FALSE(view_->exitableView);
    EXPECT_EQ(Child("ContentPage")->Get<CanvasGroup>()->alpha, 1)
        << "outside the hub the content page also for a saved plan";
    EXPECT_EQ(NameField()->Text(), "方案一");
    EXPECT_EQ(TextOf("ContentPage/Name/WordCount"), "3/20");
    EXPECT_EQ(TextOf("ContentPage/Series/Text"), "街头");
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "改装");
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"宽体", "大包围"}))
        << "the plan's tags of that category, in its order";
    EXPECT_TRUE(Child("ContentPage/Permissions/Public/Selected")->ActiveSelf());
    EXPECT_FALSE(Child("ContentPage/Permissions/Private/Selected")->ActiveSelf());

    NameField()->SetText("");
    EXPECT_EQ(Tip("ContentPage/Name/ErrorMessage"), "方案名称不能为空") << "deleting the name shows the tip";
    TypeName("改名");
    Click(Child("ContentPage/Permissions/Private"));
    Click(Child("ContentPage/Save"));
    // The dialog edits the very object it was given, so the change can be watched through this
    // pointer.
    ASSERT_TRUE(RunUntil([&] { return item->Name == "改名"; }));
    Frames(2);
    const auto calls = CallsTo("Api/Plans/ModifyPlanItem");
    ASSERT_EQ(calls.size(), 1u);
    for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{{"id", "45"},
                                                                                       {"name", "改名"},
                                                                                       {"styleseriesid", "10"},
                                                                                       {"stylecategoryid", "100"},
                                                                                       {"styletagids", "1001_1003"},
                                                                                       {"accesslevel", "0"}})
        EXPECT_EQ(calls[0].Field(field), value) << field;
    EXPECT_EQ(item->AccessLevel, 0);
    EXPECT_EQ(item->StyleTagIds, (std::vector<int>{1001, 1003}));
    EXPECT_FALSE(view_);
    EXPECT_EQ(EditPlanHubProbe::returns, 0) << "the screen below stays";
}

TEST_F(EditPlanViewTest, APlanWithASeriesButNoCategoryOffersThatSeriesCategories) {
    PlanHelper::NewBlankPlan(30, 0);
    // Set before Open(), which is when the dialog takes over the plan's series and fills the style
    // list from it.
    PlanHelper::Info->StyleSeriesId = 10;
    Open();
    EXPECT_EQ(TextOf("ContentPage/Series/Text"), "街头");
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "");
    Choose("Style", 1);
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "复古");
}

TEST_F(EditPlanViewTest, AnUnknownSeriesOpensEmptyAndUnSaveOutsideTheHubOnlyCloses) {
    UIManager::Show("TestHomeView");
    // Series 77 is not in the configuration. Category 100 and tag 1000 are, yet they stay empty
    // too, since they are only offered under a known series.
    Open(SavedPlan(77, 100, {1000}));
    EXPECT_EQ(TextOf("ContentPage/Series/Text"), "");
    EXPECT_EQ(TextOf("ContentPage/Style/Text"), "");
    EXPECT_EQ(Tip("ContentPage/Series/ErrorMessage"), "请选择系列");
    EXPECT_EQ(Tip("ContentPage/Style/ErrorMessage"), "请选择风格");
    EXPECT_EQ(Chosen(), std::vector<std::string>{});
    Click(Child("ContentPage/UnSave"));
    Frames(1);
    EXPECT_FALSE(view_);
    EXPECT_EQ(EditPlanHubProbe::returns, 0);
}

struct LoginCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* name;
    bool loggedIn;  // else no session at all
    bool logIn;     // else the login view is closed by hand
};

class EditPlanLoginTest : public EditPlanViewTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(EditPlanLoginTest, TheLoginTheDialogAsksForContinuesTheSave) {
    const LoginCase& c = GetParam();
    // The expired case has a token, so the save reaches the server and is answered with
    // kUnAuthCode. With no session the dialog asks for the login before it sends anything, hence 1
    // call against 0 below.
    if (c.loggedIn) {
        LogIn();
        server.Handle("Api/Plans/CreatePlan", ApiServer::Envelope(kUnAuthCode, "请登录"));
    }
    PlanHelper::NewBlankPlan(30, 0);
    OpenHub();
    Open();
    FillIn();
    Click(Child("ContentPage/Save"));
    ASSERT_TRUE(RunUntil([] { return Login() != nullptr; }));
    EXPECT_FALSE(view_->GetSceneObject()->ActiveSelf()) << "the dialog hides under the login";
    EXPECT_EQ(Login()->GetTransform()->Parent(), UIManager::topViewRoot.Get());
    EXPECT_EQ(CallsTo("Api/Plans/CreatePlan").size(), c.loggedIn ? 1u : 0u);

    if (!c.logIn) {
        Login()->Return();
        Frames(2);
        ASSERT_TRUE(view_);
        EXPECT_TRUE(view_->GetSceneObject()->ActiveSelf()) << "closing the login shows the dialog again";
        EXPECT_EQ(NameField()->Text(), "低趴街车") << "with its input";
        // Still the id of a plan never created: closing the login drops the save but not the
        // input.
        EXPECT_EQ(PlanHelper::Info->Id, -1);
        return;
    }
    // The good reply and the session must both be in place before Success() runs, as that
    // continues the save.
    server.Handle("Api/Plans/CreatePlan", ApiServer::Envelope(0, "", kCreated));
    LogIn();
    ASSERT_TRUE(Login()->Success);
    // Called by hand in place of a login through the view's own form.
    Login()->Success();
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 88; })) << "the save goes on after the login";
    Frames(2);
    const auto calls = CallsTo("Api/Plans/CreatePlan");
    // The expired case counts the rejected call and the repeated one, 2 in all; the missing
    // session has only the call made after the login. back() is the repeated call in the first
    // case.
    ASSERT_EQ(calls.size(), c.loggedIn ? 2u : 1u);
    EXPECT_EQ(calls.back().Field("name"), "低趴街车");
    EXPECT_EQ(calls.back().Field("styletagids"), "1000_1001");
    EXPECT_TRUE(StorageHelper::Read<Configs::PlanConfig>("planconfig88", true));
    EXPECT_FALSE(view_);
    EXPECT_EQ(EditPlanHubProbe::returns, 1);
}

INSTANTIATE_TEST_SUITE_P(Sessions, EditPlanLoginTest,
                         ::testing::Values(LoginCase{"ExpiredThenLoggedIn", true, true},
                                           LoginCase{"MissingThenLoggedIn", false, true},
                                           LoginCase{"MissingAndLoginClosed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditPlanViewTest, ASavedPlanLeftFromTheHubGetsANewCoverAndLeavesTheHub) {
    LogIn();
    // Four times as wide as high. Fitted to the frame's width of 1920 it grows by 4.8, so the
    // height becomes 480.
    Texture2D wide(400, 100);
    const auto png = wide.EncodeToPNG();
    // The plan holds the path "covers/45_thumb.png", while the page asks for the full-size
    // "covers/45.png"; only that one is served.
    assets.Handle("GET", "/public/covers/45.png",
                  Reply{.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
    server.Handle("Api/Plans/ApplyPlanCover", ApiServer::Envelope(0, "", R"({"Picture":"covers/45_thumb.jpg?v=2"})"));
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    auto item = SavedPlan(10, 100, {1000});
    item->Thumb = "covers/45_thumb.png";
    // Makes the saved plan the current one, since Open() below passes no model and the dialog then
    // works on PlanHelper::Info.
    PlanHelper::LoadPlan(item, std::make_shared<Configs::PlanConfig>(), [](bool) {});
    OpenHub();
    Open();
    EXPECT_EQ(Child("CoverPage")->Get<CanvasGroup>()->alpha, 1) << "a saved plan left from the hub gets the cover page";
    EXPECT_EQ(Child("ContentPage")->Get<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(TextOf("CoverPage/CoverPic/Update/Image/Text"), "更新封面");
    auto* image = Child("CoverPage/CoverPic/RawImage")->Get<RawImage>();
    ASSERT_TRUE(RunUntil([image] { return image->texture != nullptr; })) << "the full-size cover is shown";
    // Reads the size anew on each call, so the same lambda serves for the downloaded cover and for
    // the new shot.
    const auto sizeOf = [image] { return static_cast<RectTransform*>(image->GetTransform())->SizeDelta(); };
    EXPECT_FLOAT_EQ(sizeOf().x, 1920) << "a wide cover fills the frame's width";
    EXPECT_FLOAT_EQ(sizeOf().y, 480);

    // Takes a new shot in place of the downloaded cover: the texture is now 1920 by 1080 and fills
    // the whole frame.
    Click(Child("CoverPage/CoverPic/Update"));
    Frames(2);
    EXPECT_EQ(image->texture->Width(), 1920);
    EXPECT_EQ(sizeOf(), (Vector2{1920, 1080}));
    Click(Child("CoverPage/Bottom/Save"));
    ASSERT_TRUE(RunUntil([] { return EditPlanHubProbe::returns == 1; }));
    Frames(2);
    ASSERT_EQ(CallsTo("Api/Plans/ApplyPlanCover").size(), 1u);
    ASSERT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), 1u);
    EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan")[0].Field("id"), "45");
    // The path from the cover reply is kept as it came, with its query part.
    EXPECT_EQ(PlanHelper::Info->Thumb, "covers/45_thumb.jpg?v=2");
    EXPECT_FALSE(view_);
}

TEST_F(EditPlanViewTest, AnythingButAPlanEntryClosesTheDialog) {
    PlanHelper::NewBlankPlan(30, 0);
    // A current plan exists, so the dialog closes because of the model's type alone and does not
    // fall back to PlanHelper::Info.
    view_ = UIManager::AddToUIRoot<EditPlanView>(std::string("不是方案"));
    Frames(2);
    EXPECT_FALSE(view_);
}

// The content page of a saved plan drawn offscreen by the OpenGL back end
// (QUILLANE_SAVE_DIALOG_PICTURE=docs/save-dialog.png writes it for the README).
TEST_F(EditPlanViewTest, TheContentPageDrawnOffscreenShowsItsCardAndSaveButton) {
    Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
    constexpr int kWidth = 1820, kHeight = 1024;
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
    CameraHelper::Main->backgroundColor = {0.18f, 0.2f, 0.24f, 1};
    UIManager::Show("TestHomeView");
    auto item = SavedPlan(10, 100, {1000, 1001, 1004});
    item->Name = "低趴街车";
    Open(item);
    // Extra time beyond Open() so that fades and the one-a-frame tag layout are over before the
    // picture is taken.
    Frames(20);
    const char* out = std::getenv("QUILLANE_SAVE_DIALOG_PICTURE");
    // Without the environment variable the picture goes into the test's own folder.
    ASSERT_TRUE(Display::WriteScreenshot(out ? std::filesystem::path(out) : root_ / "save-dialog.png"));
    Texture2D frame(kWidth, kHeight);
    frame.ReadPixels({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
    int accent = 0;
    // Counts pixels within a narrow band around the accent colour: {240, 100, 60} counts, {240,
    // 130, 60} does not, as its green is too high.
    for (const Rgba8& p : frame.GetPixels32())
        accent += p.r > 230 && p.g > 90 && p.g < 120 && p.b > 45 && p.b < 75 ? 1 : 0;
    // 1820 by 1024 is 1,863,680 pixels, so more than 9318 of them, about half a percent, must be
    // in the accent colour.
    EXPECT_GT(accent, kWidth * kHeight / 200) << "the accent Save button, chosen tags and public choice are drawn";
    Display::Close();
}

}  // namespace
