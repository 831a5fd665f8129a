/*
 * Drives EnvironmentHelper through whole environment switches against a local test server that
 * hands out encrypted scene bundles. A test requests an environment by id, runs frames until
 * loading has ended, then reads the outcome from the scene roots, the camera's fade overlay, the
 * cubemap lookup by texture name and the recorded callbacks, toasts and errors. The helper's state
 * is static, so tests that need a current environment first switch to number 1. Aborted and failed
 * loads, car materials and the temporary cover scene are covered as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Common/CameraFade.h"
#include "Common/GlowEffect.h"
#include "Helper/LightingHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Models/Config.h"
#include "engine/Debug.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "engine/Xxtea.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// Environment scenes packed from tests/fixtures/bundles/env-*: "env-room" and "env-stage" with both
// reflection objects, the ring and the scenery; "env-norm2" without "/Reflection_RM_2"; "env-noscene"
// without a scene.
class EnvironmentHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Models::Config config;
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        // The second argument is the type: 0 ends up as Panoramic, 1 as Photograph and 2 as AR.
        // Records 4, 6 and 7 exist to fail, at different stages: 6 has no bundle address, 7 names
        // a bundle the server has no reply for, and 4 downloads but holds no scene. Records 3 and
        // 5 share a bundle and differ in id and type.
        config.Environments = {Record(1, 0, "env-room"),    Record(2, 1, "env-stage"), Record(3, 0, "env-norm2"),
                               Record(4, 0, "env-noscene"), Record(5, 2, "env-norm2"), Record(6, 0, ""),
                               Record(7, 0, "missing")};
        // Stored before Start(), so that the store comes up with these environments.
        Store(config, "webconfig");
        Start();
        for (const char* name : {"env-room", "env-stage", "env-norm2", "env-noscene"}) Serve(name);
        CameraHelper::Main = vantor_->GetTransform()->Find("Main Camera")->Get<Camera>();
        // The token is kept because the handler captures this fixture while the event is static
        // and lives on after it.
        toastToken =
            EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& text) { toasts.push_back(text); });
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    // Unsubscribes before the base class tears down, so no later error can reach the toasts of a
    // finished fixture.
    void TearDown() override {
        EventHelper::OnErrorEvent.Unsubscribe(toastToken);
        ContentFixture::TearDown();
    }
    // An empty bundle name stays an empty address instead of turning into "env/.bundle", which
    // would test a failed download rather than a missing resource. "env-room" becomes
    // "env/env-room.bundle", relative to AssetAddress.
    static Models::Environment Record(int id, int type, const std::string& bundle) {
        Models::Environment e;
        e.Id = id;
        e.Type = type;
        e.Bundle = bundle.empty() ? "" : "env/" + bundle + ".bundle";
        return e;
    }
    // The fixture files are encrypted with the build's test key, while the running store expects
    // bundleKey_, so the bytes are decrypted and encrypted again before they are served. A delay
    // keeps the download open long enough to act while it runs.
    void Serve(const std::string& name, std::chrono::milliseconds delay = {}) {
        std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
        const auto plain =
            Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), QUILLANE_TEST_BUNDLE_KEY);
        // Guards the dereference below. A missing or undecryptable file leaves Serve() here, and
        // the test is marked as failed under the bundle's name.
        ASSERT_TRUE(plain) << name;
        const auto bytes = Xxtea::Encrypt(*plain, bundleKey_);
        assets.Handle("GET", "/public/env/" + name + ".bundle",
                      testing_support::Reply{.body = std::string(bytes.begin(), bytes.end()),
                                             .contentType = "application/octet-stream",
                                             .delay = delay});
    }
    // Requests an environment and runs frames until the switch has ended.
    void Change(int id) {
        // The callbacks append to progress and loaded, which collect over the whole test. A test
        // that checks a single switch clears them first.
        EnvironmentHelper::ChangeEnvironment(
            id, [this](float p) { progress.push_back(p); },
            [this](const Models::Environment& e, const std::string&) { loaded.push_back(e.Id); });
        ASSERT_TRUE(RunUntil([] { return !EnvironmentHelper::IsLoading(); }));
        Frames(20);  // the fade-out ends
    }
    // Looks at root objects alone and returns the first of that name, or null; deeper objects need
    // a Find from their root.
    static SceneObject* Root(const std::string& name) {
        for (SceneObject* root : SceneObject::Roots())
            if (root->Name() == name) return root;
        return nullptr;
    }
    // Counts roots of the same name, hidden ones included. This is how a scene left loaded by
    // mistake, or loaded twice, shows up.
    static int Count(const std::string& name) {
        int n = 0;
        for (SceneObject* root : SceneObject::Roots()) n += root->Name() == name;
        return n;
    }
    // Returns null if the root is absent. If it exists, it must carry a renderer with a material,
    // since neither is checked. The returned shared pointer keeps the texture alive after its
    // scene has been unloaded.
    static std::shared_ptr<Texture> TextureOf(const std::string& root) {
        SceneObject* object = Root(root);
        return object ? object->Get<Renderer>()->SharedMaterial()->GetTexture("_Tex") : nullptr;
    }

    testing_support::TestServer assets;
    std::vector<float> progress;
    std::vector<int> loaded;
    std::vector<std::string> toasts, errors;
    Event<int, const std::string&>::Token toastToken;
};

TEST_F(EnvironmentHelperTest,
       TheFirstEnvironmentLoadsWithoutAFadeOnTheEnvironmentLayerWithItsReflectionsAndHiddenRing) {
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR("anything"), nullptr) << "nothing before the first environment";
    bool faded = false;
    EnvironmentHelper::ChangeEnvironment(
        1,
        [&](float p) {
            progress.push_back(p);
            // Sampled whenever progress is reported and kept once true, because an overlay that
            // came and went would be gone by the time loading ends.
            faded = faded || CameraHelper::Main->Get<CameraFade>();
        },
        nullptr);
    ASSERT_TRUE(RunUntil([] { return !EnvironmentHelper::IsLoading(); }));
    EXPECT_FALSE(faded);
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 1);
    EXPECT_EQ(EnvironmentHelper::EnvironmentType, EnvironmentHelper::Type::Panoramic);
    // -1 stands for no environment before this one.
    EXPECT_EQ(EnvironmentHelper::LastEnvironmentId(), -1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 2) << "the loaded state last";
    // Equal neighbours are allowed: progress may stand still between reports but must not fall.
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], progress[i + 1]);

    ASSERT_TRUE(Root("Model"));
    EXPECT_EQ(Layers::NameOf(Root("Model")->Layer()), "Environment");
    // The tile lies two levels below the root, so the layer has to be set through the whole
    // hierarchy and not just on the root and its direct children.
    EXPECT_EQ(Layers::NameOf(Root("Model")->GetTransform()->Find("Floor/Tile")->GetSceneObject()->Layer()),
              "Environment")
        << "descendants too";
    ASSERT_TRUE(EnvironmentHelper::GuangQuan());
    EXPECT_FALSE(EnvironmentHelper::GuangQuan()->ActiveSelf());
    const auto rm = TextureOf("Reflection_RM"), rm2 = TextureOf("Reflection_RM_2");
    ASSERT_TRUE(rm && rm2);
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(rm->name), rm);
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(rm2->name), rm2);
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR("other"), nullptr);
}

TEST_F(EnvironmentHelperTest, ASwitchFadesOutAndInReplacesTheSceneAndKeepsTheLastEnvironment) {
    Change(1);
    loaded.clear();
    // Held across the switch so that the old texture's name can still be read for the lookup after
    // its scene has gone.
    const auto oldTexture = TextureOf("Reflection_RM");
    bool fadedToBlack = false;
    EnvironmentHelper::ChangeEnvironment(2, nullptr, [&](const Models::Environment& e, const std::string& scene) {
        loaded.push_back(e.Id);
        EXPECT_EQ(scene.find("stagescene") != std::string::npos, true) << scene;
    });
    // The overlay exists for part of the switch only, so its alpha is sampled inside the wait.
    // 0.99 counts as black, because a frame need not land on exactly 1.
    ASSERT_TRUE(RunUntil([&] {
        if (auto* fade = CameraHelper::Main->Get<CameraFade>()) fadedToBlack = fadedToBlack || fade->color.a >= 0.99f;
        return !EnvironmentHelper::IsLoading();
    }));
    EXPECT_TRUE(fadedToBlack) << "the old scene went behind black";
    EXPECT_EQ(loaded, std::vector<int>{2});
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 2);
    EXPECT_EQ(EnvironmentHelper::EnvironmentType, EnvironmentHelper::Type::Photograph);
    EXPECT_EQ(EnvironmentHelper::LastEnvironmentId(), 1);
    // IsLoading() turns false before the fade back in is over; these frames let it finish.
    Frames(30);
    EXPECT_FALSE(CameraHelper::Main->Get<CameraFade>()) << "the overlay is removed once transparent";
    EXPECT_EQ(CameraHelper::Main->fadeColor.a, 0);
    EXPECT_EQ(Count("Model"), 1) << "one environment scene at a time";
    // The old name no longer resolves, while the new scene's texture does. Reflections are thus
    // looked up among the current environment's textures and do not pile up from switch to switch.
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(oldTexture->name), nullptr);
    EXPECT_TRUE(EnvironmentHelper::GetCubemapHDR(TextureOf("Reflection_RM")->name));

    // The current one again: nothing happens, but the last environment is updated.
    loaded.clear();
    EnvironmentHelper::ChangeEnvironment(
        2, nullptr, [&](const Models::Environment& e, const std::string&) { loaded.push_back(e.Id); });
    Frames(3);
    EXPECT_TRUE(loaded.empty());
    // It was 1 after the switch above. Asking for 2 while 2 is current makes the last and the
    // current environment the same.
    EXPECT_EQ(EnvironmentHelper::LastEnvironmentId(), 2);
}

TEST_F(EnvironmentHelperTest, TheGlowIsOffBehindTheFadeAndOnAgainAfterIt) {
    Change(1);
    LightingHelper::EnableGlow(GlowType::Light);
    bool offWhileBlack = false;
    // No callbacks are passed here: both may be null.
    EnvironmentHelper::ChangeEnvironment(2, nullptr, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        // The glow is judged just in frames where the overlay is practically opaque, since it may
        // still be on while the old scene is visible.
        if (auto* fade = CameraHelper::Main->Get<CameraFade>(); fade && fade->color.a >= 0.99f)
            offWhileBlack = offWhileBlack || !LightingHelper::MainGlowOn();
        return !EnvironmentHelper::IsLoading();
    }));
    EXPECT_TRUE(offWhileBlack);
    EXPECT_TRUE(LightingHelper::MainGlowOn());
    // Hiding the glow must not clear the stored type: MainGlowOn() changes during the fade,
    // glowType does not, and that is what lets the glow return afterwards.
    EXPECT_EQ(LightingHelper::glowType, static_cast<int>(GlowType::Light)) << "the reasons are untouched";
}

TEST_F(EnvironmentHelperTest, ARequestMadeWhileASwitchRunsIsCarriedOutAfterIt) {
    Change(1);
    loaded.clear();
    EnvironmentHelper::ChangeEnvironment(
        2, nullptr, [&](const Models::Environment& e, const std::string&) { loaded.push_back(e.Id); });
    // Issued without running a frame in between, so the switch to 2 is still in progress when this
    // request arrives.
    EnvironmentHelper::ChangeEnvironment(
        3, nullptr, [&](const Models::Environment& e, const std::string&) { loaded.push_back(e.Id); });
    // Waiting for IsLoading() alone could stop in a gap between the two switches, so the final id
    // is part of the condition.
    ASSERT_TRUE(RunUntil([] { return !EnvironmentHelper::IsLoading() && EnvironmentHelper::EnvironmentId() == 3; }));
    EXPECT_EQ(loaded, (std::vector<int>{2, 3})) << "the user's last choice is the one shown";
    EXPECT_EQ(Count("Model"), 0) << "env-norm2 has no scenery; the stage was unloaded";
}

TEST_F(EnvironmentHelperTest, LeavingAnAREnvironmentKeepsTheEnvironmentBeforeItAsTheLastOne) {
    Change(1);
    Change(5);
    EXPECT_EQ(EnvironmentHelper::EnvironmentType, EnvironmentHelper::Type::AR);
    EXPECT_EQ(EnvironmentHelper::LastEnvironmentId(), 1);
    // The path is 1, 5, 2. Leaving 5 would normally make it the last environment, but an AR
    // environment is passed over and 1 stays.
    Change(2);
    EXPECT_EQ(EnvironmentHelper::LastEnvironmentId(), 1) << "not the AR environment";
}

TEST_F(EnvironmentHelperTest, FailuresToastTheirMessageAndLeaveTheSceneAsItWas) {
    Change(1);
    const auto texture = TextureOf("Reflection_RM");
    struct Case {
        int id;
        const char* toast;
    };
    // The ids follow the failure records of SetUp: 6 fails before a download, 7 during it and 4
    // after it, once the bundle turns out to have no scene.
    for (const Case& c : {Case{6, "该环境资源未上线！"}, Case{7, "获取环境资源失败！"}, Case{4, "找不到场景地址！"}}) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so the comparison below demands exactly one toast, the one
        // belonging to this failure.
        toasts.clear();
        Change(c.id);
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 1);
        EXPECT_EQ(Count("Model"), 1);
        // The same texture object must come back, which shows that the reflections were neither
        // dropped nor reloaded.
        EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(texture->name), texture);
        EXPECT_FALSE(CameraHelper::Main->Get<CameraFade>()) << "a started fade is undone";
    }
}

TEST_F(EnvironmentHelperTest, AbortingTheDownloadReportsFourSilentlyAndThenRunsTheAction) {
    Change(1);
    // Environment 2 has not been loaded in this test, so its bundle has to come from the server.
    // The 1.5 seconds keep that download running when the abort arrives two frames later.
    Serve("env-stage", std::chrono::milliseconds(1500));
    progress.clear();
    EnvironmentHelper::ChangeEnvironment(
        2, [this](float p) { progress.push_back(p); }, nullptr);
    Frames(2);
    bool ran = false;
    EnvironmentHelper::AbortDownload([&ran] { ran = true; });
    // The action may run some frames after AbortDownload() returns, so the test waits for its
    // flag.
    ASSERT_TRUE(RunUntil([&ran] { return ran; }));
    ASSERT_FALSE(progress.empty());
    // 4 closes an aborted download, where a completed switch closes with 2.
    EXPECT_EQ(progress.back(), 4);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 1);
    EXPECT_EQ(Count("Model"), 1);
}

TEST_F(EnvironmentHelperTest, ASceneWithoutTheSecondReflectionIsReportedAndKeepsThePreviousTextures) {
    Change(1);
    const auto rm = TextureOf("Reflection_RM"), rm2 = TextureOf("Reflection_RM_2");
    Change(3);
    EXPECT_EQ(loaded, (std::vector<int>{1, 3})) << "the switch completes";
    // Exactly one log entry is expected, even though the message names Reflection_RM and the
    // object missing from env-norm2 is Reflection_RM_2.
    ASSERT_EQ(std::count(errors.begin(), errors.end(), "环境中缺少Reflection_RM！"), 1);
    // Both textures stay those of environment 1, including the first, for which the new scene has
    // an object of its own. The pair is replaced together or not at all.
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(rm->name), rm);
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(rm2->name), rm2);
}

TEST_F(EnvironmentHelperTest, ReflectiveCarMaterialsTakeTheNewEnvironmentsTexturesByName) {
    Change(1);
    const auto rm = TextureOf("Reflection_RM"), rm2 = TextureOf("Reflection_RM_2");
    SceneObject* car = SceneObject::Create("GX01", vantor_->GetTransform());
    CarHelper::Car = car;
    // Hangs a renderer with its own material below the car and returns that material, so the test
    // can later read which cubemap it holds. The shader name decides whether the material counts
    // as reflective.
    auto part = [car](const char* shader, std::shared_ptr<Texture> cubemap, bool active = true) {
        auto material = std::make_shared<Material>(*Shader::Find(shader));
        material->SetTexture("_CubemapHDR", std::move(cubemap));
        SceneObject* object = SceneObject::Create("part", car->GetTransform());
        object->Add<MeshRenderer>()->SetSharedMaterial(material);
        object->SetActive(active);
        return material;
    };
    const auto paint = part("Custom Shader/PBS_CarShading_Opaque", rm);
    const auto glass = part("Custom Shader/PBS_CarShading_Transparent", rm2, false);
    const auto rim = part("Custom Shader/PBS_Rim_Opaque", rm2);
    const auto plain = part("Standard", rm);
    const auto none = part("Custom Shader/PBS_CarShading_Opaque", nullptr);

    // Has to run before the switch. The materials still hold environment 1's textures, whose names
    // stop resolving once environment 2 is current, so the link to the first or second reflection
    // is made now and used by ChangeHDR().
    EnvironmentHelper::CollectMaterialsWithHDR();
    Change(2);
    EnvironmentHelper::ChangeHDR();
    const auto stage = TextureOf("Reflection_RM"), stage2 = TextureOf("Reflection_RM_2");
    EXPECT_EQ(paint->GetTexture("_CubemapHDR"), stage);
    EXPECT_EQ(glass->GetTexture("_CubemapHDR"), stage2) << "inactive parts too";
    EXPECT_EQ(rim->GetTexture("_CubemapHDR"), stage2);
    EXPECT_EQ(plain->GetTexture("_CubemapHDR"), rm) << "not a reflective shader";
    EXPECT_EQ(none->GetTexture("_CubemapHDR"), nullptr);
}

// A car comes with its bundle's own reflection textures; preparing its paint hands it those of the
// environment it stands in, matched by name.
TEST_F(EnvironmentHelperTest, PreparingACarsPaintSwitchesItsReflectionsToTheCurrentEnvironment) {
    Change(1);
    const auto rm = TextureOf("Reflection_RM");
    // A different object with the same name. Since the final check compares pointers, it passes
    // only if the material was really given the environment's texture.
    auto bundled = std::make_shared<Texture2D>(4, 4);
    bundled->name = rm->name;
    auto material = std::make_shared<Material>(*Shader::Find("Custom Shader/PBS_CarShading_Opaque"));
    material->SetTexture("_CubemapHDR", bundled);
    SceneObject* car = SceneObject::Create("GX01", vantor_->GetTransform());
    SceneObject::Create("part", car->GetTransform())->Add<MeshRenderer>()->SetSharedMaterial(material);
    CarHelper::Car = car;
    ColorHelper::Prepare();
    EXPECT_EQ(material->GetTexture("_CubemapHDR"), rm);
}

TEST_F(EnvironmentHelperTest, TheCoverShotShowsTheCoverSceneOnceAndPutsTheCurrentEnvironmentBack) {
    Change(1);
    // The cover bundle must be in the cache: one switch there and back puts it there.
    Change(2);
    Change(1);
    const auto rm = TextureOf("Reflection_RM");
    // Holds the showroom itself, so the checks can tell a scene that was hidden and shown again
    // from one that was unloaded and reloaded.
    const Ref<SceneObject> showroom = Root("Model");
    int opened = 0;
    bool showroomHidden = false, coverShown = false;
    CoroutineHelper::StartCoroutine(EnvironmentHelper::OpenCoverEnvironment([&] {
        ++opened;
        showroomHidden = !showroom->ActiveSelf();
        // While the callback runs, both scenes are loaded, which gives two Reflection_RM roots,
        // and the lookup already answers for the cover: the showroom's texture name finds nothing.
        coverShown = Count("Reflection_RM") == 2 && EnvironmentHelper::GetCubemapHDR(rm->name) == nullptr;
    }));
    Frames(5);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(showroomHidden);
    EXPECT_TRUE(showroom->ActiveSelf()) << "shown again";
    EXPECT_TRUE(coverShown);
    // The cover is shown without becoming the current environment, so the id is still 1.
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 1);
    EXPECT_EQ(Count("Reflection_RM"), 1) << "the cover scene is unloaded";
    EXPECT_EQ(EnvironmentHelper::GetCubemapHDR(rm->name), rm);
    ASSERT_TRUE(Root("Model"));

    // With the cover current: called once, no second copy.
    Change(2);
    opened = 0;
    CoroutineHelper::StartCoroutine(EnvironmentHelper::OpenCoverEnvironment([&] {
        ++opened;
        // With environment 2 already current, the existing scene serves as the cover and no second
        // one is loaded.
        EXPECT_EQ(Count("Reflection_RM"), 1);
    }));
    Frames(3);
    EXPECT_EQ(opened, 1);
}

}  // namespace
