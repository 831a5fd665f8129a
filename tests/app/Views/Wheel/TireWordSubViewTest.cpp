// The tyre lettering editor of the wheel add-ons screen over the generated car: every lettering edit is
// undone and redone to the same car and plan, opening the page changes nothing, the layer limit holds
// and the ring's angle grows counter-clockwise from straight up.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "Helper/ColorHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/TireWordHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Wheel/TireWordSubView.h"
#include "Views/Wheel/WheelAddOnsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "support/LetteringCarFixture.h"

using namespace engine;
using Record = TireWordHelper::Record;

namespace {

// Gives the tests direct access to the undoRedo member inherited from ToolsView, so they can step
// through the history and count it without going through buttons.
class LetteringHistoryBar : public ToolsView {
public:
    ENGINE_COMPONENT(LetteringHistoryBar)
    void Undo() { undoRedo->StepRollback(); }
    void Redo() { undoRedo->StepForward(); }
    int History() const { return undoRedo->HistoryCount(); }
};
ENGINE_REGISTER_COMPONENT(LetteringHistoryBar)

Record Word(int id, float angle, HSBColor color) {
    // Every call makes a new record, so two layers with the same decal id can be edited
    // separately.
    auto record = std::make_shared<Configs::TireWordConfig>();
    record->Id = id;
    record->Angle = angle;
    // Differs from "yaguang", the material a newly added layer gets, so the two kinds can be told
    // apart.
    record->Material = "plain";
    record->Color = color;
    return record;
}

// The generated car whose front tyres carry three lettering layers (decals 1, 2, 1) and whose rear tyres
// one, in the wheel add-ons screen over a tool bar.
class TireWordSubViewTest : public lettering_test::LetteringCarFixture {
protected:
    void SetUp() override {
        LetteringCarFixture::SetUp();
        // Index is static and outlives a test. Without this reset, a layer selected by the
        // previous test would still count as selected here; -1 means none.
        TireWordHelper::Index = -1;
        CarHelper::Config()->FrontWheel->Tire->TireWords = std::make_shared<TireWordHelper::Records>(
            TireWordHelper::Records{Word(1, 30, HSBColor(Rgba8{200, 40, 40, 255})),
                                    Word(2, 120, HSBColor(Rgba8{40, 200, 40, 255})),
                                    Word(1, 250, HSBColor(Rgba8{40, 40, 200, 255}))});
        CarHelper::Config()->RearWheel->Tire->TireWords =
            std::make_shared<TireWordHelper::Records>(TireWordHelper::Records{Word(2, 90, HSBColor(Rgba8{9, 9, 9, 255}))});
        bool ended = false;
        // The flag is passed as a parameter, not captured. The lambda object is gone at the end of
        // this statement, while the coroutine may still be suspended, and captures would go with
        // it. Parameters are kept in the coroutine's own frame, and the reference leads to the
        // local variable that RunUntil polls below.
        CoroutineHelper::StartCoroutine([](bool& end) -> Routine {
            co_await TireWordHelper::Init();
            end = true;
        }(ended));
        ASSERT_TRUE(RunUntil([&] { return ended; }));
        // The bar exists before any test opens the screen, so the first edit already has a history
        // to go into.
        bar = SceneObject::Create("ToolsView")->Add<LetteringHistoryBar>();
        bar->SwitchUndoRedoSystem(false);
    }
    // Kept apart from SetUp so that a test can record the plan before the page is opened.
    void Open() {
        screen = UIManager::Show<WheelAddOnsView>();
        ASSERT_TRUE(screen);
        Frames(3);
        // The search does not ask for inactive objects, so finding the editor also shows that its
        // page is switched on.
        editor = screen->GetInChildren<TireWordSubView>();
        ASSERT_TRUE(editor) << "the lettering page is the first page: its editor is on";
    }
    static std::string PlanText() { return json::ToJson(*CarHelper::Config()); }
    // The plan's lettering, which axle is edited and what the lettering renderers draw (to float noise).
    static std::string State() {
        std::ostringstream out;
        // Applies to the offsets and colours streamed below. The plan's records arrive as finished
        // JSON text and are compared to the last digit.
        out << std::fixed << std::setprecision(3);
        out << json::ToJson(*CarHelper::Config()->FrontWheel->Tire->TireWords) << "\n"
            << json::ToJson(*CarHelper::Config()->RearWheel->Tire->TireWords) << "\n"
            << "front edited " << (TireWordHelper::TireWords == TireWordHelper::frontTireWords) << "\n";
        // Goes through the wheels in order and writes one line for each. An empty material slot is
        // written as a dash, so layers that move to another slot still change the text.
        for (const auto& node : CarHelper::WheelsBehaviour->tireWords) {
            for (const auto& layer : node->Get<Renderer>()->SharedMaterials()) {
                if (!layer) {
                    out << "- ";
                    continue;
                }
                const Color c = layer->GetColor();
                out << layer->MainTextureOffset().x << " " << c.r << "," << c.g << "," << c.b << " "
                    << (layer->MainTexture() ? layer->MainTexture()->name : "") << " | ";
            }
            out << "\n";
        }
        return out.str();
    }
    // Drops the current selection before making the new one, and with -1 leaves nothing selected.
    // This matters to CreateDecal, which adds a layer when none is selected and otherwise replaces
    // the selected layer's picture.
    static void Select(int index) {
        if (TireWordHelper::Index != -1) TireWordHelper::DeSelectDecal(TireWordHelper::Index);
        if (index >= 0) TireWordHelper::SelectDecal(index);
    }
    // The key stays down for the given number of frames, and two more let the release take effect.
    // However many frames the turn lasts, the test expects a single undo to take it back.
    void HoldKey(Key key, int frames) {
        Input::PressKey(key);
        Frames(frames);
        Input::ReleaseKey(key);
        Frames(2);
    }

