// The card's name rule by product kind, and the card built from its template: price text, pages,
// dots and the link button.
#include <gtest/gtest.h>

#include "Views/Product/ProductDetail.h"
#include "Views/Product/ProductDetailView.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The part up to the first underscore is the prefix, and it goes wherever it recurs: the caliper
// row ends as "GT6_", without its second maker's name. A tyre loses it when it is a number, as 235
// or 12.5, but keeps a word. Rims keep theirs, and a name without an underscore is unchanged.
TEST(ProductDetailTest, OnlyCalipersAndNumberedTyresLoseTheirFittingPrefix) {
    const struct {
        const char* name;
        AssetType type;
        const char* shown;
    } cases[] = {
        {"Brembo_GT6_Brembo_", AssetType::Caliper, "GT6_"},
        {"235_街道舒适", AssetType::Tire, "街道舒适"},
        {"12.5_雨胎", AssetType::Tire, "雨胎"},
        {"雨地_全天候", AssetType::Tire, "雨地_全天候"},
        {"235_锻造_235_", AssetType::Rim, "235_锻造_235_"},
        {"无前缀", AssetType::Caliper, "无前缀"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProductDetail::ShownName(c.name, c.type), c.shown) << c.name;
}

class ProductDetailViewTest : public testing_support::SceneFixture {
protected:
    // Builds a card from the template and runs two frames, so that its pages and dots exist when
    // the caller reads them.
    ProductDetailView* Card(const ProductDetail& model) {
        const auto source = Resources::LoadTemplate("UI/ProductDetailView");
        EXPECT_TRUE(source);
        auto* card = Instantiate(*source, Views())->Get<ProductDetailView>();
        card->PassValue(ViewModel(model));
        Frames(2);
        return card;
    }
    static std::vector<float> DotXs(const ProductDetailView& card) {
        std::vector<float> xs;
        for (const auto& dot : card.dots)
            xs.push_back(static_cast<RectTransform*>(dot->GetTransform())->AnchoredPosition().x);
        return xs;
    }
};

TEST_F(ProductDetailViewTest, PricePagesDotsAndLinkFollowTheModel) {
    BuildScene();
    ProductDetail model;
    model.Name = "锻岳 S2";
    model.Price = 1280;
    // Of the five details below, the three texts become pages, while types 4 and 5 do not. Three
    // dots 36 apart, centred on 0, stand at -36, 0 and 36.
    const Models::Detail text{.Title = "参数", .Type = 1, .Content = "轻量"},
        link{.Type = 4, .Content = "https://a.example"}, hidden{.Type = 5};
    model.Details = {text, hidden, text, link, text};
    ProductDetailView* card = Card(model);
    EXPECT_EQ(card->priceText->text, "1280") << "no currency symbol configured";
    EXPECT_EQ(card->nameText->text, "锻岳 S2");
    EXPECT_EQ(card->details.size(), 3u) << "types 1, 2, 3 and 6 are paged";
    EXPECT_EQ(DotXs(*card), (std::vector<float>{-36, 0, 36}));
    EXPECT_TRUE(card->GetTransform()->Find("Link")->GetSceneObject()->ActiveSelf());

    // The same card takes the new models, so what the previous one left, such as its dots or its
    // link button, has to be cleared. A price of 0 shows a text instead of a number.
    model.Price = 0;
    model.Details = {link};
    card->PassValue(ViewModel(model));
    Frames(2);
    EXPECT_EQ(card->priceText->text, "可定制");
    EXPECT_TRUE(card->dots.empty()) << "no page, no dots";
    model.Details = {text};
    card->PassValue(ViewModel(model));
    Frames(2);
    EXPECT_TRUE(card->dots.empty()) << "one page, no dots";
    EXPECT_FALSE(card->GetTransform()->Find("Link")->GetSceneObject()->ActiveSelf());
}

}  // namespace
