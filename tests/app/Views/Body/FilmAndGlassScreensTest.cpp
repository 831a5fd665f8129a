/*
 * Tests films and colours on the body, window-glass and lamp-shell screens, from the tap on a
 * brand and a film down to the car's material, the plan's record and the undo history. A small
 * stored catalogue supplies the brands, and each test opens the screen it needs. The helpers act
 * as the tab panel and the lists would, and run frames until the tweens have ended, because pages
 * and cells are read right after a step. Comparing the whole plan as text shows whether undo and
 * redo are exact. The last test checks the sort order of part ids without any scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "support/PaintFixture.h"
#include "support/PointerSteps.h"
#include "UIExtensions/UIManager.h"
#include "Views/Body/AutoFilmColorSubView.h"
#include "Views/Body/FilmColorSubView.h"
#include "Views/Body/FilmSubView.h"
#include "Views/Body/GlassFilmColorSubView.h"
#include "Views/Body/PartialColorSubView.h"
#include "Views/Body/WindowGlassView.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Product/ProductDetailView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Opens the inherited history to the tests. The count matters as much as the moves: tests compare
// it with an earlier value to tell a preview from a step.
class FilmHistoryBar : public ToolsView {
public:
    ENGINE_COMPONENT(FilmHistoryBar)
    void Undo() { undoRedo->StepRollback(); }
    void Redo() { undoRedo->StepForward(); }
    int Steps() const { return undoRedo->HistoryCount(); }
};
ENGINE_REGISTER_COMPONENT(FilmHistoryBar)

Models::GlassFilmBrand GlassBrand(int id, std::string name, std::string kind, std::vector<Models::GlassFilm> films) {
    // Builds a brand with a single kind whose code is the third argument. The catalogue adds a
    // second kind to the window brand afterwards.
    Models::GlassFilmBrand brand{.Id = id, .Name = std::move(name)};
    brand.Materials.push_back({.Code = std::move(kind), .Films = std::move(films)});
    return brand;
}

// The film catalogue: a wrap-film brand with a matt and a colour-shift kind, a window-film brand
// with a clear and a frosted kind, and a lamp-shell film brand.
Models::GenericContent Catalogue() {
    // The colour texts differ on purpose of coverage: one or two colours, six or eight digits, and
    // none, one or two leading marks. In the eight-digit ones the last pair is alpha, so B3 is 179
    // of 255, about 0.7.
    Models::GenericContent content;
    Models::PaintBrand wrap{.Id = 11, .Name = "锐膜", .Thumb = ""};
    wrap.Materials.push_back({.Code = "yaguang",
                              .Paints = {{.Id = 1101, .Name = "石墨灰", .Color = "#4A4E55", .Price = 6800},
                                         {.Id = 1102, .Name = "军绿", .Color = "#4B5B3A", .Price = 6800}}});
    wrap.Materials.push_back(
        {.Code = "bianselong_blue", .Paints = {{.Id = 1111, .Name = "紫蓝", .Color = "#5A2D91#1E6FD9"}}});
    content.CarPaints.push_back(wrap);
    auto windows =
        GlassBrand(21, "晶透", "liangguang", {{.Id = 2101, .Name = "浅茶", .Color = "#3A2A1AB3", .Price = 1800}});
    windows.Materials.push_back({.Code = "mosha", .Films = {{.Id = 2111, .Name = "磨砂白", .Color = "E6E8EACC"}}});
    content.GlassFilms.push_back(windows);
    // Built like the window brand, with the same kind code; what sets it apart is its name with
    // the LampShell_ prefix. The lamp-shell tab lists it and the window tab leaves it out.
    content.GlassFilms.push_back(
        GlassBrand(31, "LampShell_熏黑", "liangguang", {{.Id = 3101, .Name = "浅熏", .Color = "##20202266"}}));
    return content;
}

class FilmAndGlassScreensTest : public paint_test::PaintFixture {
protected:
    // Fills two stores: the names that belong to material codes, and the catalogue of brands.
    // Other codes used in the catalogue, such as liangguang, have no name entry here.
    void StoreContent() override {
        Models::Config config;
        config.PaintMaterials = {{.Id = 1, .Name = "哑光膜", .Code = "yaguang"}};
        config.GlassFilmMaterials = {{.Id = 2, .Name = "磨砂膜", .Code = "mosha"}};
        Store(config, "webconfig");
        Store(Catalogue(), "genericcontent");
    }
    // Opens no screen, unlike the set-up of a single-screen test: the tests choose among three
    // screens, and some open more than one in turn.
    void SetUp() override {
        PaintFixture::SetUp();
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        LoadCar();
        bar = SceneObject::Create("ToolsView")->Add<FilmHistoryBar>();
        bar->SwitchUndoRedoSystem(false);
        ColorHelper::CurrentMaterial = "gaoguang";
    }

    // Uses an expectation and not an assertion, since gtest's fatal assertions need a function
    // that returns void. The screen replaces the one held in view, which Films() searches.
    ViewBehaviour* Open(const char* screen) {
        view = UIManager::Show(screen);
        EXPECT_TRUE(view);
        Settle();
        return view.Get();
    }
    // Runs frames until every tween (fades, slides, the wheel's snap) has ended.
    static void Settle() {
        // At least four frames run before the tween check can end the loop, so tweens that start a
        // frame or two late are still waited for. After 600 frames it returns even if one is still
        // running.
        for (int frame = 0; frame < 600; ++frame) {
            Engine::Tick();
            if (frame > 2 && !Tweens::AnyRunning()) return;
        }
    }
    // Inactive objects are included because the film page is switched off while another tab is
    // open.
    FilmSubView* Films() const { return view->GetInChildren<FilmSubView>(Inactive::Included); }
    // The film tab's page shown (true) or left (false), as the tab panel does it.
    void ShowFilmTab(bool shown = true) const {
        Films()->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->SetActive(shown);
        Settle();
    }
    // Opens the brand's colour page on the film tab.
    FilmColorSubView* OpenBrand(int brandId) {
        // Shows the tab first and then finds the brand's cell, which is named by its id. The
        // result is null when the cell or the colour page is missing, so callers assert on it.
        FilmSubView* films = Films();
        ShowFilmTab();
        Transform* cell = films->brandItems->GetTransform()->Find(std::to_string(brandId));
        EXPECT_TRUE(cell) << "brand " << brandId << " in the row";
        if (!cell) return nullptr;
        films->brandItems->OnSelectItem.Invoke(cell->GetSceneObject());
        Settle();
        return films->colorsInstance ? films->colorsInstance->Get<FilmColorSubView>() : nullptr;
    }
    // A failed assertion in here leaves this helper but not the calling test, which goes on with
    // its own checks.
    static void TapColour(FilmColorSubView* page, int filmId) {
        Transform* cell = page->colorItems->GetTransform()->Find(std::to_string(filmId));
        ASSERT_TRUE(cell) << "film " << filmId << " among the cells";
        page->colorItems->OnSelectItem.Invoke(cell->GetSceneObject());
        Settle();
    }
    static std::string Plan() { return json::ToJson(*CarHelper::Config()); }
    // Gives the plan's own record for the part and not a copy, or null if the part has none. Tests
    // fetch it again after a change.
    static std::shared_ptr<Configs::ColorConfig> Glass(const std::string& id) {
        for (const auto& record : *CarHelper::Config()->GlassColor)
            if (record->PartialId == id) return record;
        return nullptr;
    }
    // Reads the alpha out of a stored colour text by way of the HSB form: 000000FF gives 1.
    static float Alpha(const std::string& text) { return static_cast<Color>(HSBColor(text)).a; }

    FilmHistoryBar* bar = nullptr;
    Ref<ViewBehaviour> view;
};

TEST_F(FilmAndGlassScreensTest, AWrapFilmOfANewKindPaintsTheBodyInTwoStepsThatUndoAndRedoExactly) {
    Open("DIYColorView");
    const std::string factory = Plan();
    const Rgba8 shell = Colour("body_shell");
    // Opening a brand page and showing a kind must not send a material; a stray event would
    // repaint the car before a film is chosen.
    std::vector<std::string> materialEvents;
    ColorHelper::OnMaterialChanged.Subscribe([&](const std::string& code, bool) { materialEvents.push_back(code); });
    FilmColorSubView* page = OpenBrand(11);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->categoryIndex, 0) << "the wheel built its first kind itself";
    EXPECT_TRUE(materialEvents.empty()) << "showing a kind sends no material";

    // The first tap on a film of a new kind sends the kind and then the film, hence two steps and
    // one material event.
    TapColour(page, 1101);
    EXPECT_EQ(materialEvents, (std::vector<std::string>{"yaguang"}));
    EXPECT_EQ(Colour("body_shell"), (Rgba8{0x4A, 0x4E, 0x55, 255}));
    EXPECT_FLOAT_EQ(MaterialOf("body_shell")->GetFloat("_Metallic"), paint_test::Marker("Paints/yaguang"));
    // The body was filmed, but the query is for the shell: the record that applies to it carries
    // kind, brand and film number.
    const auto records = CarHelper::GetColorConfigs("body_shell", false);
    EXPECT_EQ(records[0]->MatCode, "yaguang");
    EXPECT_EQ(records[0]->BrandId, 11);
    EXPECT_EQ(records[0]->ColorId, 1101);
    EXPECT_EQ(bar->Steps(), 2) << "the kind, then the film";
    ASSERT_TRUE(page->detailView) << "the film's product card";
    const std::string filmed = Plan();

    TapColour(page, 1101);  // the selected cell again: the film once more, no kind
    EXPECT_EQ(materialEvents.size(), 1u);
    // The kind is already on the car, so the second tap adds the film alone and the count goes
    // from two to three.
    EXPECT_EQ(bar->Steps(), 3);
    bar->Undo();
    bar->Undo();
    bar->Undo();
    EXPECT_EQ(Plan(), factory);
    EXPECT_EQ(Colour("body_shell"), shell);
    // Two of the three steps are enough to reach the filmed plan, as the third is the same film
    // once more.
    bar->Redo();
    bar->Redo();
    EXPECT_EQ(Plan(), filmed);
    EXPECT_EQ(Colour("body_shell"), (Rgba8{0x4A, 0x4E, 0x55, 255}));

    Films()->returnBtn->onClick.Invoke();
    Settle();
    EXPECT_FALSE(Films()->colorsInstance) << "the colour page goes on the way back";
    EXPECT_FALSE(page == nullptr);
}

TEST_F(FilmAndGlassScreensTest, FilmColourTextsGiveMainAndSubColoursWithTheirAlpha) {
    struct Case {
        const char* text;
        Rgba8 main, sub;
    };
    // A single colour serves as main and sub colour, whether the mark stands before it or after
    // it; a trailing mark does not count as an empty second colour.
    for (const Case& c : {Case{"#5A2D91#1E6FD9", {0x5A, 0x2D, 0x91, 255}, {0x1E, 0x6F, 0xD9, 255}},
                          Case{"#4A4E55", {0x4A, 0x4E, 0x55, 255}, {0x4A, 0x4E, 0x55, 255}},
                          Case{"4A4E55#", {0x4A, 0x4E, 0x55, 255}, {0x4A, 0x4E, 0x55, 255}}}) {
        const auto [main, sub] = AutoFilmColorSubView::ParseColours(c.text);
        EXPECT_EQ(Rgba8::FromColor(main), c.main) << c.text;
        EXPECT_EQ(Rgba8::FromColor(sub), c.sub) << c.text;
    }
    // Extra leading marks are dropped, and the last two of the eight digits, 66, become the alpha.
    EXPECT_EQ(Rgba8::FromColor(GlassFilmColorSubView::ParseColour("##20202266")), (Rgba8{0x20, 0x20, 0x22, 0x66}));
}

TEST_F(FilmAndGlassScreensTest, TheLampShellFilmTabListsOnlyLampShellBrandsAndTheWindowTabTheOthers) {
    // Lists the names of the active cells in the row, which are brand ids, and passes over cells
    // that are switched off.
    const auto brandCells = [this] {
        std::vector<std::string> names;
        Transform* row = Films()->brandItems->GetTransform();
        for (int i = 0; i < row->ChildCount(); ++i)
            if (row->GetChild(i)->GetSceneObject()->ActiveSelf()) names.push_back(row->GetChild(i)->Name());
        return names;
    };
    Open("WindowGlassView");
    ShowFilmTab();
    EXPECT_EQ(brandCells(), (std::vector<std::string>{"21"})) << "no \"More\" tile without the feedback form";
    // The first screen is closed and settled before the next opens, so the row read afterwards is
    // that of the lamp-shell screen.
    UIManager::Return();
    Settle();
    Open("LampShellView");
    ShowFilmTab();
    EXPECT_EQ(brandCells(), (std::vector<std::string>{"31"}));
}

TEST_F(FilmAndGlassScreensTest, TheTransparencyWheelKeepsTheStoredColourAndChangesOnlyItsAlpha) {
    Open("WindowGlassView");
    // On the glass screen this text is the transparency in percent: 0 gives the full alpha FF, and
    // 30 gives 0.7, which is 178.5 of 255 and is checked as 178 give or take one.
    ColorHelper::CurrentMaterial = "0";
    ColorHelper::OnColorChanged.Invoke({0, 0, 0, 1}, {0, 0, 0, 1});
    EXPECT_EQ(Glass("13_1")->Color, "000000FF");
    EXPECT_EQ(Glass("13_1")->MatCode, "liangguang") << "a panel colour keeps the record's material";
    const int steps = bar->Steps();
    ColorHelper::CurrentMaterial = "30";
    // With false the pane shows the new alpha while the record still says FF. The settle below,
    // with true, writes it.
    ColorHelper::OnMaterialChanged.Invoke("30", false);
    EXPECT_NEAR(Colour("13_1").a, 178, 1) << "the drag previews";
    EXPECT_EQ(Glass("13_1")->Color, "000000FF");
    ColorHelper::OnMaterialChanged.Invoke("30", true);
    EXPECT_NEAR(Alpha(*Glass("13_1")->Color), 0.7f, 0.01f);
    // The stored black must stay black: the wheel may change the alpha but not the brightness.
    EXPECT_EQ(HSBColor(*Glass("13_1")->Color).Brightness, 0);
    EXPECT_EQ(bar->Steps(), steps + 1) << "one keyframe per settle";
}

TEST_F(FilmAndGlassScreensTest, AWindowFilmOfANewKindStoresKindThenFilmWithItsOwnTransparency) {
    Open("WindowGlassView");
    const std::string factory = Plan();
    // Keeps the material from before the film, so that colour and marker can be compared after the
    // undo.
    const auto before = MaterialOf("13_1");
    ColorHelper::CurrentMaterial = "30";
    FilmColorSubView* page = OpenBrand(21);
    ASSERT_TRUE(page);
    // Leaves the film tab and comes back. The current material held a transparency value before,
    // and on the tab it has to be the code of the kind shown.
    ShowFilmTab(false);
    ShowFilmTab();
    EXPECT_EQ(ColorHelper::CurrentMaterial, "liangguang") << "back on the tab: the kind under the wheel";
    TapColour(page, 2101);
    const auto record = Glass("13_1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->MatCode, "liangguang");
    EXPECT_EQ(record->Color, "3A2A1AB3") << "the film's own alpha";
    EXPECT_EQ(record->BrandId, 21);
    EXPECT_EQ(record->ColorId, 2101);
    EXPECT_FLOAT_EQ(MaterialOf("13_1")->GetFloat("_Metallic"), paint_test::Marker("Glass/liangguang"));
    // The alpha B3 arrives on the pane as well as in the record.
    EXPECT_EQ(Colour("13_1"), (Rgba8{0x3A, 0x2A, 0x1A, 0xB3}));
    EXPECT_EQ(bar->Steps(), 2);
    // Two undos match the two steps, the film first and then its kind.
    bar->Undo();
    bar->Undo();
    EXPECT_EQ(Plan(), factory);
    EXPECT_EQ(Colour("13_1"), Rgba8::FromColor(before->GetColor()));
    EXPECT_FLOAT_EQ(MaterialOf("13_1")->GetFloat("_Metallic"), before->GetFloat("_Metallic"));
}

// Each change on the glass and lamp-shell screens, undone, leaves plan and part as they were; redone,
// as the change left them.
TEST_F(FilmAndGlassScreensTest, UndoAndRedoOfEveryGlassAndLampShellChangeRestoreCarAndPlanExactly) {
    struct Case {
        const char* name;
        const char* screen;
        const char* part;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"panel colour on the windscreen", "WindowGlassView", "13_1",
         [] {
             // No part is picked first: the window screen starts with 13_1 as its target, just as
             // the lamp-shell screen starts with 50_10.
             ColorHelper::OnColorChanged.Invoke({0.2f, 0.4f, 0.6f, 1}, {});
         }},
        {"window film kind and film", "WindowGlassView", "13_10",
         [] {
             // Another part than the starting one has to be picked before the change, otherwise
             // the events would go to 13_1.
             ColorHelper::OnPartialsChanged.Invoke("13_10");
             ColorHelper::OnMaterialChanged.Invoke("mosha", true);
             ColorHelper::OnFilmChanged.Invoke(21, 2111, {0.9f, 0.9f, 0.92f, 0.8f}, {});
         }},
        {"lamp-shell colour on the right shell", "LampShellView", "51_10",
         [] {
             ColorHelper::OnPartialsChanged.Invoke("51_10");
             ColorHelper::CurrentMaterial = "liangguang";
             ColorHelper::OnColorChanged.Invoke({1, 0, 0, 1}, {});
         }},
        {"lamp-shell film", "LampShellView", "50_10",
         [] {
             ColorHelper::OnFilmChanged.Invoke(31, 3101, {0.12f, 0.12f, 0.13f, 0.4f}, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.screen);
        // Taken for each case after its screen has opened, so the undo loop goes back as far as
        // this case's own changes.
        const int steps = bar->Steps();
        const std::string plan = Plan();
        const Rgba8 colour = Colour(c.part);
        const float marker = MaterialOf(c.part)->GetFloat("_Metallic");
        c.change();
        const std::string changed = Plan();
        const Rgba8 changedColour = Colour(c.part);
        // Guards the checks that follow: a change that did nothing would pass the undo and redo
        // comparisons for free.
        EXPECT_NE(changed, plan);
        while (bar->Steps() > steps) bar->Undo();
        EXPECT_EQ(Plan(), plan);
        EXPECT_EQ(Colour(c.part), colour);
        EXPECT_FLOAT_EQ(MaterialOf(c.part)->GetFloat("_Metallic"), marker);
        // Kind and film together need two redos. Where one already restores the change, the second
        // finds nothing left and must leave car and plan as they are.
        bar->Redo();
        bar->Redo();
        EXPECT_EQ(Plan(), changed);
        EXPECT_EQ(Colour(c.part), changedColour);
        UIManager::Return();
        Settle();
        bar->SwitchUndoRedoSystem(false);
    }
}

TEST_F(FilmAndGlassScreensTest, APartTheCarLacksOrAMissingMaterialChangesNothingAndIsReported) {
    Open("LampShellView");
    const std::string plan = Plan();
    // 50_1 is the beginning of 50_10, which the car does have, so a search by prefix would return
    // the wrong part here.
    EXPECT_FALSE(CarHelper::GetPartialById("50_1")) << "ids are matched whole";
    ColorHelper::OnPartialsChanged.Invoke("50_1");
    // The target is now a part that the car lacks, so the colour must reach neither the plan nor
    // the history.
    ColorHelper::OnColorChanged.Invoke({1, 0, 0, 1}, {});
    EXPECT_EQ(Plan(), plan);
    EXPECT_EQ(bar->Steps(), 0);

    // Goes back to a part that exists, so that the unknown material code is the one thing wrong in
    // the next event.
    ColorHelper::OnPartialsChanged.Invoke("50_10");
    const auto material = MaterialOf("50_10");
    ColorHelper::OnMaterialChanged.Invoke("nosuchfilm", true);
    EXPECT_EQ(MaterialOf("50_10"), material) << "the shell keeps its material";
}

// The fault it guards: the list was re-centred by the width of the whole screen, so a part tapped
// on the car whose entry lay past the visible list kept its highlight out of sight.
TEST_F(FilmAndGlassScreensTest, APartTappedOnTheCarComesToTheMiddleOfTheVisibleList) {
    Open("DIYColorView");
    auto* picker = view->Get<PartialColorSubView>();
    ASSERT_TRUE(picker);
    const Vector3 door = Part("door_rr")->Get<Renderer>()->GetBounds().center;
    Transform* camera = CameraHelper::Main->GetTransform();
    // Six units out from the door's centre along the x axis and turned to face it, so the ray
    // through the screen centre meets door_rr.
    camera->SetPosition(door + Vector3{6, 0, 0});
    camera->SetRotation(Quaternion::Euler(0, -90, 0));  // at the car's right, looking at the rear door
    const Vector2 centre{1280, 720};
    testing_support::Press(centre);
    testing_support::Release(centre);
    Settle();
    const auto found = std::find(picker->partials.begin(), picker->partials.end(), "door_rr");
    ASSERT_NE(found, picker->partials.end());
    EXPECT_EQ(picker->index, static_cast<int>(found - picker->partials.begin()) + 1) << "after the whole-car entry";
    auto* list = dynamic_cast<RectTransform*>(picker->partialItems->GetTransform());
    auto* viewport = dynamic_cast<RectTransform*>(list->Parent());
    // Entries are equally wide, so the highlight's place in the list is the entry width times the
    // index; door_rr has index 5 and lies five widths in.
    const float x = picker->selectRect->SizeDelta().x * static_cast<float>(picker->index);
    // The list is shifted so that the entry's offset lands at half the viewport's width: offset
    // plus shift is then width / 2, whatever the index. The width has to be that of the viewport.
    EXPECT_FLOAT_EQ(list->AnchoredPosition().x, viewport->GetRect().width * 0.5f - x);
    const float shown = x + list->AnchoredPosition().x;
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, viewport->GetRect().width) << "the highlight inside the visible list";
}

// A plain test without the fixture, as the comparison is static and needs neither car nor screen.
TEST(PartialSortTest, PartIdsSortInCultureOrderNotByteOrder) {
    struct Case {
        const char *x, *y;
        bool before;
    };
    // By bytes 10_1 would come before 1_10, since 0 has a lower code than the underscore; here it
    // is the other way round. Equal ids give false, which std::sort demands of a comparison.
    for (const Case& c : {Case{"1_10", "10_1", true}, Case{"10_1", "1_10", false}, Case{"2_1", "12_1", true},
                          Case{"13_1", "13_10", true}, Case{"13_10", "13_2", true}, Case{"door_fl", "door_fr", true},
                          Case{"50_10", "50_10", false}})
        EXPECT_EQ(PartialColorSubView::SortsBefore(c.x, c.y), c.before) << c.x << " before " << c.y;
}

}  // namespace
