// The brand panel of the product panels, on the rim screen built from its template without a car:
// its pages for a number of brands, and a brand chosen from the style list's "Brand" entry listing
// that brand's products only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Wheel/RimSubView.h"
#include "Views/Wheel/RimView.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Ids are derived so that the tests can tell products apart: brand b gets 100 + b, its product p
// gets that times ten plus p. Brand 2 is 102 and its products are 1021 and 1022. The first product
// of a brand is the one marked Choice, and with the default of no products the brand lists stay
// empty.
std::vector<Models::ProductBrand> Brands(int count, int productsEach = 0) {
    std::vector<Models::ProductBrand> brands;
    for (int b = 1; b <= count; ++b) {
        Models::ProductBrand brand{.Id = 100 + b, .Name = "B" + std::to_string(b), .Thumb = ""};
        for (int p = 1; p <= productsEach; ++p)
            brand.Products.push_back({.Id = brand.Id * 10 + p, .Name = "P", .Choice = p == 1});
        brands.push_back(brand);
    }
    return brands;
}

// Shows the rim screen and keeps plain pointers into it. They belong to the screen shown last, so
// a test that closes it has to call Open again before using them.
class BrandPanelTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        Open();
    }
    void Open() {
        screen = UIManager::Show<RimView>();
        ASSERT_TRUE(screen);
        Frames(2);
        // Inactive objects are searched too, so the panel is found whether or not its page is
        // showing.
        panel = screen->GetInChildren<RimSubView>(Inactive::Included);
        ASSERT_TRUE(panel && panel->brandSubView);
        brands = panel->brandSubView.Get();
    }
    // Opened, as the style list's "Brand" entry opens it, with these brands.
    void ShowBrands(int count) {
        brands->GetSceneObject()->SetActive(true);
        brands->Init(Brands(count));
        Frames(1);
    }
    // The active tiles of a page (1 = the first), by name.
    std::vector<std::string> Tiles(int page) const {
        // A missing page gives "no page" and a page without active tiles gives an empty list, so
        // the two cannot be mistaken for each other.
        std::vector<std::string> names;
        Transform* content = brands->brandsPage->content;
        Transform* shown = content->Find(std::to_string(page));
        if (!shown) return {"no page"};
        for (int i = 0; i < shown->ChildCount(); ++i)
            if (shown->GetChild(i)->GetSceneObject()->ActiveSelf())
                names.push_back(shown->GetChild(i)->GetSceneObject()->Name());
        return names;
    }
    // Raises the style list's own selection event with the entry's object, then runs 20 frames so
    // that the panels' slides are over before the test looks.
    void TapStyle(const char* style) {
        Transform* page = panel->GetTransform();
        page->Find("Style")->Get<ListItems>()->OnSelectItem.Invoke(
            page->Find(std::string("Style/") + style)->GetSceneObject());
        Frames(20);
    }
    bool BrandPanelOpen() const { return brands->GetSceneObject()->ActiveSelf(); }
    std::vector<int> Row() const {
        std::vector<int> ids;
        for (const auto& product : panel->choiceProducts) ids.push_back(product.Id);
        return ids;
    }

    RimView* screen = nullptr;
    RimSubView* panel = nullptr;
    RimBrandSubView* brands = nullptr;
};

