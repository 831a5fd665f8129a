/*
 * Loads cars from test bundles through CarHelper and checks the scene tree, the part look-ups and
 * the plan that result, then that unloading clears them. The fixture puts a car item, a scene root
 * and a stored configuration in place first, since loading works on that shared static state. Test
 * bundles pass through the cache layout on disk before a BundleHelper opens them, and the two
 * resulting helpers go to Load as series bundle and profile bundle. The root's children are listed
 * before a car is loaded, and logged errors are collected, so the tests can tell exactly what a
 * load added or reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Helper/CacheHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/PlanHelper.h"
#include "Models/HSBColor.h"
#include "Utility/PathHelper.h"
#include "engine/Debug.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Xxtea.h"
#include "support/ContentFixture.h"

using namespace engine;

namespace {

class CarHelperTest : public testing_support::ContentFixture {
protected:
    // The car item must be set before a test calls Load; the tests then look for the built car
    // under the item's style code, "GX01". "stage" is created before the children are listed, so
    // it counts as part of the scene and not of the car.
    void SetUp() override {
        ContentFixture::SetUp();
        Store(Models::Config{}, "webconfig");
        Start();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
        if (!SceneObject::Find("/Vantor")) vantor_ = SceneObject::Create("Vantor");
        // Looked up by path in either case, so vantor_ is the object that the code under test
        // reaches under "/Vantor", whether the scene brought it or the line above made it.
        vantor_ = SceneObject::Find("/Vantor");
        SceneObject::Create("stage", vantor_->transform());
        before_ = Children(vantor_);
        // Subscribed after Start, so errors logged while the content comes up don't count. Other
        // log types are dropped, because the failure tests compare exact numbers of errors.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    // A test bundle as the download cache holds it, opened in the foreground.
    std::shared_ptr<BundleHelper> Open(const std::string& name) const {
        std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
        // The files in the test directory are enciphered with the test key, while the cached copy
        // must use bundleKey_. The bytes are therefore deciphered here and enciphered again below
        // instead of being copied.
        const auto plain = Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), QUILLANE_TEST_BUNDLE_KEY);
        EXPECT_TRUE(plain);
        const std::string cache = CacheHelper::GetCacheName(AssetType::CarStyle, 1, name + ".bundle", 1);
        // Cached files are spread over folders named by the first character of the cache name: a
        // name starting with "a" goes to "a/" below the temporary cache path. An output stream
        // doesn't create folders, so the parent is made first.
        const std::string path = PathHelper::TemporaryCacheFilePath() + cache.substr(0, 1) + "/" + cache;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const auto enciphered = Xxtea::Encrypt(*plain, bundleKey_);
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before BundleHelper opens it; a named stream could still hold unwritten
        // bytes at that point.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(enciphered.data()), static_cast<std::streamsize>(enciphered.size()));
        auto helper = std::make_shared<BundleHelper>(name + ".bundle", false, cache);
        // Read straight after construction with no frame run in between, so the bundle must be
        // open by the time the constructor returns.
        EXPECT_EQ(helper->Progress(), 2) << name;
        return helper;
    }
    // The default argument is evaluated anew on each call, so a test that passes no plan gets its
    // own empty one and can't see values filled in by another load.
    void LoadCar(std::shared_ptr<Configs::PlanConfig> plan = std::make_shared<Configs::PlanConfig>()) {
        CarHelper::Load({}, Open("car-series"), Open("seriesprofile"), std::move(plan));
    }
    // Lists the direct children in sibling order. Comparisons with the result therefore check the
    // order of creation as well as the names, and grandchildren don't appear.
    std::vector<std::string> Children(const SceneObject* node) const {
        std::vector<std::string> names;
        for (int i = 0; i < node->transform()->ChildCount(); ++i) names.push_back(node->transform()->GetChild(i)->sceneObject()->Name());
        return names;
    }

    std::vector<std::string> before_;  // the children of "/Vantor" before a car
    // Texts of the error messages logged since SetUp, oldest first.
    std::vector<std::string> errors;
};

// Loads with an empty plan and no wheel templates set, so the tree below is the bare car: body,
// shadows and four empty wheel points.
TEST_F(CarHelperTest, LoadAssemblesTheCarTreeUnderVantor) {
    LoadCar();
    struct Node {
        const char* path;
        const char* layer;
        bool active;
    };
    const Node nodes[] = {
        {"GX01", "Default", true},
        {"GX01/body", "Default", true},
        {"GX01/body/shell", "Shell", true},
        {"GX01/body/kitroot", "Default", true},
        {"GX01/body/decals", "Default", true},
        {"GX01/shadows", "Default", true},
        {"GX01/shadows/s1", "Default", true},
        {"GX01/shadows/s2", "Default", true},
        {"GX01/shadows/s3", "Default", false},
        {"GX01/shadows/s4", "Default", false},
        {"GX01/wheels", "Default", true},
        {"GX01/wheels/w1", "Default", true},
        {"GX01/wheels/w2", "Default", true},
        {"GX01/wheels/w3", "Default", true},
        {"GX01/wheels/w4", "Default", true},
    };
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.path);
        Transform* at = vantor_->transform()->Find(n.path);
        // A fatal check, because the next lines dereference the node. The trace names the path
        // that was not found.
        ASSERT_TRUE(at);
        EXPECT_EQ(Layers::NameOf(at->sceneObject()->Layer()), n.layer);
        EXPECT_EQ(at->sceneObject()->ActiveSelf(), n.active);
    }
    // Comparing the whole list shows that the car is added once, behind the earlier children, and
    // that these keep their order.
    auto withCar = before_;
    withCar.push_back("GX01");
    EXPECT_EQ(Children(vantor_), withCar);
    EXPECT_EQ(Children(CarHelper::Car.Get()), (std::vector<std::string>{"body", "shadows", "wheels"}));
    EXPECT_EQ(Children(CarHelper::CarBody.Get()).back(), "decals") << "kits are prepared before decals";
    EXPECT_EQ(CarHelper::CarBody.Get(), vantor_->transform()->Find("GX01/body")->sceneObject());

    const SceneObject* shell = vantor_->transform()->Find("GX01/body/shell")->sceneObject();
    EXPECT_FALSE(shell->Get<MeshRenderer>()) << "the shell is invisible";
    // The shell keeps a collider without a renderer, so it takes part in physics queries but is
    // never drawn.
    EXPECT_TRUE(shell->Get<MeshCollider>());
    for (const char* point : {"w1", "w2", "w3", "w4"}) {
        const SceneObject* w = CarHelper::Car->transform()->Find(std::string("wheels/") + point)->sceneObject();
        EXPECT_FALSE(w->Get<MeshRenderer>() || w->Get<MeshSource>()) << point;
        EXPECT_EQ(w->transform()->ChildCount(), 0) << "no factory wheel objects: no brake, rim or tyre on " << point;
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(CarHelper::Initialized());

    // Fatal, since the next line indexes the first light.
    ASSERT_EQ(LightingHelper::Lights.size(), 1u) << "the lights are prepared from the profile";
    EXPECT_EQ(LightingHelper::Lights[0].Id, "lamp_head");
    EXPECT_FALSE(LightingHelper::LightColors.empty());
    EXPECT_FALSE(KitHelper::StandardKitMaterials.empty());
}

// The profile used here refers to shadow templates that can't be loaded. Each of the four costs
// one error, starting with shadow_11 and ending with shadow_44, while the "shadows" node is still
// made, without children, and the build goes on.
TEST_F(CarHelperTest, AMissingShadowTemplateIsReportedAndLeftOut) {
    CarHelper::Load({}, Open("car-series"), Open("seriesprofile-noshadows"), std::make_shared<Configs::PlanConfig>());
    EXPECT_EQ(CarHelper::Car->transform()->Find("shadows")->ChildCount(), 0);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("找不到该款车的投影文件！shadow_11"), std::string::npos) << errors[0];
    EXPECT_NE(errors[3].find("找不到该款车的投影文件！shadow_44"), std::string::npos) << errors[3];
    EXPECT_TRUE(CarHelper::CarBody->transform()->Find("shell")) << "the rest of the car is built";
}

// Passes the series bundle in the profile's place as well: it opens normally but yields no
// profile. The load must stop before it touches the scene, with a single error.
TEST_F(CarHelperTest, AProfileBundleWithoutAProfileBuildsNothingAndIsReported) {
    SceneObject* vantor = SceneObject::Find("/Vantor");
    const int children = vantor->transform()->ChildCount();
    CarHelper::Load({}, Open("car-series"), Open("car-series"), std::make_shared<Configs::PlanConfig>());
    // Gives work put off to a later frame the chance to run, so that a late addition to the scene
    // would show in the child count.
    Frames(2);
    EXPECT_EQ(vantor->transform()->ChildCount(), children);
    EXPECT_FALSE(CarHelper::Car);
    EXPECT_FALSE(CarHelper::Initialized());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("车型配置文件读取失败！"), std::string::npos) << errors[0];
}

// Builds a second car after the wheel templates are set, because the one from LoadCar was
// assembled without them. The front axle gets all five templates and the rear axle all but the
// nut.
TEST_F(CarHelperTest, FactoryWheelObjectsAreFittedToEveryWheelPoint) {
    LoadCar();
    for (Wheel* wheel : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
        wheel->RimObj = CarHelper::Load<Template>("rim");
        wheel->TireObj = CarHelper::Load<Template>("tyre");
        wheel->BrakeDiscObj = CarHelper::Load<Template>("brakedisc");
        wheel->CaliperObj = CarHelper::Load<Template>("caliper");
    }
    // The missing rear nut leaves the whole rear wheel out: no rim, tyre or brake appears at w3
    // and w4 either.
    CarHelper::FrontWheel().NutObj = CarHelper::Load<Template>("nut");
    SceneObject* second = CarHelper::Assembly();
    for (const char* point : {"w1", "w2", "w3", "w4"}) {
        SCOPED_TRACE(point);
        const SceneObject* w = second->transform()->Find(std::string("wheels/") + point)->sceneObject();
        // A plain text comparison: "w1" and "w2" are not greater than "w2", while "w3" and "w4"
        // are, so the first two points belong to the front axle.
        const bool front = std::string(point) <= "w2";
        if (!front) {
            EXPECT_EQ(w->transform()->ChildCount(), 0) << "a rear axle without a nut object gets nothing";
            continue;
        }
        EXPECT_EQ(Children(w), (std::vector<std::string>{"brake", "lunquan", "luntai"}));
        EXPECT_EQ(Children(w->transform()->Find("brake")->sceneObject()), (std::vector<std::string>{"11_2", "11_3", "11_1", "11_1_1"}));
        EXPECT_EQ(w->transform()->Find("lunquan")->Position(), w->transform()->Position());
    }
    // The second car belongs to this test and is removed at once, without waiting for a frame.
    Object::DestroyNow(second);
}

// Each id is planted in one or two places, so the object returned reveals which step of the search
// found it. "12_1" and "16_1" exist twice with the copy in the body folder inactive: the first is
// then taken from the car's kit folder, the second from directly below the body.
TEST_F(CarHelperTest, PartsAreFoundInTheLookUpOrder) {
    LoadCar();
    Transform* car = CarHelper::Car->transform();
    Transform* body = CarHelper::CarBody->transform();
    // Reuses folders that exist, creates those that don't, and makes a new leaf each time. For
    // "11/11_1" the loop cuts off "11" and leaves start at 3, so the leaf is named "11_1". Calling
    // it twice with one path gives two siblings of the same name, which the mirror check below
    // needs.
    const auto make = [](Transform* parent, const std::string& path) {
        Transform* at = parent;
        size_t start = 0;
        for (size_t end; (end = path.find('/', start)) != std::string::npos; start = end + 1) {
            const std::string name = path.substr(start, end - start);
            at = at->Find(name) ? at->Find(name) : SceneObject::Create(name, at)->transform();
        }
        return SceneObject::Create(path.substr(start), at);
    };
    SceneObject* inFolder = make(body, "11/11_1");
    // An id with the "x" prefix sits in the folder of the bare number, "11", and must be found
    // there.
    SceneObject* xInFolder = make(body, "11/x11_1");
    SceneObject* inactiveInFolder = make(body, "12/12_1");
    inactiveInFolder->SetActive(false);
    SceneObject* carKitInFolder = make(car, "kitroot/12/12_1");
    SceneObject* bodyKitInFolder = make(body, "kitroot/13/13_1");
    SceneObject* carKit = make(car, "kitroot/14_1");
    SceneObject* bodyKit = make(body, "kitroot/15_1");
    make(body, "16/16_1")->SetActive(false);
    SceneObject* direct = make(body, "16_1");
    SceneObject* inactiveDirect = make(body, "17_1");
    inactiveDirect->SetActive(false);
    const std::pair<const char*, SceneObject*> cases[] = {
        {"11_1", inFolder},
        {"x11_1", xInFolder},
        {"12_1", carKitInFolder},  // inactive in its body folder: the kit roots come next
        {"13_1", bodyKitInFolder},
        {"14_1", carKit},
        {"15_1", bodyKit},
        {"16_1", direct},
        {"17_1", inactiveDirect},  // the last steps accept inactive objects
        {"18_1", nullptr},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(CarHelper::GetPartialById(id), expected) << id;

    // "x11_1" shares folder "11" but is not in the expected result, nor are the parts below the
    // kit roots. Unlike the look-up by id, this one also returns the inactive "12_1".
    EXPECT_EQ(CarHelper::GetPartialsByGroup(CarHelper::Car.Get(), "body"), (std::vector<SceneObject*>{inFolder, inactiveInFolder}))
        << "a paint group's parts by their folders, inactive ones too";
    // Compares addresses: the caller gets the entry inside the loaded setting, not a copy, and
    // null for an unknown name.
    EXPECT_EQ(CarHelper::GetPartGroup("body"), &CarHelper::Setting()->PartGroups.front());
    EXPECT_EQ(CarHelper::GetPartGroup("roof"), nullptr);

    // Two siblings both named "20_1" form the mirror pair, and "20_2" between them must be passed
    // over. The look-up runs forward only: the first leads to the second, the second to null.
    SceneObject* left = make(body, "20/20_1");
    make(body, "20/20_2");
    SceneObject* right = make(body, "20/20_1");
    EXPECT_EQ(CarHelper::GetMirrorPartial(left), right);
    EXPECT_EQ(CarHelper::GetMirrorPartial(right), nullptr);
}

// Fields compare by number, so "1_2" comes before "1_10" although plain text order says otherwise.
// Absent or empty fields count as zero, which makes "3" equal to "03_00", and a fourth field is
// ignored: "11_1_2_5" equals "11_1_2". A leading "x" still sorts behind the bare id.
TEST(CarHelperSortTest, PartIdsSortByThreePaddedFields) {
    struct Case {
        const char* x;
        const char* y;
        int sign;
    };
    const Case cases[] = {
        {"1_2", "1_10", -1}, {"2_1", "10_1", -1}, {"3", "03_00", 0}, {"11_1_2_5", "11_1_2", 0},
        {"1_10", "1_2", 1}, {"x11_1", "11_1", 1}, {"11__1", "11_00_1", 0},
    };
    for (const Case& c : cases) {
        const int r = CarHelper::PartialIdSort(c.x, c.y);
        // Reduces the result to -1, 0 or 1, as the contract covers its sign and not its size: 7
        // gives 1 - 0 = 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.x << " vs " << c.y;
    }
}

// The tyre decides whether a wheel record survives. The rear one has a tyre and is kept untouched,
// though it lacks everything else; the front one has none and is replaced as a whole by the
// profile's values.
TEST_F(CarHelperTest, InitFillsWhatThePlanLacksFromTheProfile) {
    auto plan = std::make_shared<Configs::PlanConfig>();
    auto kept = std::make_shared<Configs::WheelConfig>();
    kept->RimSize = 21;
    kept->Tire = std::make_shared<Configs::TireConfig>();
    plan->RearWheel = kept;
    plan->FrontWheel = std::make_shared<Configs::WheelConfig>();  // without a tyre: replaced
    LoadCar(plan);
    // The plan handed in is adopted itself, so the caller sees the filled-in values through its
    // own pointer.
    ASSERT_EQ(CarHelper::Config(), plan);
    ASSERT_TRUE(plan->BodyColor);
    EXPECT_FALSE(plan->BodyColor->PartialId);
    EXPECT_EQ(plan->BodyColor->MatCode, "gaoguangjinshu");
    EXPECT_EQ(plan->BodyColor->Color, static_cast<std::string>(HSBColor(Rgba8{178, 24, 30, 255})));
    EXPECT_TRUE(plan->BodyColor->Original);
    EXPECT_EQ(plan->BodyColor->BrandId, -1);
    EXPECT_EQ(plan->BodyColor->ColorId, -1);
    // The lists must exist even where the profile has nothing to put in them. Casting to an
    // untyped pointer lets one loop check lists of different element types.
    for (const void* list : {(const void*)plan->PartialsColor.get(), (const void*)plan->GlassColor.get(), (const void*)plan->InteriorColor.get(),
                             (const void*)plan->Decals.get(), (const void*)plan->SprayPaints.get(), (const void*)plan->Optionals.get(),
                             (const void*)plan->InteriorOptionals.get(), (const void*)plan->LightOptionals.get()})
        EXPECT_TRUE(list);
    EXPECT_FALSE(plan->Kit || plan->InteriorKit || plan->ExhaustConfig);

    EXPECT_EQ(plan->RearWheel, kept) << "a wheel record with a tyre is used as it is";
    // Bound after the load, because the record stored above is replaced during it.
    const Configs::WheelConfig& front = *plan->FrontWheel;
    EXPECT_EQ(front.RimSize, 18);
    EXPECT_EQ(front.JValue, 8.0f);
    EXPECT_EQ(front.ETValue, 45.0f);
    ASSERT_TRUE(front.Tire && front.Tire->TireWords && front.Nuts && front.BrakeDisc && front.Caliper);
    EXPECT_EQ(front.Tire->KValue, 235.0f);
    EXPECT_EQ(front.Tire->BValue, 45.0f);
    EXPECT_TRUE(front.Tire->TireWords->empty() && front.Nuts->empty());
    EXPECT_EQ(front.BrakeDisc->Size, 345.0f);
    EXPECT_EQ(front.BrakeDisc->Thickness, 30.0f);
    EXPECT_FALSE(front.BrakeDisc->ClosureColor || front.Caliper->Color);
    EXPECT_EQ(front.Caliper->D_Value, 12.5f);
    EXPECT_EQ(front.Caliper->AdaptedMinRimSize, 17.0f);
    EXPECT_EQ(front.Caliper->AdaptedMinBrakeDiscSize, 320.0f);
    EXPECT_EQ(front.Caliper->AdaptedMaxBrakeDiscSize, 380.0f);

    // Without its tyre the kept record counts as incomplete, so the next Init replaces it: the rim
    // size goes from 21 to the profile's 19.
    plan->RearWheel->Tire.reset();
    // The results are read with no frame in between, so Init has to finish this filling within the
    // call that starts it.
    CoroutineHelper::StartCoroutine(CarHelper::Init(plan));
    EXPECT_EQ(plan->RearWheel->Caliper->D_Value, 15.0f) << "a caliper offset of 0 becomes 15";
    EXPECT_EQ(plan->RearWheel->RimSize, 19);
}

// A record for a part already listed takes over that entry's place, and one for a new part is
// appended. Here "11_1" turns from red to green at index 0 and "12_1" follows at index 1.
TEST_F(CarHelperTest, ColourRecordsMergeIntoThePlanByPartId) {
    LoadCar();
    const auto record = [](const char* id, const char* colour) {
        return std::make_shared<Configs::ColorConfig>(Configs::ColorConfig{.PartialId = id, .Color = colour, .MatCode = "m", .BrandId = 2});
    };
    auto first = record("11_1", "FF0000FF");
    CarHelper::UpdateColorConfigs({first});
    CarHelper::UpdateColorConfigs({record("11_1", "00FF00FF"), record("12_1", "0000FFFF")});
    const auto& colours = *CarHelper::Config()->PartialsColor;
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NE(colours[0], first) << "the given record is never stored itself";
    EXPECT_EQ(colours[0]->Color, "00FF00FF");
    EXPECT_EQ(colours[1]->PartialId, "12_1");
    // The later update must not write through to the record given first, which still holds its own
    // colour.
    EXPECT_EQ(first->Color, "FF0000FF");

    // Glass and interior parts go to lists of their own, so each record lands at index 0.
    CarHelper::UpdateGlassColorConfig(record("g_1", "11111180"));
    CarHelper::UpdateInteriorColorConfig(record("i_1", "222222FF"));
    EXPECT_EQ(CarHelper::Config()->GlassColor->at(0)->Color, "11111180");
    EXPECT_EQ(CarHelper::Config()->InteriorColor->at(0)->PartialId, "i_1");
}

TEST_F(CarHelperTest, UnLoadLeavesVantorAsItWas) {
    LoadCar();
    // Raised by hand so that the check below proves a reset and not merely a default value.
    CarHelper::FactoryMode = true;
    CarHelper::UnLoad();
    EXPECT_EQ(Children(vantor_), before_);
    EXPECT_FALSE(CarHelper::Car || CarHelper::CarBody || CarHelper::Bundle() || CarHelper::ProfileBundle() || CarHelper::Setting());
    EXPECT_FALSE(CarHelper::CarItem || CarHelper::FactoryMode);
    EXPECT_FALSE(PlanHelper::Data());
}

}  // namespace
