// The optional-parts screen built from its template over the kit fixture's car, with the tool bar:
// parts opened and options chosen through the screen's own lists, undone and redone through the bar,
// and an option whose bundle does not arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper/KitHelper.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Optional/OptionalView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Json.h"
#include "engine/Tween.h"
#include "engine/UI/Toggle.h"
#include "support/KitFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// The id serves as the name too. The order of the brands matters: BrandIndex counts along this
// list, starting at 0.
Optional Option(std::string id, Strings brands) {
    Optional option;
    option.Id = std::move(id);
    option.Name = option.Id;
    option.Brands = std::move(brands);
    return option;
}

// Each kit's bundle holds one piece for its part, in the folder of its code.
const kit_test::Assets kWing = {{"optwing/20_1.prefab", R"({"name": "20_1"})"}, {"kitprofile.asset", "{}"}};
// Two pieces for one part. Choosing this kit therefore puts both 20_1 and x20_1_3 under the kit
// root, and undo has to remove both.
const kit_test::Assets kWing2 = {{"optwing2/20_1.prefab", R"({"name": "20_1"})"},
                                 {"optwing2/x20_1_3.prefab", R"({"name": "x20_1_3"})"},
                                 {"kitprofile.asset", "{}"}};
// Both materials cover the piece "rack", so either can be chosen for it. CarbonFiber comes last in
// the list, and the tests expect it to be the one on a newly fitted box.
const kit_test::Assets kBox = {
    {"optbox/rack.prefab", R"({"name": "rack"})"},
    {"kitprofile.asset", R"({"Materials": [{"Code": "GlossBlack", "Parts": [{"Key": "rack", "Value": "g"}]},
                                           {"Code": "CarbonFiber", "Parts": [{"Key": "rack", "Value": "c"},
                                                                             {"Key": "racks", "Value": "c"}]}]})"}};

// The part-screen history of the bar (a member only the bar and its kind reach).
struct History : ToolsView {
    // A protected member can be named in a member pointer only through the deriving class. The
    // pointer still belongs to the class that declares undoRedo, so it works on a plain ToolsView
    // without a cast.
    static int Steps(const ToolsView& bar) { return (bar.*(&History::undoRedo))->HistoryCount(); }
};

}  // namespace

class OptionalViewTest : public kit_test::KitFixture {
protected:
    void SetUp() override {
        // Filled before the base SetUp runs. The virtual call reaches a derived fixture's list
        // because SetUp runs after construction.
        optionals = Offered();
        KitFixture::SetUp();
        Models::CarTypeContent content;
        for (const Models::CarKit& kit : {Wing(), Wing2(), Box(), Lost()}) content.CarKits.push_back(kit);
        ASSERT_NO_FATAL_FAILURE(SyncStoredSeries(content));
        // Wing, Wing2 and Box go into the cache, while Lost is only in the catalogue. It can thus
        // be offered and chosen, but its bundle cannot be loaded.
        Cached(Wing(), kWing);
        Cached(Wing2(), kWing2);
        Cached(Box(), kBox);
        errors = EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& text) { toasts.push_back(text); });
        bar = UIManager::AddToUIRoot<ToolsView>();
        ASSERT_TRUE(bar);
        Frames(1);
        // Puts the bar on the part screen's history before the screen opens, so that the screen's
        // steps land in the history that History::Steps counts.
        bar->SwitchUndoRedoSystem(false);
        screen = UIManager::Show<OptionalView>();
        ASSERT_TRUE(screen);
        Settle();
    }

    // The car profile's optional parts.
    virtual std::vector<Optional> Offered() const {
        return {Option("20_1", {"Original", "OptWing", "OptWing2"}), Option("rack", {"None", "OptBox", "OptLost"})};
    }

    static Models::CarKit Wing() { return CatalogueKit("OptWing", "kits/wing.bundle", 21); }
    static Models::CarKit Wing2() { return CatalogueKit("OptWing2", "kits/wing2.bundle", 22); }
    static Models::CarKit Box() { return CatalogueKit("OptBox", "kits/box.bundle", 23); }
    // Its bundle is in no cache and on no server.
    static Models::CarKit Lost() { return CatalogueKit("OptLost", "kits/lost.bundle", 24); }

    void Settle() {
        // Loading comes first and the frames second, since the animations start only once the
        // bundle is there. A timeout here fails the test but returns only from this helper.
        ASSERT_TRUE(RunUntil([] { return !KitHelper::bundleHelper; }));
        Frames(60);  // the punch, the fades and the slides have run out
    }
    void OpenPart(const std::string& id) {
        Transform* cell = screen->partials->GetTransform()->Find("Viewport/Content/" + id);
        ASSERT_TRUE(cell) << id;
        // Raises the list's own selection event with the cell, which is named after the part's id.
        // The list must be built and hold the part; a missing cell fails with the id in the
        // message.
        screen->partialItems->OnSelectItem.Invoke(cell->GetSceneObject());
        Settle();
        ASSERT_TRUE(screen->optionalsInstance);
    }
    void TapOption(const std::string& code) {
        // Needs an open part, as the option list exists only then. Its cells are named by kit
        // code, "None" and "Original" included.
        ASSERT_TRUE(screen->optionalsInstance);
        Transform* cell = screen->optionalsInstance->GetTransform()->Find("Viewport/Content/" + code);
        ASSERT_TRUE(cell) << code;
        screen->optionalsInstance->GetInChildren<ListItems>()->OnSelectItem.Invoke(cell->GetSceneObject());
        Settle();
    }
    void Undo() {
        PressKeys(Key::LeftControl, Key::Z);
        Settle();
    }
    void Redo() {
        PressKeys(Key::LeftControl, Key::Y);
        Settle();
    }

    // What an option leaves: the plan's records, the plan's part colours, the kit root and which
    // factory parts show.
    std::string State() const {
        // One string makes a whole state comparable. With OptWing2 fitted it contains "kit 20_1
        // x20_1_3 |"; with the factory part back it ends in "kit | 20_1 shown". Absent values are
        // written as empty text, so a record without a material still keeps its two colons.
        std::string text;
        if (plan->Optionals)
            for (const auto& r : *plan->Optionals)
                text += r->PartialId.value_or("") + ":" + r->KitCode.value_or("") + ":" + r->MatCode.value_or("") + " ";
        text += "| colours " + json::ToJson(plan->PartialsColor) + " | kit";
        for (const auto& name : KitRootChildren()) text += " " + name;
        text += Shown("20/20_1") ? " | 20_1 shown" : " | 20_1 hidden";
        return text;
    }

    ToolsView* bar = nullptr;
    OptionalView* screen = nullptr;
    Strings toasts;
    // Declared after toasts and therefore destroyed before it, so the handler's target outlives
    // the subscription.
    engine::Subscription errors;
};

