/*
 * Runs the exhaust screen against a small catalogue: the factory exhaust, one kit with two allowed
 * section combinations, and one kit without a bundle. Asset bundles are replaced by JSON prefabs
 * whose child is named after the exhaust or variant, so a test can read off the car which piece
 * sits in each section. Taps go through the screen's list and section toggles, and results are
 * read from the plan, the pieces and the undo history. The kit's assets are not cached during
 * set-up: a test calls CacheTheKit before the tap that is meant to succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/ExhaustPipeHelper.h"
#include "Helper/KitHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Body/ExhaustPipeView.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Audio/AudioBackend.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Render/Light.h"
#include "engine/Transform.h"
#include "engine/UI/Toggle.h"
#include "support/KitFixture.h"

using namespace engine;

namespace {

// The tool bar with its history within reach, as its undo and redo buttons reach it.
class ExhaustHistoryBar : public ToolsView {
public:
    ENGINE_COMPONENT(ExhaustHistoryBar)
    void Undo() { undoRedo->StepRollback(); }
    void Redo() { undoRedo->StepForward(); }
    // An exhaust that has been fitted counts as one step here; section choices and failed
    // downloads add none.
    int Steps() const { return undoRedo->HistoryCount(); }
};
ENGINE_REGISTER_COMPONENT(ExhaustHistoryBar)

const char* const kParts[] = {"25_1", "25_2", "25_3", "25_4"};

// A section variant's template, marked with the exhaust it comes from.
std::string Piece(const char* part, const char* mark) {
    // For part 25_4 and mark T2 this gives an object named 25_4 with one child named T2. Pieces()
    // later reads that child's name on the car.
    return std::string(R"({"name": ")") + part + R"(", "children": [{"name": ")" + mark + R"("}]})";
}

// One combination with the same code in all four sections. That code is also the folder name under
// which set-up stores the factory prefabs.
const char* kFactoryProfile = R"({"Engines": ["V8", "L6"], "Groups": [
    {"Header": "std", "Front": "std", "Middle": "std", "Tail": "std",
     "Audios": [{"Name": "factory-v8", "Engine": "V8", "ValveStatus": 0, "Clips": [{"Label": 1, "Time": 0}]}]}]})";
// Two combinations are allowed: H1 F1 M1 T1 and H1 F1 M2 T2. Head and front are common to both,
// while each middle goes with one tail, so picking M2 rules out T1. The sounds belong to the first
// combination; the second has none.
const char* kValveProfile = R"({"Engines": ["V8", "L6"], "Groups": [
    {"Header": "H1", "Front": "F1", "Middle": "M1", "Tail": "T1",
     "Audios": [{"Name": "valve-open", "Engine": "V8", "ValveStatus": 1, "Clips": [{"Label": 1, "Time": 0}]},
                {"Name": "valve-closed", "Engine": "V8", "ValveStatus": 2, "Clips": [{"Label": 2, "Time": 1}]}]},
    {"Header": "H1", "Front": "F1", "Middle": "M2", "Tail": "T2", "Audios": []}]})";

Models::Partial Variant(const char* code) {
    Models::Partial variant;
    variant.Name = code;
    variant.Code = code;
    return variant;
}

// A detail page for one sound. The title equals the name of an audio entry in the profile, so
// valve-open has the file sounds/valve-open.ogg.
Models::Detail SoundPage(const char* name) {
    Models::Detail page;
    page.Type = 5;
    page.Title = name;
    page.Content = std::string("sounds/") + name + ".ogg";
    return page;
}

// The car with its factory exhaust and one kit exhaust of two middle and two tail variants on offer,
// the tool bar in its part-screen form, and the exhaust screen open.
class ExhaustPipeViewTest : public kit_test::KitFixture {
protected:
    // The order matters: catalogue and factory assets have to be in place before the screen is
    // shown, as the tests expect the factory pieces on the car right after set-up.
    void SetUp() override {
        KitFixture::SetUp();
        AudioBackend::Install(&silent_);
        original = CatalogueKit("Exhaust_Original", "kits/original.bundle", 1);
        original.Details = {SoundPage("factory-v8")};
        valve = CatalogueKit("Exhaust_Valve", "kits/valve.bundle", 21);
        valve.Name = "阀门排气";
        valve.Details = {SoundPage("valve-open"), SoundPage("valve-closed")};
        // Rows follow the order of kParts, so row 2, M1 and M2, becomes the variants of part 25_3.
        const std::vector<std::vector<const char*>> codes = {{"H1"}, {"F1"}, {"M1", "M2"}, {"T1", "T2"}};
        for (int s = 0; s < 4; ++s) {
            Models::KitItem item;
            item.MatCode = kParts[s];
            for (const char* code : codes[static_cast<size_t>(s)]) item.Partials.push_back(Variant(code));
            valve.KitItems.push_back(item);
        }
        Models::CarTypeContent content;
        Models::CarKit unready = CatalogueKit("Exhaust_Unready", "", 22);  // neither bundle nor pages yet
        // The list on the screen numbers the kits without the factory exhaust: cell 0 is the valve
        // kit and cell 1 the unready one, while an index of -1 means that no kit is chosen.
        content.CarKits = {original, valve, unready};
        ASSERT_NO_FATAL_FAILURE(SyncStoredSeries(content));
        kit_test::Assets factory = {{"ExhaustPipeProfile.asset", kFactoryProfile}};
        for (const char* part : kParts)
            factory[std::string(part) + "/std/" + part + ".prefab"] = Piece(part, "factory");
        // Only the factory exhaust is cached here. The valve kit stays out, which lets the first
        // test see a download fail.
        Cached(original, factory);
        bar = SceneObject::Create("ToolsView")->Add<ExhaustHistoryBar>();
        bar->SwitchUndoRedoSystem(false);
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        // The cast gives null if another kind of screen comes up under this name, and the
        // assertion after it then ends the set-up.
        view = Ref<ExhaustPipeView>(dynamic_cast<ExhaustPipeView*>(UIManager::Show("ExhaustPipeView")));
        ASSERT_TRUE(view);
        Engine::Tick();
    }
    void CacheTheKit() {
        kit_test::Assets assets = {{"ExhaustPipeProfile.asset", kValveProfile}};
        for (const char* code : {"H1", "F1", "M1", "M2", "T1", "T2"}) {
            // Finds the section from the code's first letter: M2 starts with M, which is at place
            // 2 in HFMT, and place 2 of 1234 is 3, so its prefab goes to 25_3/M2/25_3.prefab.
            const std::string part = std::string("25_") + "1234"[std::string("HFMT").find(code[0])];
            assets[part + "/" + code + "/" + part + ".prefab"] = Piece(part.c_str(), code);
        }
        Cached(valve, assets);
    }
    void TapCell(const char* name) {
        Transform* cell = view->GetTransform()->Find(std::string("Bottom/List/Content/") + name);
        ASSERT_TRUE(cell) << name;
        // Sends the cell to the list's select event and runs three frames. Loading a kit can take
        // longer, so callers that expect success wait with RunUntil.
        view->exhaustPipeItems->OnSelectItem.Invoke(cell->GetSceneObject());
        Frames(3);
    }
    // Matches a toggle by its own name, Item plus the number, and by the name of its grandparent,
    // the section. Gives null if there is none, so a caller should check it before use when the
    // section may be missing.
    Toggle* SectionToggle(const char* section, int k) const {
        // The section panel may sit in the product card, which is a child of the screen.
        for (Toggle* toggle : view->GetSceneObject()->GetAllInChildren<Toggle>(Inactive::Included))
            if (toggle->GetSceneObject()->Name() == "Item" + std::to_string(k) &&
                toggle->GetTransform()->Parent()->Parent()->GetSceneObject()->Name() == section)
                return toggle;
        return nullptr;
    }
    // The mark of the piece of each section on the car: the exhaust it came from.
    static std::vector<std::string> Pieces() {
        // One mark for each section in the order of kParts. A section without a piece, or with a
        // piece that has no child, gives a dash, so the result has four entries in any case.
        std::vector<std::string> marks;
        for (const char* part : kParts) {
            const Transform* piece = KitHelper::KitRoot()->GetTransform()->Find(part);
            marks.push_back(piece && piece->ChildCount() ? piece->GetChild(0)->GetSceneObject()->Name() : "-");
        }
        return marks;
    }

    using Marks = std::vector<std::string>;
    SilentAudioBackend silent_;
    Models::CarKit original, valve;
    ExhaustHistoryBar* bar = nullptr;
    Ref<ExhaustPipeView> view;
};

TEST_F(ExhaustPipeViewTest, AKitExhaustIsRecordedOnlyOnceFittedAndUndoAndRedoRestoreCarAndPlan) {
    EXPECT_EQ(view->CurrentIndex(), -1);
    EXPECT_EQ(Pieces(), (Marks{"factory", "factory", "factory", "factory"}));
    EXPECT_EQ(view->CurrentEngineStyle(), "V8");

    TapCell("0");  // its bundle is neither cached nor served
    Frames(30);
    EXPECT_EQ(bar->Steps(), 0) << "a failed download leaves no step";
    EXPECT_EQ(view->CurrentIndex(), -1);
    EXPECT_FALSE(plan->ExhaustConfig);

    // The same cell is tapped again, now with its assets cached, so the earlier failure must not
    // have blocked the kit.
    CacheTheKit();
    TapCell("0");
    // The index changes when the kit has been fitted and not at the tap, so the test waits for it
    // before it reads plan and history.
    ASSERT_TRUE(RunUntil([this] { return view->CurrentIndex() == 0; }));
    EXPECT_EQ(bar->Steps(), 1);
    ASSERT_TRUE(plan->ExhaustConfig);
    EXPECT_EQ(plan->ExhaustConfig->Id, 21);
    EXPECT_EQ(plan->ExhaustConfig->Engine, "V8");

    Toggle* tail = SectionToggle("TailSection", 1);
    ASSERT_TRUE(tail);
    tail->SetIsOn(true);
    EXPECT_EQ(plan->ExhaustConfig->Tail, "T2");
    // Choosing a kit does not replace the pieces by itself: the other three sections stay factory
    // until a variant of theirs is switched on.
    EXPECT_EQ(Pieces(), (Marks{"factory", "factory", "factory", "T2"}));
    EXPECT_EQ(bar->Steps(), 1) << "section choices push no step";

    // After the redo the kit is chosen again, index 0, but the pieces are all factory: T2 was
    // picked without a step of its own, so there is nothing to bring it back from.
    const struct {
        const char* what;
        bool undo;
        int index;
        Marks pieces;
    } moves[] = {{"undo", true, -1, {"factory", "factory", "factory", "factory"}},
                 {"redo", false, 0, {"factory", "factory", "factory", "factory"}}};
    for (const auto& m : moves) {
        if (m.undo)
            bar->Undo();
        else
            bar->Redo();
        Frames(2);
        EXPECT_EQ(view->CurrentIndex(), m.index) << m.what;
        EXPECT_EQ(Pieces(), m.pieces) << m.what;
        EXPECT_EQ(static_cast<bool>(plan->ExhaustConfig), m.index == 0) << m.what;
        if (plan->ExhaustConfig) {
            EXPECT_FALSE(plan->ExhaustConfig->Tail) << "the section choices went with the undo";
        }
    }
}

TEST_F(ExhaustPipeViewTest, ASectionChoiceLeavesOnlyTheVariantsOfItsAllowedCombinations) {
    CacheTheKit();
    TapCell("0");
    ASSERT_TRUE(RunUntil([this] { return view->CurrentIndex() == 0; }));
    // M2 occurs only in the combination with T2, so T1 becomes unusable. M1 stays usable, because
    // choosing within the same section replaces the choice and does not add to it.
    SectionToggle("MidSection", 1)->SetIsOn(true);  // M2
    const struct {
        const char* section;
        int k;
        bool usable;
    } expected[] = {{"MidSection", 0, true},  {"MidSection", 1, true},  {"TailSection", 0, false},
                    {"TailSection", 1, true}, {"HeadSection", 0, true}, {"FrontSection", 0, true}};
    for (const auto& e : expected)
        EXPECT_EQ(SectionToggle(e.section, e.k)->interactable, e.usable) << e.section << " " << e.k;
    EXPECT_EQ(Pieces(), (Marks{"factory", "factory", "M2", "factory"}));

    // Switching a toggle off lifts the restriction again: the section is stored as empty text, and
    // all the variants checked before can be used.
    SectionToggle("MidSection", 1)->SetIsOn(false);
    EXPECT_EQ(plan->ExhaustConfig->Middle, "") << "switched off: empty text";
    EXPECT_EQ(Pieces(), (Marks{"factory", "factory", "factory", "factory"})) << "the factory piece is back";
    for (const auto& e : expected) EXPECT_TRUE(SectionToggle(e.section, e.k)->interactable);
}

TEST_F(ExhaustPipeViewTest, AnExhaustWithoutABundleSaysSoAndIsNotChosen) {
    std::vector<std::string> tips;
    const Subscription toasts =
        EventHelper::OnInfoTipsEvent.Subscribe([&tips](const std::string& tip, bool) { tips.push_back(tip); });
    // Cell 1 is the kit without bundle and pages. The tap must give exactly one tip, which says
    // that there is no model or description yet, and leave index, history and plan alone.
    TapCell("1");
    EXPECT_EQ(tips, std::vector<std::string>{"该排气暂无模型及描述信息！"});
    EXPECT_EQ(view->CurrentIndex(), -1);
    EXPECT_EQ(bar->Steps(), 0);
    EXPECT_FALSE(plan->ExhaustConfig);
}

TEST_F(ExhaustPipeViewTest, TheCarIsNeutralSaveItsExhaustWhileTheScreenIsOpen) {
    // Reads the shared material, which is what the screen swaps for its neutral look. A part
    // without renderer or material gives a default colour.
    const auto colour = [](const char* path) {
        const auto* renderer = CarHelper::CarBody->GetTransform()->Find(path)->GetSceneObject()->Get<Renderer>();
        return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor("_Color") : Color{};
    };
    // The scene's lights come from the car's front; the screen shows its rear.
    const auto cameraLights = [] {
        return CameraHelper::Main->GetSceneObject()->GetAllInChildren<engine::Light>().size();
    };
    // Copied out of the screen, because the comparison is needed again after the screen has gone.
    const Color neutral = view->templateColor;
    EXPECT_EQ(colour("13/13_1"), neutral);
    EXPECT_NE(colour("25/25_4"), neutral) << "the car's own exhaust group keeps its material";
    EXPECT_EQ(cameraLights(), 1u) << "a light shines from the camera while the screen is open";
    view->Return();  // its return button
    // The checks on the closed screen come two frames later, when its Ref has turned false and the
    // materials, the light and the pieces have been cleared away.
    Frames(2);
    EXPECT_FALSE(view) << "the screen is gone";
    EXPECT_NE(colour("13/13_1"), neutral);
    EXPECT_EQ(cameraLights(), 0u);
    EXPECT_EQ(Pieces(), (Marks{"-", "-", "-", "-"})) << "the screen's exhaust pieces are gone";
}

}  // namespace
