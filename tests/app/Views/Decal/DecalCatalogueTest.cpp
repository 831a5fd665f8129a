/*
 * Checks how decal widths are read from names, how categories are split over the bars and how
 * pictures are laid out in pages. The first two tests call static functions on plain values and
 * need no running app. The page tests go through a fixture that stores an empty config, starts the
 * app and keeps the shape panel's sub view; they fill it with Init, run a tick and read the result
 * back from the scene objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIExtensions/UIManager.h"
#include "Views/Decal/DecalCategorySubView.h"
#include "Views/Decal/DecalSubView.h"
#include "Web/Models/Config.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "support/ContentFixture.h"

using namespace engine;

namespace {

// The whole prefix has to be a number: "300x_a" falls back to 500 although it begins with digits,
// and so does "_300", whose prefix is empty.
TEST(DecalCatalogueWidthTest, TheWidthIsTheNumberBeforeTheFirstUnderscoreElse500) {
    const struct {
        const char* name;
        float width;
    } cases[] = {{"300_stripe", 300}, {"120.5_logo_2", 120.5f}, {"logo", 500}, {"big_300", 500},
                 {"_300", 500},       {"300x_a", 500}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DecalSubView::WidthOf(c.name), c.width) << c.name;
}

TEST(DecalCatalogueBarTest, TyreLetteringCategoriesShowOnlyOnTheirOwnBar) {
    const auto category = [](int id, const char* name, int type) {
        Models::DecalCategory c;
        c.Id = id;
        c.Name = name;
        c.Type = type;
        return c;
    };
    // Category 2 has type 1 but a Tire_ name, so it leaves bar 1 for bar 3. Category 5 has type 0
    // and shows on none of the three bars.
    const std::vector<Models::DecalCategory> all = {category(1, "形状", 1), category(2, "Tire_字母", 1),
                                                    category(3, "拉花", 2), category(4, "Tire_数字", 3),
                                                    category(5, "旧拉花", 0)};
    const auto ids = [&all](int kind) {
        std::vector<int> shown;
        for (const auto& c : DecalCategorySubView::CategoriesOf(all, kind)) shown.push_back(c.Id);
        return shown;
    };
    EXPECT_EQ(ids(1), std::vector<int>{1});
    EXPECT_EQ(ids(2), std::vector<int>{3});
    EXPECT_EQ(ids(3), (std::vector<int>{2, 4})) << "any kind whose name starts with Tire_";
}

// The editor's shape page panel, filled with pictures that have no thumbnail address.
class DecalPagesTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Store(Models::Config{}, "webconfig");
        Start();
        ASSERT_TRUE(UIManager::Show("DecalView"));
        Engine::Tick();
        auto* panel = UIManager::CurrentView->GetTransform()->Find<SceneObject>("Shape", Lookup::Optional);
        ASSERT_TRUE(panel);
        panel->SetActive(true);
        pages = panel->Get<DecalSubView>();
        ASSERT_TRUE(pages);
    }
    // The active tiles of page n (1 = the first).
    std::vector<std::string> Tiles(int page) const {
        std::vector<std::string> names;
        Transform* strip = pages->pageTemplate->GetTransform()->Parent();
        Transform* found = strip->Find(std::to_string(page));
        // The marker entry keeps a page that was not built from passing for a page without tiles.
        if (!found) return {"no page"};
        for (int i = 0; i < found->ChildCount(); ++i)
            if (found->GetChild(i)->GetSceneObject()->ActiveSelf())
                names.push_back(found->GetChild(i)->GetSceneObject()->Name());
        return names;
    }
    static std::vector<Models::CarDecal> Pictures(int count) {
        std::vector<Models::CarDecal> pictures(static_cast<size_t>(count));
        // A tile is named after its picture's id, so "100" at the front of page 1 means the first
        // picture came first.
        for (int i = 0; i < count; ++i) pictures[static_cast<size_t>(i)].Id = 100 + i;
        return pictures;
    }

    DecalSubView* pages = nullptr;
};

TEST_F(DecalPagesTest, FifteenTilesAPageAndTheLastPageEndsWithTheMoreSlot) {
    // The More slot counts as a record, so the page count is (pictures + 1) / 15 rounded up: 14
    // pictures fill one page, 15 need two. With 15 the last page holds the slot but no tile. The
    // cases share one panel, so Init also has to clear what the case before left.
    const struct {
        int pictures, pageCount;
        size_t lastPageTiles;
    } cases[] = {{14, 1, 14}, {15, 2, 0}, {16, 2, 1}, {0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        pages->Init(Pictures(c.pictures), 1);
        Engine::Tick();
        EXPECT_EQ(pages->recordCount, c.pictures + 1);
        EXPECT_EQ(pages->pageCount, c.pageCount);
        EXPECT_EQ(Tiles(c.pageCount).size(), c.lastPageTiles);
        if (c.pageCount > 1) {
            EXPECT_EQ(Tiles(1).size(), 15u);
            EXPECT_EQ(Tiles(1).front(), "100");
        }
    }
}

// 20 pictures and the More slot are 21 records, hence two pages and two dots, 72 units apart and
// centred on the template.
TEST_F(DecalPagesTest, TwoPageDotsSit36UnitsEitherSideOfTheTemplate) {
    pages->Init(Pictures(20), 1);
    Engine::Tick();
    Transform* row = pages->dotTemplate->GetTransform()->Parent();
    const float x = dynamic_cast<RectTransform*>(pages->dotTemplate->GetTransform())->AnchoredPosition().x;
    std::vector<float> dots;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (row->GetChild(i)->GetSceneObject()->ActiveSelf())
            dots.push_back(dynamic_cast<RectTransform*>(row->GetChild(i))->AnchoredPosition().x - x);
    EXPECT_EQ(dots, (std::vector<float>{-36, 36}));
}

}  // namespace
