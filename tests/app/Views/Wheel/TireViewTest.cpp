// The tyre screen over the generated car: a tyre fitted on one axle drops that axle's tyre lettering
// (the records and the lettering renderers' materials) and leaves the other axle's alone, and the
// "原厂" tile puts the car's own tyres back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/ListItems.h"
#include "Views/Wheel/TireSubView.h"
#include "Views/Wheel/TireView.h"
#include "engine/Render/Renderer.h"
#include "support/PartScreenFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

constexpr int kTyre = 21;

class TireViewTest : public paint_test::PartScreenFixture {
protected:
    void SetUp() override {
        PartScreenFixture::SetUp();
        // The bundle is put on the local server first, and the product below then points at its
        // address, so fitting the tyre runs a real download.
        part_products::Serve(assets, "tyre", "parts/tyre", bundleKey_);
        Models::ProductBrand brand;
        brand.Products.push_back(
            {.Id = kTyre, .Name = "235_街道", .Choice = true, .Bundle = assets.BaseUrl() + "/parts/tyre.bundle"});
        LoadCarWithProducts({brand});
        // Each axle gets a list of its own holding one default record. Dropped lettering then
        // shows as an empty list and kept lettering as a size of 1, and clearing one axle cannot
        // empty the other.
        for (auto* axle : {Front(), Rear()})
            axle->Tire->TireWords = std::make_shared<std::vector<std::shared_ptr<Configs::TireWordConfig>>>(
                1, std::make_shared<Configs::TireWordConfig>());
        screen = UIManager::Show<TireView>();
        ASSERT_TRUE(screen);
        Frames(2);
        panel = screen->GetInChildren<TireSubView>(Inactive::Included);
        ASSERT_TRUE(panel);
        // The tyre catalogue is a catalogue series of its own, which this fixture does not sync.
        panel->contents = {brand};
        Transform* page = panel->GetTransform();
        // Picks the style through the list's own event, after contents has been filled, so the
        // product list that Tap searches is built from the brand above.
        page->Find("Style")->Get<ListItems>()->OnSelectItem.Invoke(page->Find("Style/Choice")->GetSceneObject());
        Settle();
    }
    // A tyre arrives over several frames, so this waits until the panel's bundle helper is absent
    // or has reached 2 and WheelHelper has no current bundle, then lets the screen come to rest.
    // On a timeout the assertion leaves just this function; the caller goes on with the test
    // already failed.
    void Settle() override {
        ASSERT_TRUE(RunUntil([this] {
            return (!panel->bundleHelper || panel->bundleHelper->Progress() >= 2) && !WheelHelper::CurrentBundle();
        }));
        Frames(40);
    }
    // Tiles are found by name, which is the product id as text, or "Template" for the factory
    // tile.
    void Tap(const std::string& tile) {
        Transform* content = panel->productsInstance->GetTransform()->Find("Viewport/Content");
        panel->productsInstance->GetInChildren<ListItems>()->OnSelectItem.Invoke(content->Find(tile)->GetSceneObject());
        Settle();
    }
    static Configs::WheelConfig* Front() { return CarHelper::WheelsBehaviour->frontWheel.get(); }
    static Configs::WheelConfig* Rear() { return CarHelper::WheelsBehaviour->rearWheel.get(); }
    // Which lettering renderers still carry materials, one flag per wheel.
    static std::vector<bool> Lettered() {
        std::vector<bool> lettered;
        // A missing node counts as not lettered but still takes its place, so the flags stay in
        // wheel order.
        for (const auto& node : CarHelper::WheelsBehaviour->tireWords)
            lettered.push_back(node && !node->Get<Renderer>()->SharedMaterials().empty());
        return lettered;
    }

    testing_support::TestServer assets;
    TireView* screen = nullptr;
    TireSubView* panel = nullptr;
};

TEST_F(TireViewTest, ATyreDropsTheLetteringOfItsAxleOnlyAndTheFactoryTilePutsTheOwnTyresBack) {
    ASSERT_EQ(CarHelper::WheelsBehaviour->tireWords.size(), 4u);
    const std::vector<bool> before = Lettered();
    screen->rearWheelToggle->SetIsOn(true);
    Tap(std::to_string(kTyre));
    EXPECT_EQ(Rear()->Tire->Id, kTyre);
    EXPECT_TRUE(Rear()->Tire->TireWords->empty());
    EXPECT_EQ(Front()->Tire->Id, 0);
    EXPECT_EQ(Front()->Tire->TireWords->size(), 1u) << "the front lettering stays";
    // Wheels 0 and 1 are the front axle, 2 and 3 the rear. The front flags are compared with those
    // taken before the change, so the test does not depend on how the car starts out.
    EXPECT_EQ(Lettered(), (std::vector<bool>{before[0], before[1], false, false}));
    EXPECT_EQ(panel->detailView->nameText->text, "街道") << "a numbered tyre loses its prefix";

    screen->frontWheelToggle->SetIsOn(true);
    Tap(std::to_string(kTyre));
    // The front axle wears the catalogue tyre at this point, so the factory tile has something to
    // take off. The own tyre returns with id 0, but the lettering dropped by the fitting does not
    // come back with it.
    Tap("Template");
    EXPECT_EQ(Front()->Tire->Id, 0);
    EXPECT_TRUE(Front()->Tire->TireWords->empty());
    EXPECT_EQ(Rear()->Tire->Id, kTyre);
    EXPECT_FALSE(panel->detailView);
}

}  // namespace
