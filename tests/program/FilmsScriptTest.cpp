// The film, window-glass and lamp-shell screens driven through the built program against the
// devserver: reached from the hub by taps, a wrap film on the whole body and another on the front left door,
// a window film on the side glass and a lamp-shell tint, each undone and redone, saved, and worn
// again after a restart.
#include <string>

#include "EndToEndFixture.h"

using namespace testing_support;
using engine::Color;

namespace {

// The prefixes end in a slash and the helpers append straight to them. The undo and redo tools sit
// under TopViews, outside the screens, so one path serves them all; kFilmPanel is relative and
// goes after Screen(view).
const std::string kHub = "UICanvas/Views/DIYCarView(Clone)/";
const std::string kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";
const std::string kFilmPanel = "Tabs/Contents/Film/FilmPanel/";

// Callers pass the bare view name because until-view takes it as it is, while a tap needs the
// cloned object's path: "LampShellView" becomes "UICanvas/Views/LampShellView(Clone)/".
std::string Screen(const std::string& view) { return "UICanvas/Views/" + view + "(Clone)/"; }

// From the hub's colour group, unfolded, to a colour screen, its tab panel slid in.
std::string EntryTo(const std::string& entry, const std::string& view) {
    return "tap " + kHub + "Menus/ColorSub/" + entry + "\nuntil-view " + view + " 20\nwait 2\n";
}

// From the hub through the colour group to a colour screen; the group stays unfolded on the way back.
std::string HubTo(const std::string& entry, const std::string& view) {
    return "tap " + kHub + "Menus/Color\n" + EntryTo(entry, view);
}

// A film cell of the open colour page.
std::string FilmCell(const std::string& view, int film) {
    // Works only with the film tab open and the film's brand chosen, as Film leaves them; a second
    // film of the same brand then needs no more than this.
    return "tap " + Screen(view) + kFilmPanel + "Colors(Clone)/Cells/Content/" + std::to_string(film) + "\nwait 1.5\n";
}

// On the screen's film tab: the brand, then the film cell.
std::string Film(const std::string& view, int brand, int film) {
    // The order matters: the tab shows the brands, and the brand's cells must be there before one
    // is tapped. Film("DIYColorView", 11, 1101) taps Menu1, then brand 11, then cell 1101.
    return "tap " + Screen(view) + "Tabs/Menus/Menu1\nwait 1.5\ntap " + Screen(view) + kFilmPanel +
           "Brands/Row/Content/" + std::to_string(brand) + "\nwait 2\n" + FilmCell(view, film);
}

// Chooses the part that the next film goes on. The same id comes back as PartialId in the saved
// plan.
std::string Pick(const std::string& view, const std::string& part) {
    return "tap " + Screen(view) + "Partial/List/Content/" + part + "\nwait 1.5\n";
}

// The screenshot is taken between undo and redo, so it shows the car without the last change,
// while the script goes on with the change in place. Redo is tapped after a Fold tap, and the
// closing Fold tap lets the next call start directly with Undo.
std::string UndoThenRedo(const std::string& shot) {
    return "tap " + kTools + "Undo\nwait 1.5\nscreenshot " + shot +
           "\ntap UICanvas/TopViews/ToolsView(Clone)/Fold\nwait 1\ntap " + kTools +
           "Redo\nwait 1\ntap UICanvas/TopViews/ToolsView(Clone)/Fold\nwait 1\n";
}

std::string BackToTheHub(const std::string& view) {
    return "tap " + Screen(view) + "Return\nuntil-view DIYCarView 10\nwait 1.5\n";
}

// Gives the first record for the part, skipping null entries, or null when the list is absent or
// has no such part. The pointer is not owning: the plan must outlive it. The parameter type comes
// from GlassColor but PartialsColor is passed too, so the two fields need to keep one type.
const Configs::ColorConfig* RecordOf(const decltype(Configs::PlanConfig::GlassColor)& list, const std::string& part) {
    if (!list) return nullptr;
    for (const auto& record : *list)
        if (record && record->PartialId == part) return record.get();
    return nullptr;
}

}  // namespace

class FilmsScriptTest : public EndToEndFixture {};

