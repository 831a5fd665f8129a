/*
 * Runs the edits of the decal editor against a generated car and checks that undo and redo bring
 * back exactly the state before and after. The fixture builds the car, its three layers, the tool
 * bar that owns the history and the editor view, in that order. A test selects a layer, calls the
 * editor or drags one of its handles, then steps the history through the bar. Results are compared
 * as text: a dump of the plan's records and of what the car shows per slot, or just the order of
 * the layer ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/DecalHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Decal/DecalView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Json.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Transform.h"
#include "support/LetteringAssets.h"
#include "support/TestServer.h"
#include "support/LetteringCarFixture.h"

using namespace engine;
using Record = std::shared_ptr<Configs::DecalConfig>;

namespace {

// The tool bar with its history within reach, as its undo and redo buttons reach it.
class DecalHistoryBar : public ToolsView {
public:
    ENGINE_COMPONENT(DecalHistoryBar)
    void Undo() { undoRedo->StepRollback(); }
    // Goes forward over the step that the last Undo took back; the tests call it right after an
    // Undo, with no edit in between.
    void Redo() { undoRedo->StepForward(); }
};
ENGINE_REGISTER_COMPONENT(DecalHistoryBar)

Record Layer(std::string guid, bool symmetry = false, bool mirror = false) {
    return lettering_test::DecalLayer(1, std::move(guid), symmetry, mirror);
}

// The generated car with three decal layers A, B (a mirrored twin) and C (a twin) of catalogue decal 1, in the
// decal editor over a tool bar; a camera looks at the car's side.
class DecalViewUndoTest : public lettering_test::LetteringCarFixture {
protected:
    // A fatal assertion in here makes GoogleTest skip the test body, so the tests can use view and
    // editor without checking them again.
    void SetUp() override {
        LetteringCarFixture::SetUp();
        WritePng("UI/Common/NonImage.png", 8, 8);
        auto* camera = SceneObject::Create("Main Camera")->Add<Camera>();
        camera->GetTransform()->SetPosition({4, 0.6f, 0});
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3{-1, 0, 0}));
        CameraHelper::Main = camera;
        // A sits where the camera's centre ray meets the body, so that its ring can drag it over the body.
        RaycastHit hit;
        // The ray goes through the middle of the screen and may hit nothing but the Shell layer
        // within 50 units. Without a hit there is no place for layer A, so the set-up stops.
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({0.5f * static_cast<float>(Screen::Width()),
                                                               0.5f * static_cast<float>(Screen::Height()), 0}),
                                     hit, 50, Layers::Mask({"Shell"})));
        auto a = Layer("aaaa");
        a->Position = hit.point;
        // The normal points away from the body, so its negative makes the decal face into the
        // surface.
        a->Forward = -hit.normal;
        // The order of this list is the layer order the tests rely on: A has index 0, B 1 and C 2.
        // It has to be in the config before DecalHelper::Init runs.
        CarHelper::Config()->Decals = std::make_shared<std::vector<Record>>(
            std::vector<Record>{a, Layer("bbbb", true, true), Layer("cccc", true)});
        bool ended = false;
        // The flag is passed as a parameter instead of being captured: the lambda object is gone
        // at the end of this statement, while a coroutine keeps its parameters, here a reference
        // to a local that outlives the wait below.
        CoroutineHelper::StartCoroutine([](bool& end) -> Routine {
            co_await DecalHelper::Init();
            end = true;
        }(ended));
        ASSERT_TRUE(RunUntil([&] { return ended; }));
        bar = SceneObject::Create("ToolsView")->Add<DecalHistoryBar>();
        // The bar and its history are set up before the editor is shown, so that they are there
        // for the first edit.
        bar->SwitchUndoRedoSystem(false);
        view = UIManager::Show("DecalView");
        ASSERT_TRUE(view);
        Engine::Tick();
        editor = dynamic_cast<DecalView*>(view.Get());
        ASSERT_TRUE(editor);
    }
    // A press on the handle, at that offset from the ring's centre (canvas units), dragged by the pixels
    // over a few frames, and released.
    void Drag(RectTransform* handle, Vector2 fromRing, Vector2 by) {
        // A failed assertion ends just this helper and not the test that called it.
        ASSERT_TRUE(handle);
        Engine::Tick();  // the ring rests over the selected decal
        // Canvas units per screen pixel. The ring's position and the offset are in canvas units,
        // so their sum is divided by k to get pixels; the drag distance is in pixels already.
        const float k = UIManager::Root()->GetRect().height / static_cast<float>(Screen::Height());
        const Vector2 at = (editor->circleRect->AnchoredPosition() + fromRing) * (1 / k);
        Input::MovePointer(at);
        // The pointer gets a frame at its place before the button goes down, so the press does not
        // arrive together with a jump.
        Engine::Tick();
        Input::PressMouse(0);
        Engine::Tick();
        // Four equal steps, each with its own frame: a drag of 200 pixels passes 50, 100, 150 and
        // 200.
        for (int step = 1; step <= 4; ++step) {
            Input::MovePointer(at + by * (static_cast<float>(step) / 4));
            Engine::Tick();
        }
        Input::ReleaseMouse(0);
        Engine::Tick();
        Engine::Tick();
    }
    // A layer takes two slots in a row, its own and that of its twin, so layer index 2 is selected
    // as slot 4. The guid has to belong to a layer in the list.
    static void Select(const std::string& guid) { DecalHelper::SelectDecal(2 * DecalHelper::IndexOfGuid(guid)); }
    // The lines of the state that differ from the expected one; empty when they agree.
    static std::string Diff(const std::string& state, const std::string& expected) {
        std::istringstream a(state), b(expected);
        std::string out;
        // Both strings are cleared before each round because getline can leave the old text in
        // place once a stream is exhausted. A text that is one line short then compares as an
        // empty line and shows up as a difference.
        for (std::string x, y;; x.clear(), y.clear()) {
            const bool more = static_cast<bool>(std::getline(a, x));
            // The second getline stands first in the condition so that it runs every round;
            // testing more first would skip it and let the two texts drift apart.
            if (!static_cast<bool>(std::getline(b, y)) && !more) break;
            if (x != y) out += "got  " + x + "\nwant " + y + "\n";
        }
        return out;
    }
    static std::vector<std::string> Guids() {
        std::vector<std::string> guids;
        for (const auto& record : *DecalHelper::Decals) guids.push_back(record->Guid.value_or(""));
        return guids;
    }
    // The plan's decal records and what the car shows of each slot (to float noise).
    static std::string State() {
        std::ostringstream out;
        // Four decimals hide float noise: two values that differ by 0.000001 normally print alike.
        out << std::fixed << std::setprecision(4);
        out << json::ToJson(*DecalHelper::Decals) << "\n";
        for (const auto& decal : DecalHelper::DecalBehaviours) {
            if (!decal) {
                // An empty slot still gets its line, which keeps the lines of later slots level
                // when two states are compared.
                out << "-\n";
                continue;
            }
            const auto material = decal->Get<Renderer>()->SharedMaterial();
            // A missing material prints queue -1 and a missing part list prints -1, so a layer
            // without a part limit differs from one limited to an empty list, which prints 0.
            out << decal->GetSceneObject()->Name() << " " << decal->targetPosition.x << "," << decal->targetPosition.y
                << "," << decal->targetPosition.z << " f " << decal->targetForward.x << "," << decal->targetForward.y
                << "," << decal->targetForward.z << " s " << decal->size.x << "," << decal->size.y << " a "
                << decal->rotateAngle << " c " << decal->color.r << "," << decal->color.g << "," << decal->color.b
                << " q " << (material ? material->GetRenderQueue() : -1) << " flip "
                << (material ? material->MainTextureScale().x : 0) << " tex "
                << (decal->texture ? decal->texture->name : "") << " parts "
                << (decal->partials ? static_cast<int>(decal->partials->size()) : -1) << "\n";
        }
        return out.str();
    }

    DecalHistoryBar* bar = nullptr;
    Ref<ViewBehaviour> view;
    DecalView* editor = nullptr;
};

// The angles are measured around a point at height 0.5. In the last case the decal lies 2 above
// that point and 2 in front of it, and both angles come out as 45.
TEST(DecalViewAngleTest, ATappedRowTurnsTheCameraToLookAtItsDecalFromOutside) {
    const struct {
        Vector3 position;
        Vector2 angle;
    } cases[] = {{{0, 0.5f, -2}, {0, 0}},  {{2, 0.5f, 0}, {-90, 0}}, {{-2, 0.5f, 0}, {90, 0}},
                 {{0, 0.5f, 2}, {180, 0}}, {{0, 0.5f, 0}, {0, 90}},  {{0, 2.5f, -2}, {45, 45}}};
    for (const auto& c : cases) {
        const Vector2 angle = DecalView::AngleTowards(c.position);
        EXPECT_NEAR(angle.x, c.angle.x, 1e-3) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(angle.y, c.angle.y, 1e-3) << c.position.x << "," << c.position.z;
    }
}

TEST_F(DecalViewUndoTest, UndoAndRedoOfEveryEditRestoreTheCarAndThePlanExactly) {
    auto picture = std::make_shared<Texture2D>(4, 4);
    // State prints the texture's name, so the new picture is visible in the dump.
    picture->name = "2";
    const struct Case {
        const char* name;
        const char* selected;  // nothing when empty
        std::function<void(DecalView&)> edit;
        // The default lets the other rows leave this field out; an empty function tests false and
        // is skipped in the loop.
        std::function<void(DecalView&)> prepare = {};  // an earlier edit the case builds on
    } cases[] = {
        {"new decal", "", [&](DecalView& v) { v.AddDecal(2, picture, picture, true, 300); }},
        {"picture replaced by a pattern", "aaaa", [&](DecalView& v) { v.AddDecal(2, picture, picture, false, 300); }},
        {"delete", "bbbb", [](DecalView& v) { v.DeleteDecal(); }},
        {"clear", "aaaa", [](DecalView& v) { v.ClearAll(); }},
        {"layer up", "aaaa", [](DecalView& v) { v.MoveUpDecal(); }},
        {"layer down", "cccc", [](DecalView& v) { v.MoveDownDecal(); }},
        {"symmetry of a mirrored twin", "bbbb", [](DecalView& v) { v.SetSymmetry(); }},
        {"symmetry", "aaaa", [](DecalView& v) { v.SetSymmetry(); }},
        {"mirror of a layer without twin", "aaaa", [](DecalView& v) { v.SetMirror(); }},
        {"mirror of a plain twin", "cccc", [](DecalView& v) { v.SetMirror(); }},
        {"mirror of a mirrored twin", "bbbb", [](DecalView& v) { v.SetMirror(); }},
        {"part limit", "aaaa", [](DecalView& v) { v.SwitchPartial(); }},
        {"colour tap", "cccc",
         [](DecalView&) {
             ColorHelper::OnColorChanged.Invoke(Color{0, 0, 1, 1}, Color{0, 1, 0, 1});
         }},
        {"palette release", "cccc",
         [](DecalView&) {
             ColorHelper::OnPaletteValueChanged.Invoke(Color{0, 1, 0, 1}, Color{1, 1, 0, 1}, true);
         }},
        {"material", "aaaa", [](DecalView&) { ColorHelper::OnMaterialChanged.Invoke("tangguo", true); }},
        {"ring moved", "aaaa",
         [this](DecalView& v) {
             // The offset picks the handle: the ring itself is held at its centre, the three
             // others at 160 units to the side and up or down.
             Drag(v.circleRect.Get(), {0, 0}, {-60, 10});
         }},
        {"turned", "aaaa",
         [this](DecalView& v) {
             Drag(v.rotateRect.Get(), {160, 160}, {200, 0});
         }},
        {"scaled", "aaaa",
         [this](DecalView& v) {
             Drag(v.scaleRect.Get(), {160, -160}, {120, 0});
         }},
        {"heightened", "aaaa",
         [this](DecalView& v) {
             Drag(v.vscaleRect.Get(), {-160, 160}, {0, 120});
         }},
        {"part toggle (last: the layer stays limited)", "aaaa",
         [](DecalView& v) {
             for (const auto& toggle : v.supportDecals)
                 if (toggle->GetSceneObject()->ActiveSelf() && toggle->IsOn()) {
                     // One toggle is switched and the loop left, so that the edit makes a single
                     // change for a single Undo.
                     toggle->SetIsOn(false);
                     return;
                 }
             ADD_FAILURE() << "no part toggle shown";
         },
         [](DecalView& v) { v.SwitchPartial(); }},
    };
    // All cases run on the same car. Each ends with an Undo, so the next one starts from the state
    // it found, and its edit comes after an undone step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecalHelper::DeSelectDecal();
        if (*c.selected) Select(c.selected);
        if (c.prepare) c.prepare(*editor);
        // Taken after prepare, because the Undo below takes back the edit alone and leaves the
        // preparation standing.
        const std::string before = State();
        c.edit(*editor);
        Engine::Tick();
        const std::string after = State();
        // Without this check an edit that did nothing would pass all the comparisons that follow.
        EXPECT_NE(after, before) << "the edit changes the car";
        bar->Undo();
        Engine::Tick();
        EXPECT_EQ(Diff(State(), before), "");
        // Another selection in between: the steps name their layer.
        DecalHelper::DeSelectDecal();
        Select("cccc");
        bar->Redo();
        Engine::Tick();
        EXPECT_EQ(Diff(State(), after), "");
        // A second Undo shows that a redone step can be taken back like a fresh one, and it resets
        // the car for the next case.
        bar->Undo();
        Engine::Tick();
        EXPECT_EQ(Diff(State(), before), "");
    }
}

// B stood at index 1 and has to return between A and C although nothing is selected. The redo then
// has to remove B while C is selected. The list changes within the calls themselves, so no tick is
// needed before reading it.
TEST_F(DecalViewUndoTest, ADeletedLayerComesBackAtItsOwnPlaceWhateverIsSelectedWhenUndone) {
    Select("bbbb");
    editor->DeleteDecal();
    EXPECT_EQ(Guids(), (std::vector<std::string>{"aaaa", "cccc"}));
    Select("aaaa");
    DecalHelper::DeSelectDecal();
    bar->Undo();
    EXPECT_EQ(Guids(), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    Select("cccc");
    bar->Redo();
    EXPECT_EQ(Guids(), (std::vector<std::string>{"aaaa", "cccc"})) << "redo removes the same layer again";
}

}  // namespace
