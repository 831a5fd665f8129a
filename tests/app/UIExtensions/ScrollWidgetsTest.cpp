/*
 * Exercises a page strip, a drum of rows and a vertex gradient, the first two by simulated
 * pointer, wheel and screen input in a scene. Their fixtures build the widget under the views,
 * subscribe to its events and append them as short strings to a shared log, which the cases
 * compare in order. Checks of movement put the widget in a known state, clear the log, send input,
 * let frames pass until the movement ends, then compare index, position and log. The gradient is
 * checked without a scene, on a mesh built by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIExtensions/Gradient.h"
#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ScrollRadio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// The cast is unchecked: the object has to be created as a UI element, with `true` as the third
// argument of Create, to have a RectTransform.
RectTransform* RectOf(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

// A UI element of the given size, centred in its parent, catching pointer hits.
SceneObject* Element(const char* name, Transform* parent, Vector2 size) {
    SceneObject* object = SceneObject::Create(name, parent, true);
    RectOf(object)->SetSizeDelta(size);
    object->Add<Image>();
    return object;
}

class ScrollWidgetsTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildPixelScene();
    }

    // Presses at `from`, moves by each step (a frame each), then releases after moving `last`.
    static void Drag(Vector2 from, const std::vector<Vector2>& steps, Vector2 last = {}) {
        Input::MovePointer(from);
        Input::PressMouse(0);
        Engine::Tick();
        Vector2 at = from;
        for (Vector2 step : steps) {
            at += step;
            Input::MovePointer(at);
            Engine::Tick();
        }
        // The last movement and the release share a frame, so the widget sees `last` as the
        // pointer's movement at the moment of release. With no steps this is a press and release,
        // which the tap cases use.
        Input::MovePointer(at + last);
        Input::ReleaseMouse(0);
        Engine::Tick();
    }

    std::vector<std::string> log_;
};

// --- pager

class ScrollPageTest : public ScrollWidgetsTest {
protected:
    // Page width and pager width alike, so page i is shown with the content at -1000 × i.
    static constexpr float W = 1000;

    void SetUp() override {
        ScrollWidgetsTest::SetUp();
        SceneObject* object = Element("Pager", Views(), {W, 600});
        SceneObject* content = SceneObject::Create("Content", object->GetTransform(), true);
        pager_ = object->Add<ScrollPage>();
        pager_->content = RectOf(content);
        pager_->OnBeginSwitch.Subscribe([this](int i) { log_.push_back("begin " + std::to_string(i)); });
        pager_->OnEndSwitch.Subscribe([this](int i) { log_.push_back("end " + std::to_string(i)); });
    }

    // Fills every slot with a page that has a child to tap.
    void LoadPages(int count) {
        for (int slot = 0; slot < count; ++slot) {
            SceneObject* page =
                SceneObject::Create("Page" + std::to_string(slot), pager_->content->GetTransform(), true);
            RectOf(page)->SetSizeDelta({W, 600});
            Element(("Item" + std::to_string(slot)).c_str(), page->GetTransform(), {200, 200});
            pager_->SetItem(slot, RectOf(page));
        }
    }

    float ContentX() const { return pager_->content->AnchoredPosition().x; }
    Vector2 Centre() const { return CentreOf(pager_->GetSceneObject()); }

    ScrollPage* pager_ = nullptr;
};

TEST_F(ScrollPageTest, InitShowsThePageAtOnce) {
    pager_->Init(Orientation::HORIZONTAL, 3, 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * W);
    // Both events arrive inside Init, before a frame has run.
    EXPECT_EQ(log_, (std::vector<std::string>{"begin 2", "end 2"}));
    EXPECT_EQ(pager_->Index(), 2);

    log_.clear();
    // Without pages there is no current one: the index is -1, no event is sent and the content
    // goes back to 0.
    pager_->Init(Orientation::HORIZONTAL, 0, 0);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(pager_->Index(), -1);
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(ScrollPageTest, ADragEndsOnAWholePage) {
    struct Case {
        const char* name;
        float pages;  // how far the strip is dragged; negative towards the next page
        float last;   // the pointer's x movement in the frame of the release
        int index;
        std::vector<std::string> events;
    };
    // From page 2: past half a page the strip goes on to the neighbour, even against an opposite
    // flick. Below half, a final movement of 2 pixels turns the page while 1 pixel does not.
    // Returning to the same page sends an end event without a begin.
    const Case cases[] = {
        {"0.4 pages held still", -0.4f, 0, 2, {"end 2"}},
        {"0.4 pages with a flick left", -0.4f, -2, 3, {"begin 3", "end 3"}},
        {"0.6 pages", -0.6f, 0, 3, {"begin 3", "end 3"}},
        {"0.6 pages back", 0.6f, 0, 1, {"begin 1", "end 1"}},
        {"0.4 pages with a flick right", 0.4f, 2, 1, {"begin 1", "end 1"}},
        {"0.4 pages with a slow last move", 0.4f, 1, 2, {"end 2"}},
        {"0.6 pages against a flick", -0.6f, 5, 3, {"begin 3", "end 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pager_->Init(Orientation::HORIZONTAL, 5, 2);
        log_.clear();
        float direction = c.pages < 0 ? -1.0f : 1.0f;
        std::vector<Vector2> steps{{20 * direction, 0}};  // picks the strip up past the drag threshold
        for (int i = 0; i < 10; ++i) steps.push_back({c.pages * W / 10, 0});
        Drag(Centre(), steps, {c.last, 0});
        Frames(30);
        EXPECT_EQ(pager_->Index(), c.index);
        EXPECT_FLOAT_EQ(ContentX(), -W * static_cast<float>(c.index));
        EXPECT_EQ(log_, c.events);
    }
}

TEST_F(ScrollPageTest, TheLastPageResistsAndSpringsBack) {
    pager_->Init(Orientation::HORIZONTAL, 5, 4);
    log_.clear();
    Vector2 at = Centre();
    Input::MovePointer(at);
    Input::PressMouse(0);
    Engine::Tick();
    at += Vector2{-20, 0};  // past the drag threshold
    Input::MovePointer(at);
    Engine::Tick();
    std::vector<float> pulled;
    for (int i = 1; i <= 8; ++i) {
        Input::MovePointer(at + Vector2{-100.0f * static_cast<float>(i), 0});
        Frames(10);
        // How far the strip lies beyond the last page's resting place at -4000.
        pulled.push_back(-4 * W - ContentX());
    }
    Input::ReleaseMouse(0);
    Frames(30);

    for (size_t i = 0; i < pulled.size(); ++i) {
        EXPECT_GT(pulled[i], 0);
        // At most a quarter of the pointer's way: 25 for the first 100 pixels, 200 for 800.
        EXPECT_LE(pulled[i], 0.25f * 100 * static_cast<float>(i + 1));
        if (i > 0) {
            EXPECT_LT(pulled[i] - pulled[i - 1], pulled[0]) << "the strip gives less, the further it is pulled";
        }
    }
    EXPECT_EQ(pager_->Index(), 4);
    EXPECT_FLOAT_EQ(ContentX(), -4 * W);
    EXPECT_EQ(log_, std::vector<std::string>{"end 4"});
}

TEST_F(ScrollPageTest, ATapSelectsTheObjectUnderIt) {
    struct Case {
        const char* name;
        const char* pressOn;
        float travel;
        const char* selected;  // null: nothing
    };
    // A movement of 9 pixels still counts as a tap, 12 does not. The travel is vertical, so it is
    // refused even across the strip's direction.
    const Case cases[] = {
        {"still", "Item0", 0, "Item0"},
        {"9 pixels", "Item0", 9, "Item0"},
        {"12 pixels", "Item0", 12, nullptr},
        {"on the pager itself", "Pager", 0, nullptr},
    };
    pager_->Init(Orientation::HORIZONTAL, 3, 0);
    LoadPages(3);
    std::vector<std::string> selected;
    pager_->OnSelectItem.Subscribe([&selected](SceneObject* o) { selected.push_back(o->Name()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selected.clear();
        SceneObject* target =
            c.pressOn == std::string("Pager") ? pager_->GetSceneObject() : SceneObject::Find(c.pressOn);
        // The item reaches 100 pixels to either side of the centre and the pager 500, so 400
        // misses the item yet hits the pager.
        Vector2 at = CentreOf(target) + (c.pressOn == std::string("Pager") ? Vector2{400, 0} : Vector2{});
        Drag(at, {}, {0, c.travel});
        Frames(30);
        EXPECT_EQ(selected, c.selected ? std::vector<std::string>{c.selected} : std::vector<std::string>{});
    }
}

TEST_F(ScrollPageTest, TheWheelTurnsPagesOnlyWhileTheStripRests) {
    pager_->Init(Orientation::HORIZONTAL, 3, 1);
    log_.clear();
    Input::MovePointer(Centre());
    // Negative turns to the next page, positive to the previous one.
    Input::ScrollWheel({0, -1});
    Frames(1);
    Input::ScrollWheel({0, -1});  // during the switch: ignored
    Frames(30);
    Input::ScrollWheel({0, 1});
    Frames(30);
    EXPECT_EQ(log_, (std::vector<std::string>{"begin 2", "end 2", "begin 1", "end 1"}));
}

TEST_F(ScrollPageTest, RotatingReplacesThePagesForTheNewWidth) {
    // The pager spans the screen's width.
    RectTransform* rect = RectOf(pager_->GetSceneObject());
    // Stretched anchors with no extra size make the pager as large as its parent, so its width
    // changes with the rotation.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    pager_->Init(Orientation::HORIZONTAL, 3, 1);
    LoadPages(3);
    Frames(1);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Frames(1);

    // Read after the rotation: slots are expected at 0, 1440 and 2880, and page 1 puts the content
    // at -1440.
    float w = static_cast<float>(Screen::Width());
    ASSERT_FLOAT_EQ(w, 1440);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(pager_->Item(slot)->AnchoredPosition(), Vector2(w * static_cast<float>(slot), 0));
    EXPECT_FLOAT_EQ(ContentX(), -w);
}

TEST_F(ScrollPageTest, InsertingAndDeletingKeepsTheSlotsInPlace) {
    pager_->Init(Orientation::HORIZONTAL, 3, 0);
    LoadPages(3);
    SceneObject* extra = SceneObject::Create("Extra", pager_->content->GetTransform(), true);
    // Page1 and Page2 move on to slots 2 and 3, and the inserted page becomes the current one.
    pager_->InsertPage(1, RectOf(extra));
    Frames(30);
    EXPECT_EQ(pager_->Index(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -W);
    EXPECT_EQ(pager_->Item(3)->Name(), "Page2");
    EXPECT_EQ(pager_->Item(3)->AnchoredPosition(), Vector2(3 * W, 0));

    // DeletePage removes the current page, hence the switch before it. The slots now hold Page0,
    // Extra, Page1 and Page2.
    pager_->SwitchPage(3, false);
    pager_->DeletePage();  // the last page: its predecessor becomes current
    Frames(30);
    EXPECT_EQ(pager_->Index(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * W);
    EXPECT_EQ(SceneObject::Find("Page2"), nullptr);

    // Page0, Extra and Page1 are left; without Page0, Extra is slot 0 and Page1 lies at 1000.
    pager_->SwitchPage(0, false);
    pager_->DeletePage();  // the first: the others move up a slot
    Frames(30);
    EXPECT_EQ(pager_->Index(), 0);
    EXPECT_EQ(pager_->Item(0)->Name(), "Extra");
    EXPECT_EQ(pager_->Item(1)->AnchoredPosition(), Vector2(W, 0));
}

// --- drum

class ScrollRadioTest : public ScrollWidgetsTest {
protected:
    void SetUp() override {
        ScrollWidgetsTest::SetUp();
        SceneObject* drum = Element("Drum", Views(), {400, 400});
        SceneObject* content = SceneObject::Create("Content", drum->GetTransform(), true);
        RectOf(content)->SetSizeDelta({400, 0});
        auto* view = drum->Add<ScrollRect>();
        view->content = RectOf(content);
        view->horizontal = false;
        // Unrestricted without inertia leaves the content where it is put, so that the settling
        // seen in the tests is the radio's own.
        view->movementType = ScrollRect::MovementType::Unrestricted;
        view->inertia = false;

        SceneObject* row = Element("Template", content->GetTransform(), {0, 60});
        RectOf(row)->SetAnchorMin({0, 1});  // as wide as the content
        RectOf(row)->SetAnchorMax({1, 1});
        row->Add<Outline>();
        row->Add<Gradient>();
        SceneObject::Create("Label", row->GetTransform(), true)->Add<Text>();
        // Inactive, so the template does not show up among the rows filled from it.
        row->SetActive(false);

        radio_ = drum->Add<ScrollRadio>();
        radio_->template_ = row;
        radio_->OnCenter.Subscribe(
            [this](int row, bool changed) { log_.push_back(std::to_string(row) + (changed ? " true" : " false")); });
        // The first string names the row's object, the second is its label's text.
        radio_->FillData({{"A", "Alpha"}, {"B", "Beta"}, {"C", "Gamma"}, {"D", "Delta"}, {"E", "Epsilon"}});
        Frames(1);
    }

    RectTransform* Content() const { return radio_->Get<ScrollRect>()->content; }
    float ContentY() const { return Content()->AnchoredPosition().y; }
    // Waits for a report ending in "true", sent when the drum comes to rest. Clear the log first,
    // or an older such entry ends the wait at once.
    bool Settle() {
        return Engine::RunUntil([this] { return !log_.empty() && log_.back().ends_with("true"); }, 120);
    }

    ScrollRadio* radio_ = nullptr;
};

TEST_F(ScrollRadioTest, TheFirstFrameReportsTheCentredRow) {
    EXPECT_EQ(log_, std::vector<std::string>{"0 false"});
    EXPECT_EQ(radio_->Index(), 0);
    EXPECT_EQ(SceneObject::Find("C")->GetInChildren<Text>()->text, "Gamma");
}

TEST_F(ScrollRadioTest, TheDrumSettlesOnTheNearestRowHalvesToEven) {
    struct Case {
        float y;
        int row;
    };
    // Rows lie 80 apart: 200 / 80 = 2.5 gives row 2 and 280 / 80 = 3.5 gives row 4, halves going
    // to the even row. -50 and 900 lie outside the rows and end on the first and the last.
    const Case cases[] = {{200, 2}, {280, 4}, {-50, 0}, {900, 4}, {120, 2}, {40, 0}, {100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("content at " + std::to_string(c.y));
        radio_->SetIndex(0);
        log_.clear();
        Content()->SetAnchoredPosition({0, c.y});
        PointerEvent end;
        // The content was placed by hand, so the end of the drag is reported by hand as well to
        // start the settling.
        radio_->OnDragEnd(end);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(log_.back(), std::to_string(c.row) + " true");
        EXPECT_EQ(radio_->Index(), c.row);
        EXPECT_NEAR(ContentY(), 80.0f * static_cast<float>(c.row), 0.01f);
    }
}

TEST_F(ScrollRadioTest, SettingTheIndexIsSilentADragReportsEachNewRow) {
    log_.clear();
    radio_->SetIndex(1);
    EXPECT_FLOAT_EQ(ContentY(), 80);
    EXPECT_TRUE(log_.empty());

    // The drag starts past the 10-pixel threshold, so the content follows the last 100 pixels.
    Drag(CentreOf(radio_->GetSceneObject()), std::vector<Vector2>(6, {0, 20}));
    ASSERT_TRUE(Settle());
    // 80 + 100 = 180, and 180 / 80 = 2.25, so row 2 is nearest. It is reported with false when it
    // becomes the centred row and with true once at rest.
    EXPECT_EQ(log_, (std::vector<std::string>{"2 false", "2 true"}));
    EXPECT_NEAR(ContentY(), 160, 0.01f);
}

TEST_F(ScrollRadioTest, RowsFadeByTheirDistanceFromTheCentre) {
    // Per row: outlined, gradient top and bottom alpha (0..255).
    struct Row {
        bool outlined;
        int top, bottom;
    };
    struct Case {
        int center;
        std::vector<Row> rows;
    };
    // The centred row is opaque and alone has its outline. One row away both ends are at half; two
    // away only the end facing the centre is, the outer one being clear; further rows are fully
    // clear.
    const Case cases[] = {
        {0, {{true, 255, 255}, {false, 128, 128}, {false, 128, 0}, {false, 0, 0}, {false, 0, 0}}},
        {2, {{false, 0, 128}, {false, 128, 128}, {true, 255, 255}, {false, 128, 128}, {false, 128, 0}}},
        {4, {{false, 0, 0}, {false, 0, 0}, {false, 0, 128}, {false, 128, 128}, {true, 255, 255}}},
    };
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (const Case& c : cases) {
        SCOPED_TRACE("centre " + std::to_string(c.center));
        radio_->SetIndex(c.center);
        Frames(10);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            SceneObject* row = SceneObject::Find(names[i]);
            auto* outline = row->Get<Outline>();
            auto* gradient = row->Get<Gradient>();
            EXPECT_EQ(outline->Enabled(), c.rows[i].outlined) << names[i];
            EXPECT_EQ(outline->effectColor, Color::White()) << names[i];
            EXPECT_EQ(gradient->topColor.a, c.rows[i].top) << names[i];
            EXPECT_EQ(gradient->bottomColor.a, c.rows[i].bottom) << names[i];
        }
    }
}

TEST_F(ScrollRadioTest, AClickCentresTheRowAmongTheRowsShown) {
    // Shown are A, B, D and E, so E counts as row 3, not 4, and rests at 3 × 80 = 240.
    radio_->UpdateData({"B", "D", "E"}, 0);  // C is hidden; A, the first row, always shows
    log_.clear();
    Click(SceneObject::Find("E"));  // lands on the row's label
    ASSERT_TRUE(Settle());
    // A click reports only the arrival, unlike the drag above, which also reported the row change.
    EXPECT_EQ(log_, std::vector<std::string>{"3 true"});
    EXPECT_NEAR(ContentY(), 240, 0.01f);
    EXPECT_EQ(RectOf(SceneObject::Find("E"))->AnchoredPosition(), Vector2(0, -390));
}

// --- gradient

TEST(GradientTest, TintsFromTheLowestToTheHighestVertex) {
    // No fixture here, so the test resets the engine itself before and after.
    Engine::Reset();
    auto* gradient = SceneObject::Create("Label", nullptr, true)->Add<Gradient>();
    gradient->topColor = {255, 0, 0, 255};
    gradient->bottomColor = {0, 0, 255, 128};
    UIMeshBuilder vh;
    // Two quads stacked from y -30 to 30.
    for (float y : {-30.0f, 0.0f}) {
        UIVertex quad[4] = {{{0, y, 0}, {}}, {{0, y + 30, 0}, {}}, {{10, y + 30, 0}, {}}, {{10, y, 0}, {}}};
        vh.AddUIVertexQuad(quad);
    }
    gradient->ModifyMesh(vh);

    for (const UIVertex& v : vh.Vertices()) {
        // Halfway the channels are cut, not rounded: (0 + 255) / 2 = 127.5 gives 127, and alpha
        // (255 + 128) / 2 = 191.5 gives 191.
        Rgba8 expected = v.position.y < 0   ? Rgba8{0, 0, 255, 128}
                         : v.position.y > 0 ? Rgba8{255, 0, 0, 255}
                                            : Rgba8{127, 0, 127, 191};
        EXPECT_EQ(v.color, expected) << "y " << v.position.y;
    }
    EXPECT_EQ(vh.Vertices().size(), 12u);  // two quads as four triangles

    gradient->SetEnabled(false);
    UIMeshBuilder untouched;
    UIVertex quad[4] = {{{0, 0, 0}, {}}, {{0, 1, 0}, {}}, {{1, 1, 0}, {}}, {{1, 0, 0}, {}}};
    untouched.AddUIVertexQuad(quad);
    gradient->ModifyMesh(untouched);
    EXPECT_EQ(untouched.Vertices()[1].color, Rgba8{});
    Engine::Reset();
}

}  // namespace