    LetteringHistoryBar* bar = nullptr;
    WheelAddOnsView* screen = nullptr;
    TireWordSubView* editor = nullptr;
};

TEST(TireWordAngleTest, TheAngleGrowsCounterClockwiseFromStraightUp) {
    // With y pointing up, a pointer to the left gives 90 and one to the right 270. Straight up is
    // reported as 360, not 0, and so is a pointer exactly on the centre, which has no direction.
    const struct {
        Vector2 pointer;
        float angle;
    } cases[] = {{{0, 10}, 360}, {{-10, 0}, 90}, {{0, -10}, 180}, {{10, 0}, 270}, {{-10, 10}, 45}, {{0, 0}, 360}};
    for (const auto& c : cases)
        EXPECT_NEAR(TireWordSubView::AngleAround({0, 0}, c.pointer), c.angle, 1e-3) << c.pointer.x << "," << c.pointer.y;
}

TEST_F(TireWordSubViewTest, OpeningTheLetteringPageChangesNothingInThePlanAndRecordsNoStep) {
    const std::string plan = PlanText();
    Open();
    EXPECT_EQ(PlanText(), plan);
    EXPECT_EQ(bar->History(), 0);
    // Three is the number of front layers, since the rear has one, so the page opens on the front
    // axle.
    EXPECT_EQ(editor->countText->text, "3/50");
    EXPECT_EQ(editor->layerTexs.size(), 3u);
}

TEST_F(TireWordSubViewTest, UndoAndRedoOfEveryLetteringEditRestoreTheCarAndThePlanExactly) {
    Open();
    auto picture = std::make_shared<Texture2D>(4, 4);
    picture->name = "2";
    const struct Case {
        const char* name;
        // Which layer is selected decides what some edits do: the same CreateDecal call adds a
        // layer in the first case and replaces a picture in the second.
        int selected;  // -1: none
        std::function<void()> edit;
    } cases[] = {
        {"new lettering", -1, [&] { editor->CreateDecal(2, picture, picture); }},
        {"picture of a turned layer replaced", 1, [&] { editor->CreateDecal(2, picture, picture); }},
        {"delete of a lower layer", 0, [this] { editor->DeleteDecal(); }},
        {"clear", -1, [this] { editor->ClearAll(); }},
        {"clear with a selection", 2, [this] { editor->ClearAll(); }},
        {"material", 1, [] { ColorHelper::OnMaterialChanged.Invoke("tangguo", true); }},
        {"colour tap", 0, [] { ColorHelper::OnColorChanged.Invoke(Color{0, 0, 1, 1}, Color{0, 1, 0, 1}); }},
        {"palette release", 2,
         [] { ColorHelper::OnPaletteValueChanged.Invoke(Color{0, 1, 0, 1}, Color{1, 1, 0, 1}, true); }},
        {"turned with the right arrow", 1, [this] { HoldKey(Key::RightArrow, 30); }},
        {"turned with the left arrow past the top", 0, [this] { HoldKey(Key::LeftArrow, 60); }},
        {"rear axle chosen", 1, [this] { editor->rearWheelToggle->SetIsOn(true); }},
    };
    // Each case runs edit, undo, redo and undo again. The redo must reach the same state as the
    // edit did, and the last undo hands the next case the car it expects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is made before the snapshot, so whatever it alters belongs to the state
        // before the edit and is not taken for a part of it.
        Select(c.selected);
        const std::string before = State();
        c.edit();
        Frames(2);
        const std::string after = State();
        // Without this check an edit that did nothing would pass the undo and redo comparisons
        // below.
        EXPECT_NE(after, before) << "the edit changes the car";
        bar->Undo();
        Frames(2);
        EXPECT_EQ(State(), before);
        bar->Redo();
        Frames(2);
        EXPECT_EQ(State(), after);
        bar->Undo();
        Frames(2);
        EXPECT_EQ(State(), before);
        // The rows must follow the axle being edited: undoing the choice of the rear axle has to
        // bring back three rows in place of one.
        EXPECT_EQ(editor->layerTexs.size(), TireWordHelper::TireWords->size()) << "one row per layer";
    }
}

