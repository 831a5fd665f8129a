/*
 * Feeds short text scripts to the parser and the step runner and checks what the app makes of
 * them: clicks, typed text, pointer and finger input, views, stored records, a dump of the object
 * tree and an opened plan. Both fixtures have a Run helper that parses the text, moves the steps
 * into a ScriptRunner, advances it between engine frames and keeps its failure text. The first
 * fixture works on a hand-built canvas, the second against a loopback server. Input, the storage
 * key, the signed-in user and the plan list's flag are static state, so a test sets what it needs
 * before Run. Durations are checked by counting frames, at 1/30 s a frame unless a test swaps the
 * clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "Helper/CarHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Helper/UserHelper.h"
#include "Program/Script.h"
#include "Program/ScriptRunner.h"
#include "support/ContentFixture.h"
#include "support/EngineFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Loading/CarLoadingView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Models/CarBrand.h"
#include "Utility/Md5Hash.h"
#include "Utility/InputHelper.h"
#include "Utility/PathHelper.h"
#include "Web/Helper/StorageHelper.h"
#include "Models/KeyValuePair.h"

using namespace engine;
using program::Script;
using program::ScriptRunner;
using Progress = ScriptRunner::Progress;

namespace {

// A scene with the app's canvas: a button and a text field in "TopViews", and a cover that can be
// laid over the button.
class ScriptRunnerTest : public testing_support::SceneFixture {
protected:
    // The cover gets the button's position and size and is created after it, so once active it
    // lies over the whole button. It starts inactive, which leaves the button free for tests that
    // do not ask for it. BuildScene must come first, as it provides the canvas that holds
    // "TopViews".
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        Transform* top = canvas_->GetTransform()->Find("TopViews");
        button_ = Element("Confirm", top, {0, -300})->Add<Button>();
        button_->onClick.Subscribe([this] { ++clicks_; });
        SceneObject* field = Element("Name", top, {0, 300});
        field_ = field->Add<InputField>();
        field_->textComponent = Element("Text", field->GetTransform(), {0, 0})->Add<Text>();
        cover_ = Element("Cover", top, {0, -300});
        cover_->SetActive(false);
        // Stored records read back only under the key they were saved with, so the key is fixed
        // here before a test saves anything.
        StorageHelper::Key = "script-runner-key";
        Frames(1);
    }
    // Builds a 600 × 200 element with an Image, placed by its offset from the anchor. Elements 300
    // above and 300 below the anchor therefore leave 400 clear between them, and a tap on one
    // cannot land on the other.
    static SceneObject* Element(const char* name, Transform* parent, Vector2 at) {
        SceneObject* object = SceneObject::Create(name, parent, true);
        auto* rect = static_cast<RectTransform*>(object->GetTransform());
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({600, 200});
        object->Add<Image>();
        return object;
    }
    // Runs the script frame after frame, at most that many frames; eachFrame looks at every frame.
    Progress Run(const std::string& text, int maxFrames = 600, const std::function<void()>& eachFrame = {}) {
        // A script that does not parse is reported by EXPECT, since a fatal ASSERT cannot be used
        // in a function that returns a value.
        Script script = Script::Parse(text);
        EXPECT_TRUE(script.Readable()) << script.error;
        ScriptRunner runner(std::move(script.steps));
        Progress progress = Progress::Running;
        // The order within a frame matters: the engine ticks, eachFrame looks, then the runner
        // advances. Input fed by one Advance is thus seen by eachFrame after the next tick. When
        // maxFrames runs out the result is still Running, which fails a test that expects Finished
        // or Failed, so a stuck script cannot hang the suite.
        for (frames_ = 0; frames_ < maxFrames && progress == Progress::Running; ++frames_) {
            Engine::Tick();
            if (eachFrame) eachFrame();
            progress = runner.Advance();
        }
        // The runner is local to this call, so its failure text is kept in the fixture for the
        // assertions that follow.
        failure_ = runner.Failure();
        return progress;
    }

    Button* button_ = nullptr;
    InputField* field_ = nullptr;
    SceneObject* cover_ = nullptr;
    int clicks_ = 0;
    // Ticks taken by the last Run, including the one in which the script ended. Run starts it from
    // 0, so it measures a single script.
    int frames_ = 0;
    std::string failure_;
};

TEST_F(ScriptRunnerTest, TapsAndTypingGoThroughTheEventSystem) {
    // The tap on the field gives it the focus that the typing needs. "type 老李 1" keeps its inner
    // space, Backspace takes off the 1, and the last step adds the 2. The two paths also show that
    // the leading slash is optional.
    ASSERT_EQ(Run("tap UICanvas/TopViews/Confirm\n"
                  "tap /UICanvas/TopViews/Name\n"
                  "type 老李 1\n"
                  "key Backspace\n"
                  "type 2"),
              Progress::Finished)
        << failure_;
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(field_->Text(), "老李 2");
    EXPECT_FALSE(Input::GetMouseButton(0)) << "released";
}

// What the app's input reads in one frame.
struct InputFrame {
    // In pixels from the bottom left, unlike the fractions in a script, which count down from the
    // top.
    Vector2 pointer;
    bool pressed = false;
    float wheel = 0;
    std::vector<Touch> touches;
};

TEST_F(ScriptRunnerTest, PointerStepsFeedTheMouseTheFingersAndTheWheelAtFractionsOfTheFrame) {
    // 2560 × 1440; fractions count from the top left, pixels from the bottom left.
    std::vector<InputFrame> frames;
    // Passed to Run as eachFrame, so it samples the input once a frame, after the tick. It appends
    // to frames, which is why the list is cleared before the next script.
    const auto record = [&frames] {
        InputFrame frame{Vector2(Input::MousePosition()), Input::GetMouseButton(0), Input::ScrollDelta().y};
        for (int i = 0; i < Input::TouchCount(); ++i) frame.touches.push_back(Input::GetTouch(i));
        frames.push_back(frame);
    };
    // Filters the frames recorded so far down to those with the mouse button down, so it has to be
    // called again after each script.
    const auto held = [&frames] {
        std::vector<InputFrame> pressed;
        std::copy_if(frames.begin(), frames.end(), std::back_inserter(pressed),
                     [](const InputFrame& f) { return f.pressed; });
        return pressed;
    };

    // From (0.25, 0.5) to (0.75, 0.25) in 0.5 s. In pixels the start is 0.25 × 2560 = 640 and (1 -
    // 0.5) × 1440 = 720, and the end is 0.75 × 2560 = 1920 and (1 - 0.25) × 1440 = 1080.
    ASSERT_EQ(Run("drag 0.25 0.5 0.75 0.25 0.5", 600, record), Progress::Finished) << failure_;
    std::vector<InputFrame> pressed = held();
    ASSERT_GE(pressed.size(), 15u) << "moved frame by frame over 0.5 s of steps of 1/30 s";
    EXPECT_EQ(pressed.front().pointer, (Vector2{640, 720}));
    EXPECT_EQ(pressed.back().pointer, (Vector2{1920, 1080})) << "held at the end before the release";
    // Equal neighbours are allowed, because the pointer may rest at an end while the button is
    // down.
    for (size_t i = 1; i < pressed.size(); ++i) EXPECT_GE(pressed[i].pointer.x, pressed[i - 1].pointer.x);
    EXPECT_FALSE(frames.back().pressed);
    EXPECT_EQ(frames.back().pointer, (Vector2{1920, 1080})) << "released where it ended";

    frames.clear();
    // Centre (0.5, 0.5), factor 2, 0.5 s. The spread starts at 1440 / 5 = 288 pixels and ends at
    // 288 × 2 = 576.
    ASSERT_EQ(Run("pinch 0.5 0.5 2 0.5", 600, record), Progress::Finished) << failure_;
    std::vector<float> spreads;
    for (const InputFrame& f : frames) {
        // The fingers come and go together: a frame with a single touch would read as a one-finger
        // drag.
        ASSERT_TRUE(f.touches.empty() || f.touches.size() == 2u);
        if (f.touches.empty()) continue;
        EXPECT_EQ((f.touches[0].position + f.touches[1].position) * 0.5f, (Vector2{1280, 720})) << "about the centre";
        spreads.push_back(Vector2::Distance(f.touches[0].position, f.touches[1].position));
    }
    ASSERT_GE(spreads.size(), 15u);
    EXPECT_FLOAT_EQ(spreads.front(), 288) << "a fifth of the frame's height";
    EXPECT_FLOAT_EQ(spreads.back(), 576) << "twice that at the end";
    // The last recorded frame must still hold the touches in their Ended phase, so that the app
    // gets a frame in which it can see them lift.
    EXPECT_EQ(frames.back().touches.back().phase, TouchPhase::Ended) << "both fingers lifted";
    EXPECT_FALSE(held().size()) << "the mouse stays up";

    frames.clear();
    // Three notches are spread over three frames instead of one jump of -3. The pointer stands at
    // 0.5 × 2560 = 1280 and (1 - 0.25) × 1440 = 1080 while the wheel turns.
    ASSERT_EQ(Run("scroll 0.5 0.25 -3", 600, record), Progress::Finished) << failure_;
    std::vector<float> notches;
    for (const InputFrame& f : frames)
        if (f.wheel != 0) {
            notches.push_back(f.wheel);
            EXPECT_EQ(f.pointer, (Vector2{1280, 1080}));
        }
    EXPECT_EQ(notches, (std::vector<float>{-1, -1, -1})) << "one notch a frame, towards the user";

    // A tap at the button's centre clicks it, as a tap on its path does; a tap beside it does not.
    const Vector3 centre = button_->GetTransform()->Position();
    // Turns the pixel position back into a script's fractions. The height is flipped: a centre at
    // y = 420, for example, becomes 1 - 420 / 1440, about 0.708 from the top.
    const std::string at = std::to_string(centre.x / 2560) + " " + std::to_string(1 - centre.y / 1440);
    ASSERT_EQ(Run("tap-at " + at + "\ntap-at 0.02 0.02"), Progress::Finished) << failure_;
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptRunnerTest, APinchZoomsAsTwoFingersDoOnATouchScreen) {
    // Has to be set before the script runs: the check on the next line makes sure that the helper
    // takes its touch branch, where the zoom comes from the fingers and not from the wheel.
    Input::SetHasTouch(true);
    ASSERT_TRUE(InputHelper::TouchOp());
    float zoom = 0;
    // Adds up the zoom of each frame. The steps must come to the whole change in spread, 576 - 288
    // = 288, so a lost or doubled frame would show; the tolerance is for rounding in the sum.
    ASSERT_EQ(Run("pinch 0.5 0.5 2 0.5", 600, [&zoom] { zoom += InputHelper::GetAxisScrollWheel(); }),
              Progress::Finished)
        << failure_;
    EXPECT_NEAR(zoom, 288, 0.5f) << "the fingers' spread from 288 to 576 pixels, pixel for pixel";
}

TEST_F(ScriptRunnerTest, AnIndexOnAPathTapsTheNthOfSiblingsWithOneName) {
    Transform* top = canvas_->GetTransform()->Find("TopViews");
    std::vector<int> clicks(3);
    for (int i = 0; i < 3; ++i) {
        // The twins stand 800 apart and are 600 wide, so there is a gap of 200 between neighbours
        // and a tap on one cannot click the next.
        SceneObject* twin = Element("Twin", top, {-800 + 800 * static_cast<float>(i), 500});
        twin->Add<Button>()->onClick.Subscribe([&clicks, i] { ++clicks[static_cast<size_t>(i)]; });
    }
    // Indices count from 1: Twin[2] is the button with i = 1, tapped twice, and Twin[3] the one
    // with i = 2, tapped once, which gives {0, 2, 1}.
    ASSERT_EQ(Run("tap UICanvas/TopViews/Twin[2]\ntap UICanvas/TopViews/Twin[3]\ntap UICanvas/TopViews/Twin[2]"),
              Progress::Finished)
        << failure_;
    EXPECT_EQ(clicks, (std::vector<int>{0, 2, 1}));
    ASSERT_EQ(Run("tap UICanvas/TopViews/Twin"), Progress::Finished) << failure_;
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 1})) << "no index: the first";
    // An index past the last sibling is treated like an object that may still appear, so the step
    // waits out its 10 s, some 300 frames, before it fails.
    ASSERT_EQ(Run("tap UICanvas/TopViews/Twin[4]", 1000), Progress::Failed);
    EXPECT_EQ(failure_,
              "line 1: tap UICanvas/TopViews/Twin[4]: no active object at that path for 10 s; top view: none");
}

TEST_F(ScriptRunnerTest, AFailedStepNamesItsLineWhatWentWrongAndTheTopView) {
    // Each row is a script and its exact failure text: line number, step as written, reason, top
    // view. The first row fails on its second line to show that lines are counted from the
    // script's start. A missing or covered element is given 10 s, and the text says so.
    const struct {
        const char* text;
        const char* failure;
        bool cover = false;
    } cases[] = {
        {"wait 0.1\ntap UICanvas/TopViews/Missing",
         "line 2: tap UICanvas/TopViews/Missing: no active object at that path for 10 s; top view: none"},
        {"tap UICanvas/TopViews/Confirm",
         "line 1: tap UICanvas/TopViews/Confirm: its centre is covered by /UICanvas/TopViews/Cover for 10 s; top view: none",
         true},
        {"tap Vantor/Main Camera", "line 1: tap Vantor/Main Camera: the object is no UI element; top view: none"},
        {"type abc", "line 1: type abc: no text field has the focus; top view: none"},
        {"expect-view HomeView", "line 1: expect-view HomeView: HomeView is not on top; top view: none"},
        {"expect-stored nothing",
         "line 1: expect-stored nothing: nothing readable is stored under that name; top view: none"},
        {"until-view HomeView 1", "line 1: until-view HomeView 1: HomeView was not on top within 1 s; top view: none"},
        {"screenshot shot.png", "line 1: screenshot shot.png: the picture cannot be written; top view: none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set for each row, so the cover from one row does not stay over the button in the next.
        cover_->SetActive(c.cover);
        EXPECT_EQ(Run(c.text), Progress::Failed);
        EXPECT_EQ(failure_, c.failure);
    }
    // No row may click, the covered one included: a tap that cannot reach its element must not
    // press whatever lies on top of it.
    EXPECT_EQ(clicks_, 0);
}

// Switches its target once the app's clock has passed a second, as a waiting overlay that goes or
// a view that comes would.
class SwitchesAfterASecond : public Behaviour {
public:
    // Has to be set before a second has passed, since Update then uses it without a null check.
    SceneObject* target = nullptr;
    bool active = false;
    void Update() override {
        if (Time::UnscaledTime() - created_ > 1) target->SetActive(active);
    }

private:
    // Taken when the component is created, so the second runs from there and not from the start of
    // the test.
    float created_ = Time::UnscaledTime();
};

TEST_F(ScriptRunnerTest, ATapWaitsWhileItsElementIsCoveredOrNotThereYet) {
    const struct {
        const char* what;
        SceneObject* target;
        bool activeAtFirst;
    } cases[] = {{"covered", cover_, true}, {"not there yet", button_->GetSceneObject(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks_ = 0;
        c.target->SetActive(c.activeAtFirst);
        // The timer sits on an object of its own, because in the second row its target is the
        // inactive button.
        auto* timer = SceneObject::Create("timer")->Add<SwitchesAfterASecond>();
        timer->target = c.target;
        timer->active = !c.activeAtFirst;
        ASSERT_EQ(Run("tap UICanvas/TopViews/Confirm"), Progress::Finished) << failure_;
        EXPECT_EQ(clicks_, 1);
        EXPECT_GE(frames_, 30) << "pressed only once the element could be reached";
        // Without this the timer of the first row would go on setting its target while the second
        // row runs.
        Object::Destroy(timer->GetSceneObject());
    }
}

// Hops its target between two places further apart than the target is wide, frame after frame, for
// a second of the app's clock, then leaves it at the first.
class HopsForASecond : public Behaviour {
public:
    RectTransform* target = nullptr;
    void Update() override {
        const bool hopping = Time::UnscaledTime() - created_ <= 1;
        // The two places are 700 apart and the button is 600 wide, so they share no point. A press
        // aimed at one place and released a frame later would miss, which is what makes a hasty
        // tap fail. After the second the button rests at x = 0, where SetUp put it.
        target->SetAnchoredPosition({hopping && Time::FrameCount() % 2 ? 700.0f : 0.0f, -300});
    }

private:
    float created_ = Time::UnscaledTime();
};

TEST_F(ScriptRunnerTest, ATapWaitsUntilItsElementHoldsStill) {
    auto* hops = SceneObject::Create("hops")->Add<HopsForASecond>();
    hops->target = static_cast<RectTransform*>(button_->GetTransform());
    ASSERT_EQ(Run("tap UICanvas/TopViews/Confirm"), Progress::Finished) << failure_;
    EXPECT_EQ(clicks_, 1) << "pressed and released on the element";
    EXPECT_GE(frames_, 30) << "pressed only once it held still";
}

TEST_F(ScriptRunnerTest, WaitsCountTheAppsClock) {
    URLSchemeHelper::OpenWebView("https://example.test/ua", true, false, true);
    // The web view is already opened when the script starts, so until-view should end as soon as
    // it finds it on top. The upper bound of 32 frames shows that it does not sit out its 5 s.
    ASSERT_EQ(Run("wait 1\nuntil-view App2WebView 5\nexpect-view App2WebView"), Progress::Finished) << failure_;
    EXPECT_GE(frames_, 30) << "1 s in steps of 1/30 s";
    EXPECT_LE(frames_, 32);
    ASSERT_EQ(Run("until-view HomeView 2"), Progress::Failed);
    EXPECT_GE(frames_, 60);
}

// Every frame takes a whole second of real time: each one is a stall.
class StallingClock final : public Clock {
public:
    // Time moves on by a second with each reading, whatever the real time, so the test itself
    // stays fast.
    int64_t NowMicros() override { return now_ += 1'000'000; }

private:
    int64_t now_ = 0;
};

TEST_F(ScriptRunnerTest, AWaitCountsStalledFramesAsTheAppsSlidesDo) {
    Time::SetClock(std::make_unique<StallingClock>());
    ASSERT_EQ(Run("wait 1"), Progress::Finished) << failure_;
    // At a third of a second per frame, 1 s takes three frames beyond the first. A wait measured
    // in real time would be over after about one.
    EXPECT_GE(frames_, 4) << "a stalled frame moves the slides a third of a second, and the wait as far";
}

TEST_F(ScriptRunnerTest, StoredRecordsCountOnlyWhenTheyRead) {
    StorageHelper::Save(std::vector<KeyValuePair>{{"Protocol", "2.4.0"}}, "localconfig");
    StorageHelper::Save(std::vector<KeyValuePair>{}, "spoiled");
    const std::string spoiled = PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash("spoiled");
    // Proves that this is the file Save wrote. If the name were built differently, the next line
    // would create an unrelated file and the spoiled record would still read.
    ASSERT_TRUE(std::filesystem::exists(spoiled));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the script reads the file.
    std::ofstream(spoiled, std::ios::trunc) << "not a record";
    EXPECT_EQ(Run("expect-stored localconfig"), Progress::Finished) << failure_;
    EXPECT_EQ(Run("expect-stored spoiled"), Progress::Failed);
    // The same file is read with a different key and must fail. The original key is then put back,
    // and the last check shows that the failed reading did not delete or change the record.
    StorageHelper::Key = "another-key";
    EXPECT_EQ(Run("expect-stored localconfig"), Progress::Failed) << "a record under another key does not read";
    StorageHelper::Key = "script-runner-key";
    EXPECT_EQ(Run("expect-stored localconfig"), Progress::Finished) << "and the check left it in place";
}

TEST_F(ScriptRunnerTest, TheTreeDumpListsEveryObjectWithItsFlagsAndComponents) {
    cover_->SetTag("Overlay");
    const auto file = root_ / "tree.json";
    ASSERT_EQ(Run("dump-tree " + file.string()), Progress::Finished) << failure_;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = json::Value::Parse(text.str());
    ASSERT_TRUE(parsed);
    const json::Value& tree = *parsed;
    std::vector<std::string> paths;
    // Parents come before their children and siblings keep their order, so the indices used below
    // follow from this list: 2 is the canvas, 6 the text field and 8 the cover. A new object in
    // the scene shifts them.
    for (size_t i = 0; i < tree.Size(); ++i) paths.push_back(*tree[i].Find("path")->AsString());
    EXPECT_EQ(paths, (std::vector<std::string>{"/Vantor", "/Vantor/Main Camera", "/UICanvas", "/UICanvas/Views",
                                               "/UICanvas/TopViews", "/UICanvas/TopViews/Confirm",
                                               "/UICanvas/TopViews/Name", "/UICanvas/TopViews/Name/Text",
                                               "/UICanvas/TopViews/Cover", "/UICanvas/UICamera", "/EventSystem"}));
    const json::Value cover = tree[8];
    // The inactive cover is listed too, with its flag, instead of being left out.
    EXPECT_EQ(cover.Find("active")->AsBool(), false);
    EXPECT_EQ(cover.Find("layer")->AsString(), "Default");
    EXPECT_EQ(cover.Find("tag")->AsString(), "Overlay");
    // Components are listed in the order they were added, with the RectTransform first.
    const json::Value components = *tree[6].Find("components");
    ASSERT_EQ(components.Size(), 3u);
    EXPECT_EQ(components[0].AsString(), "RectTransform");
    EXPECT_EQ(components[1].AsString(), "Image");
    EXPECT_EQ(components[2].AsString(), "InputField");
    EXPECT_EQ(tree[2].Find("layer")->AsString(), "UI");
}

// open-plan against a loopback server: a catalogue with model 1011 and the user's plan list.
class OpenPlanStepTest : public testing_support::ContentFixture {
protected:
    // The catalogue nests style 1011 in series 101 in brand 1. A plan carries only the style's
    // number as CarId, so the step has to find the series and the brand by searching this tree.
    void SetUp() override {
        ContentFixture::SetUp();
        Models::CarStyle style;
        style.Id = 1011;
        Models::CarType series;
        series.Id = 101;
        series.Styles = {style};
        Models::CarBrand brand;
        brand.Id = 1;
        brand.Types = {series};
        Store(std::vector<Models::CarBrand>{brand}, "cars");
    }
    // The app and the server are given the same token, so the app's requests count as those of the
    // signed-in user.
    void StartSignedIn() {
        Start();
        UserHelper::OpenId = "open-1";
        APIHelper::SetAccessToken("tok-open-1");
        server.SetToken("tok-open-1");
    }
    Progress Run(const std::string& text) {
        Script script = Script::Parse(text);
        EXPECT_TRUE(script.Readable()) << script.error;
        ScriptRunner runner(std::move(script.steps));
        Progress progress = Progress::Running;
        // The condition itself advances the runner, once per check, while RunUntil keeps the app
        // and the server going, since the step waits for a reply. If RunUntil gives up, progress
        // is still Running and the EXPECT reports it.
        EXPECT_TRUE(RunUntil([&] { return (progress = runner.Advance()) != Progress::Running; }));
        failure_ = runner.Failure();
        return progress;
    }
    size_t ListFetches() const {
        size_t fetches = 0;
        for (const auto& call : server.Calls()) fetches += call.request.path == "/Api/Plans/GetPlans";
        return fetches;
    }
    std::string failure_;
};

TEST_F(OpenPlanStepTest, ThePlanOfThatNameOpensInTheCarLoadingScreenAsThePlanScreenOpensIt) {
    // The type picks the screen first: type 1 goes to the free-hand paint view in either build.
    // For type 0 the build decides, and CustomizeView is filled in only where the build names its
    // own screen.
    const struct {
        const char* what;
        const char* buildView;  // the build's own customisation screen
        int type;
        Models::CarLoadedTargetView target;
        const char* customizeView;
    } cases[] = {
        {"a customisation plan", "", 0, Models::CarLoadedTargetView::DIYCarView, ""},
        {"a free-hand paint plan", "", 1, Models::CarLoadedTargetView::P3dDiyCarView, ""},
        {"a build with its own hub", "EditionDIYCarView", 0, Models::CarLoadedTargetView::CustomizeView,
         "EditionDIYCarView"},
        {"a free-hand paint plan in that build", "EditionDIYCarView", 1, Models::CarLoadedTargetView::P3dDiyCarView,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseBuildSettings([&c](AppSetting& setting) { setting.DIYCarView = c.buildView; });
        StartSignedIn();
        // Asks for the list to be fetched anew. Without it a row would work on the list of the row
        // before, with the wrong type.
        PlanHelper::PlansReady = true;
        const std::string type = std::to_string(c.type);
        // Two plans share the name, and the one expected has the row's type, while plan 5 is
        // always type 0. The name holds a space, so the step must take the rest of the line as the
        // name.
        server.Handle("Api/Plans/GetPlans",
                      testing_support::ApiServer::Envelope(
                          0, "",
                          R"([{"Id":7,"Guid":"g-7","Name":"我的 蓝车","CarId":1011,"Type":)" + type +
                              R"(},{"Id":5,"Guid":"g-5","Name":"我的 蓝车","CarId":1011,"Type":0}])"));
        ASSERT_EQ(Run("open-plan 我的 蓝车"), Progress::Finished) << failure_;
        ASSERT_TRUE(UIManager::GetView<CarLoadingView>());
        ASSERT_TRUE(CarHelper::CarItem);
        const Models::CarItem& item = *CarHelper::CarItem;
        EXPECT_EQ(item.Brand->Id, 1);
        EXPECT_EQ(item.Type->Id, 101);
        EXPECT_EQ(item.Style->Id, 1011);
        ASSERT_TRUE(item.Plan);
        EXPECT_EQ(item.Plan->Id, 7) << "the newest plan of that name";
        EXPECT_EQ(item.Plan->Guid, "g-7");
        EXPECT_FALSE(item.Config) << "the plan's content is loaded by the car-loading screen";
        EXPECT_EQ(item.TargetView, c.target);
        EXPECT_EQ(item.CustomizeView, c.customizeView);
        // The view is removed and a frame run, so that the next row's GetView finds the screen its
        // own step opened and not this one.
        UIManager::Remove(UIManager::GetView<CarLoadingView>());
        Frames(1);
    }
    // A list fetched before is used as it is, as the plan screen reads it.
    const size_t fetches = ListFetches();
    // PlansReady is not set again here, so the count of fetches must stay as it was.
    ASSERT_EQ(Run("open-plan 我的 蓝车"), Progress::Finished) << failure_;
    EXPECT_EQ(ListFetches(), fetches);
}

TEST_F(OpenPlanStepTest, WithoutASessionAListOrAPlanOfThatNameTheStepFailsSayingWhy) {
    // The signed-out row has a valid empty list, yet the failure speaks of the session, so that is
    // checked first. "蓝车 2" shows that a name must match as a whole, not by its beginning. Car 999
    // is missing because the catalogue holds only 1011. For a refused list the text reads "Error",
    // not the server's own message.
    const struct {
        const char* what;
        bool signedIn;
        testing_support::Reply list;
        const char* failure;
    } cases[] = {
        {"signed out", false, testing_support::ApiServer::Envelope(0, "", "[]"),
         "line 1: open-plan 蓝车: no user is signed in; top view: none"},
        {"the list refused", true, testing_support::ApiServer::Envelope(1, "出错了"),
         "line 1: open-plan 蓝车: the plan list cannot be fetched: Error; top view: none"},
        {"the server failing", true, testing_support::Reply{.status = 500},
         "line 1: open-plan 蓝车: the plan list cannot be fetched: Error; top view: none"},
        {"no plan of that name", true,
         testing_support::ApiServer::Envelope(0, "", R"([{"Id":7,"Name":"蓝车 2","CarId":1011}])"),
         "line 1: open-plan 蓝车: no plan of the user is named \"蓝车\"; top view: none"},
        {"a car the catalogue does not hold", true,
         testing_support::ApiServer::Envelope(0, "", R"([{"Id":7,"Name":"蓝车","CarId":999}])"),
         "line 1: open-plan 蓝车: the plan's car 999 is not in the catalogue; top view: none"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes each signed-in row fetch the reply registered for it below, instead of reusing an
        // earlier list.
        PlanHelper::PlansReady = true;
        if (c.signedIn)
            StartSignedIn();
        else
            UserHelper::OpenId.clear();
        server.Handle("Api/Plans/GetPlans", c.list);
        EXPECT_EQ(Run("open-plan 蓝车"), Progress::Failed);
        EXPECT_EQ(failure_, c.failure);
        // A failed step must leave the user where they were, with no loading screen opened
        // halfway.
        EXPECT_FALSE(UIManager::GetView<CarLoadingView>());
    }
}

}  // namespace