TEST_F(OptionalViewTest, EveryOptionChoiceIsUndoneAndRedoneToTheExactCarAndPlan) {
    // Inside this test the enumerator Option hides the function of the same name.
    enum Kind { Option, Material, Keep };
    const struct {
        Kind kind;
        const char* part;
        const char* code;   // the option, the kit material, or "on" / "off"
        const char* shows;  // in the state after it
    } choices[] = {
        {Option, "20_1", "OptWing", "kit 20_1 |"},              // a kit piece replaces the factory part
        {Option, "20_1", "OptWing2", "kit 20_1 x20_1_3 |"},     // another kit's piece replaces the first
        {Option, "20_1", "Original", "kit | 20_1 shown"},       // the factory part back
        {Option, "rack", "OptBox", "rack:OptBox:CarbonFiber"},  // a new piece, on the kit's last material
        {Material, "rack", "GlossBlack", "rack:OptBox:GlossBlack"},
        {Keep, "rack", "on", "rack:OptBox:GlossBlack"},
        {Material, "rack", "CarbonFiber", "rack:OptBox:CarbonFiber"},
        {Option, "rack", "None", "kit |"},  // taken off again
    };
    // Holds one entry more than choices: states[0] is the untouched car and states[i + 1] the car
    // after choice i. Undoing choice i must give states[i] again.
    std::vector<std::string> states = {State()};
    for (const auto& c : choices) {
        // The instance is tested first, so OptionalSet is read only while a part is open.
        // Consecutive choices on one part stay in its list, which puts choices directly after each
        // other in the history.
        if (!screen->optionalsInstance || KitHelper::OptionalSet->Id != c.part) {
            screen->ReturnToPartials();
            Settle();
            OpenPart(c.part);
        }
        if (c.kind == Option) {
            TapOption(c.code);
        } else if (c.kind == Material) {
            Transform* cell = screen->materialsRect->Find(c.code);
            ASSERT_TRUE(cell) << c.code;
            cell->Get<Toggle>()->SetIsOn(true);
        } else {
            ASSERT_TRUE(screen->keepColor);
            screen->keepColor->SetIsOn(std::string(c.code) == "on");
        }
        Settle();
        if (c.kind == Material) {
            EXPECT_FALSE(screen->keepColor->IsOn()) << "a material chosen switches keep colour off";
        }
        states.push_back(State());
        EXPECT_NE(states.back().find(c.shows), std::string::npos) << c.code << ": " << states.back();
    }
    // states[3] follows the third choice, "Original". The text before its first bar lists the
    // plan's records and must be empty: going back to the factory part removes the record instead
    // of storing "Original".
    EXPECT_EQ(states[3].substr(0, states[3].find('|')), "") << "the factory part leaves no option record";
    // One undo for each choice has to be enough, although opening a part adds to the history as
    // well.
    for (size_t i = std::size(choices); i > 0; --i) {
        Undo();
        EXPECT_EQ(State(), states[i - 1]) << "undo of " << choices[i - 1].code;
    }
    for (size_t i = 0; i < std::size(choices); ++i) {
        Redo();
        EXPECT_EQ(State(), states[i + 1]) << "redo of " << choices[i].code;
    }
}

