/*
 * Switches lamps on and off through LightingHelper and checks the traces this leaves: a GlowMask
 * on the lit part, the Open flag in the shared Lights list, the Light bit in glowType and, for
 * some lamps, colour and visibility. These can differ on purpose, for example a lamp may be open
 * while its mask is off. The tests also cover cookies animated by a routine that needs frames to
 * pass, and lamps that come and go with an optional part. Lights and the plan are shared state, so
 * a lamp has to be listed before it is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/GlowMask.h"
#include "Helper/LightingHelper.h"
#include "engine/Render/Renderer.h"
#include "engine/Time.h"
#include "support/KitFixture.h"

class LightingHelperTest : public kit_test::KitFixture {
protected:
    // Points into the list itself, so a test can change a setting through it. Null means the lamp
    // is not listed.
    static LightSetting* Entry(const std::string& id) {
        for (LightSetting& light : LightingHelper::Lights)
            if (light.Id == id) return &light;
        return nullptr;
    }
    static GlowMask* Mask(const std::string& id) { return Part(id)->Get<GlowMask>(); }
    // A lamp "60/<id>" with an animated cookie from the light kit, lit, a number of frames ago.
    void LightAnimated(const std::string& id, const std::string& cookie, int frames) {
        // The order matters: the part, its entry in Lights and the plan's light record must all
        // exist before OpenLight, which starts from them. The frames run afterwards give the
        // animation time to step.
        engine::Transform* body = CarHelper::CarBody->GetTransform();
        engine::SceneObject::Create(id, engine::SceneObject::Create("60", body)->GetTransform());
        LightingHelper::Lights.push_back(Light(id, cookie));
        UseLightKit(id);
        LightingHelper::OpenLight(id);
        Frames(frames);
    }
    // Looks at the one bit that stands for lights, since glowType may hold other reasons to glow
    // at the same time.
    static bool GlowReason() { return (LightingHelper::glowType & static_cast<int>(GlowType::Light)) != 0; }

    // A light kit whose bundle holds the frames "cookies/flash_N.png" (grey 10, 20, 30, 40), and a light
    // record that takes its cookies from it.
    void UseLightKit(const std::string& lightId) {
        Cached(CatalogueKit("Light_Flash", "kits/flash.bundle"), {{"cookies/flash_0.png", "10"},
                                                                  {"cookies/flash_1.png", "20"},
                                                                  {"cookies/flash_2.png", "30"},
                                                                  {"cookies/flash_3.png", "40"}});
        auto record = std::make_shared<Configs::LightConfig>();
        // The record ties the lamp to the kit that holds its cookies. The lamp's own cookie name
        // is just "flash"; the frames add "_0" to "_3" to it.
        record->PartialId = lightId;
        record->KitCode = "Light_Flash";
        plan->LightOptionals =
            std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>(std::vector{record});
    }
};

// 50_1 is the switch and 50_8 the part that glows. Opening 50_8 directly does nothing; opening or
// closing 50_1 puts the mask and the Open flag on 50_8, and the entry of 50_1 stays closed
// throughout.
TEST_F(LightingHelperTest, TheLensIsLitThroughTheHeadLight) {
    LightingHelper::OpenLight("50_8");
    EXPECT_FALSE(Mask("50_8"));
    EXPECT_FALSE(GlowReason());

    LightingHelper::OpenLight("50_1");
    EXPECT_TRUE(Mask("50_8"));
    EXPECT_FALSE(Mask("50_1"));
    EXPECT_TRUE(Entry("50_8")->Open);
    EXPECT_FALSE(Entry("50_1")->Open);
    EXPECT_TRUE(GlowReason());
    LightingHelper::OpenLight("50_1");
    // Counts all masks on the part, because Mask returns a single one and would not reveal a
    // second.
    EXPECT_EQ(Part("50_8")->GetAll<GlowMask>().size(), 1u) << "a second switch-on does nothing";

    LightingHelper::CloseLight("50_1");
    EXPECT_FALSE(Mask("50_8"));
    EXPECT_FALSE(Entry("50_8")->Open);
    EXPECT_FALSE(GlowReason());
}

TEST_F(LightingHelperTest, AChassisLightTakesItsTintAndADarkerBodyColour) {
    const struct {
        int palette;
        engine::Rgba8 body;
    } cases[] = {{0, {150, 70, 0, 255}}, {1, {0, 40, 205, 255}}};
    for (const auto& c : cases) {
        // Set before the lamp is opened, because the tint is picked from the palette by this index
        // when it lights up. Closing at the end of each round lets the next one start unlit.
        Entry("52_1")->DefaultColor = c.palette;
        LightingHelper::OpenLight("52_1");
        EXPECT_EQ(engine::Rgba8::FromColor(Mask("52_1")->entries.front().glowColor),
                  LightingHelper::LightColors[static_cast<size_t>(c.palette)]);
        // The part's renderer is on only while the lamp is lit; closing hides the part again.
        EXPECT_TRUE(Part("52_1")->Get<engine::Renderer>()->Enabled());
        EXPECT_EQ(Colour("52_1"), c.body) << c.palette;
        LightingHelper::CloseLight("52_1");
        EXPECT_FALSE(Part("52_1")->Get<engine::Renderer>()->Enabled());
    }
}

TEST_F(LightingHelperTest, AnUnlitLightIsLeftAloneAndAGlowTakenOffStaysSwitchedOn) {
    const engine::Rgba8 before = Colour("52_1");
    LightingHelper::SetLightColor(Part("52_1"), "52_1", engine::Color::Red());
    EXPECT_FALSE(Mask("52_1"));
    EXPECT_EQ(Colour("52_1"), before);

    LightingHelper::OpenLight("52_1");
    // UpdateLight only takes the glow off or puts it back. Open stays true, which is how it
    // differs from CloseLight.
    LightingHelper::UpdateLight("52_1", false);
    EXPECT_FALSE(Mask("52_1"));
    EXPECT_TRUE(Entry("52_1")->Open);
    LightingHelper::UpdateLight("52_1", true);
    EXPECT_TRUE(Mask("52_1"));

    // With this set, CloseLight still removes the lamp's mask but leaves the Light bit in
    // glowType.
    LightingHelper::NotAllowCloseGlow = true;
    LightingHelper::CloseLight("52_1");
    EXPECT_FALSE(Mask("52_1"));
    EXPECT_TRUE(GlowReason()) << "a photo screen keeps the glow";
}

TEST_F(LightingHelperTest, ALightIsListedOnceHoweverOftenItsPartIsAdded) {
    // Two entries share an id and differ only in their cookie. However often they are added, one
    // entry for 60_1 may result; which cookie it keeps is not checked.
    const std::vector<LightSetting> kitLights = {Light("60_1", "a.png"), Light("60_1", "b.png")};
    LightingHelper::AddLightSetting(kitLights, "60_1");
    LightingHelper::AddLightSetting(kitLights, "60_1");
    // 50_1 is already listed from the car itself, so adding it again must change nothing.
    LightingHelper::AddLightSetting(CarHelper::Lights(), "50_1");
    std::vector<std::string> ids;
    for (const LightSetting& light : LightingHelper::Lights) ids.push_back(light.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"50_1", "50_8", "52_1", "60_1"}));
    LightingHelper::RemoveLightSetting("60_1");
    EXPECT_FALSE(Entry("60_1"));
}

TEST_F(LightingHelperTest, AnAnimatedCookieFollowsTheClock) {
    LightAnimated("60_1", "flash", 40);
    // The animation shows 16 frames a second in a loop of four. At 2.40 seconds the frame number
    // is 38, and 38 % 4 = 2 means grey 30. The step before is also accepted: (38 + 3) % 4 = 1
    // means grey 20. Adding 3 stands for going back one without a negative remainder.
    const auto frame = static_cast<int>(engine::Time::UnscaledTime() * 16);
    const auto grey = engine::Rgba8::FromColor(Mask("60_1")->entries.front().texture->GetPixel(0, 0)).r;
    // The routine runs every sixteenth of a second; the frame shown is that of its last step.
    EXPECT_TRUE(grey == 10 * (frame % 4 + 1) || grey == 10 * ((frame + 3) % 4 + 1)) << grey << " at " << frame;

    LightingHelper::CloseLight("60_1");
    // CloseLight alone does not remove the mask of an animated lamp, unlike that of a still one,
    // so frames must pass before the check.
    Frames(3);
    EXPECT_FALSE(Mask("60_1")) << "the routine takes the mask off at its next step";
}

TEST_F(LightingHelperTest, AnAnimationWithoutFramesStaysLitWithoutAFrame) {
    // No asset in the kit is called "missing_N", so the animation has an empty set of frames. The
    // lamp must still count as lit and keep its mask, only without a texture.
    LightAnimated("60_2", "missing", 10);
    ASSERT_TRUE(Mask("60_2"));
    EXPECT_FALSE(Mask("60_2")->entries.front().texture);
    EXPECT_TRUE(Entry("60_2")->Open);
}

TEST_F(LightingHelperTest, ALightOptionIsRecordedWithItsColourAndDroppedForTheFactoryLamp) {
    const auto kit = Cached(CatalogueKit("Light_Bar", "kits/bar.bundle"),
                            {{"light_bar/16_1.prefab", R"({"name": "16_1"})"},
                             {"kitprofile.asset", R"({"Lights": [{"Id": "16_1", "Cookie": "bar.png"}]})"}});
    auto own = std::make_shared<Configs::LightConfig>();
    own->PartialId = "16_1";
    // The colour is set before any kit is chosen, while KitCode is still open. Choosing the kit
    // must fill in the code in this record and not replace it with a fresh one that loses the
    // colour.
    own->Color = 3;
    auto sub = std::make_shared<Configs::LightConfig>();
    sub->PartialId = "16_1_2";
    plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>(std::vector{own, sub});
    Optional option;
    option.Id = "16_1";
    option.Brands = {"Original", "Light_Bar"};
    // The option to change is read through this pointer, which is separate from KitHelper's own,
    // so it is set before the first call.
    LightingHelper::Optional = &option;

    LightingHelper::ChangeOptional(1, kit);
    ASSERT_EQ(plan->LightOptionals->size(), 1u) << "the sub-option's record goes";
    EXPECT_EQ(plan->LightOptionals->front()->KitCode, "Light_Bar");
    EXPECT_EQ(plan->LightOptionals->front()->Color, 3) << "the colour stays";
    EXPECT_EQ(KitRootChildren(), (std::vector<std::string>{"16_1"}));
    // The lamp comes from the Lights entry in the kit's profile; fitting the part alone would not
    // make it switchable.
    EXPECT_TRUE(Entry("16_1")) << "the kit's lamp joins the lights";

    // Index 0 is the original lamp: the record goes altogether, colour included, the kit part
    // leaves the root and the factory part shows again.
    LightingHelper::ChangeOptional(0, nullptr);
    EXPECT_TRUE(plan->LightOptionals->empty());
    EXPECT_TRUE(KitRootChildren().empty());
    EXPECT_TRUE(Shown("16/16_1"));
}