TEST_F(TireWordSubViewTest, APickWithNothingSelectedAddsAWhiteMatteLayerAtTheTopAndSelectsIt) {
    Open();
    auto picture = std::make_shared<Texture2D>(4, 4);
    editor->CreateDecal(2, picture, picture);
    ASSERT_EQ(TireWordHelper::TireWords->size(), 4u);
    // The top layer is the last record of the list, so with three layers before it the new one has
    // index 3.
    const Configs::TireWordConfig& added = *TireWordHelper::TireWords->back();
    EXPECT_EQ(added.Id, 2);
    EXPECT_EQ(added.Angle, 0);
    EXPECT_EQ(added.Material, "yaguang");
    EXPECT_EQ(Color(added.Color), Color::White());
    EXPECT_EQ(TireWordHelper::Index, 3);
    EXPECT_EQ(editor->countText->text, "4/50");
    EXPECT_TRUE(editor->colorGroup->GetSceneObject()->ActiveSelf()) << "the colour panel opens";
}

TEST_F(TireWordSubViewTest, NoLayerIsAddedPastTheLimitAndTheUserIsTold) {
    Open();
    std::vector<std::string> errors;
    // The errors list is declared before the token and is therefore destroyed after it, so the
    // handler's reference stays valid while the token exists.
    auto token = EventHelper::OnErrorEvent.Subscribe([&](int, const std::string& text) { errors.push_back(text); });
    auto picture = std::make_shared<Texture2D>(4, 4);
    while (TireWordHelper::TireWords->size() < static_cast<size_t>(TireWordHelper::LayerMax)) {
        // A new layer selects itself, and a pick with a selection replaces instead of adding.
        // Without deselecting on each pass, the count would stop at four and the loop would not
        // end.
        Select(-1);
        editor->CreateDecal(1, picture, picture);
    }
    // The last layer added is still selected. It has to be dropped, or the pick below would
    // replace its picture and not reach the limit at all.
    Select(-1);
    const std::string full = State();
    const int steps = bar->History();
    editor->CreateDecal(2, picture, picture);
    EXPECT_EQ(State(), full);
    EXPECT_EQ(bar->History(), steps);
    EXPECT_EQ(editor->countText->text, "50/50");
    // Exactly one message: the 47 layers that took the count from 3 to 50 were accepted without
    // any.
    ASSERT_EQ(errors.size(), 1u);
    // Looks for the number alone, so the wording of the message can change.
    EXPECT_NE(errors[0].find("50"), std::string::npos) << errors[0];
}

TEST_F(TireWordSubViewTest, SyncCopiesTheEditedAxleOntoTheOtherAndLeavesTheRowsAndTheHistory) {
    Open();
    const std::string front = json::ToJson(*CarHelper::Config()->FrontWheel->Tire->TireWords);
    editor->syncBtn->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(json::ToJson(*CarHelper::Config()->RearWheel->Tire->TireWords), front);
    // Wheel 2 is on the rear axle, which started with one layer. Three materials show that the
    // copy reached the renderers as well as the plan.
    EXPECT_EQ(CarHelper::WheelsBehaviour->tireWords[2]->Get<Renderer>()->SharedMaterials().size(), 3u);
    EXPECT_EQ(editor->layerTexs.size(), 3u);
    // Sync leaves no step behind, so it cannot be taken back with undo.
    EXPECT_EQ(bar->History(), 0);
}

}  // namespace
