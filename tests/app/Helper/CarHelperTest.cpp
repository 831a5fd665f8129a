/*
 * Loads a generated car from test bundles through CarHelper and checks what that leaves in the
 * scene, the plan and the helpers. The fixture starts the app against a local asset server and
 * supplies a bundle either from the cache or by download. CarHelper::Load then builds the tree
 * under /Vantor, fills the gaps of the plan from the profile and applies kits, lights, paint and
 * decals. CarHelper and the helpers it drives keep static state, so the tests read the results
 * from there after the load. The last tests draw the car offscreen and unload it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Helper/CacheHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/QualityHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/PlanHelper.h"
#include "Models/HSBColor.h"
#include "Utility/InputHelper.h"
#include "engine/Render/Texture.h"
#include "Utility/PathHelper.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Display.h"
#include "engine/Render/Light.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Xxtea.h"
#include "support/CarPicture.h"
#include "support/ContentFixture.h"
#include "support/CarPicture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

class CarHelperTest : public testing_support::ContentFixture {
protected:
    // The web configuration is stored before Start, so that the test server's address is in place
    // when the app comes up. The address ends in /public/, to which a path such as
    // cars/car-series.bundle is added. The car item must be set before a load: its style code GX01
    // becomes the name of the car's root node.
    void SetUp() override {
        ContentFixture::SetUp();
        Models::Config config;
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Store(config, "webconfig");
        Start();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
        if (!SceneObject::Find("/Vantor")) vantor_ = SceneObject::Create("Vantor");
        vantor_ = SceneObject::Find("/Vantor");
        // A sibling that is not part of the car. before_ is taken after it is made and before any
        // car, so the unload test can show that the car goes and the rest stays.
        SceneObject::Create("stage", vantor_->GetTransform());
        before_ = Children(vantor_);
        // Subscribed after Start, so errors logged during start-up are not in the list. Messages
        // of other types are skipped.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    // A test bundle enciphered under the build's bundle key, as the server delivers it.
    std::vector<uint8_t> Delivered(const std::string& name) const {
        std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
        // The test bundles are stored under a key of their own, so they are deciphered and then
        // enciphered again with the build's key.
        const auto plain =
            Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), QUILLANE_TEST_BUNDLE_KEY);
        EXPECT_TRUE(plain);
        return Xxtea::Encrypt(*plain, bundleKey_);
    }
    // Open and Download both take the name from here, so the two routes use the same cache entry
    // for a bundle.
    static std::string CacheName(const std::string& name) {
        return CacheHelper::GetCacheName(AssetType::CarStyle, 1, name + ".bundle", 1);
    }
    // A test bundle as the download cache holds it, opened in the foreground.
    std::shared_ptr<BundleHelper> Open(const std::string& name) const {
        const std::string cache = CacheName(name);
        // The cache sorts files into folders by the first character of the cache name: a name that
        // begins with a lies in the folder a, under its full name.
        const std::string path = PathHelper::TemporaryCacheFilePath() + cache.substr(0, 1) + "/" + cache;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const auto enciphered = Delivered(name);
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete before BundleHelper opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(enciphered.data()), static_cast<std::streamsize>(enciphered.size()));
        auto helper = std::make_shared<BundleHelper>(name + ".bundle", false, cache);
        // Progress 2 is the finished state. It is reached inside the constructor here, so no
        // frames have to run, unlike in Download.
        EXPECT_EQ(helper->Progress(), 2) << name;
        return helper;
    }
    // A test bundle served by the asset server and downloaded through the cache.
    std::shared_ptr<BundleHelper> Download(const std::string& name) {
        const auto bytes = Delivered(name);
        // The reply is registered before the helper that asks for it is made. The body is built
        // from a byte range and not from a C string, so zero bytes inside the bundle survive.
        assets.Handle("GET", "/public/cars/" + name + ".bundle",
                      testing_support::Reply{.body = std::string(bytes.begin(), bytes.end()),
                                             .contentType = "application/octet-stream"});
        auto helper = std::make_shared<BundleHelper>("cars/" + name + ".bundle", CacheName(name));
        // A state above 2 also ends the wait and then fails the next check, instead of using up
        // the whole waiting time.
        EXPECT_TRUE(RunUntil([&] { return helper->Progress() >= 2; }));
        EXPECT_EQ(helper->Progress(), 2) << name;
        return helper;
    }
    // A default argument is evaluated at each call, so each car gets a new empty plan and what
    // Init fills in for one cannot show up in another.
    void LoadCar(std::shared_ptr<Configs::PlanConfig> plan = std::make_shared<Configs::PlanConfig>()) {
        CarHelper::Load({}, Open("car-series"), Open("seriesprofile"), std::move(plan));
    }
    // Gives the names in sibling order. Tests compare these lists whole, so they check the order
    // of the children as well as their names.
    std::vector<std::string> Children(const SceneObject* node) const {
        std::vector<std::string> names;
        for (int i = 0; i < node->GetTransform()->ChildCount(); ++i)
            names.push_back(node->GetTransform()->GetChild(i)->GetSceneObject()->Name());
        return names;
    }

    void ExpectTheCarTree();

    testing_support::TestServer assets;
    std::vector<std::string> before_;  // the children of "/Vantor" before a car
    std::vector<std::string> errors;
};

// The assembled car under "/Vantor": every node with its layer and active flag, and nothing more at
// the top levels.
void CarHelperTest::ExpectTheCarTree() {
    struct Node {
        const char* path;
        const char* layer;
        bool active;
    };
    // Each row is looked up by its own path, so the order of the rows does not matter. s3 and s4
    // are built but inactive, and they still have to be found.
    const Node nodes[] = {
        {"GX01", "Default", true},
        {"GX01/body", "Default", true},
        {"GX01/body/shell", "Shell", true},
        {"GX01/body/kitroot", "Default", true},
        {"GX01/body/decals", "Default", true},
        {"GX01/body/body/body_shell", "Painter", true},
        {"GX01/body/hood/hood_front", "Painter", true},
        {"GX01/body/door/door_fl", "Default", true},
        {"GX01/body/door/door_rr", "Default", true},
        {"GX01/body/mirror/mirror_left", "Default", true},
        {"GX01/body/glass/glass_cabin", "Default", true},
        {"GX01/body/lamp/lamp_head", "Default", true},
        {"GX01/body/seat/seat_front", "Default", true},
        {"GX01/body/dash/dash_board", "Default", true},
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
        Transform* at = vantor_->GetTransform()->Find(n.path);
        // ASSERT returns from the function it stands in, so a missing node ends this helper and
        // not the test that called it. It also keeps the next lines from using a null pointer.
        ASSERT_TRUE(at);
        EXPECT_EQ(Layers::NameOf(at->GetSceneObject()->Layer()), n.layer);
        EXPECT_EQ(at->GetSceneObject()->ActiveSelf(), n.active);
    }
    auto withCar = before_;
    // The car has to come after the children that were there before, and exactly once.
    withCar.push_back("GX01");
    EXPECT_EQ(Children(vantor_), withCar);
    EXPECT_EQ(Children(CarHelper::Car.Get()), (std::vector<std::string>{"body", "shadows", "wheels"}));
    EXPECT_EQ(Children(CarHelper::CarBody.Get()).back(), "decals") << "kits are prepared before decals";
    EXPECT_EQ(CarHelper::CarBody.Get(), vantor_->GetTransform()->Find("GX01/body")->GetSceneObject());

    const SceneObject* shell = vantor_->GetTransform()->Find("GX01/body/shell")->GetSceneObject();
    EXPECT_FALSE(shell->Get<MeshRenderer>()) << "the shell is invisible";
    EXPECT_TRUE(shell->Get<MeshCollider>());
    for (const char* point : {"w1", "w2", "w3", "w4"}) {
        const SceneObject* w = CarHelper::Car->GetTransform()->Find(std::string("wheels/") + point)->GetSceneObject();
        EXPECT_FALSE(w->Get<MeshRenderer>() || w->Get<MeshSource>()) << point;
        EXPECT_EQ(w->GetTransform()->ChildCount(), 0) << "no factory wheel objects: no brake, rim or tyre on " << point;
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(CarHelper::Initialized());
}

TEST_F(CarHelperTest, LoadAssemblesTheCarTreeUnderVantor) {
    LoadCar();
    ExpectTheCarTree();

    ASSERT_EQ(LightingHelper::Lights.size(), 1u) << "the lights are prepared from the profile";
    EXPECT_EQ(LightingHelper::Lights[0].Id, "lamp_head");
    EXPECT_FALSE(LightingHelper::LightColors.empty());
    EXPECT_FALSE(KitHelper::StandardKitMaterials.empty());
}

TEST_F(CarHelperTest, BundlesServedOverLoopbackAssembleIntoTheSameTree) {
    CarHelper::Load({}, Download("car-series"), Download("seriesprofile"), std::make_shared<Configs::PlanConfig>());
    ExpectTheCarTree();
    // One request for each bundle: neither is fetched twice, and nothing else is asked of the
    // server.
    EXPECT_EQ(assets.Received().size(), 2u);
}

TEST_F(CarHelperTest, AMissingShadowTemplateIsReportedAndLeftOut) {
    CarHelper::Load({}, Open("car-series"), Open("seriesprofile-noshadows"), std::make_shared<Configs::PlanConfig>());
    EXPECT_EQ(CarHelper::Car->GetTransform()->Find("shadows")->ChildCount(), 0);
    // One error for each shadow point, in order: the first names shadow_11 and the last shadow_44.
    // The shadows node itself is still made, but it has no children.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("找不到该款车的投影文件！shadow_11"), std::string::npos) << errors[0];
    EXPECT_NE(errors[3].find("找不到该款车的投影文件！shadow_44"), std::string::npos) << errors[3];
    EXPECT_TRUE(CarHelper::CarBody->GetTransform()->Find("shell")) << "the rest of the car is built";
}

TEST_F(CarHelperTest, AProfileBundleWithoutAProfileBuildsNothingAndIsReported) {
    SceneObject* vantor = SceneObject::Find("/Vantor");
    const int children = vantor->GetTransform()->ChildCount();
    // The car bundle is passed in both places, so the second one opens well but holds no profile.
    // Two frames pass before the check, so that anything built late would also show in the child
    // count.
    CarHelper::Load({}, Open("car-series"), Open("car-series"), std::make_shared<Configs::PlanConfig>());
    Frames(2);
    EXPECT_EQ(vantor->GetTransform()->ChildCount(), children);
    EXPECT_FALSE(CarHelper::Car);
    EXPECT_FALSE(CarHelper::Initialized());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("车型配置文件读取失败！"), std::string::npos) << errors[0];
}

TEST_F(CarHelperTest, FactoryWheelObjectsAreFittedToEveryWheelPoint) {
    LoadCar();
    // The templates come out of the loaded bundles, so LoadCar has to run first, and the records
    // must be filled before the second Assembly reads them. Taking addresses makes the loop change
    // the records that CarHelper holds and not copies.
    for (Wheel* wheel : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
        wheel->RimObj = CarHelper::Load<Template>("rim");
        wheel->TireObj = CarHelper::Load<Template>("tyre");
        wheel->BrakeDiscObj = CarHelper::Load<Template>("brakedisc");
        wheel->CaliperObj = CarHelper::Load<Template>("caliper");
    }
    // The front axle alone gets a nut. The rear one has the four other objects and still has to
    // stay empty.
    CarHelper::FrontWheel().NutObj = CarHelper::Load<Template>("nut");
    SceneObject* second = CarHelper::Assembly();
    for (const char* point : {"w1", "w2", "w3", "w4"}) {
        SCOPED_TRACE(point);
        const SceneObject* w = second->GetTransform()->Find(std::string("wheels/") + point)->GetSceneObject();
        // Compares text, which is enough for these names: w1 and w2 are not greater than w2, while
        // w3 and w4 are.
        const bool front = std::string(point) <= "w2";
        if (!front) {
            EXPECT_EQ(w->GetTransform()->ChildCount(), 0) << "a rear axle without a nut object gets nothing";
            continue;
        }
        EXPECT_EQ(Children(w), (std::vector<std::string>{"brake", "lunquan", "luntai"}));
        EXPECT_EQ(Children(w->GetTransform()->Find("brake")->GetSceneObject()),
                  (std::vector<std::string>{"11_2", "11_3", "11_1", "11_1_1"}));
        EXPECT_EQ(w->GetTransform()->Find("lunquan")->Position(), w->GetTransform()->Position());
    }
    Object::DestroyNow(second);
}

TEST_F(CarHelperTest, PartsAreFoundInTheLookUpOrder) {
    LoadCar();
    Transform* car = CarHelper::Car->GetTransform();
    Transform* body = CarHelper::CarBody->GetTransform();
    // Makes an object at a path such as kitroot/12/12_1. Folders on the way are reused when they
    // exist. The last name is created anew even if a sibling already has it, which is how the
    // mirror check below gets two parts called 20_1.
    const auto make = [](Transform* parent, const std::string& path) {
        Transform* at = parent;
        size_t start = 0;
        for (size_t end; (end = path.find('/', start)) != std::string::npos; start = end + 1) {
            const std::string name = path.substr(start, end - start);
            at = at->Find(name) ? at->Find(name) : SceneObject::Create(name, at)->GetTransform();
        }
        return SceneObject::Create(path.substr(start), at);
    };
    // Each id is placed so that a different step of the look-up finds it. The number before the
    // underscore names the folder: 11_1 is sought in 11, and x11_1 there as well, without its x.
    // 16_1 is inactive in its folder, so the active object directly under the body is taken
    // instead.
    SceneObject* inFolder = make(body, "11/11_1");
    SceneObject* xInFolder = make(body, "11/x11_1");
    SceneObject* inactiveInFolder = make(body, "12/12_1");
    inactiveInFolder->SetActive(false);
    SceneObject* carKitInFolder = make(car, "kitroot/12/12_1");
    SceneObject* bodyKitInFolder = make(body, "kitroot/19/19_1");  // an id the generated car lacks
    SceneObject* carKit = make(car, "kitroot/14_1");
    SceneObject* bodyKit = make(body, "kitroot/15_1");
    make(body, "16/16_1")->SetActive(false);
    SceneObject* direct = make(body, "16_1");
    SceneObject* inactiveDirect = make(body, "17_1");
    inactiveDirect->SetActive(false);
    const std::pair<const char*, SceneObject*> cases[] = {
        {"11_1", inFolder},        {"x11_1", xInFolder}, {"12_1", carKitInFolder},  // inactive in its body folder: the kit roots come next
        {"19_1", bodyKitInFolder}, {"14_1", carKit},     {"15_1", bodyKit},        {"16_1", direct},
        {"17_1", inactiveDirect},  // the last steps accept inactive objects
        {"18_1", nullptr},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(CarHelper::GetPartialById(id), expected) << id;

    // The kit's copy of 12_1 and the part x11_1 are not in the group, although GetPartialById
    // finds both.
    EXPECT_EQ(CarHelper::GetPartialsByGroup(CarHelper::Car.Get(), "body"),
              (std::vector<SceneObject*>{inFolder, inactiveInFolder}))
        << "a paint group's parts by their folders, inactive ones too";
    // The result points into the loaded profile's own list and is not a copy, so it must not be
    // used after that setting is gone.
    EXPECT_EQ(CarHelper::GetPartGroup("body"), &CarHelper::Setting()->PartGroups.front());
    EXPECT_EQ(CarHelper::GetPartGroup("roof"), nullptr);

    SceneObject* left = make(body, "20/20_1");
    make(body, "20/20_2");
    SceneObject* right = make(body, "20/20_1");
    // The two parts called 20_1 are siblings with 20_2 between them. The first finds the second
    // but the second finds nothing, so a caller has to start from the first of the pair.
    EXPECT_EQ(CarHelper::GetMirrorPartial(left), right);
    EXPECT_EQ(CarHelper::GetMirrorPartial(right), nullptr);
}

TEST(CarHelperSortTest, PartIdsSortByThreePaddedFields) {
    struct Case {
        const char* x;
        const char* y;
        int sign;
    };
    // An id is compared as three fields padded with zeros: 1_2 counts as 01, 02, 00 and comes
    // before 01, 10, 00. A missing or empty field counts as 00, which makes 3 equal to 03_00. A
    // fourth field is ignored, so 11_1_2_5 equals 11_1_2. A letter sorts after the digits, as
    // x11_1 shows.
    const Case cases[] = {
        {"1_2", "1_10", -1}, {"2_1", "10_1", -1},  {"3", "03_00", 0},       {"11_1_2_5", "11_1_2", 0},
        {"1_10", "1_2", 1},  {"x11_1", "11_1", 1}, {"11__1", "11_00_1", 0},
    };
    for (const Case& c : cases) {
        const int r = CarHelper::PartialIdSort(c.x, c.y);
        // Reduces the result to -1, 0 or 1, because just the sign matters: a result of -8 gives 0
        // - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.x << " vs " << c.y;
    }
}

TEST_F(CarHelperTest, InitFillsWhatThePlanLacksFromTheProfile) {
    auto plan = std::make_shared<Configs::PlanConfig>();
    // The rear record has a tyre, so it stays with its rim size of 21 although the profile has 19.
    // The front one lacks a tyre and is replaced as a whole, not merged.
    auto kept = std::make_shared<Configs::WheelConfig>();
    kept->RimSize = 21;
    kept->Tire = std::make_shared<Configs::TireConfig>();
    plan->RearWheel = kept;
    plan->FrontWheel = std::make_shared<Configs::WheelConfig>();  // without a tyre: replaced
    LoadCar(plan);
    ASSERT_EQ(CarHelper::Config(), plan);
    ASSERT_TRUE(plan->BodyColor);
    EXPECT_FALSE(plan->BodyColor->PartialId);
    EXPECT_EQ(plan->BodyColor->MatCode, "gaoguangjinshu");
    // Plan colours are text. The profile's paint (178, 24, 30) goes through HSBColor, and the plan
    // holds that type's string form.
    EXPECT_EQ(plan->BodyColor->Color, static_cast<std::string>(HSBColor(Rgba8{178, 24, 30, 255})));
    EXPECT_TRUE(plan->BodyColor->Original);
    EXPECT_EQ(plan->BodyColor->BrandId, -1);
    EXPECT_EQ(plan->BodyColor->ColorId, -1);
    // The lists hold different record types, so they are tested as void pointers in one loop. They
    // must exist even when empty, because records are later appended to them as they stand. Kits
    // and the exhaust differ: left out of the plan, they stay null.
    for (const void* list : {(const void*)plan->PartialsColor.get(), (const void*)plan->GlassColor.get(),
                             (const void*)plan->InteriorColor.get(), (const void*)plan->Decals.get(),
                             (const void*)plan->SprayPaints.get(), (const void*)plan->Optionals.get(),
                             (const void*)plan->InteriorOptionals.get(), (const void*)plan->LightOptionals.get()})
        EXPECT_TRUE(list);
    EXPECT_FALSE(plan->Kit || plan->InteriorKit || plan->ExhaustConfig);

    EXPECT_EQ(plan->RearWheel, kept) << "a wheel record with a tyre is used as it is";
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

    // Without its tyre the rear record no longer counts as usable, so a second Init replaces it
    // from the profile and the rim size goes from 21 to 19.
    plan->RearWheel->Tire.reset();
    // The checks follow at once, because Init runs to its end inside this call for such a plan. A
    // plan whose kits must be fetched needs frames, as the catalogue test shows.
    CoroutineHelper::StartCoroutine(CarHelper::Init(plan));
    EXPECT_EQ(plan->RearWheel->Caliper->D_Value, 15.0f) << "a caliper offset of 0 becomes 15";
    EXPECT_EQ(plan->RearWheel->RimSize, 19);
}

TEST_F(CarHelperTest, ColourRecordsMergeIntoThePlanByPartId) {
    LoadCar();
    const auto record = [](const char* id, const char* colour) {
        return std::make_shared<Configs::ColorConfig>(
            Configs::ColorConfig{.PartialId = id, .Color = colour, .MatCode = "m", .BrandId = 2});
    };
    // Kept in a variable to show afterwards that merging a second record for 11_1 changed the
    // plan's copy and left the caller's record alone.
    auto first = record("11_1", "FF0000FF");
    CarHelper::UpdateColorConfigs({first});
    CarHelper::UpdateColorConfigs({record("11_1", "00FF00FF"), record("12_1", "0000FFFF")});
    // The second call brings one known id and one new one. 11_1 is overwritten in its place at
    // index 0 and 12_1 is appended, which leaves two records.
    const auto& colours = *CarHelper::Config()->PartialsColor;
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NE(colours[0], first) << "the given record is never stored itself";
    EXPECT_EQ(colours[0]->Color, "00FF00FF");
    EXPECT_EQ(colours[1]->PartialId, "12_1");
    EXPECT_EQ(first->Color, "FF0000FF");

    CarHelper::UpdateGlassColorConfig(record("g_1", "11111180"));
    CarHelper::UpdateInteriorColorConfig(record("i_1", "222222FF"));
    EXPECT_EQ(CarHelper::Config()->GlassColor->at(0)->Color, "11111180");
    EXPECT_EQ(CarHelper::Config()->InteriorColor->at(0)->PartialId, "i_1");
}

// A plan record of one part's colour.
std::shared_ptr<Configs::ColorConfig> Colour(const char* id, const char* colour, const char* matCode = "m") {
    return std::make_shared<Configs::ColorConfig>(
        Configs::ColorConfig{.PartialId = id, .Color = colour, .MatCode = matCode});
}

// The part must have a Renderer with a material, since neither is tested for null here.
Color MaterialColour(const SceneObject* part, std::string_view name = "_Color") {
    return part->Get<Renderer>()->SharedMaterial()->GetColor(name);
}

TEST_F(CarHelperTest, InitChecksKitsThenLightsThenDecalsBeforeItIsReady) {
    auto plan = std::make_shared<Configs::PlanConfig>();
    plan->Kit = std::make_shared<Configs::KitConfig>(Configs::KitConfig{.Code = "K_body"});
    plan->Optionals = std::make_shared<std::vector<std::shared_ptr<Configs::OptionalConfig>>>();
    // Original and None name no kit to look up and must pass without a report. K_wing between them
    // is looked up and reported, so one such entry does not end the check of the list.
    for (const char* code : {"Original", "K_wing", "None"})
        plan->Optionals->push_back(
            std::make_shared<Configs::OptionalConfig>(Configs::OptionalConfig{.PartialId = "wing_1", .KitCode = code}));
    plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>();
    auto light = std::make_shared<Configs::LightConfig>();
    light->KitCode = "L_head";
    plan->LightOptionals->push_back(light);
    plan->Decals = std::make_shared<std::vector<std::shared_ptr<Configs::DecalConfig>>>();
    plan->Decals->push_back(std::make_shared<Configs::DecalConfig>());
    plan->Decals->back()->Id = 7;
    LoadCar(plan);
    ASSERT_TRUE(CarHelper::Initialized());
    // The catalogue knows none of them: each helper reports its own, in the order the car runs them;
    // the decal is still built, and its default material is missing from the base assets.
    const std::vector<std::string> expected = {"无效套件资源！K_body", "无效套件资源！K_wing", "无效车灯资源！L_head",
                                               "贴花资源不存在！ID=7", "缺少Decals/gaoguang材质！"};
    ASSERT_EQ(errors.size(), expected.size());
    // Comparing by index makes the order part of the test: body kit, optional kit, light, decal,
    // then the decal's material.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    EXPECT_EQ(DecalHelper::Decals, plan->Decals) << "the decal list is the plan's";
}

TEST_F(CarHelperTest, KitsLightsAndExhaustsComeFromTheCarTypeCatalogue) {
    Models::CarTypeContent catalogue;
    const auto kit = [](const char* code, const char* bundle = "kits/k.bundle") {
        Models::CarKit k;
        k.Code = code;
        k.Bundle = bundle;
        return k;
    };
    // K_nobundle has an empty bundle path, and Light_head answers to the plan's light code head.
    // Exhausts are known by the prefix Exhaust_ in exact case, so exhaust_lower is not one of
    // them. Both codes that begin with Exhaust_Original count as factory exhausts, and V6 stands
    // first.
    catalogue.CarKits = {kit("K_body"),        kit("K_nobundle", ""),     kit("Light_head"),       kit(""),
                         kit("Exhaust_Sport"), kit("Exhaust_OriginalV6"), kit("Exhaust_Original"), kit("Exhaust_Race"),
                         kit("exhaust_lower")};
    // A fatal failure inside SyncStoredSeries would merely return from it. The wrapper ends the
    // test as well, so it does not go on with an incomplete catalogue.
    ASSERT_NO_FATAL_FAILURE(SyncStoredSeries(catalogue));

    std::vector<std::string> exhausts;
    for (const auto& pipe : CarHelper::ExhaustPipes()) exhausts.push_back(pipe.Code);
    EXPECT_EQ(exhausts, (std::vector<std::string>{"Exhaust_Sport", "Exhaust_Race"}))
        << "the factory exhausts are not selectable";
    ASSERT_TRUE(CarHelper::ExhaustOriginal());
    EXPECT_EQ(CarHelper::ExhaustOriginal()->Code, "Exhaust_OriginalV6") << "the first whose code begins so";

    auto plan = std::make_shared<Configs::PlanConfig>();
    plan->Kit = std::make_shared<Configs::KitConfig>(Configs::KitConfig{.Code = "K_body"});
    plan->Optionals = std::make_shared<std::vector<std::shared_ptr<Configs::OptionalConfig>>>();
    plan->Optionals->push_back(
        std::make_shared<Configs::OptionalConfig>(Configs::OptionalConfig{.KitCode = "K_nobundle"}));
    plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>();
    auto light = std::make_shared<Configs::LightConfig>();
    light->KitCode = "head";
    plan->LightOptionals->push_back(light);
    // Drops whatever was logged while the catalogue was being stored, so that the count below
    // covers the load alone.
    errors.clear();
    LoadCar(plan);
    ASSERT_TRUE(RunUntil([] { return CarHelper::Initialized(); })) << "the plan's kits are fetched first";
    // Counts just the messages that contain 资源！, so other errors logged while the kits load do not
    // change the result.
    const auto reported = std::count_if(errors.begin(), errors.end(),
                                        [](const std::string& e) { return e.find("资源！") != std::string::npos; });
    EXPECT_EQ(reported, 1) << "a known kit and a known light kit are not reported";
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("无效套件资源！K_nobundle") != std::string::npos;
    })) << "a kit without a bundle is";
}

TEST_F(CarHelperTest, InitPaintsThePartsOfThePlanAndDropsRecordsOfMissingParts) {
    auto plan = std::make_shared<Configs::PlanConfig>();
    plan->PartialsColor = std::make_shared<std::vector<std::shared_ptr<Configs::ColorConfig>>>();
    plan->PartialsColor->push_back(Colour("hood_front", "00FF00FF", "tangguo"));
    plan->PartialsColor->push_back(Colour("gone_1", "0000FFFF"));
    plan->PartialsColor->push_back(Colour("roof_top", "102030FF", "gaoguangjinshu"));
    // Built in a lambda that is called on the spot, because Colour has no parameter for the
    // secondary colour.
    plan->PartialsColor->push_back([] {
        auto c = Colour("mirror_left", "FFFFFFFF", "bianselong_2");
        c->SubColor = "123456FF";
        return c;
    }());
    LoadCar(plan);
    ASSERT_TRUE(CarHelper::Initialized());
    std::vector<std::string> kept;
    for (const auto& c : *plan->PartialsColor) kept.push_back(*c->PartialId);
    EXPECT_EQ(kept, (std::vector<std::string>{"hood_front", "roof_top", "mirror_left"}));

    struct Painted {
        const char* id;
        Rgba8 colour;
        std::optional<Rgba8> rim;  // the secondary colour by material code
    };
    // The secondary colour depends on the material code. For tangguo each channel drops by 70 and
    // stops at 0, so 255 gives 185. For gaoguangjinshu each rises by 50, so 16, 32, 48 give 66,
    // 82, 98. For bianselong_2 it is the record's own SubColor.
    const Painted painted[] = {
        {"hood_front", {0, 255, 0, 255}, Rgba8{0, 185, 0, 255}},
        {"roof_top", {16, 32, 48, 255}, Rgba8{66, 82, 98, 255}},
        {"mirror_left", {255, 255, 255, 255}, Rgba8{0x12, 0x34, 0x56, 255}},
    };
    for (const Painted& p : painted) {
        SCOPED_TRACE(p.id);
        const SceneObject* part = CarHelper::GetPartialById(p.id);
        ASSERT_TRUE(part);
        EXPECT_EQ(Rgba8::FromColor(MaterialColour(part)), p.colour);
        EXPECT_EQ(Rgba8::FromColor(MaterialColour(part, "_Rimcolor")), *p.rim);
        // The difference of addresses is the row's index, which works because p refers into the
        // array. It fits the plan because the record of gone_1 was dropped; otherwise roof_top
        // would be at index 2 and not 1.
        EXPECT_EQ(plan->PartialsColor->at(&p - painted)->Partial.Get(), part);
    }
    EXPECT_EQ(Rgba8::FromColor(CarHelper::GetPartialColor("hood_front", true)), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(CarHelper::GetPartialColor("gone_1", false), Color::Clear()) << "no part, no colour";
}

TEST_F(CarHelperTest, GlassRecordsOfPlainTintsAndMissingPartsLeaveThePlan) {
    struct Case {
        const char* partialId;
        const char* matCode;
        bool kept;
    };
    // The codes that leave are multiples of 5 up to 100 in plain spelling. 105 is above that
    // range, 7 is no multiple, 05 has a leading zero and liangguang is no number, so these stay.
    // The last row goes for its missing part and not for its code.
    const Case cases[] = {
        {"glass_cabin", "0", false},  {"glass_cabin", "5", false},         {"glass_cabin", "100", false},
        {"glass_cabin", "55", false}, {"glass_cabin", "105", true},        {"glass_cabin", "7", true},
        {"glass_cabin", "05", true},  {"glass_cabin", "liangguang", true}, {"glass_gone", "liangguang", false},
    };
    auto plan = std::make_shared<Configs::PlanConfig>();
    plan->GlassColor = std::make_shared<std::vector<std::shared_ptr<Configs::ColorConfig>>>();
    // Several records for the same part are judged one by one and not merged. Comparing the codes
    // in order also shows that the ones kept are not rearranged.
    for (const Case& c : cases) plan->GlassColor->push_back(Colour(c.partialId, "20202080", c.matCode));
    LoadCar(plan);
    std::vector<std::string> kept, expected;
    for (const auto& record : *plan->GlassColor) kept.push_back(*record->MatCode);
    for (const Case& c : cases)
        if (c.kept) expected.push_back(c.matCode);
    EXPECT_EQ(kept, expected);
}

TEST_F(CarHelperTest, ClearPutsFactoryMaterialsBackAndEmptiesThePartPaintAndDecals) {
    auto plan = std::make_shared<Configs::PlanConfig>();
    plan->PartialsColor = std::make_shared<std::vector<std::shared_ptr<Configs::ColorConfig>>>();
    plan->PartialsColor->push_back(Colour("mirror_left", "00FF00FF"));
    plan->Decals = std::make_shared<std::vector<std::shared_ptr<Configs::DecalConfig>>>();
    plan->Decals->push_back(std::make_shared<Configs::DecalConfig>());
    // Held here because Clear empties the plan's list. The record outlives that and can be checked
    // for its UnLoad flag and its released thumbnail.
    const auto decal = plan->Decals->back();
    decal->Thumb = std::make_shared<Texture2D>(2, 2);
    LoadCar(plan);
    const SceneObject* mirror = CarHelper::GetPartialById("mirror_left");
    ASSERT_EQ(Rgba8::FromColor(MaterialColour(mirror)), (Rgba8{0, 255, 0, 255}));
    CarHelper::Clear();
    // mirror_right was not painted by the plan, so it shows the factory colour that mirror_left
    // has to return to.
    EXPECT_EQ(Rgba8::FromColor(MaterialColour(CarHelper::GetPartialById("mirror_left"))),
              Rgba8::FromColor(MaterialColour(CarHelper::GetPartialById("mirror_right"))))
        << "the non-body part has its factory paint again";
    EXPECT_TRUE(plan->PartialsColor->empty());
    EXPECT_TRUE(plan->Decals->empty());
    EXPECT_TRUE(decal->UnLoad && !decal->Thumb);

    // Clear leaves the car standing, so the same plan object can take a new record and be applied
    // by Init alone, without another load.
    plan->PartialsColor->push_back(Colour("hood_front", "0000FFFF"));
    CoroutineHelper::StartCoroutine(CarHelper::Init(plan));
    EXPECT_TRUE(CarHelper::Initialized()) << "another plan applies to the cleared car";
    EXPECT_EQ(Rgba8::FromColor(CarHelper::GetPartialColor("hood_front", false)), (Rgba8{0, 0, 255, 255}));
}

TEST_F(CarHelperTest, WorkingCopiesOfColourRecordsLeaveThePlanAlone) {
    LoadCar();
    const auto& plan = CarHelper::Config();
    // The records can be pushed straight into the lists because Init has created them, empty, for
    // a plan that came without them.
    plan->PartialsColor->push_back(Colour("hood_front", "00FF00FF", "tangguo"));
    plan->GlassColor->push_back(Colour("glass_cabin", "30303080", "105"));

    const auto own = CarHelper::GetColorConfigs("hood_front", false);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NE(own[0], plan->PartialsColor->front()) << "a copy";
    EXPECT_EQ(own[0]->Color, "00FF00FF");
    EXPECT_EQ(own[0]->Partial.Get(), CarHelper::GetPartialById("hood_front"));

    const auto fresh = CarHelper::GetColorConfigs("roof_top", false);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->PartialId, "roof_top");
    EXPECT_EQ(fresh[0]->Color, plan->BodyColor->Color) << "a part without a record starts from the body paint";
    EXPECT_EQ(fresh[0]->MatCode, plan->BodyColor->MatCode);
    EXPECT_EQ(fresh[0]->BrandId, -1);
    EXPECT_FALSE(fresh[0]->Original);

    Transform* body = CarHelper::CarBody->GetTransform();
    SceneObject* tagged = SceneObject::Create("11_1", SceneObject::Create("11", body)->GetTransform());
    // The tag makes the group, not the name or the parent: elsewhere_1 stands outside the car and
    // is counted all the same.
    tagged->SetTag("body");
    SceneObject* elsewhere = SceneObject::Create("elsewhere_1");
    elsewhere->SetTag("body");
    const auto group = CarHelper::GetColorConfigs("body", true);
    ASSERT_EQ(group.size(), 2u) << "every object tagged body in the scene";
    EXPECT_TRUE(group[0]->Original);

    const auto glass = CarHelper::GetGlassColorConfig("glass_cabin");
    EXPECT_EQ(glass->MatCode, "105");
    EXPECT_NE(glass, plan->GlassColor->front());
    // lamp_head has no glass record, so the new one takes the colour its material has at that
    // moment, with liangguang as the material code.
    const auto lamp = CarHelper::GetGlassColorConfig("lamp_head");
    EXPECT_EQ(lamp->MatCode, "liangguang");
    EXPECT_EQ(lamp->Color, static_cast<std::string>(HSBColor(MaterialColour(CarHelper::GetPartialById("lamp_head")))));
    // Asking about roof_top and lamp_head must not add records for them, so each list still holds
    // the one that was pushed above.
    EXPECT_EQ(plan->PartialsColor->size(), 1u);
    EXPECT_EQ(plan->GlassColor->size(), 1u);
    EXPECT_EQ(Rgba8::FromColor(CarHelper::GetBodyColor()), (Rgba8{178, 24, 30, 255}));
}

TEST_F(CarHelperTest, LoadingTakesThePointerFromTheUIAndTheCameraToOrbitUnloadingStopsIt) {
    // Set to true first, so that the false afterwards shows that the load cleared it.
    InputHelper::SetAlreadyHitUI(true);
    LoadCar();
    EXPECT_FALSE(InputHelper::AlreadyHitUI());
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::Normal);
    CarHelper::UnLoad();
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::None);
}

TEST_F(CarHelperTest, LoadingSwitchesPostProcessingOnAndUnloadingOff) {
    CameraHelper::Main = SceneObject::Create("Main Camera", vantor_->GetTransform())->Add<Camera>();
    QualityHelper::PostProcessVolume = SceneObject::Create("PostProcessing");
    // Starts from off, so that the checks after the load show a change and not a state left over
    // from before.
    QualityHelper::EnablePostProcessing(false);
    LoadCar();
    EXPECT_TRUE(QualityHelper::PostProcessVolume->ActiveSelf());
    EXPECT_TRUE(CameraHelper::Main->effects.postProcessLayer);
    CarHelper::UnLoad();
    EXPECT_FALSE(QualityHelper::PostProcessVolume->ActiveSelf());
    EXPECT_FALSE(CameraHelper::Main->effects.postProcessLayer);
}

// The assembled generated car, lit and drawn offscreen by the OpenGL back end from the front
// three-quarter view; the picture is written to the build folder as car.png.
TEST_F(CarHelperTest, TheAssembledCarDrawnOffscreenFillsAPlausibleShareOfTheFrame) {
    constexpr int width = 960, height = 540;
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, width, height));
    LoadCar();
    // The factory wheel parts, as the wheel loading fills them, on a second car tree.
    car_picture::FitFactoryWheelParts();
    // Both trees would be drawn together, so the first is hidden and the picture shows the one
    // with wheels. The wheel parts are filled in before Assembly, because that is when they are
    // fitted.
    CarHelper::Car->SetActive(false);
    SceneObject* car = CarHelper::Assembly();
    car->GetTransform()->SetParent(vantor_->GetTransform(), KeepPose::World);
    car_picture::Stage(SceneObject::Create("Camera")->Add<Camera>(), {4.3f, 1.9f, 5.0f}, {0, 0.6f, 0},
                       {0.93f, 0.94f, 0.96f, 1});
    Frames(2);

    // The pixels and the screenshot are both taken while the display is open, so Close has to come
    // after them.
    Texture2D frame(width, height);
    frame.ReadPixels({0, 0, width, height}, 0, 0);
    const std::filesystem::path picture = std::filesystem::path(QUILLANE_TEST_BUNDLES_DIR).parent_path() / "car.png";
    ASSERT_TRUE(Display::WriteScreenshot(picture));
    Display::Close();

    const Color background = frame.GetPixel(0, height - 1);  // a corner the car does not reach
    // The box starts inside out, so the first covered pixel sets all four sides. bottom takes the
    // smallest y, so y counts upwards. If nothing is drawn, covered stays 0 and the first share
    // check fails.
    int covered = 0, paint = 0, dark = 0, left = width, right = 0, bottom = height, top = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = frame.GetPixel(x, y);
            // The differences of the three channels are added up. A sum below 0.03, about 8 steps
            // of 255, still counts as background.
            if (std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) < 0.03f)
                continue;
            ++covered;
            // A comparison adds 1 or 0. Red means above 0.3 and more than twice each other
            // channel: the body paint, about (0.70, 0.09, 0.12), still passes at half its
            // brightness. Dark on the next line means a sum below 0.3, or less than 0.1 a channel
            // on average.
            paint += c.r > 0.3f && c.r > 2 * c.g && c.r > 2 * c.b;
            dark += c.r + c.g + c.b < 0.3f;
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        }
    // Of 960 * 540 = 518400 pixels the car has to cover between 77760 and 336960, with more than
    // 31104 red and more than 1555 dark ones. Bounds this wide let small changes of light or shape
    // pass.
    const float pixels = float(width * height);
    EXPECT_GT(covered / pixels, 0.15f) << picture;
    EXPECT_LT(covered / pixels, 0.65f) << "the whole car is in the frame";
    EXPECT_GT(paint / pixels, 0.06f) << "the red paint of the body, doors and roof shows";
    EXPECT_GT(dark / pixels, 0.003f) << "the tyres and trim show dark";
    // A car drawn 200 pixels high has to be more than 280 wide.
    EXPECT_GT(right - left, int(1.4f * (top - bottom))) << "a car is wider than high";
    EXPECT_TRUE(left > 0 && right < width - 1 && bottom > 0 && top < height - 1) << "nothing is cut off at the edges";
}

TEST_F(CarHelperTest, UnLoadLeavesVantorAsItWas) {
    LoadCar();
    // Turned on by hand, so that finding it off afterwards shows that UnLoad clears it.
    CarHelper::FactoryMode = true;
    CarHelper::UnLoad();
    // Names and order are both compared, so stage and the other siblings must be untouched. The
    // static references have to be empty as well, or the next load would begin with objects of the
    // old car.
    EXPECT_EQ(Children(vantor_), before_);
    EXPECT_FALSE(CarHelper::Car || CarHelper::CarBody || CarHelper::Bundle() || CarHelper::ProfileBundle() ||
                 CarHelper::Setting());
    EXPECT_FALSE(CarHelper::CarItem || CarHelper::FactoryMode);
    EXPECT_FALSE(PlanHelper::Data());
}

}  // namespace