// The record count is one more than the brands, at twelve records a page. 11 brands make 12
// records and one page; 12 make 13 records, so the second page holds the extra record alone and
// shows no active tile; 13 put brand 113 beside it.
TEST_F(BrandPanelTest, TwelveRecordsAPageTheLastOneTheMoreTile) {
    const struct {
        int brands;
        int pages;
        std::vector<std::string> lastPage;  // the build has no feedback form: no "More" tile
    } cases[] = {
        {0, 1, {}},
        {3, 1, {"101", "102", "103"}},
        {11, 1, {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111"}},
        {12, 2, {}},
        {13, 2, {"113"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brands);
        // A panel keeps the brands of its first Init, so each case needs a new screen, and Open
        // then renews the three pointers.
        screen->Close();
        Frames(1);
        Open();
        ShowBrands(c.brands);
        EXPECT_EQ(brands->recordCount, c.brands + 1);
        EXPECT_EQ(brands->pageCount, c.pages);
        if (c.pages == 2) {
            EXPECT_EQ(Tiles(1).size(), 12u) << "a full first page";
            EXPECT_EQ(Tiles(1).front(), "101");
            // SwitchPage counts pages from 0 while Tiles counts from 1, so this is the page named
            // "2".
            brands->brandsPage->SwitchPage(1, false);
            Frames(1);
        }
        EXPECT_EQ(Tiles(c.pages), c.lastPage);
    }
}

// The second Init, with five brands, changes nothing: two contents remain and the tiles are still
// those of the first call.
TEST_F(BrandPanelTest, TheBrandsOfTheFirstOpeningStay) {
    ShowBrands(2);
    ShowBrands(5);
    EXPECT_EQ(brands->rimContents.size(), 2u);
    EXPECT_EQ(Tiles(1), (std::vector<std::string>{"101", "102"}));
}

TEST_F(BrandPanelTest, ABrandTappedListsItsProductsOnlyAndThePanelSlidesAway) {
    // Set before the tap, because the brand panel takes its tiles from this list when it is first
    // opened.
    panel->contents = Brands(3, 2);
    TapStyle("Brand");
    ASSERT_TRUE(BrandPanelOpen());
    EXPECT_EQ(Tiles(1), (std::vector<std::string>{"101", "102", "103"})) << "built from the panel's catalogue";

    // Page "1", tile "102". The row then holds that brand's two products, the one not marked
    // Choice included.
    brands->brandsPage->OnSelectItem.Invoke(brands->brandsPage->content->Find("1/102")->GetSceneObject());
    Frames(30);
    EXPECT_EQ(Row(), (std::vector<int>{1021, 1022}));
    EXPECT_FALSE(BrandPanelOpen()) << "closed on the choice";
    EXPECT_FALSE(panel->brandHiding);

    // "Brand" again opens it; a second tap, or another style, closes it.
    panel->ReturnToStyles();
    Frames(20);
    TapStyle("Brand");
    EXPECT_TRUE(BrandPanelOpen());
    TapStyle("Brand");
    EXPECT_FALSE(BrandPanelOpen());
    TapStyle("Brand");
    TapStyle("Choice");
    EXPECT_FALSE(BrandPanelOpen());
    // One id a brand: its first product, the one Brands marks as Choice.
    EXPECT_EQ(Row(), (std::vector<int>{1011, 1021, 1031})) << "the featured products";
}

TEST_F(BrandPanelTest, APressOutsideBothPanelsOrATabChangeClosesIt) {
    panel->contents = Brands(2, 1);
    TapStyle("Brand");
    Click(brands->brandsPage->GetSceneObject());
    Frames(20);
    EXPECT_TRUE(BrandPanelOpen()) << "a press on the brand panel keeps it";
    Click(screen->GetTransform()->Find("Title")->GetSceneObject());
    Frames(20);
    EXPECT_FALSE(BrandPanelOpen()) << "a press on the screen's title closes it";

    TapStyle("Brand");
    ASSERT_TRUE(BrandPanelOpen());
    Transform* pages = panel->GetTransform()->Parent();
    // The event is raised directly with the first two pages beside the panel, so the test needs no
    // tab button.
    screen->GetInChildren<TabControl>()->OnValueChanged.Invoke(pages->GetChild(0), pages->GetChild(1));
    Frames(20);
    EXPECT_FALSE(BrandPanelOpen()) << "the parameter page chosen";
}

TEST_F(BrandPanelTest, TheToolBarMakesWayAndComesBackAlsoWhenTheScreenIsLeftWithThePanelOpen) {
    Ref<ToolsView> tools = UIManager::AddToUIRoot<ToolsView>();
    ASSERT_TRUE(tools);
    // Lets the tool bar finish coming in, so that the later checks see changes made by the brand
    // panel alone.
    Frames(60);
    ASSERT_TRUE(tools->toolsShow);
    TapStyle("Brand");
    EXPECT_FALSE(tools->toolsShow) << "out of the brand panel's way";
    TapStyle("Brand");
    EXPECT_TRUE(tools->toolsShow);
    // Left open on purpose: the closing of the screen, not a second tap, has to bring the bar
    // back.
    TapStyle("Brand");
    ASSERT_FALSE(tools->toolsShow);
    screen->Close();
    Frames(2);
    EXPECT_TRUE(tools->toolsShow) << "back for the hub";
}

TEST_F(BrandPanelTest, TheReturnButtonAndTheAxlesMakeWayAndComeBack) {
    auto y = [](Transform* t) { return static_cast<RectTransform*>(t)->AnchoredPosition().y; };
    Transform* back = panel->returnBtn->GetTransform();
    Transform* axles = panel->frontWheelToggle->GetTransform()->Parent();
    // Taken before the panel opens. The last checks compare for exact equality, so both slides
    // must have ended on their starting values within TapStyle's 20 frames.
    const float backY = y(back), axlesY = y(axles);
    TapStyle("Brand");
    EXPECT_GT(y(back), backY) << "up off the top edge";
    EXPECT_LT(y(axles), axlesY) << "down off the bottom edge";
    TapStyle("Brand");
    EXPECT_EQ(y(back), backY);
    EXPECT_EQ(y(axles), axlesY);
}

}  // namespace
