/*
 * Runs the wheel and brake part loaders against a loopback asset server and a generated car, and
 * checks which templates come back, which bundles are requested and which errors are logged. The
 * fixture stores car and decal data before start, serves the part bundles in SetUp and collects
 * error messages. A test starts a coroutine, drives frames with RunUntil until a callback or end
 * flag is set, then compares the model's current parts with its original ones. Requests are
 * counted from an index taken before the action, so earlier traffic stays out of the result. Tests
 * that go through the Init services sync the catalogues first, while the pair loader is handed its
 * catalogue as an argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Helper/BrakeHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/WheelHelper.h"
#include "Web/Models/CarBrand.h"
#include "support/LetteringAssets.h"
#include "support/PartProducts.h"
#include "support/WheelModelFixture.h"
#include "Helper/TireWordHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Models/GenericContent.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Render/Light.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Render/Renderer.h"
#include "engine/Time.h"
#include "support/TestServer.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::Reply;
using Prefab = WheelHelper::Prefab;

namespace {

// The timestamp is derived from the id, so Series(10, "GX") carries "t10" and series with
// different ids never share one.
Models::CarType Series(int id, std::string code) {
    Models::CarType type;
    type.Id = id;
    type.Code = std::move(code);
    type.Timestamp = "t" + std::to_string(id);
    return type;
}

// Used both for the stored car brand and for the product sync, so the two agree on id, code and
// timestamp.
const Models::CarType kSeries = Series(10, "GX");

// An empty bundle is a legal argument: it makes a product that is in the catalogue but has nothing
// to download. Colours matter for nuts and are left out elsewhere.
Models::ProductContent Product(int id, std::string bundle, std::vector<Models::ProductColor> colors = {}) {
    Models::ProductContent product;
    product.Id = id;
    product.Bundle = std::move(bundle);
    product.Colors = std::move(colors);
    return product;
}

// The value is six hex digits, red first and without alpha. Inside this namespace the function's
// name hides engine::Color, which is why the code below spells that type in full.
Models::ProductColor Color(int id, std::string value) {
    Models::ProductColor color;
    color.Id = id;
    color.ColorValue = std::move(value);
    return color;
}

// The record is shared because Init writes the loaded template into its NutPrefab, and a test
// reads it back through the same pointer. A test that does not care about colour leaves colorId at
// 0.
std::shared_ptr<Configs::NutConfig> Nut(int index, int id, int colorId = 0) {
    auto nut = std::make_shared<Configs::NutConfig>();
    nut->Index = index;
    nut->Id = id;
    nut->ColorId = colorId;
    return nut;
}

// The generated part products served by a loopback asset server, and every product of them in one
// catalogue that the content store hands out for each product kind.
class WheelLoadingTest : public wheel_test::WheelModelFixture {
protected:
    // The decal's texture address is built from the asset server's base URL, so that server has to
    // be up before this hook runs. It is a member of the fixture object and therefore exists
    // before SetUp.
    void BeforeStart() override {
        Models::CarBrand cars;
        cars.Id = 1;
        cars.Types = {kSeries};
        // One series for each part kind, told apart by code, with ids 90 to 94 that do not collide
        // with the car series' id 10.
        Models::CarBrand other;
        other.Code = "Other";
        other.Types = {Series(90, "Tire"), Series(91, "Caliper"), Series(92, "BrakeDisc"), Series(93, "ProtectEdge"),
                       Series(94, "Nut")};
        Store(std::vector<Models::CarBrand>{cars, other}, "cars");
        Models::GenericContent content;
        Models::DecalCategory category;
        category.Decals.emplace_back();
        // The whole-car test puts this id in its lettering records and expects the loaded texture
        // to be named "1".
        category.Decals.back().Id = 1;
        category.Decals.back().Texture = assets.BaseUrl() + "/word.png";
        content.Decals = {category};
        Store(content, "genericcontent");
    }
    void SetUp() override {
        WheelModelFixture::SetUp();
        // Messages of other log types are dropped here, so Reports can count errors without
        // filtering them again.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
        // Each part is served under the name of its own bundle, so the names in a Downloads result
        // are also the template names a test expects.
        for (const char* part : {"rim", "rim_split", "tyre", "brakedisc", "caliper", "nut"})
            Serve(part, std::string("parts/") + part);
        // A bundle that downloads properly but holds no part template; product 16 points at it to
        // reach the loader's error for that situation.
        Serve("settings", "carprofile");
    }

    // The "/parts/" prefix and ".bundle" suffix are what Downloads strips off again, so the two
    // have to change together.
    std::string Link(const std::string& part) const { return assets.BaseUrl() + "/parts/" + part + ".bundle"; }
    // A delay holds the reply back, which gives a test time to act while the download is still
    // running.
    void Serve(const std::string& part, const std::string& bundle, std::chrono::milliseconds delay = {}) {
        part_products::Serve(assets, part, bundle, bundleKey_, delay);
    }
    // Requests since the one with that index: part bundles by part name, anything else by path.
    std::map<std::string, int> Downloads(size_t from) const {
        // Paths that were not requested have no entry, so comparing whole maps also catches a
        // request nobody expected.
        std::map<std::string, int> downloads;
        const auto received = assets.Received();
        for (size_t i = from; i < received.size(); ++i) {
            const std::string& path = received[i].path;
            const bool part = path.starts_with("/parts/") && path.ends_with(".bundle");
            // Prefix and suffix are 7 characters each, hence the 14. For "/parts/rim.bundle", 17
            // characters long, this takes 3 characters from position 7 and gives "rim";
            // "/word.png" is kept as it is.
            ++downloads[part ? path.substr(7, path.size() - 14) : path];
        }
        return downloads;
    }
    // Deletes what lies in the cache directory but not the directory itself. Cases that reuse a
    // bundle call this first, because a cached file would answer the load without a request and
    // the expected counts would then depend on the order of the cases.
    static void EmptyCache() {
        for (const auto& entry : std::filesystem::directory_iterator(PathHelper::TemporaryCacheFilePath()))
            std::filesystem::remove_all(entry);
    }
    // Counts messages, not occurrences: a message that contains the text twice still adds one.
    int Reports(const std::string& text) const {
        int n = 0;
        for (const auto& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    // Products are split over two brands so that a lookup has to go beyond the first one, as with
    // the pair 12 and 15. Ids 11 and 15 share a bundle, as do 7 and 8, but just 7 has colours. Id
    // 13 has no bundle path, and the bundle of id 14 is not served, so its download fails.
    WheelHelper::Catalogue Catalogue() const {
        Models::ProductBrand first, second;
        first.Products = {Product(11, Link("rim_split")), Product(12, Link("rim")), Product(13, ""),
                          Product(14, Link("missing"))};
        second.Products = {
            Product(15, Link("rim_split")), Product(16, Link("settings")),
            Product(21, Link("tyre")),      Product(31, Link("brakedisc")),
            Product(41, Link("caliper")),   Product(7, Link("nut"), {Color(4, "20C040"), Color(5, "1030F0")}),
            Product(8, Link("nut"))};
        return {first, second};
    }
    // The catalogue above, synced into the content store for every product kind.
    void SyncCatalogues() {
        // A failed ASSERT leaves just this function, not the calling test, and needs a void return
        // type.
        part_products::SyncSeriesProducts(server, kSeries, Catalogue());
        ASSERT_TRUE(RunUntil(part_products::ListsSynced));
    }

    // The call count is kept beside the templates because a null template is a valid answer;
    // without it, "answered with null" and "not answered yet" would look the same.
    struct Pair {
        Prefab front, rear;
        int calls = 0;
    };
    // Waits for the first answer and returns what the callback stored. The callback writes into
    // the local pair by reference, so the function must not return before the load has answered.
    Pair LoadPair(int frontId, int rearId, AssetType kind = AssetType::Rim) {
        Pair pair;
        CoroutineHelper::StartCoroutine(WheelHelper::LoadBundle(
            frontId, rearId, Catalogue(),
            [&pair](Prefab f, Prefab r) {
                pair.front = std::move(f);
                pair.rear = std::move(r);
                ++pair.calls;
            },
            kind));
        EXPECT_TRUE(RunUntil([&] { return pair.calls > 0; }));
        // The predicate holds on its fourth call. The extra frames let an unwanted second callback
        // show up in the count and let the loader release its bundle, which happens a frame after
        // the template is handed over.
        RunUntil([n = 0]() mutable { return ++n > 3; });
        return pair;
    }
    // Drives a routine to its end by wrapping it in a second one that sets a flag after the await,
    // so a test can go on as if Init were an ordinary call.
    void Run(engine::Routine routine) {
        bool ended = false;
        // The routine and the flag are passed as parameters and not captured. Parameters live in
        // the coroutine's frame, whereas captures live in the lambda object, a temporary that is
        // gone once this statement ends. The flag is still a reference, so Run has to stay until
        // it is set.
        CoroutineHelper::StartCoroutine([](engine::Routine r, bool& end) -> engine::Routine {
            co_await std::move(r);
            end = true;
        }(std::move(routine), ended));
        ASSERT_TRUE(RunUntil([&] { return ended; }));
    }

    // Separate from the fixture's own server, which the catalogue sync uses, so the requests
    // received here are part bundles and pictures.
    testing_support::TestServer assets;
    // Grows through the whole test; loops over several cases clear it so that each case counts its
    // own messages.
    std::vector<std::string> errors;
};

// One row of the pair loader's table: the two ids asked for and everything that must be observable
// afterwards.
struct PairCase {
    const char* name;
    int frontId, rearId;
    const char* frontName;  // the template's name, "" for none
    const char* rearName;
    // Checked when true; a false value makes no claim about the two objects.
    bool sameObject;
    // An empty map means that the server must receive no request at all.
    std::map<std::string, int> downloads;
    const char* report;  // an error-log text expected once, or ""
    bool toast = false;  // the error toast "获取资源失败！"
};

// Every case starts with an empty cache and an empty error list. Take ids 12 and 98: "rim" is
// requested once and handed over as the front, the rear is null, and one error names ID=98. Ids
// below 1 are skipped silently, whereas an unknown id or a product without a path is reported as
// not existing. Equal ids are handled as one load, so 99 and 99 give a single report.
TEST_F(WheelLoadingTest, ThePairLoaderLoadsEachIdOnceAndReportsAMissingIdOnce) {
    const PairCase cases[] = {
        {"equal ids", 11, 11, "rim_split", "rim_split", true, {{"rim_split", 1}}, ""},
        {"front id 0", 0, 12, "", "rim", false, {{"rim", 1}}, ""},
        {"both ids below 1", -1, 0, "", "", false, {}, ""},
        {"front not in the catalogue", 99, 99, "", "", false, {}, "Rim资源不存在！ID=99"},
        {"rear not in the catalogue", 12, 98, "rim", "", false, {{"rim", 1}}, "Rim资源不存在！ID=98"},
        {"two products", 12, 15, "rim", "rim_split", false, {{"rim", 1}, {"rim_split", 1}}, ""},
        {"a product without a bundle path", 13, 12, "", "rim", false, {{"rim", 1}}, "Rim资源不存在！ID=13"},
        {"a failed download", 14, 14, "", "", false, {{"missing", 1}}, "", true},
        {"a bundle without a template", 16, 0, "", "", false, {{"settings", 1}}, "Rim加载资源出错！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyCache();
        // Taken right before the load, so Downloads sees this case's requests alone.
        const size_t before = assets.Received().size();
        errors.clear();
        std::vector<std::string> toasts;
        // The handler writes into a vector local to this case, so it has to be unsubscribed before
        // the vector goes out of scope; the token is kept for that.
        const auto token =
            EventHelper::OnErrorEvent.Subscribe([&](int, const std::string& text) { toasts.push_back(text); });
        const Pair pair = LoadPair(c.frontId, c.rearId);
        EventHelper::OnErrorEvent.Unsubscribe(token);
        EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{"获取资源失败！"} : std::vector<std::string>{});
        EXPECT_EQ(pair.calls, 1);
        EXPECT_EQ(pair.front ? pair.front->Name() : "", c.frontName);
        EXPECT_EQ(pair.rear ? pair.rear->Name() : "", c.rearName);
        // Equal names would also be found on two separately loaded copies; comparing the handles
        // shows that a single load served both sides.
        if (c.sameObject) {
            EXPECT_EQ(pair.front, pair.rear);
        }
        EXPECT_EQ(Downloads(before), c.downloads);
        // A case without an expected report searches for "资源", which both loader messages contain,
        // so either of them would fail the case. A case with a report expects its exact text once.
        EXPECT_EQ(Reports(*c.report ? c.report : "资源"), *c.report ? 1 : 0);
        // This key occurs in the failed-download case alone. The ASSERT comes before the progress
        // check because that one dereferences the slot.
        if (c.downloads.count("missing")) {
            ASSERT_TRUE(WheelHelper::CurrentBundle()) << "a failed load stays in the slot until the next one";
            EXPECT_EQ(WheelHelper::CurrentBundle()->Progress(), 3);
        } else {
            EXPECT_FALSE(WheelHelper::CurrentBundle()) << "the bundle slot is free again";
        }
    }
}

// Records the frame in which an awaiting caller resumes. The number is read directly after the
// await, so any frame the loader spends between handing over the template and ending shows as a
// difference. The referenced integer must outlive the coroutine.
engine::Routine NotingTheEnd(engine::Routine load, int& endedAt) {
    co_await std::move(load);
    endedAt = Time::FrameCount();
}

// What waits for a part goes on in the frame its template is handed over (a car load takes its
// parts one after another); the part's bundle is released a frame later.
TEST_F(WheelLoadingTest, APartLoadEndsInTheFrameItHandsOverItsTemplateAndReleasesTheBundleAFrameLater) {
    // -1 means nothing has happened yet and -2 that a null template arrived, so a failed load
    // fails the check for a frame of at least 0 and is not taken for a valid one.
    int handedAt = -1, endedAt = -1;
    CoroutineHelper::StartCoroutine(
        NotingTheEnd(WheelHelper::LoadBundle([&handedAt](Prefab part) { handedAt = part ? Time::FrameCount() : -2; },
                                             12, Link("rim"), AssetType::Rim),
                     endedAt));
    ASSERT_TRUE(RunUntil([&] { return endedAt >= 0; }));
    EXPECT_GE(handedAt, 0);
    EXPECT_EQ(endedAt, handedAt);
    EXPECT_TRUE(WheelHelper::CurrentBundle()) << "held until the next frame";
    // The predicate holds on its third call, which leaves the loader time to run the frame in
    // which it lets the bundle go.
    RunUntil([n = 0]() mutable { return ++n > 2; });
    EXPECT_FALSE(WheelHelper::CurrentBundle());
}
}  // namespace

namespace {

// Records are written as (position, key) pairs. Each expected group holds its key, then the front
// positions, then the rear positions, and an axle without that key has an empty list.
struct GroupCase {
    const char* name;
    std::vector<std::pair<int, int>> front, rear;  // (Index, key)
    WheelHelper::NutGroups groups;
};

// The third case shows that groups are not sorted: front records (1, 5), (0, 3), (2, 5) give key 5
// with positions 1 and 2 first, then key 3 with position 0. In the second case, key 9 occurs on
// the rear alone and so comes after key 7 from the front.
TEST(WheelNutGroupingTest, GroupsPositionsByKeyInFirstSeenOrderFrontFirst) {
    const GroupCase cases[] = {
        {"one product on both axles", {{0, 7}, {2, 7}}, {{1, 7}}, {{7, {std::vector{0, 2}, std::vector{1}}}}},
        {"rear-only key after front keys",
         {{0, 7}},
         {{3, 9}, {4, 7}},
         {{7, {std::vector{0}, std::vector{4}}}, {9, {std::vector<int>{}, std::vector{3}}}}},
        {"keys in first-seen order",
         {{1, 5}, {0, 3}, {2, 5}},
         {},
         {{5, {std::vector{1, 2}, std::vector<int>{}}}, {3, {std::vector{0}, std::vector<int>{}}}}},
        {"no records", {}, {}, {}},
    };
    for (const auto& c : cases) {
        WheelHelper::NutRecords front, rear;
        for (const auto& [index, key] : c.front) front.push_back(Nut(index, key));
        for (const auto& [index, key] : c.rear) rear.push_back(Nut(index, key));
        // The grouping key is chosen by a pointer to member. The records above carry the key in Id
        // and leave the colour at 0, so grouping by another field would not give these groups.
        EXPECT_EQ(WheelHelper::GroupNuts(front, rear, &Configs::NutConfig::Id), c.groups) << c.name;
    }
}

// There is no column for reports, since the test expects none in any of its cases.
struct OriginalRimCase {
    const char* name;
    int frontId, rearId;
    const char* frontName;
    const char* rearName;
    std::map<std::string, int> downloads;
};

// Unlike the pair loader, this one takes its bundles from the list passed in, gives id 0 no
// special treatment and answers null for an unknown id without logging that it does not exist.
TEST_F(WheelLoadingTest, FactoryRimsComeFromTheModelsListWithoutSkippingOrReporting) {
    const OriginalRimCase cases[] = {
        {"equal ids", 5, 5, "rim", "rim", {{"rim", 1}}},
        {"rear not in the list", 5, 8, "rim", "", {{"rim", 1}}},
        {"id 0 is looked up like any other", 0, 6, "nut", "rim_split", {{"nut", 1}, {"rim_split", 1}}},
        {"neither in the list", 8, 9, "", "", {}},
    };
    Models::OriginalRim five, six, zero;
    five.Id = 5;
    five.Bundle = Link("rim");
    six.Id = 6;
    six.Bundle = Link("rim_split");
    // An entry with id 0 has to be in the list, otherwise a loader that skips 0 and one that looks
    // it up would both answer null.
    zero.Id = 0;
    zero.Bundle = Link("nut");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "rim" is expected as a fresh download in two cases, so the file cached by the first must
        // not serve the second.
        EmptyCache();
        errors.clear();
        const size_t before = assets.Received().size();
        Pair pair;
        CoroutineHelper::StartCoroutine(
            WheelHelper::LoadOriginalRim(c.frontId, c.rearId, {five, six, zero}, [&pair](Prefab f, Prefab r) {
                pair.front = std::move(f);
                pair.rear = std::move(r);
                ++pair.calls;
            }));
        ASSERT_TRUE(RunUntil([&] { return pair.calls > 0; }));
        EXPECT_EQ(pair.front ? pair.front->Name() : "", c.frontName);
        EXPECT_EQ(pair.rear ? pair.rear->Name() : "", c.rearName);
        EXPECT_EQ(Downloads(before), c.downloads);
        EXPECT_EQ(Reports("资源不存在"), 0);
    }
}

// Follows a plan through both services. The axles share rim, tyre and disc but differ in nuts and
// calipers, so one run covers shared downloads, a colour the product has, a colour it lacks and a
// part left at the factory.
TEST_F(WheelLoadingTest, InitFitsThePlansRimsTyresAndColouredNutsAndTheBrakesTheirProducts) {
    SyncCatalogues();
    const size_t before = assets.Received().size();
    front->RimId = rear->RimId = 11;
    front->Tire->Id = rear->Tire->Id = 21;
    // Positions 0 and 2 take product 7 in colour 4, which its catalogue entry lists. The rear
    // record asks for colour 3, which is not among that product's colours 4 and 5.
    front->Nuts = std::make_shared<WheelHelper::NutRecords>(WheelHelper::NutRecords{Nut(0, 7, 4), Nut(2, 7, 4)});
    rear->Nuts = std::make_shared<WheelHelper::NutRecords>(WheelHelper::NutRecords{Nut(1, 7, 3)});
    front->BrakeDisc->Id = rear->BrakeDisc->Id = 31;
    front->Caliper->Id = 41;
    rear->Caliper->Id = 0;
    // Wheel 2 is on the rear axle and position 1 is the one its record replaces. The colour must
    // be read before Init, because afterwards that slot holds the product nut.
    const auto factoryNutColor = model->nuts[2][1]->Get<Renderer>()->SharedMaterial()->GetColor();
    Run(WheelHelper::Init());
    Run(BrakeHelper::Init());

    // Each bundle is requested once, although four wheels and three nut records use them.
    EXPECT_EQ(Downloads(before), (std::map<std::string, int>{
                                     {"brakedisc", 1}, {"caliper", 1}, {"nut", 1}, {"rim_split", 1}, {"tyre", 1}}));
    EXPECT_EQ(Reports("资源不存在") + Reports("加载资源出错"), 0);
    for (int i = 0; i < model->wheelsCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(model->rims[i], model->originalRims[i]);
        const Transform* spokes = model->rims[i]->GetTransform()->Find("19_1");
        ASSERT_TRUE(spokes);
        EXPECT_TRUE(spokes->GetSceneObject()->Get<Renderer>()->SharedMaterial())
            << "the part keeps its materials after its bundle is released";
        // The factory rim stays in the scene, hidden, which is what allows Clear to put it back
        // later.
        EXPECT_FALSE(model->originalRims[i]->ActiveSelf());
        EXPECT_NE(model->tires[i], model->originalTires[i]);
        EXPECT_NE(model->brakeDisc[i], model->originalBrakeDisc[i]);
        EXPECT_EQ(model->brakeCaliper[i] != model->originalBrakeCaliper[i], i < 2)
            << "the rear keeps its factory caliper";
        // The positions named by the axle's records: 0 and 2 in front, 1 at the rear. Each other
        // position must still hold its factory nut, so the loop compares both ways.
        const std::vector<int> fitted = i < 2 ? std::vector{0, 2} : std::vector{1};
        for (int k = 0; k < static_cast<int>(model->nuts[i].size()); ++k)
            EXPECT_EQ(model->nuts[i][k] != model->originalNuts[i][k], std::count(fitted.begin(), fitted.end(), k) == 1)
                << "nut " << k;
    }
    for (const auto& record : *front->Nuts) EXPECT_TRUE(record->NutPrefab);
    EXPECT_EQ((*rear->Nuts)[0]->NutPrefab, (*front->Nuts)[0]->NutPrefab) << "one nut product, loaded once";
    // Colour 4 is "20C040", so red is 32/255, green 192/255 and blue 64/255, about 0.125, 0.753
    // and 0.251. Position 2 of wheel 0 comes from the second front record.
    const engine::Color green = model->nuts[0][2]->Get<Renderer>()->GetMaterial()->GetColor();
    EXPECT_NEAR(green.r, 0x20 / 255.0f, 1e-3f);
    EXPECT_NEAR(green.g, 0xC0 / 255.0f, 1e-3f);
    EXPECT_NEAR(green.b, 0x40 / 255.0f, 1e-3f);
    EXPECT_EQ(model->nuts[2][1]->Get<Renderer>()->GetMaterial()->GetColor(), factoryNutColor)
        << "colour 3 is no nut colour";
    Engine::Tick();
    EXPECT_FALSE(WheelHelper::CurrentBundle()) << "the last part's bundle is released a frame after it";
}

// Clears twice: first with nothing fitted, when the factory parts must survive, then after Init,
// when the products must go and the factory parts must be current and visible again.
TEST_F(WheelLoadingTest, ClearPutsTheFactoryRimsTyresAndNutsBackAndDestroysOnlyFittedParts) {
    SyncCatalogues();
    const auto factoryRims = model->rims;
    WheelHelper::Clear();
    // Frames pass before the check so that a destruction put off until later would be seen.
    RunUntil([n = 0]() mutable { return ++n > 2; });
    EXPECT_EQ(model->rims, factoryRims) << "factory parts only: nothing destroyed";
    for (const auto& rim : model->rims) EXPECT_TRUE(rim && rim->ActiveSelf());

    front->RimId = rear->RimId = 12;
    front->Tire->Id = 21;
    front->Nuts = std::make_shared<WheelHelper::NutRecords>(WheelHelper::NutRecords{Nut(1, 8)});
    Run(WheelHelper::Init());
    // Copies of the handles are taken while the products are fitted, because Clear overwrites the
    // model's own entries. A handle tests false once its object has been destroyed, which the
    // checks below rely on.
    const WheelsBehaviour::Node fittedRim = model->rims[0], fittedTire = model->tires[0], fittedNut = model->nuts[0][1];
    ASSERT_NE(fittedRim, model->originalRims[0]);
    ASSERT_NE(fittedNut, model->originalNuts[0][1]);
    WheelHelper::Clear();
    RunUntil([n = 0]() mutable { return ++n > 2; });
    EXPECT_FALSE(fittedRim) << "destroyed";
    EXPECT_FALSE(fittedTire);
    EXPECT_FALSE(fittedNut);
    for (int i = 0; i < model->wheelsCount; ++i) {
        EXPECT_EQ(model->rims[i], model->originalRims[i]);
        EXPECT_TRUE(model->rims[i]->ActiveSelf());
        EXPECT_EQ(model->tires[i], model->originalTires[i]);
        EXPECT_TRUE(model->tires[i]->ActiveSelf());
        EXPECT_EQ(model->nuts[i], model->originalNuts[i]);
    }
}

// Gives up the front part's load by two routes, Clear and UnLoad. In both, the front must answer
// null, the rear must still load, and the pair's callback must run exactly once.
TEST_F(WheelLoadingTest, ALoadGivenUpWhileDownloadingAnswersNullOnceAndThePairStillEnds) {
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "UnLoad" : "Clear");
        EmptyCache();
        // The three-second reply keeps the front download open until the test gives it up; the
        // rear bundle is served without delay.
        Serve("slow", "parts/rim", std::chrono::milliseconds(3000));
        Pair pair;
        Models::ProductBrand brand;
        brand.Products = {Product(11, Link("slow")), Product(12, Link("rim"))};
        CoroutineHelper::StartCoroutine(WheelHelper::LoadBundle(
            11, 12, {brand},
            [&pair](Prefab f, Prefab r) {
                pair.front = std::move(f);
                pair.rear = std::move(r);
                ++pair.calls;
            },
            AssetType::Rim));
        // Giving up makes sense once a load occupies the slot; clearing earlier would find nothing
        // to cancel.
        ASSERT_TRUE(RunUntil([] { return WheelHelper::CurrentBundle() != nullptr; }));
        if (unload) {
            WheelHelper::UnLoad();
            // UnLoad is followed by setting the car's wheels to this model again; the Clear branch
            // has no such step.
            CarHelper::WheelsBehaviour = model;
        } else {
            WheelHelper::Clear();
        }
        // Checked with no frame in between: both routes have to free the slot at once.
        EXPECT_FALSE(WheelHelper::CurrentBundle());
        ASSERT_TRUE(RunUntil([&] { return pair.calls > 0; }));
        RunUntil([n = 0]() mutable { return ++n > 3; });
        EXPECT_EQ(pair.calls, 1);
        EXPECT_FALSE(pair.front);
        EXPECT_TRUE(pair.rear) << "the next load of the pair goes on";
    }
}

}  // namespace

namespace {

// Runs the whole plan through CarHelper::Init, checks the fitted parts, then renders the car
// offscreen and counts the pixels that differ from the background.
TEST_F(WheelLoadingTest, TheGeneratedCarTakesItsPlansWheelPartsBrakesAndLetteringInAHeadlessRun) {
    constexpr int width = 640, height = 360;
    lettering_test::InstallDecalMaterials(bundleKey_);
    assets.Handle("GET", "/word.png",
                  Reply{.body = lettering_test::Png({250, 250, 250, 255}), .contentType = "image/png"});
    SyncCatalogues();
    const size_t before = assets.Received().size();
    const auto plan = CarHelper::Config();
    // Different rims on the axles make both rim bundles appear in the requests, while tyre, disc
    // and caliper are shared.
    plan->FrontWheel->RimId = 11;
    plan->RearWheel->RimId = 12;
    for (const auto& wheel : {plan->FrontWheel, plan->RearWheel}) {
        wheel->Tire->Id = 21;
        wheel->BrakeDisc->Id = 31;
        wheel->Caliper->Id = 41;
        // Each axle gets a record of its own with the same decal id, so the single picture request
        // cannot come from the axles sharing one record.
        auto word = std::make_shared<Configs::TireWordConfig>();
        word->Id = 1;
        word->Angle = 30;
        word->Material = "plain";
        wheel->Tire->TireWords = std::make_shared<TireWordHelper::Records>(TireWordHelper::Records{word});
    }
    plan->FrontWheel->Nuts = std::make_shared<WheelHelper::NutRecords>(WheelHelper::NutRecords{Nut(0, 7, 5)});
    // Opened before the car is loaded, and offscreen, so the run needs no visible window.
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, width, height));
    CoroutineHelper::StartCoroutine(CarHelper::Init(plan));
    ASSERT_TRUE(RunUntil([] { return CarHelper::Initialized(); }));

    EXPECT_EQ(
        Downloads(before),
        (std::map<std::string, int>{
            {"brakedisc", 1}, {"caliper", 1}, {"nut", 1}, {"rim", 1}, {"rim_split", 1}, {"tyre", 1}, {"/word.png", 1}}))
        << "both axles' lettering shares one picture download";
    for (int i = 0; i < model->wheelsCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(model->rims[i], model->originalRims[i]);
        EXPECT_NE(model->tires[i], model->originalTires[i]);
        EXPECT_NE(model->brakeDisc[i], model->originalBrakeDisc[i]);
        EXPECT_NE(model->brakeCaliper[i], model->originalBrakeCaliper[i]);
        // One lettering record must give exactly one material. The size and null checks are
        // ASSERTs because the name check indexes and dereferences the first layer.
        const auto& layers = model->tireWords[i]->Get<Renderer>()->SharedMaterials();
        ASSERT_EQ(layers.size(), 1u);
        ASSERT_TRUE(layers[0] && layers[0]->MainTexture());
        EXPECT_EQ(layers[0]->MainTexture()->name, "1");
    }
    EXPECT_NE(model->nuts[0][0], model->originalNuts[0][0]);

    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->GetTransform()->SetPosition({-4.6f, 1.3f, 3.6f});
    camera->GetTransform()->SetRotation(Quaternion::Euler(10, 128, 0));
    camera->fieldOfView = 40;
    camera->backgroundColor = {0.93f, 0.94f, 0.96f, 1};
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quaternion::Euler(40, 120, 0));
    sun->Add<Light>()->intensity = 1.3f;
    // Lets frames run with the new camera and light, so that the pixels read next show them.
    RunUntil([n = 0]() mutable { return ++n > 2; });
    Texture2D frame(width, height);
    // Pixels and screenshot are both taken before Display::Close; the comparison below works on
    // the copy in frame.
    frame.ReadPixels({0, 0, width, height}, 0, 0);
    const std::filesystem::path picture = std::filesystem::path(QUILLANE_TEST_BUNDLES_DIR).parent_path() / "wheels.png";
    ASSERT_TRUE(Display::WriteScreenshot(picture));
    Display::Close();
    // The reference is a corner pixel of the picture, not the value set on the camera, so the
    // comparison does not depend on how the clear colour comes out of rendering. The camera has to
    // leave that corner free of the car.
    const engine::Color background = frame.GetPixel(0, height - 1);
    int covered = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color c = frame.GetPixel(x, y);
            // The comparison adds 0 or 1 for each pixel. The channel differences are summed first,
            // so 0.02 in each of three channels gives 0.06 and counts as covered.
            covered +=
                std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) >= 0.03f;
        }
    // For 640 by 360 the limit is 23040 pixels, a tenth of the picture.
    EXPECT_GT(covered, width * height / 10) << "the car shows in " << picture;
}

}  // namespace

namespace {

// The two plans replace different parts: the first discs, the second calipers. A disc left over
// from the first plan would therefore still be visible in the second.
TEST_F(WheelLoadingTest, ASecondPlanAfterClearSwapsTheFirstPlansBrakeProductsForItsOwn) {
    SyncCatalogues();
    front->BrakeDisc->Id = rear->BrakeDisc->Id = 31;
    Run(BrakeHelper::Init());
    const WheelsBehaviour::Node firstDisc = model->brakeDisc[0];
    ASSERT_NE(firstDisc, model->originalBrakeDisc[0]);

    // Has to come between the two Init calls: it returns the factory discs to the model, which the
    // second plan then keeps.
    BrakeHelper::Clear();
    RunUntil([n = 0]() mutable { return ++n > 2; });
    EXPECT_FALSE(firstDisc) << "the first plan's disc is destroyed";
    for (int i = 0; i < model->wheelsCount; ++i) {
        EXPECT_EQ(model->brakeDisc[i], model->originalBrakeDisc[i]);
        EXPECT_TRUE(model->brakeDisc[i]->ActiveSelf());
    }

    // Id 0 asks for no product, so this Init must leave the discs alone and replace the calipers.
    front->BrakeDisc->Id = rear->BrakeDisc->Id = 0;
    front->Caliper->Id = rear->Caliper->Id = 41;
    Run(BrakeHelper::Init());
    for (int i = 0; i < model->wheelsCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model->brakeDisc[i], model->originalBrakeDisc[i]) << "id 0 keeps the factory disc";
        EXPECT_NE(model->brakeCaliper[i], model->originalBrakeCaliper[i]);
        EXPECT_FALSE(model->originalBrakeCaliper[i]->ActiveSelf());
    }
}

}  // namespace