TEST_F(OptionalViewTest, AnOptionWhoseBundleFailsChangesNothingAndLeavesNoStep) {
    OpenPart("rack");
    TapOption("OptBox");
    // State and step count are taken with the box fitted, so that the failing choice is measured
    // against a car that already carries a kit.
    const std::string before = State();
    const int steps = History::Steps(*bar);
    TapOption("OptLost");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "获取资源失败！");
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History::Steps(*bar), steps) << "no step for a piece that never arrived";
    // Had the failed choice left a step, this undo would be spent on it and the box would still be
    // there.
    Undo();
    EXPECT_EQ(KitRootChildren(), Strings{}) << "the undo takes back the roof box, the last fitted choice";
}

TEST_F(OptionalViewTest, TheMoreTileIsLeftOutWhileTheBuildHasNoFeedbackScreen) {
    // The test holds only for a build without this view, so that is asserted first.
    ASSERT_FALSE(UIManager::HasView("ContactView"));
    const Transform* content = screen->partials->GetTransform()->Find("Viewport/Content");
    EXPECT_TRUE(content->Find("20_1") && content->Find("rack"));
    EXPECT_FALSE(content->Find("More")) << "a tile whose screen does not exist";
}

TEST_F(OptionalViewTest, APartOpensOnThePlansChoiceWithoutAStep) {
    OpenPart("20_1");
    TapOption("OptWing2");
    screen->ReturnToPartials();
    Settle();
    const int steps = History::Steps(*bar);
    OpenPart("20_1");
    // OptWing2 is the third entry of Original, OptWing, OptWing2, hence index 2. It is read from
    // the plan's record, as the part was closed in between.
    EXPECT_EQ(KitHelper::BrandIndex, 2);
    EXPECT_EQ(screen->brandIndex, 2);
    EXPECT_EQ(History::Steps(*bar), steps + 1) << "only the opening's step";
    OpenPart("rack");
    EXPECT_EQ(KitHelper::BrandIndex, 0) << "no record: the first option";
    EXPECT_GT(screen->bottomRect->AnchoredPosition().y, 0) << "the bottom bar has slid in";
}

// Part "rack" brings the sub-part "rack_5" with its box kit.
class OptionalSubPartsTest : public OptionalViewTest {
protected:
    std::vector<Optional> Offered() const override {
        std::vector<Optional> offered = OptionalViewTest::Offered();
        // One inner list for each of the part's brands, in the same order: nothing for None,
        // rack_5 for OptBox, nothing for OptLost. offered[1] is "rack", so the order in the base
        // list must stay as it is.
        offered[1].SubOptionals = R"([[], [{"Id": "rack_5", "Name": "rails", "Brands": ["None", "OptBox"],
                                            "SubOptionals": ""}], []])";
        return offered;
    }
    bool Listed(const char* id) const {
        return screen->partials->GetTransform()->Find(std::string("Viewport/Content/") + id) != nullptr;
    }
};

TEST_F(OptionalSubPartsTest, TheChosenOptionBringsItsSubPartsWhichOpenOnTheParentsOption) {
    EXPECT_FALSE(Listed("rack_5"));
    OpenPart("rack");
    TapOption("OptBox");
    // Taken after the option was chosen, so the one extra step below can come only from rebuilding
    // the list on the way back.
    int steps = History::Steps(*bar);
    screen->ReturnToPartials();
    Settle();
    EXPECT_TRUE(Listed("rack_5")) << "the list is rebuilt for the option's sub-parts";
    EXPECT_EQ(History::Steps(*bar), steps + 1) << "the rebuild is a step";
    OpenPart("rack_5");
    // The parent's OptBox stands at index 1 in the sub-part's own list, None and OptBox, so that
    // is where the sub-part opens.
    EXPECT_EQ(KitHelper::BrandIndex, 1) << "no record of its own: the parent's kit";

    screen->ReturnToPartials();
    Settle();
    OpenPart("20_1");
    TapOption("OptWing");
    steps = History::Steps(*bar);
    screen->ReturnToPartials();
    Settle();
    EXPECT_EQ(History::Steps(*bar), steps) << "a part without sub-parts leaves the list as it is";
}