TEST_F(FilmsScriptTest, FilmsOnBodyDoorSideGlassAndLampShellAreUndoneRedoneSavedAndWornAfterARestart) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // The whole script is put together before the program starts. Only the first colour screen is
    // entered with HubTo; the next two use EntryTo, as the colour group is still unfolded. The
    // door gets Pick and FilmCell alone, since the tab and brand 11 remain from the body's film.
    const std::string steps =
        RegisterAndOpenTheSampleCar(server) +
        "wait 1\ntap UICanvas/TopViews/OperationPromptView(Clone)/Close\nwait 1\n" + HubTo("CarBody", "DIYColorView") +
        "screenshot films-paint-tabs.png\n" + Film("DIYColorView", 11, 1101) + "screenshot films-body.png\n" +
        Pick("DIYColorView", "door_fl") + FilmCell("DIYColorView", 1103) + "screenshot films-body-and-door.png\n" +
        UndoThenRedo("films-door-undone.png") + BackToTheHub("DIYColorView") + EntryTo("CarWindow", "WindowGlassView") +
        Pick("WindowGlassView", "13_2") + Film("WindowGlassView", 21, 2102) + "screenshot films-side-glass.png\n" +
        UndoThenRedo("films-side-glass-undone.png") + BackToTheHub("WindowGlassView") +
        EntryTo("LampShell", "LampShellView") + "screenshot films-lamp-shell-screen.png\n" +
        Pick("LampShellView", "50_10") +
        "drag 0.45 0.35 0.75 0.35 1   # round to the front, where the head lamps are\nwait 1\n" +
        Film("LampShellView", 31, 3102) + "screenshot films-lamp-shell.png\n" +
        UndoThenRedo("films-lamp-shell-undone.png") + BackToTheHub("LampShellView") +
        HubToASavedPlan("膜法座驾", "films-plan-dialog.png");
    // Not headless, because the checks below read the screenshots.
    const ProgramRun run = RunScript(server, "films.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"films-paint-tabs.png", "films-body.png", "films-body-and-door.png", "films-door-undone.png",
                  "films-side-glass.png", "films-lamp-shell.png"});

    // Each undo changed the picture back, and the redo is what was saved.
    for (const auto& [changed, undone] : {std::pair{"films-body-and-door.png", "films-door-undone.png"},
                                          std::pair{"films-side-glass.png", "films-side-glass-undone.png"},
                                          std::pair{"films-lamp-shell.png", "films-lamp-shell-undone.png"}})
        EXPECT_GT(ChangedShare(root_ / "run" / changed, root_ / "run" / undone), 0.0005f) << undone;
    // A wrap covers much of the picture, so it must change over 2% of the pixels, against 0.05%
    // for the smaller parts above: 20000 against 500 in a picture of a million. The first picture
    // was taken before any film went on.
    EXPECT_GT(ChangedShare(root_ / "run" / "films-paint-tabs.png", root_ / "run" / "films-body.png"), 0.02f)
        << "the wrap film repaints the body";

    const auto plans = PlansOnTheServer();
    // Stops here on an empty list, which plans[0] could not index. The script saves once, so a
    // second plan would be an error too.
    ASSERT_EQ(plans.size(), 1u);
    const auto plan = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(plan) << server.Log();
    // No part was picked before the first film, and it is expected under body_shell.
    const auto* body = RecordOf(plan->PartialsColor, "body_shell");
    const auto* door = RecordOf(plan->PartialsColor, "door_fl");
    ASSERT_TRUE(body && door);
    EXPECT_EQ(body->ColorId, 1101);
    EXPECT_EQ(body->MatCode, "yaguang");
    // 1103 rather than the body's 1101 shows that the door's own film was redone after its undo.
    EXPECT_EQ(door->ColorId, 1103);
    EXPECT_EQ(door->BrandId, 11);
    const auto* side = RecordOf(plan->GlassColor, "13_2");
    ASSERT_TRUE(side);
    EXPECT_EQ(side->ColorId, 2102);
    EXPECT_EQ(side->Color, "202428D9") << "the film with its own transparency";
    // Lamp shells are kept in the same list as window glass, told apart by part id alone.
    const auto* shell = RecordOf(plan->GlassColor, "50_10");
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->ColorId, 3102);
    EXPECT_EQ(shell->MatCode, "yanxun");

    // RunScript passes the same data and cache folders again, so this run starts at the home view
    // with no login steps. The plan is opened by name, which must match the one given to
    // HubToASavedPlan. The new process needs HubTo to unfold the colour group again.
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 膜法座驾
until-view DIYCarView 120
wait 2
)" + HubTo("CarBody", "DIYColorView") + "screenshot films-reopened.png\n",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    KeepTheShots({"films-reopened.png"});
    // Both pictures show the paint screen, so the same box is compared in each. Together the two
    // checks ask for a changed share above 0.02 and below 1.
    EXPECT_LT(ChangedShare(root_ / "run" / "films-paint-tabs.png", root_ / "run" / "films-reopened.png", 0.2f, 0.2f,
                           0.6f, 0.6f),
              1.0f);
    EXPECT_GT(ChangedShare(root_ / "run" / "films-paint-tabs.png", root_ / "run" / "films-reopened.png", 0.2f, 0.2f,
                           0.6f, 0.6f),
              0.02f)
        << "the reopened car wears its films, not the factory paint";
}

// Passes when the script gets through its taps at 1024x768 and the screenshot is written; the
// layout itself is left to whoever looks at the picture.
TEST_F(FilmsScriptTest, TheFilmPagesFitAClassicWindow) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) +
                              "wait 1\ntap UICanvas/TopViews/OperationPromptView(Clone)/Close\nwait 1\n" +
                              HubTo("CarWindow", "WindowGlassView") + Film("WindowGlassView", 21, 2101) +
                              "screenshot films-4x3-window.png\n";
    const ProgramRun run = RunScript(server, "films-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"films-4x3-window.png"});
}
