/*
 * Drives PlanHelper's static plan operations against a scripted HTTP server and checks what
 * reaches the server, the device storage and the scene. A test registers replies with
 * server.Handle, makes a plan current through NewBlankPlan, SavedPlan or LoadPlan, starts a save,
 * copy or exit, and then steps frames until the result shows. Message boxes are answered through
 * Press, and logins are finished by LogIn followed by the view's Success callback, in that order.
 * The current plan lives in static state, so table-driven tests call Restart and SetUp for each
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Xxtea.h"
#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/P3dColorHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ReceivedRequest;

namespace {

constexpr const char* kToken = "tok-plan-1";
// Envelope code that the tests use for an expired session. It is unrelated to the plan Id -1,
// which marks a plan the server has not numbered yet.
constexpr int kUnAuthCode = -1;

// Shared set-up and helpers for the plan tests. SetUp is also called by hand inside table loops,
// so it must leave the per-case members, firstCall_ and endings_, as a new test would find them.
class PlanHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Start();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        // The style code becomes the start of the name suggested for a new plan, which the first
        // test matches as "ABC" followed by a date and a time.
        item->Style->Code = "ABC";
        CarHelper::CarItem = item;
        // Requests already logged at this point are left out of CallsTo and CallCount, so a test
        // counts just its own. With 3 calls logged here, counting starts at index 3.
        firstCall_ = server.Calls().size();
        endings_.clear();
        EventHelper::OnEndWaitingEvent.Subscribe([this](bool failed, const std::string&) { endings_.push_back(failed); });
    }
    // Gives the client and the server the same token. Without the server half, a request could be
    // logged with a refusal, which CallsTo reports as a failure. Tests of the logged-out state
    // call this late, just before Login()->Success(), because the callback repeats the save at
    // once and needs the session by then.
    void LogIn() {
        UserHelper::OpenId = "open-1";
        APIHelper::SetAccessToken(kToken);
        server.SetToken(kToken);
    }
    // Null when no box is open under the canvas, which tests use to check that a box has closed.
    MessageBoxView* Box() const { return canvas_->GetInChildren<MessageBoxView>(); }
    // Opened over the current view, or at the scene root when there is none.
    static LoginView* Login() {
        SceneObject* view = SceneObject::Find("LoginView(Clone)");
        return view ? view->Get<LoginView>() : nullptr;
    }
    // Presses a shown button of the open message box and lets the box close.
    void Press(Ref<Button> MessageBoxView::*button) {
        // The ASSERT lines return from Press alone, not from the calling test, so the test carries
        // on after a missing box or a hidden button.
        MessageBoxView* box = Box();
        ASSERT_TRUE(box);
        ASSERT_TRUE(((*box).*button)->sceneObject()->ActiveSelf());
        Click(((*box).*button)->sceneObject());
        Frames(1);
    }
    // The calls of this test, or of this case of a table.
    std::vector<ReceivedRequest> CallsTo(const std::string& path) const {
        // The path must match exactly, so asking for Api/Plans/GetPublicPlanCase does not also
        // return calls to Api/Plans/GetPublicPlanCaseDetail. Each match must also have an empty
        // refusal, which means that merely looking up a call can fail the test.
        std::vector<ReceivedRequest> found;
        const auto calls = server.Calls();
        for (size_t i = firstCall_; i < calls.size(); ++i)
            if (const auto& call = calls[i]; call.request.path == "/" + path) {
                EXPECT_EQ(call.refusal, "");
                found.push_back(call.request);
            }
        return found;
    }
    // Reads the device copy of a plan under the key "planconfig" plus its id, so id 77 is read
    // from "planconfig77". The result is empty when there is no readable copy.
    static std::optional<Configs::PlanConfig> Stored(int id) {
        return StorageHelper::Read<Configs::PlanConfig>("planconfig" + std::to_string(id), true);
    }
    // Makes a plan with a server id current without any network traffic: LoadPlan gets a record,
    // so it does not fetch. Nothing is written to the device either, so a later Stored(id) that
    // finds a copy proves that the tested operation wrote it.
    void SavedPlan(int id) {
        auto item = std::make_shared<Models::PlanItem>();
        item->Id = id;
        item->Guid = "guid-" + std::to_string(id);
        item->Name = "方案一";
        auto config = std::make_shared<Configs::PlanConfig>();
        PlanHelper::LoadPlan(item, config, [](bool) {});
    }
    size_t CallCount() const { return server.Calls().size() - firstCall_; }
    // The upload text of a plan with only a timestamp and a version.
    static std::string BarePlanJson(const std::string& timestamp, const std::string& version) {
        // Compared as exact text, so the member order and the explicit nulls are part of the
        // expectation. A member added to the uploaded plan, or a change in their order, has to be
        // repeated here.
        return R"({"Timestamp":")" + timestamp + R"(","Version":")" + version +
               R"(","Kit":null,"Optionals":null,"InteriorKit":null,"InteriorOptionals":null,"LightOptionals":null,)"
               R"("ExhaustConfig":null,"BodyColor":null,"PartialsColor":null,"GlassColor":null,"InteriorColor":null,)"
               R"("Decals":null,"SprayPaints":null,"ShockId":0,"FrontWheel":null,"RearWheel":null})";
    }
    // Stored objects lie in files named by the MD5 hash of their key. Tests use this path to plant
    // raw bytes that the normal storage call would not write.
    static std::string FileOf(const std::string& name) { return PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(name); }
    // Overlay ends as their failed flags.
    std::vector<bool> endings_;

    // Index into the server's call log where the current test or table row begins. SetUp moves it
    // forward.
    size_t firstCall_ = 0;
};

// Follows a first save from end to end: the name box, the AddPlan request, and then the id from
// the reply. The new id decides the key of the device copy, so both the copy and the snapshot must
// carry 77, not the -1 the plan had before.
TEST_F(PlanHelperTest, SavingANewPlanAddsItAndKeepsTheCopyAndTheSnapshot) {
    LogIn();
    Application::SetVersion("2.4.1");
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":77})"));
    PlanHelper::NewBlankPlan(30, 1);
    const std::string guid = PlanHelper::Info->Guid;
    PlanHelper::Save();
    Frames(1);
    ASSERT_TRUE(Box());
    EXPECT_TRUE(std::regex_match(Box()->inputField->Text(), std::regex(R"(ABC\d{4}-\d\d-\d\d \d\d:\d\d)"))) << Box()->inputField->Text();
    // The middle button, which leaves without saving, stays hidden on a plain save. SaveAndExit
    // shows it.
    EXPECT_FALSE(Box()->midBtn->sceneObject()->ActiveSelf());
    Box()->inputField->SetText("我的方案");
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 77; }));

    const auto calls = CallsTo("Api/Plans/AddPlan");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("guid"), guid);
    EXPECT_EQ(calls[0].Field("name"), "我的方案");
    EXPECT_EQ(calls[0].Field("type"), "1");
    EXPECT_EQ(calls[0].Field("carid"), "30");
    // This form field is separate from the Version inside the plan text. Here the field is "2"
    // while the text holds "2.4.1", and a later test sends "2" along with a plan whose Version is
    // "edited".
    EXPECT_EQ(calls[0].Field("version"), "2");
    const std::string timestamp = calls[0].Field("timestamp");
    EXPECT_TRUE(std::regex_match(timestamp, std::regex(R"(\d{14})"))) << timestamp;
    // One timestamp has to appear in the form field, the plan text, the device copy and the
    // snapshot. LoadPlan sends the stored timestamp back to the server, so a differing copy would
    // be judged by the wrong time.
    EXPECT_EQ(timestamp, *PlanHelper::Data()->Timestamp);
    EXPECT_EQ(calls[0].Field("plan"), BarePlanJson(timestamp, "2.4.1"));
    const auto stored = Stored(77);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Timestamp, PlanHelper::Data()->Timestamp);
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Info);
    EXPECT_EQ(snapshot->Timestamp, PlanHelper::Data()->Timestamp);
    EXPECT_EQ(snapshot->Info->Id, 77);
}

TEST_F(PlanHelperTest, ANewPlanGoesToTheFrontOfALoadedList) {
    LogIn();
    server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", R"([{"Id":5,"Name":"旧"}])"));
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":78})"));
    std::optional<HTTPStatus> listed;
    PlanHelper::GetPlans([&listed](HTTPStatus status) { listed = status; });
    // The list has to be there before the save, because the test is about inserting into a list
    // that is already loaded.
    ASSERT_TRUE(RunUntil([&] { return listed.has_value(); }));
    EXPECT_FALSE(PlanHelper::PlansReady);
    int added = 0;
    PlanHelper::OnAddPlan = [&added] { ++added; };
    PlanHelper::NewBlankPlan(30, 0);
    PlanHelper::Save();
    Frames(1);
    Box()->inputField->SetText("新");
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 78; }));
    ASSERT_EQ(PlanHelper::Plans()->size(), 2u);
    // The list goes from {5} to {78, 5}. The new entry is filled from the plan just saved, since
    // the AddPlan reply holds nothing but the Id.
    const Models::PlanItem& front = PlanHelper::Plans()->front();
    EXPECT_EQ(front.Id, 78);
    EXPECT_EQ(front.Name, "新");
    EXPECT_EQ(front.Guid, PlanHelper::Info->Guid);
    EXPECT_EQ(front.ModifyTime, *PlanHelper::Data()->Timestamp);
    EXPECT_EQ(added, 1);
}

// An empty list counts as fetched too: the reply is "[]", yet the second call sends no request.
// Its callback is not run either, so a caller must not wait for an answer once the list is there.
TEST_F(PlanHelperTest, GetPlansDoesNothingOnceTheListIsFetched) {
    LogIn();
    server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", "[]"));
    int answers = 0;
    PlanHelper::GetPlans([&answers](HTTPStatus) { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    PlanHelper::GetPlans([&answers](HTTPStatus) { ++answers; });
    // Stepping a few frames gives a wrongly sent second request time to show up before the counts
    // are checked.
    Frames(5);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(CallsTo("Api/Plans/GetPlans").size(), 1u);
}

// The stored timestamp goes out with the request and the reply decides which copy wins. A
// successful "null" keeps the stored plan, a returned plan replaces it in memory and on the
// device, and a failed fetch leaves no current record but does not touch the stored one.
TEST_F(PlanHelperTest, LoadingAPlanUsesTheStoredCopyOnlyWhenItIsCurrent) {
    struct Case {
        const char* name;
        std::string reply;
        int code;
        bool answer;
        std::string version;  // of the current plan after the load; empty: no plan
        std::string stored;  // version of "planconfig9" afterwards
    };
    const Case cases[] = {
        {"stored copy current", "null", 0, true, "stored", "stored"},
        {"newer plan on the server", R"({"Timestamp":"20270101000000","Version":"server"})", 0, true, "server", "server"},
        {"failed fetch", "null", 1, false, "", "stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Running SetUp again moves firstCall_ past the earlier rows, so the check for exactly one
        // fetch holds in each row.
        SetUp();
        LogIn();
        Configs::PlanConfig stored;
        stored.Timestamp = "20260101120000";
        stored.Version = "stored";
        Store(stored, "planconfig9");
        server.Handle("Api/Plans/GetPrivatePlan", ApiServer::Envelope(c.code, c.code ? "失败" : "", c.reply));
        auto item = std::make_shared<Models::PlanItem>();
        item->Id = 9;
        item->Guid = "guid-9";
        std::optional<bool> answer;
        PlanHelper::LoadPlan(item, nullptr, [&answer](bool ok) { answer = ok; });
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.answer);
        const auto calls = CallsTo("Api/Plans/GetPrivatePlan");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Field("guid"), "guid-9");
        EXPECT_EQ(calls[0].Field("timestamp"), "20260101120000");
        // Info is set to the requested item even in the failed row, where Data() is null. Code
        // that finds Info set can therefore not assume that there is a record.
        EXPECT_EQ(PlanHelper::Info, item);
        // The null check comes first because the failed row has no record. Both a missing record
        // and a missing Version compare as an empty string.
        EXPECT_EQ(PlanHelper::Data() ? PlanHelper::Data()->Version.value_or("") : "", c.version);
        EXPECT_EQ(Stored(9)->Version, c.stored);
    }
}

// With a record passed in, LoadPlan answers before it returns, so the test checks the result
// without stepping frames.
TEST_F(PlanHelperTest, AGivenRecordIsMadeCurrentWithoutAFetch) {
    auto item = std::make_shared<Models::PlanItem>();
    item->Id = 4;
    auto config = std::make_shared<Configs::PlanConfig>();
    config->Timestamp = "20260505050505";
    bool answer = false;
    PlanHelper::LoadPlan(item, config, [&answer](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(PlanHelper::Data(), config);
    EXPECT_EQ(CallCount(), 0u);
    // With no timestamp given, the snapshot still gets a 14-digit one of its own, such as
    // 20260505050505 in form. Tests that pass a string find exactly that string again.
    PlanHelper::SaveSnapshot(std::nullopt);
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Timestamp);
    EXPECT_EQ(snapshot->Timestamp->size(), 14u);
    PlanHelper::DeleteSnapshot();
    EXPECT_FALSE(PlanHelper::ReadSnapshot());
}

// The downloaded content is stored under the id of the case, 12, while the plan made from it is
// new: Id -1, a fresh 36-character guid and the car of the case. Version and Timestamp are carried
// over from the case unchanged.
TEST_F(PlanHelperTest, APublicCaseStartsANewPlanWithItsContent) {
    server.Handle("Api/Plans/GetPublicPlanCaseDetail", ApiServer::Envelope(0, "", R"({"Id":12,"Guid":"case-12","CarId":31})"));
    server.Handle("Api/Plans/GetPublicPlanCase",
                  ApiServer::Envelope(0, "", R"({"Timestamp":"20250101000000","Version":"1.0.0"})"));
    std::optional<bool> answer;
    PlanHelper::CreatePlanByPublicCase("case-12", [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(CallsTo("Api/Plans/GetPublicPlanCase").at(0).Field("guid"), "case-12");
    EXPECT_EQ(PlanHelper::Info->Id, -1);
    EXPECT_EQ(PlanHelper::Info->CarId, 31);
    EXPECT_EQ(PlanHelper::Info->Type, 0);
    EXPECT_EQ(PlanHelper::Info->Guid.size(), 36u);
    EXPECT_EQ(PlanHelper::Data()->Version, "1.0.0");
    EXPECT_EQ(PlanHelper::Data()->Timestamp, "20250101000000");
    ASSERT_TRUE(Stored(12));
    EXPECT_EQ(Stored(12)->Version, "1.0.0");
    EXPECT_EQ(PlanHelper::FeedbackPlanId(), 0);
}

// The plan stays unsaved with Id -1 when the login opens, and the name box is gone by then.
// Success runs the whole save again, so the user is asked for the name a second time.
TEST_F(PlanHelperTest, AnExpiredSessionOnSavingANewPlanOpensTheLoginAndSavesAgainAfterIt) {
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(kUnAuthCode, "请登录"));
    PlanHelper::NewBlankPlan(30, 0);
    PlanHelper::Save();
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([this] { return Login() != nullptr; }));
    EXPECT_EQ(PlanHelper::Info->Id, -1);
    EXPECT_FALSE(Box());

    ASSERT_TRUE(Login()->Success);
    Login()->Success();
    Frames(1);
    ASSERT_TRUE(Box()) << "the save runs again and asks for the name";
}

// A plan that already has an id is saved without a name box. The edit reaches the device copy and
// the snapshot before any login, so it is kept even if the user never logs in. The upload then
// follows from the login's Success callback.
TEST_F(PlanHelperTest, SavingASavedPlanWhileLoggedOutKeepsItLocallyAndUploadsAfterTheLogin) {
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    SavedPlan(40);
    PlanHelper::Data()->Version = "edited";
    PlanHelper::Save();
    Frames(1);
    EXPECT_EQ(CallCount(), 0u);
    ASSERT_TRUE(Stored(40));
    EXPECT_EQ(Stored(40)->Version, "edited");
    EXPECT_EQ(PlanHelper::ReadSnapshot()->Timestamp, PlanHelper::Data()->Timestamp);
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Login()->Success);

    // The session must exist before Success runs, because Success starts the upload straight away.
    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/Plans/SubmitPlan").size() == 1; }));
    const auto submit = CallsTo("Api/Plans/SubmitPlan")[0];
    EXPECT_EQ(submit.Field("id"), "40");
    EXPECT_EQ(submit.Field("version"), "2");
    const std::string timestamp = submit.Field("timestamp");
    EXPECT_EQ(timestamp, *PlanHelper::Data()->Timestamp);
    EXPECT_EQ(submit.Field("plan"), BarePlanJson(timestamp, "edited"));
}

// The exit callback is held back through the login and the upload. It must run once, after
// SubmitPlan has been answered, and not when the box closes.
TEST_F(PlanHelperTest, LeavingASavedPlanWhileLoggedOutExitsAfterTheLoginAndTheUpload) {
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    SavedPlan(41);
    int exits = 0;
    PlanHelper::SaveAndExit([&exits] { ++exits; });
    Frames(1);
    EXPECT_TRUE(Box()->midBtn->sceneObject()->ActiveSelf());
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(Login());
    EXPECT_EQ(exits, 0);

    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([&] { return exits == 1; }));
    EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), 1u);
}

// Both ways of declining send nothing, but they differ in the exit: the middle button runs the
// callback once, while the right button cancels and leaves the user in the plan. The rows repeat
// this for a new and a saved plan, since the two take different paths when they are saved.
TEST_F(PlanHelperTest, LeavingWithoutSavingOrCancellingUploadsNothing) {
    struct Case {
        const char* name;
        bool saved;
        Ref<Button> MessageBoxView::*button;
        int exits;
    };
    const Case cases[] = {
        {"new plan, do not save", false, &MessageBoxView::midBtn, 1},
        {"new plan, cancel", false, &MessageBoxView::rightBtn, 0},
        {"saved plan, do not save", true, &MessageBoxView::midBtn, 1},
        {"saved plan, cancel", true, &MessageBoxView::rightBtn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        LogIn();
        if (c.saved) {
            SavedPlan(42);
        } else {
            PlanHelper::NewBlankPlan(30, 0);
        }
        int exits = 0;
        PlanHelper::SaveAndExit([&exits] { ++exits; });
        Frames(1);
        Press(c.button);
        Frames(2);
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(CallCount(), 0u);
    }
}

TEST_F(PlanHelperTest, LeavingANewPlanWhileLoggedOutOpensTheLoginBeforeAnyUpload) {
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":80})"));
    PlanHelper::NewBlankPlan(30, 0);
    int exits = 0;
    PlanHelper::SaveAndExit([&exits] { ++exits; });
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(Login());
    EXPECT_EQ(CallCount(), 0u);

    LogIn();
    Login()->Success();
    Frames(1);
    // The second press is needed because the login restarts the exit from its question, so the box
    // is open again.
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([&] { return exits == 1; }));
    EXPECT_EQ(PlanHelper::Info->Id, 80);
    EXPECT_TRUE(Stored(80));
    EXPECT_FALSE(PlanHelper::ReadSnapshot()) << "leaving stores no snapshot";
}

// The suggested name is the current one with the suffix added, so 方案一 becomes 方案一副本. The copy
// becomes current as a separate item, which is why the source must still have Id 43 afterwards.
// The copy is stored under its own id, 90.
TEST_F(PlanHelperTest, SaveAsOffersTheNameWithTheCopySuffixAndMakesTheCopyCurrent) {
    LogIn();
    server.Handle("Api/Plans/CopyPlan", ApiServer::Envelope(0, "", R"({"Id":90,"Guid":"copy-90","Name":"方案一副本"})"));
    SavedPlan(43);
    const auto source = PlanHelper::Info;
    PlanHelper::SaveAs();
    Frames(1);
    EXPECT_EQ(Box()->inputField->Text(), "方案一副本");
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 90; }));
    const auto copy = CallsTo("Api/Plans/CopyPlan").at(0);
    EXPECT_EQ(copy.Field("id"), "43");
    EXPECT_EQ(copy.Field("name"), "方案一副本");
    EXPECT_EQ(source->Id, 43);
    EXPECT_TRUE(Stored(90));
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Info);
    EXPECT_EQ(snapshot->Info->Guid, "copy-90");
    EXPECT_EQ(snapshot->Timestamp, PlanHelper::Data()->Timestamp);
}

// The content upload depends on the cover's reply, so a refused cover means no SubmitPlan, no
// success callback and an unchanged Thumb. Each row expects a single end of the waiting overlay,
// which shows that an accepted cover and the submit after it share one overlay.
TEST_F(PlanHelperTest, ACoverGoesUpBeforeTheContentAndAFailedOneStopsTheUpload) {
    struct Case {
        const char* name;
        int coverCode;
        // Also the expected number of success callbacks, since success is reported once per
        // accepted submit.
        int submits;
        std::string thumb;
        std::vector<bool> endings;  // failed flags of the waiting overlay's ends
        int unAuths;
    };
    const Case cases[] = {
        {"cover accepted", 0, 1, "/covers/44.jpg", {false}, 0},
        {"cover refused", 1, 0, "", {true}, 0},
        {"session expired", kUnAuthCode, 0, "", {true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        LogIn();
        server.Handle("Api/Plans/ApplyPlanCover", ApiServer::Envelope(c.coverCode, "封面", R"({"Picture":"/covers/44.jpg"})"));
        server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
        std::vector<bool> endings;
        EventHelper::OnEndWaitingEvent.Subscribe([&endings](bool failed, const std::string&) { endings.push_back(failed); });
        SavedPlan(44);
        Texture2D cover(4, 4);
        int unAuths = 0, successes = 0;
        PlanHelper::ModifyPlanItem([&unAuths] { ++unAuths; }, &cover, [&successes] { ++successes; });
        ASSERT_TRUE(RunUntil([&] { return !endings.empty(); }));
        // The overlay's end is what stops the wait, so a few more frames let a late submit or a
        // second end appear before they are counted.
        Frames(2);
        const auto covers = CallsTo("Api/Plans/ApplyPlanCover");
        ASSERT_EQ(covers.size(), 1u);
        EXPECT_EQ(covers[0].Field("planid"), "44");
        const auto picture = std::find_if(covers[0].fields.begin(), covers[0].fields.end(), [](const auto& f) { return f.name == "picture"; });
        ASSERT_NE(picture, covers[0].fields.end());
        EXPECT_EQ(picture->fileName, "*.jpg");
        EXPECT_EQ(picture->contentType, "image/jpeg");
        // FF D8 are the bytes that open a JPEG file, so the texture must really be encoded and not
        // just labelled as a JPEG.
        EXPECT_EQ(picture->value.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), static_cast<size_t>(c.submits));
        EXPECT_EQ(successes, c.submits);
        EXPECT_EQ(PlanHelper::Info->Thumb, c.thumb);
        EXPECT_EQ(endings, c.endings);
        EXPECT_EQ(unAuths, c.unAuths);
    }
}

// Saving the same texture id twice replaces the file's bytes, {1, 2, 3} by {4, 5}, but leaves one
// entry in SprayPaints. The path contains the plan's guid, which keeps textures of the same name
// in different plans apart.
TEST_F(PlanHelperTest, PaintTexturesGoToTheImageCacheAndIntoThePlanOnce) {
    PlanHelper::NewBlankPlan(30, 1);
    const std::string path = "/Upload/PaintTexture/" + PlanHelper::Info->Guid + "/door_l";
    const std::string file = CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(AssetType::Picture, -1, path, -1));
    PlanHelper::SavePaintTextures({{"door_l", {1, 2, 3}}});
    PlanHelper::SavePaintTextures({{"door_l", {4, 5}}});
    EXPECT_EQ(IOHandle::Read(file), std::vector<uint8_t>({4, 5}));
    ASSERT_TRUE(PlanHelper::Data()->SprayPaints);
    ASSERT_EQ(PlanHelper::Data()->SprayPaints->size(), 1u);
    const auto& paint = *PlanHelper::Data()->SprayPaints->front();
    EXPECT_EQ(paint.Id, "door_l");
    EXPECT_EQ(paint.Path, path);
    EXPECT_TRUE(paint.Local);

    // The id decides what UnLoad does with the files: with 5 they stay, with -1 they are deleted,
    // because no saved plan refers to them.
    PlanHelper::Info->Id = 5;
    P3dColorHelper::UnLoad();
    EXPECT_TRUE(IOHandle::Exists(file)) << "a saved plan keeps its textures";
    PlanHelper::Info->Id = -1;
    P3dColorHelper::UnLoad();
    EXPECT_FALSE(IOHandle::Exists(file));
}

TEST_F(PlanHelperTest, UnLoadForgetsTheCurrentPlanButNotItsStoredSnapshot) {
    PlanHelper::RecommendPlanId = 12;
    PlanHelper::NewBlankPlan(30, 0);
    PlanHelper::SaveSnapshot("20260101000000");
    // Holding the old record keeps it alive, so the record made later cannot reuse its address and
    // the last comparison is meaningful.
    const auto unloaded = PlanHelper::Data();
    PlanHelper::UnLoad();
    EXPECT_FALSE(PlanHelper::Info);
    EXPECT_FALSE(PlanHelper::Data());
    // RecommendPlanId is not part of what UnLoad resets, so it carries over to the next plan.
    EXPECT_EQ(PlanHelper::RecommendPlanId, 12);
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot) << "the next start offers the unsaved state";
    EXPECT_EQ(snapshot->Timestamp, "20260101000000");

    // The next plan has a snapshot of its own, not the forgotten one.
    PlanHelper::NewBlankPlan(31, 0);
    PlanHelper::SaveSnapshot("20260202000000");
    EXPECT_EQ(PlanHelper::ReadSnapshot()->Info->CarId, 31);
    EXPECT_NE(PlanHelper::Data(), unloaded);
}

// Here the client believes it is logged in and learns of the expiry from the reply. The first
// submit ends the overlay as failed and clears the OpenId. The login then sends the same plan
// again, and the overlay ends without failure, which gives {true, false}.
TEST_F(PlanHelperTest, ASubmitAnsweredWithAnExpiredSessionOpensTheLoginAndSubmitsAgainAfterIt) {
    UserHelper::Init();
    LogIn();
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(kUnAuthCode, "请登录"));
    SavedPlan(47);
    PlanHelper::Save();
    ASSERT_TRUE(RunUntil([] { return Login() != nullptr; }));
    EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), 1u);
    EXPECT_EQ(UserHelper::OpenId, "") << "the expiry ended the session";
    EXPECT_EQ(endings_, std::vector<bool>{true});

    // The reply is swapped before Success runs, otherwise the second submit would get the
    // expired-session answer again.
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([this] { return endings_.size() == 2; }));
    EXPECT_EQ(endings_, (std::vector<bool>{true, false}));
    const auto submits = CallsTo("Api/Plans/SubmitPlan");
    ASSERT_EQ(submits.size(), 2u);
    EXPECT_EQ(submits[1].Field("id"), "47");
    EXPECT_EQ(submits[1].Field("timestamp"), *PlanHelper::Data()->Timestamp);
}

// Preparing a save records the body's pose and refreshes the decal records from the scene only when
// the body moved or turned; OnPreprocessSave runs before that check.
TEST_F(PlanHelperTest, ASaveRefreshesTheDecalsOnlyWhenTheBodyMovedOrTurned) {
    const struct {
        const char* name;
        Vector3 position;
        Vector3 angles;
        bool refreshed;
    } cases[] = {
        {"unmoved", {0, 0, 0}, {0, 0, 0}, false},
        {"moved within the tolerance", {0.000001f, 0, 0}, {0, 0, 0}, false},
        {"moved", {0.5f, 0, 0}, {0, 0, 0}, true},
        {"turned", {0, 0, 0}, {0, 90, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        SavedPlan(46);
        SceneObject* body = SceneObject::Create("body");
        SceneObject* decal = SceneObject::Create("decal", body->transform());
        // One unit in front of the body, so a turn of the body moves the decal in the world even
        // though the body stays in place. In the "moved" row the expected world position is (0.5,
        // 0, 1).
        decal->transform()->SetLocalPosition({0, 0, 1});
        DecalHelper::Decals = std::make_shared<std::vector<std::shared_ptr<Configs::DecalConfig>>>();
        DecalHelper::Decals->push_back(std::make_shared<Configs::DecalConfig>());
        // A stale value that no row's scene can produce. If 9, 9, 9 is still there after the save,
        // the record was not refreshed.
        DecalHelper::Decals->front()->Position = IVector3(9, 9, 9);
        // The second entry is an empty reference with no record beside it, so a refresh has to
        // cope with a decal that is gone.
        DecalHelper::DecalBehaviours = {Ref<Decal>(decal->Add<Decal>()), Ref<Decal>()};
        // The plan and DecalHelper share one list, so a refresh made through DecalHelper shows up
        // in the stored plan.
        PlanHelper::Data()->Decals = DecalHelper::Decals;
        CarHelper::CarBody = body;
        // Moving the body inside the hook means that the pose check sees the new pose only if the
        // hook runs first. With the order reversed, the "moved" and "turned" rows would keep 9, 9,
        // 9.
        PlanHelper::OnPreprocessSave = [body, &c] {
            body->transform()->SetPosition(c.position);
            body->transform()->SetLocalEulerAngles(c.angles);
        };

        PlanHelper::ModifyPlanItem(nullptr, nullptr, nullptr);  // logged out: kept on the device only

        const Vector3 expected = c.refreshed ? body->transform()->Position() + body->transform()->Rotation() * Vector3(0, 0, 1) : Vector3(9, 9, 9);
        const auto stored = Stored(46);
        ASSERT_TRUE(stored && stored->Decals);
        const Vector3 position = stored->Decals->front()->Position;
        EXPECT_NEAR(position.x, expected.x, 1e-4);
        EXPECT_NEAR(position.y, expected.y, 1e-4);
        EXPECT_NEAR(position.z, expected.z, 1e-4);
        EXPECT_EQ(CarHelper::BodyPosition, c.refreshed ? c.position : Vector3(0, 0, 0));
        EXPECT_NEAR(CarHelper::BodyAngle.y, c.refreshed ? c.angles.y : 0, 1e-3);
    }
}

// A reply with code 0 but a null entry counts as a failure, just like a refusal. In all three rows
// the source plan, its record and the list stay as they were, nothing is written to the device,
// and even an expired session opens no login.
TEST_F(PlanHelperTest, AFailedSaveAsChangesNothing) {
    const std::pair<const char*, testing_support::Reply> cases[] = {
        {"refused", ApiServer::Envelope(1, "失败")},
        {"no entry", ApiServer::Envelope(0, "", "null")},
        {"session expired", ApiServer::Envelope(kUnAuthCode, "请登录")},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        Restart();
        SetUp();
        LogIn();
        server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", R"([{"Id":48,"Name":"方案一"}])"));
        server.Handle("Api/Plans/CopyPlan", reply);
        std::optional<HTTPStatus> listed;
        PlanHelper::GetPlans([&listed](HTTPStatus status) { listed = status; });
        ASSERT_TRUE(RunUntil([&] { return listed.has_value(); }));
        SavedPlan(48);
        const auto source = PlanHelper::Info;
        const auto plan = PlanHelper::Data();
        int added = 0;
        PlanHelper::OnAddPlan = [&added] { ++added; };
        // Drops overlay ends from before the copy, so that the wait below can be satisfied by the
        // copy alone.
        endings_.clear();
        PlanHelper::SaveAs();
        Frames(1);
        Press(&MessageBoxView::leftBtn);
        ASSERT_TRUE(RunUntil([this] { return !endings_.empty(); }));
        Frames(5);
        EXPECT_EQ(CallsTo("Api/Plans/CopyPlan").size(), 1u);
        EXPECT_EQ(PlanHelper::Info, source);
        EXPECT_EQ(PlanHelper::Info->Id, 48);
        EXPECT_EQ(PlanHelper::Data(), plan);
        EXPECT_EQ(PlanHelper::Plans()->size(), 1u);
        EXPECT_EQ(added, 0);
        EXPECT_FALSE(PlanHelper::ReadSnapshot());
        EXPECT_FALSE(Stored(48));
        EXPECT_FALSE(Login());
    }
}

// What a user made is never deleted: an unreadable stored plan or snapshot is set aside, and a plan
// with one bad member keeps the rest.
TEST_F(PlanHelperTest, StoredPlansThatCannotBeReadAreSetAside) {
    std::vector<std::string> toasts;
    EventHelper::OnErrorEvent.Subscribe([&toasts](int, const std::string& text) { toasts.push_back(text); });
    // Plain text that was never encrypted, so reading fails at the storage format. The planconfig9
    // bytes further down are encrypted properly and fail later, when the 600 opening brackets are
    // parsed.
    IOHandle::Save(Crypto::BytesOf("not a stored object"), FileOf("plansnapshot"));
    EXPECT_FALSE(PlanHelper::ReadSnapshot());
    EXPECT_TRUE(IOHandle::Exists(FileOf("plansnapshot") + ".unreadable.1"));

    IOHandle::Save(Crypto::BytesOf(Xxtea::EncryptToBase64(std::string(600, '['), storageKey_)), FileOf("planconfig9"));
    server.Handle("Api/Plans/GetPrivatePlan", ApiServer::Envelope(0, "", "null"));
    auto item = std::make_shared<Models::PlanItem>();
    item->Id = 9;
    std::optional<bool> answer;
    PlanHelper::LoadPlan(item, nullptr, [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    // An unreadable copy counts as no copy: the request carries an empty timestamp, so the server
    // is not told that the device has a version.
    EXPECT_EQ(CallsTo("Api/Plans/GetPrivatePlan").at(0).Field("timestamp"), "");
    EXPECT_TRUE(IOHandle::Exists(FileOf("planconfig9") + ".unreadable.1"));
    // Setting a file aside raises no error event, so the user is not shown a message.
    EXPECT_TRUE(toasts.empty());

    // Kit is a string and ShockId a fraction, yet Timestamp and Version are still read. The
    // request therefore carries the stored timestamp, and the "null" reply keeps this copy as the
    // current plan.
    const std::string oneBadMember = R"({"Timestamp":"20260101120000","Version":"kept","Kit":"x","ShockId":2.5})";
    IOHandle::Save(Crypto::BytesOf(Xxtea::EncryptToBase64(oneBadMember, storageKey_)), FileOf("planconfig9"));
    answer.reset();
    PlanHelper::LoadPlan(item, nullptr, [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(CallsTo("Api/Plans/GetPrivatePlan").at(1).Field("timestamp"), "20260101120000");
    EXPECT_EQ(PlanHelper::Data()->Version, "kept");
}

}  // namespace
