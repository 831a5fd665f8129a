/*
 * Runs ConfigHelper's content loading against a scripted server and a prepared device store, and
 * checks both the results and the requests made. The fixture stores the series catalogue before
 * each test; a test then scripts replies or stores more content, starts the app and triggers a
 * load. Assertions about caching work by taking an index into the server's call log and looking at
 * what was added after it. Restarting within a test keeps the stored content and the log, so a
 * second run shows what is reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "Helper/ConfigHelper.h"
#include "support/ContentFixture.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::Reply;

namespace {

constexpr const char* kContentPath = "Api/CarTypeResource/GetContent";
constexpr const char* kProductsPath = "Api/ProductResource/GetContent";

Models::CarType Series(int id, std::string code, std::string timestamp) {
    Models::CarType type;
    type.Id = id;
    type.Code = std::move(code);
    type.Timestamp = std::move(timestamp);
    return type;
}

// The car series 10 and the product catalogues; there is no "Tutorial" catalogue.
const Models::CarType kCar = Series(10, "A8", "t10");
const std::vector<Models::CarType> kCatalogues = {Series(90, "Tire", "t90"),      Series(91, "Caliper", "t91"),
                                                  Series(92, "BrakeDisc", "t92"), Series(93, "ProtectEdge", "t93"),
                                                  Series(94, "Nut", "t94"),       Series(96, "UniversalParts", "t96")};

// The car series sits in the first brand and the catalogues under a brand whose Code is "Other",
// so one stored list holds both kinds.
std::vector<Models::CarBrand> Catalogue() {
    Models::CarBrand cars;
    cars.Id = 1;
    cars.Types = {kCar};
    Models::CarBrand other;
    other.Code = "Other";
    other.Types = kCatalogues;
    return {cars, other};
}

Models::CarKit Kit(std::string code) {
    Models::CarKit kit;
    kit.Code = std::move(code);
    return kit;
}

class ContentSyncTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the catalogue is stored, so it is already on the
        // device when a test calls Start.
        ContentFixture::SetUp();
        Store(Catalogue(), "cars");
    }
    // One reply per path, whatever series is asked for: every content reply carries the
    // RimsTimestamp "r1", which is the product stamp expected in the store later.
    void Serve() {
        server.Handle(kContentPath, ApiServer::Envelope(0, "", R"({"Bundle":"cars/a8.bundle","RimsTimestamp":"r1"})"));
        server.Handle(kProductsPath, ApiServer::Envelope(0, "", R"([{"Id":1,"Name":"品牌"}])"));
    }
    // Loads the series; the contents it was answered with as Bundle texts ("null" for none).
    std::vector<std::string> Load() {
        std::vector<std::string> answers;
        ConfigHelper::SyncCarTypeContent(
            kCar, [&](std::optional<Models::CarTypeContent> c) { answers.push_back(c ? c->Bundle : "null"); });
        // An answer alone does not end the wait, because the product lists must be ready too. A
        // failed series leaves ProductReady false, so a first answer of "null" ends the wait as
        // well.
        EXPECT_TRUE(
            RunUntil([&] { return !answers.empty() && (ConfigHelper::ProductReady() || answers.front() == "null"); }));
        // Keeps the loop turning until the predicate's eleventh call, so that a second, unwanted
        // answer lands in the list and fails the callers' comparison with a single element.
        RunUntil([n = 0]() mutable { return ++n > 10; });
        return answers;
    }
    // The series ids asked for from the call with that index on, as "content:id" or "products:id", sorted.
    std::vector<std::string> Asked(size_t from) const {
        std::vector<std::string> asked;
        const auto calls = server.Calls();
        for (size_t i = from; i < calls.size(); ++i) {
            const auto& r = calls[i].request;
            // Recorded paths start with a slash that the constants lack. Any path other than the
            // content one is listed as products, so a stray request shows up as well.
            asked.push_back(r.path == std::string("/") + kContentPath ? "content:" + r.Field("id")
                                                                      : "products:" + r.Field("cartypeid"));
        }
        // Sorting frees the expectations from the order in which requests are sent. It compares
        // text, so "content:" entries come before "products:" ones.
        std::sort(asked.begin(), asked.end());
        return asked;
    }
    // Started as a run of the app version whose configuration is stored, so that the stamps count.
    void StartCurrent() {
        Start();
        // Set once per test: the runs begun by NextRun rely on this value having been stored.
        ConfigHelper::SetConfigValue("ConfigVersion", ConfigHelper::Version());
    }
    void NextRun() {
        Restart();
        Start();
    }
};

TEST_F(ContentSyncTest, AFirstLoadFetchesEverythingAndASecondLoadMakesNoRequest) {
    Serve();
    StartCurrent();
    EXPECT_EQ(Load(), std::vector<std::string>{"cars/a8.bundle"});
    // Seven content requests, for the car and six catalogues, but six product requests: series 96,
    // UniversalParts, has content and no product list.
    EXPECT_EQ(Asked(0), (std::vector<std::string>{"content:10", "content:90", "content:91", "content:92", "content:93",
                                                  "content:94", "content:96", "products:10", "products:90",
                                                  "products:91", "products:92", "products:93", "products:94"}));
    EXPECT_TRUE(ConfigHelper::Tutorials() && ConfigHelper::Tutorials()->empty())
        << "no Tutorial catalogue: an empty list";
    // The two stamps have different sources: "t10" is the series' own Timestamp from the
    // catalogue, "r1" is the RimsTimestamp inside the content reply.
    EXPECT_EQ(ConfigHelper::GetConfigValue("CarTypeTimestampV310", ""), "t10");
    EXPECT_EQ(ConfigHelper::GetConfigValue("ProductContentTimestampV310", ""), "r1");

    NextRun();
    // The log keeps the first run's calls, so its length now marks where this load's requests
    // begin.
    const size_t before = server.Calls().size();
    EXPECT_EQ(Load(), std::vector<std::string>{"cars/a8.bundle"});
    EXPECT_TRUE(Asked(before).empty());
    ASSERT_TRUE(ConfigHelper::Rims());
    EXPECT_EQ(ConfigHelper::Rims()->front().Name, "品牌");
}

struct ChangeCase {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> asked;
};

TEST_F(ContentSyncTest, OnlyWhatIsMissingOrOutdatedIsFetchedAgain) {
    // The cases run in sequence on one store, and each relies on the load before it having
    // repaired what was changed. After the "t9" case, for instance, the stamp must be "t10" again,
    // or the next case would also ask for content:10. Refetched content still says "r1", equal to
    // the stored product stamp, so the first two cases ask for no products.
    const ChangeCase cases[] = {
        {"stored content deleted", [] { StorageHelper::Delete("cartypecontentv310"); }, {"content:10"}},
        {"series stamp changed", [] { ConfigHelper::SetConfigValue("CarTypeTimestampV310", "t9"); }, {"content:10"}},
        {"product list never stored under the stamp",
         [] { ConfigHelper::SetConfigValue("ProductContentTimestampV310", ""); },
         {"products:10"}},
        {"stored product list deleted", [] { StorageHelper::Delete("productcontentsv310"); }, {"products:10"}},
    };
    Serve();
    StartCurrent();
    Load();
    for (const auto& c : cases) {
        NextRun();
        // Applied after the restart and before the load, so the new run has to notice the change
        // itself.
        c.change();
        const size_t before = server.Calls().size();
        EXPECT_EQ(Load(), std::vector<std::string>{"cars/a8.bundle"}) << c.name << ": answered once";
        EXPECT_EQ(Asked(before), c.asked) << c.name;
        EXPECT_TRUE(ConfigHelper::ProductReady()) << c.name;
    }
}

// With envelope code 1 for both paths the callback still comes, once and empty, and nothing
// becomes ready.
TEST_F(ContentSyncTest, ASeriesThatCannotBeFetchedIsAnsweredWithNone) {
    server.Handle(kContentPath, ApiServer::Envelope(1, "未上线"));
    server.Handle(kProductsPath, ApiServer::Envelope(1, "失败"));
    Start();
    EXPECT_EQ(Load(), std::vector<std::string>{"null"});
    EXPECT_FALSE(ConfigHelper::Rims());
    EXPECT_FALSE(ConfigHelper::Tires()) << "a failed catalogue stays null and is asked again";
    EXPECT_FALSE(ConfigHelper::ProductReady());
}

struct KitCase {
    const char* code;
    const Models::CarKit* (*lookUp)(const std::string&);
    const char* found;  // "" for none
};

TEST_F(ContentSyncTest, KitCodesAreLookedUpInTheirOwnLists) {
    Models::CarTypeContent car;
    car.RimsTimestamp = "r";
    car.CarKits = {Kit("Light_head"), Kit("head"), Kit("roof")};
    car.InteriorKits = {Models::InteriorKit{.Code = "m5"}};
    Models::CarTypeContent universal;
    universal.CarKits = {Kit("@roof")};
    Models::CarTypeContent catalogue;
    catalogue.RimsTimestamp = "r";
    // Everything current on the device: no server is needed.
    for (const auto& series : kCatalogues) {
        const auto& stored = series.Code == "UniversalParts" ? universal : catalogue;
        // The key is the prefix plus the series id: "cartypecontentv3" and 90 give
        // "cartypecontentv390". The car's keys ending in "v310" are the same scheme with id 10.
        Store(stored, "cartypecontentv3" + std::to_string(series.Id));
        // An empty list still counts as stored; what matters is that the entry exists and its
        // stamp matches.
        Store(std::vector<Models::ProductBrand>{}, "productcontentsv3" + std::to_string(series.Id));
    }
    Store(car, "cartypecontentv310");
    Store(std::vector<Models::ProductBrand>{}, "productcontentsv310");
    std::vector<KeyValuePair> stamps = {{"ConfigVersion", Application::Version()},
                                        {"CarTypeTimestampV310", "t10"},
                                        {"ProductContentTimestampV310", "r"}};
    for (const auto& series : kCatalogues) {
        stamps.push_back({"CarTypeTimestampV3" + std::to_string(series.Id), series.Timestamp});
        // Must equal the RimsTimestamp in the stored content, "r", for the product list to count
        // as current.
        stamps.push_back({"ProductContentTimestampV3" + std::to_string(series.Id), "r"});
    }
    Store(stamps, "localconfig");
    Start();
    ConfigHelper::SyncCarTypeContent(kCar, [](auto) {});
    // Checked without running the loop, so the load has to finish inside the call above.
    EXPECT_TRUE(ConfigHelper::ProductReady()) << "answered from the device, without a request";

    // A leading "@" selects the UniversalParts kits: "@head" finds nothing although the car has
    // "head". The light lookup puts "Light_" before a plain code, so "head" gives "Light_head",
    // but it takes "@roof" unchanged.
    const KitCase cases[] = {
        {"@roof", &ConfigHelper::GetCarKitByCode, "@roof"}, {"roof", &ConfigHelper::GetCarKitByCode, "roof"},
        {"@head", &ConfigHelper::GetCarKitByCode, ""},      {"head", &ConfigHelper::GetLightKitByCode, "Light_head"},
        {"head", &ConfigHelper::GetCarKitByCode, "head"},   {"@roof", &ConfigHelper::GetLightKitByCode, "@roof"},
    };
    for (const auto& c : cases) {
        const Models::CarKit* kit = c.lookUp(c.code);
        EXPECT_EQ(kit ? kit->Code : "", c.found) << c.code;
    }
    EXPECT_EQ(ConfigHelper::GetInteriorKitByCode("m5")->Code, "m5");
    EXPECT_EQ(ConfigHelper::GetInteriorKitByCode("m6"), nullptr);
}

TEST_F(ContentSyncTest, EnvironmentListsKeepTheirFirstReadForTheRun) {
    Models::Config stored;
    // One entry of each type: types 0 and 1 appear in Environments, type 0 alone in
    // PanoEnvironments, and type 2 in neither.
    stored.Environments = {Models::Environment{.Id = 1, .Type = 0}, Models::Environment{.Id = 2, .Type = 1},
                           Models::Environment{.Id = 3, .Type = 2}};
    stored.BasicBundles = {Models::BasicBundle{.Id = 4, .Code = "Other"},
                           Models::BasicBundle{.Id = 5, .Code = "BaseAssets"}};
    Store(stored, "webconfig");
    Models::Config received;
    received.Timestamp = "w2";
    // Differs from the stored list on purpose: Environments would become {2} if it were built
    // again after the sync.
    received.Environments = {Models::Environment{.Id = 2, .Name = "新", .Type = 0}};
    server.Handle("Api/Config/GetConfig", ApiServer::Envelope(0, "", json::ToJson(received)));
    Start();

    const auto ids = [](const std::vector<Models::Environment>& list) {
        std::vector<int> out;
        for (const auto& e : list) out.push_back(e.Id);
        return out;
    };
    EXPECT_EQ(ids(ConfigHelper::Environments()), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(ConfigHelper::PanoEnvironments()), std::vector<int>{1});
    // Chosen by its Code, "BaseAssets", and not by position, since the entry with id 4 comes
    // first.
    EXPECT_EQ(ConfigHelper::BaseAssetsBundle()->Id, 5);
    ConfigHelper::SyncWebConfig(false);
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::ConfigSynced(); }));
    EXPECT_EQ(ids(ConfigHelper::Environments()), (std::vector<int>{1, 2}));
    // Not read before the sync, because that would have fixed the list from the stored
    // configuration. The received one has a single entry of type 0, which gives an empty list
    // here.
    EXPECT_EQ(ids(ConfigHelper::AREnvironments()), std::vector<int>{}) << "first read after the new configuration";
    EXPECT_EQ(ConfigHelper::CoverEnvironment()->Name, "新");
    // Unlike the lists, this follows the new configuration even though it was read earlier; the
    // received one has no bundles.
    EXPECT_FALSE(ConfigHelper::BaseAssetsBundle());
}

}  // namespace

namespace {

TEST_F(ContentSyncTest, AFocusAmountIsAskedForOncePerRun) {
    server.Handle("Api/CarStyle/GetFocusAmount", ApiServer::Envelope(0, "", R"({"Amount":12})"));
    Start();
    std::vector<std::pair<int, int>> answers;
    const auto take = [&](int id, int amount) { answers.emplace_back(id, amount); };
    ConfigHelper::GetFocusAmount(5, take);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    ConfigHelper::GetFocusAmount(5, take);
    // No loop runs between the second call and this check, so its answer must arrive before
    // GetFocusAmount returns.
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{5, 12}, {5, 12}})) << "the second at once";
    const auto calls = server.Calls();
    // Stops the test on a wrong count, which also protects the indexing below.
    ASSERT_EQ(calls.size(), 1u) << "the second answered without a request";
    EXPECT_EQ(calls[0].request.Field("type"), "1");
    EXPECT_EQ(calls[0].request.Field("productid"), "5");
}

}  // namespace
