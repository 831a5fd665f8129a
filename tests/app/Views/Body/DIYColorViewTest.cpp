/*
 * Drives the whole-car paint screen the way its panels do, by raising colour, material, film and
 * part events, and checks the paint on the car, the stored plan and the undo history. Set-up loads
 * a car, adds a tool bar whose history the tests can step, and opens the screen; the part picker
 * sits on the same object as the screen. The current material and the behaviour records are static
 * state, so they get a known value before the screen opens. The last tests cover the glass and
 * lamp-shell pickers, the toggle list and the camera angles, where no colour is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "support/PaintFixture.h"
#include "UIExtensions/UIManager.h"
#include "Utility/BehaviourRecord.h"
#include "Views/Body/DIYColorSubView.h"
#include "Views/Body/DIYColorView.h"
#include "Views/Body/PartialColorSubView.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/Transform.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

using namespace engine;

namespace {

// The tool bar with its history within reach, as its undo and redo buttons reach it.
class HistoryBar : public ToolsView {
public:
    ENGINE_COMPONENT(HistoryBar)
    void Undo() { undoRedo->StepRollback(); }
    void Redo() { undoRedo->StepForward(); }
    // Counts the steps that can still be undone: one paint on a fresh history gives 1, and undoing
    // it gives 0 again.
    int Steps() const { return undoRedo->HistoryCount(); }
};
ENGINE_REGISTER_COMPONENT(HistoryBar)

const Color kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kGreen{0, 1, 0, 1};

// Keeps the open screen in a Ref, and the tool bar and picker as plain pointers into the scene.
// The picker belongs to the screen's object, so it must not be used once the screen has been
// closed.
class DIYColorViewTest : public paint_test::PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        // Looked up by scene path, so this has to follow the base set-up. The tap test later turns
        // this same camera on the roof.
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        LoadCar();
        bar = SceneObject::Create("ToolsView")->Add<HistoryBar>();
        bar->SwitchUndoRedoSystem(false);
        // The records are static and would carry over from an earlier test; the palette test
        // expects none before the release and exactly one after it.
        BehaviourRecord::Records.clear();
        // A colour picked on the panel is painted in this material. It ends up as the body's
        // MatCode in the plan and decides which paint marker the tests read from _Metallic.
        ColorHelper::CurrentMaterial = "gaoguang";
        view = UIManager::Show("DIYColorView");
        ASSERT_TRUE(view);
        Engine::Tick();
        picker = view->Get<PartialColorSubView>();
    }
    // The plan's body colour as eight hex digits in RGBA order, so opaque blue reads 0000FFFF.
    // Both the body record and its colour are dereferenced unchecked, so the plan must hold them.
    static std::string BodyColour() { return *CarHelper::Config()->BodyColor->Color; }

    HistoryBar* bar = nullptr;
    Ref<ViewBehaviour> view;
    PartialColorSubView* picker = nullptr;
};

TEST_F(DIYColorViewTest, TheHubOpensItByNameOnTheWholeBodyAndClosingItEndsThePaintTarget) {
    EXPECT_NE(dynamic_cast<DIYColorView*>(view.Get()), nullptr);
    EXPECT_EQ(ColorHelper::PartialId, "body");
    ASSERT_TRUE(picker);
    // A part's place here fixes its picker index, which is one higher because entry 0 stands for
    // the whole car. mirror_left is eighth in this list and so has index 8, roof_top tenth and
    // index 10.
    EXPECT_EQ(picker->partials,
              (std::vector<std::string>{"body_shell", "door_fl", "door_fr", "door_rl", "door_rr", "door_trim",
                                        "hood_front", "mirror_left", "mirror_right", "roof_top", "seat_front"}))
        << "body and non-body parts, sorted, without glass or lamp shells";
    EXPECT_TRUE(Part("hood_front")->Get<MeshCollider>());
    EXPECT_EQ(picker->partialText->text, Localization::Get("CS/DIYColorView/WholeCar"));
    UIManager::Return();
    // The screen's part target and colliders are checked one frame after the return, not straight
    // after the call.
    Engine::Tick();
    EXPECT_EQ(ColorHelper::PartialId, "");
    EXPECT_FALSE(Part("hood_front")->Get<MeshCollider>()) << "the picker's colliders go with it";
}

TEST_F(DIYColorViewTest, AColourPickedOnThePanelPaintsTheBodyAndUndoAndRedoTakeItBackAndForth) {
    // Copied before any paint, since the undo below is compared with these values and not with
    // fixed colours.
    const std::string factory = BodyColour();
    const Rgba8 shell = Colour("body_shell");
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);
    EXPECT_EQ(Colour("body_shell"), (Rgba8{0, 0, 255, 255}));
    // No door was picked: with the body as target, the doors take the paint as well.
    EXPECT_EQ(Colour("door_rl"), (Rgba8{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(MaterialOf("body_shell")->GetFloat("_Metallic"), paint_test::Marker("Paints/gaoguang"))
        << "the panel's material";
    EXPECT_EQ(BodyColour(), "0000FFFF");
    EXPECT_EQ(bar->Steps(), 1) << "the paint: the part step before it found the history empty";

    bar->Undo();
    EXPECT_EQ(Colour("body_shell"), shell);
    // The shell's factory material differs from the panel's, so this shows that the undo brings
    // back the material and not just a tint.
    EXPECT_FLOAT_EQ(MaterialOf("body_shell")->GetFloat("_Metallic"), paint_test::Marker("Paints/gaoguangjinshu"));
    EXPECT_EQ(BodyColour(), factory);
    EXPECT_EQ(bar->Steps(), 0);

    bar->Redo();
    EXPECT_EQ(Colour("body_shell"), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(BodyColour(), "0000FFFF");
}

TEST_F(DIYColorViewTest, UndoBringsBackThePlanAsItWasWhateverPartIsPickedNow) {
    // Turns the whole plan into text, so comparing two of these also catches a record left behind
    // or a field changed for a part that the test does not look at.
    const auto plan = [] { return engine::json::ToJson(*CarHelper::Config()); };
    const std::string factoryPlan = plan();
    // The roof has factory paint of its own, in another material than the shell. Main and rim
    // colour are both kept, because an undo that copied the body's paint onto the roof would get
    // them wrong.
    const Rgba8 roof = Colour("roof_top"), roofRim = Colour("roof_top", "_Rimcolor");
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);
    const std::string bluePlan = plan();
    // Picks the part as a tap on its list entry would: the entry's object is named by the part id
    // and is handed to the list's select event.
    picker->partialItems->OnSelectItem.Invoke(picker->partialItems->GetTransform()->Find("roof_top")->GetSceneObject());
    ColorHelper::OnColorChanged.Invoke(kGreen, kWhite);
    EXPECT_EQ(Colour("roof_top"), (Rgba8{0, 255, 0, 255}));

    bar->Undo();
    EXPECT_EQ(Colour("roof_top"), roof) << "the roof's own factory paint, not the body's";
    EXPECT_EQ(Colour("roof_top", "_Rimcolor"), roofRim);
    EXPECT_FLOAT_EQ(MaterialOf("roof_top")->GetFloat("_Metallic"), paint_test::Marker("Paints/tangguo"));
    EXPECT_EQ(plan(), bluePlan) << "no record is left for the roof";
    // The picked part is still to be the roof here, yet this step belongs to the body, so the undo
    // has to work from the part stored with the step.
    bar->Undo();
    EXPECT_EQ(plan(), factoryPlan) << "the body colour too, though the roof is the part picked now";
    // Two redos mirror the two undos: the first brings back the blue body, the second the green
    // roof.
    bar->Redo();
    bar->Redo();
    EXPECT_EQ(Colour("roof_top"), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(BodyColour(), "0000FFFF") << "redoing the roof leaves the body colour";
}

TEST_F(DIYColorViewTest, DraggingThePalettePreviewsAndTheReleaseCommitsOnce) {
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);  // the body is now the part in use
    // Later checks are relative to this count, so they hold whatever number of steps the first
    // paint took.
    const int steps = bar->Steps();
    // The last argument tells a drag in progress (false) from the release (true). While it is
    // false the car shows the colour, but plan, history and records stay as they were.
    ColorHelper::OnPaletteValueChanged.Invoke(kGreen, kWhite, false);
    EXPECT_EQ(Colour("hood_front"), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(BodyColour(), "0000FFFF") << "a preview leaves the plan";
    EXPECT_EQ(bar->Steps(), steps);
    EXPECT_TRUE(BehaviourRecord::Records.empty());
    ColorHelper::OnPaletteValueChanged.Invoke({1, 0, 0, 1}, kWhite, true);
    EXPECT_EQ(BodyColour(), "FF0000FF");
    EXPECT_EQ(bar->Steps(), steps + 1);
    ASSERT_EQ(BehaviourRecord::Records.size(), 1u);
    // The text names the part, then both colours to three decimals, then the brand and the colour
    // number, which are -1 because a palette colour comes from no film.
    EXPECT_EQ(
        BehaviourRecord::Records[0].description,
        "部位 body、主色 RGBA(1.000, 0.000, 0.000, 1.000)、辅色 RGBA(1.000, 1.000, 1.000, 1.000)、品牌 -1、色彩编号 -1");
    // Goes back to the committed blue. The hood was green in the preview between blue and red, but
    // that was not a step, so it must not reappear.
    bar->Undo();
    EXPECT_EQ(BodyColour(), "0000FFFF");
    EXPECT_EQ(Colour("hood_front"), (Rgba8{0, 0, 255, 255}));
}

TEST_F(DIYColorViewTest, TheFirstDragOnANewlyPickedPartCommitsAndOneUndoRestoresPartAndColour) {
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);
    const int steps = bar->Steps();
    // Picking alone changes the target at once, while the part step is counted below together with
    // the first drag that follows.
    picker->partialItems->OnSelectItem.Invoke(
        picker->partialItems->GetTransform()->Find("hood_front")->GetSceneObject());
    EXPECT_EQ(ColorHelper::PartialId, "hood_front");
    EXPECT_EQ(picker->partialText->text, Localization::Get("Partials/hood_front"));
    ColorHelper::OnPaletteValueChanged.Invoke(kGreen, kWhite, false);
    EXPECT_EQ(bar->Steps(), steps + 2) << "a part step and the committed first drag";
    // The same kind of event as the drag before it, but hood_front is now the part in use, so this
    // one is a mere preview.
    ColorHelper::OnPaletteValueChanged.Invoke(kWhite, kWhite, false);
    EXPECT_EQ(bar->Steps(), steps + 2) << "the rest of the drag previews";
    EXPECT_EQ(Colour("body_shell"), (Rgba8{0, 0, 255, 255})) << "the other parts keep the body paint";
    EXPECT_EQ(BodyColour(), "0000FFFF") << "a single part leaves the body colour";
    // One undo is enough although two steps were added: it takes back the green paint and also the
    // change of part, so the screen's part in use is the body again.
    bar->Undo();
    EXPECT_EQ(Colour("hood_front"), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(static_cast<DIYColorView*>(view.Get())->usingPartialId, "body");
}

TEST_F(DIYColorViewTest, MaterialsAndFilmsAreStepsOfTheirOwn) {
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);
    const int steps = bar->Steps();
    // False marks a preview here too: the hood shows the new material while the plan keeps the old
    // code.
    ColorHelper::OnMaterialChanged.Invoke("yaguang", false);
    EXPECT_FLOAT_EQ(MaterialOf("hood_front")->GetFloat("_Metallic"), paint_test::Marker("Paints/yaguang"));
    EXPECT_EQ(CarHelper::Config()->BodyColor->MatCode, "gaoguang") << "a preview";
    EXPECT_EQ(bar->Steps(), steps);
    ColorHelper::OnMaterialChanged.Invoke("yaguang", true);
    ColorHelper::OnMaterialChanged.Invoke("yaguang", true);
    EXPECT_EQ(bar->Steps(), steps + 2) << "settling on the same material again is a step too";
    EXPECT_EQ(CarHelper::Config()->BodyColor->MatCode, "yaguang");

    // A film arrives as two events, its kind first and then the film itself, and each adds a step,
    // which takes the count from two to four above the start.
    ColorHelper::OnMaterialChanged.Invoke("bianselong_blue", true);
    // The arguments are brand, colour number, main colour and second colour; the second one goes
    // to _Rimcolor.
    ColorHelper::OnFilmChanged.Invoke(7, 42, kGreen, kBlue);
    EXPECT_EQ(bar->Steps(), steps + 4);
    EXPECT_EQ(Colour("hood_front", "_Rimcolor"), (Rgba8{0, 0, 255, 255})) << "the film's second colour";
    // The film was put on the body, yet asking for the hood gives a record that carries the film's
    // brand and number, since the hood follows the body here.
    const auto records = CarHelper::GetColorConfigs("hood_front", false);
    EXPECT_EQ(records[0]->BrandId, 7);
    EXPECT_EQ(records[0]->ColorId, 42);
}

TEST_F(DIYColorViewTest, AScreenCoveredByAnotherPaintsNothing) {
    // Hiding takes a number of frames. The wait below ends after 600 at the latest, and the
    // assertion after it then stops the test rather than painting on a screen that is still
    // active.
    view->Hide();
    // The screen goes once its tab panel has slid out.
    for (int frame = 0; frame < 600 && view->GetSceneObject()->ActiveSelf(); ++frame) Engine::Tick();
    ASSERT_FALSE(view->GetSceneObject()->ActiveSelf());
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);
    EXPECT_NE(Colour("body_shell"), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(bar->Steps(), 0);
    // Showing the screen again must bring its reaction to colours back; without this half, a
    // screen that had stopped listening for good would pass too.
    view->Show();
    ColorHelper::OnColorChanged.Invoke(kBlue, kWhite);
    EXPECT_EQ(Colour("body_shell"), (Rgba8{0, 0, 255, 255}));
}

TEST_F(DIYColorViewTest, ThePickerChoosesListedPartsOnlyAndTheWholeCarEntryGoesBackToTheBody) {
    std::vector<std::string> raised;
    // Collects the part ids in the order in which they are raised, so an extra event or a wrong
    // order shows up as well as a missing one.
    ColorHelper::OnPartialsChanged.Subscribe([&](const std::string& id) { raised.push_back(id); });
    Transform* list = picker->partialItems->GetTransform();
    // The object handed over is the label inside the entry and not the entry itself, so the picker
    // has to find the entry it belongs to.
    picker->partialItems->OnSelectItem.Invoke(list->Find("mirror_left/Text")->GetSceneObject());
    EXPECT_EQ(picker->index, 8) << "after the whole-car entry";
    EXPECT_TRUE(picker->partialClose->ActiveSelf());
    EXPECT_TRUE(ColorHelper::IsFlashing(MaterialOf("mirror_left").get()));
    picker->partialItems->OnSelectItem.Invoke(list->Find("Select")->GetSceneObject());  // not a part
    Click(SceneObject::Find("/UICanvas/Views/DIYColorView(Clone)/Partial/Close/CloseBtn"));
    // Two ids for three actions: the tap on the object that is no part raised nothing, and the
    // close button raised the body.
    EXPECT_EQ(raised, (std::vector<std::string>{"mirror_left", "body"}));
    EXPECT_EQ(ColorHelper::PartialId, "body");
    EXPECT_EQ(picker->index, 0);
    EXPECT_FALSE(picker->partialClose->ActiveSelf());
    EXPECT_EQ(picker->partialText->text, Localization::Get("CS/DIYColorView/WholeCar"));
}

TEST_F(DIYColorViewTest, ATapOnTheCarPicksTheListedPartUnderIt) {
    Transform* camera = CameraHelper::Main->GetTransform();
    // High above the car's middle with a pitch of 90 degrees, so a ray through the screen centre
    // meets the roof first.
    camera->SetPosition({0, 12, 0});
    camera->SetRotation(Quaternion::Euler(90, 0, 0));  // looking down on the roof
    std::vector<std::string> raised;
    ColorHelper::OnPartialsChanged.Subscribe([&](const std::string& id) { raised.push_back(id); });
    // Press, move and release are each followed by a frame of their own, so that the picker sees
    // them as separate pointer states.
    const auto tap = [](Vector2 from, Vector2 to) {
        Input::MovePointer(from);
        Input::PressMouse(0);
        Engine::Tick();
        Input::MovePointer(to);
        Engine::Tick();
        Input::ReleaseMouse(0);
        Engine::Tick();
    };
    const Vector2 centre{1280, 720};
    // A move of 12 pixels counts as a drag and picks nothing, while the 3 pixels of the second tap
    // stay below the limit of 10.
    tap(centre, centre + Vector2{12, 0});
    EXPECT_TRUE(raised.empty()) << "a drag of 10 pixels or more";
    tap(centre, centre + Vector2{3, 0});
    ASSERT_EQ(raised, (std::vector<std::string>{"roof_top"}));
    EXPECT_EQ(picker->index, 10);
    EXPECT_EQ(picker->partialText->text, Localization::Get("Partials/roof_top"));
    EXPECT_GT(picker->aimAngle.y, 0) << "the camera looks down on the roof";
}

TEST_F(DIYColorViewTest, GlassAndLampShellPickersListTheirOwnPartsInIdOrder) {
    struct Case {
        AssetType type;
        std::vector<std::string> listed;
    };
    // Moves the window group to the front of the car's children, so the hierarchy order changes
    // while the expected lists stay in id order.
    CarHelper::CarBody->GetTransform()->Find("13")->SetSiblingIndex(0);
    const Case cases[] = {{AssetType::WindowGlass, {"13_1", "13_10", "13_2"}}, {AssetType::LampShell, {"50_10", "51_10"}}};
    for (const Case& c : cases) {
        auto* glass = SceneObject::Create("GlassPicker", UIManager::Root())->Add<PartialColorSubView>();
        // The type has to be set before the next frame, because the list is read right after that
        // frame and must hold the parts of this type.
        glass->productType = c.type;
        Engine::Tick();
        EXPECT_EQ(glass->partials, c.listed);
    }
    // The order is neither by bytes nor by number: 2_1 comes before 12_1 although the character 1
    // is below 2, and yet 13_10 comes before 13_2 in the lists above.
    EXPECT_TRUE(PartialColorSubView::SortsBefore("2_1", "12_1"));
    EXPECT_TRUE(PartialColorSubView::SortsBefore("13_1", "13_10"));
    EXPECT_FALSE(PartialColorSubView::SortsBefore("13_10", "13_1"));
}

TEST_F(DIYColorViewTest, TheToggleListOffersEveryPaintablePartInSceneOrder) {
    SceneObject* panel = SceneObject::Create("Toggles", UIManager::Root(), true);
    SceneObject* cell = SceneObject::Create("Template", panel->GetTransform(), true);
    cell->Add<Toggle>();
    SceneObject::Create("Text", cell->GetTransform(), true)->Add<engine::Text>();
    // The cell serves as the pattern for the list's entries: it needs a toggle and a label, and it
    // is switched off before the list is added.
    cell->SetActive(false);
    auto* list = panel->Add<DIYColorSubView>();
    Engine::Tick();
    // Unlike the picker's sorted list, this one follows the scene, so hood_front comes second,
    // straight after the shell.
    EXPECT_EQ(list->partials,
              (std::vector<std::string>{"body_shell", "hood_front", "door_fl", "door_fr", "door_rl", "door_rr",
                                        "roof_top", "door_trim", "mirror_left", "mirror_right", "seat_front"}));
    // The two lists run in parallel: entry 1 of the toggles belongs to part 1, hood_front, and the
    // checks below rely on that.
    ASSERT_EQ(list->supportPartials.size(), list->partials.size());
    EXPECT_EQ(list->supportPartials[1]->GetSceneObject()->Name(), "hood_front");
    EXPECT_EQ(list->supportPartials[1]->GetInChildren<engine::Text>()->text, Localization::Get("Partials/hood_front"));
}

TEST_F(DIYColorViewTest, TheCameraAimsAtAPartFromItsSide) {
    struct Case {
        Vector3 point;
        Vector2 angles;
    };
    // Angles are measured from the point (0, 0.5, 0). In the fifth case the part lies 2 above and
    // 2 behind it, so its direction is 45 degrees from the rear axis and 45 above the horizontal;
    // a yaw taken on the ground plane alone would be 0.
    const Case cases[] = {
        {{0, 0.5f, -2}, {0, 0}},    // behind the car
        {{0, 0.5f, 2}, {180, 0}},   // in front
        {{2, 0.5f, 0}, {-90, 0}},   // right side
        {{-2, 0.5f, 0}, {90, 0}},   // left side
        {{0, 2.5f, -2}, {45, 45}},  // above and behind: both angles are taken in space
        {{0, 0.5f, 0}, {0, 90}},    // the centre: no direction
    };
    for (const Case& c : cases) {
        const Vector2 a = PartialColorSubView::AimAngles(c.point);
        EXPECT_NEAR(a.x, c.angles.x, 1e-3);
        EXPECT_NEAR(a.y, c.angles.y, 1e-3);
    }
}

}  // namespace
