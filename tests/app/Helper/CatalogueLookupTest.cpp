/*
 * Checks how ConfigHelper finds cars by id or code and how resource filters narrow the lists it
 * returns. The helpers at the top build one small constant catalogue; StartWith writes it to
 * storage with optional filters and some generic content, and only then starts the app, since the
 * stored records are what ConfigHelper works from. That state is static and outlives a single
 * call, so a test that needs other filters restarts first. Ids and Places reduce results to plain
 * values that compare with an expected list, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper/ConfigHelper.h"
#include "support/ContentFixture.h"

namespace {

Models::CarStyle Model(int id, std::string code) {
    Models::CarStyle style;
    style.Id = id;
    style.Code = std::move(code);
    return style;
}
Models::CarType Series(int id, std::vector<Models::CarStyle> styles) {
    Models::CarType type;
    type.Id = id;
    type.Styles = std::move(styles);
    return type;
}
Models::CarBrand Brand(int id, std::string code, std::vector<Models::CarType> types) {
    Models::CarBrand brand;
    brand.Id = id;
    brand.Code = std::move(code);
    brand.Types = std::move(types);
    return brand;
}
Models::ResourceFilter Filter(std::string type, bool available, std::vector<std::string> items) {
    return {std::move(type), available, std::move(items)};
}

// Model 5 sits in two series; the brand "Other" holds a product catalogue with model 77.
const std::vector<Models::CarBrand> kCatalogue = {
    Brand(1, "B1", {Series(10, {Model(5, "m5"), Model(20, "m20")}), Series(11, {Model(5, "m5b")})}),
    Brand(0, "Other", {Series(90, {Model(77, "m77")})}),
    Brand(2, "B2", {Series(12, {Model(10, "m10"), Model(10012, "demo")})}),
};

// Keeps the order and the duplicates of the input, so comparing the result with a list also checks
// the order.
template <class T>
std::vector<int> Ids(const std::vector<T>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item.Id);
    return ids;
}
// "model@series" per item.
std::vector<std::string> Places(const std::vector<Models::CarItem>& items) {
    // Style and Type are dereferenced without a check, so each item handed in must have both set.
    std::vector<std::string> places;
    for (const auto& item : items)
        places.push_back(std::to_string(item.Style->Id) + "@" + std::to_string(item.Type->Id));
    return places;
}

class CatalogueLookupTest : public testing_support::ContentFixture {
protected:
    // Null means that no filter record is stored, while an empty list is stored as an empty
    // record. The records must be in storage before Start.
    void StartWith(const std::vector<Models::ResourceFilter>* filters = nullptr) {
        Store(kCatalogue, "cars");
        if (filters) Store(*filters, "resourcefilter");
        Models::GenericContent generic;
        // Shock 0 makes a filter item "0" testable: for shocks it hides that one id, whereas for
        // brands it lifts the filter.
        generic.Shocks = {Models::Shock{.Id = 0}, Models::Shock{.Id = 4}};
        generic.CarPaints = {Models::PaintBrand{.Id = 3}, Models::PaintBrand{.Id = 8}};
        Store(generic, "genericcontent");
        Start();
    }
};

TEST_F(CatalogueLookupTest, FindsModelsInCatalogueOrderAndListsInInputOrder) {
    StartWith();
    // Id 10 is both a series of B1 and a model of B2. The lookup goes by model id and finds 10@12,
    // and the result follows the ids asked for, not the catalogue.
    EXPECT_EQ(Places(ConfigHelper::GetCarByIds({20, 10})), (std::vector<std::string>{"20@10", "10@12"}));
    // Each requested 5 yields both places of the model and the unknown 999 yields nothing, which
    // makes four entries.
    EXPECT_EQ(Places(ConfigHelper::GetCarByIds({5, 999, 5})),
              (std::vector<std::string>{"5@10", "5@11", "5@10", "5@11"}));
    EXPECT_EQ(Places(ConfigHelper::GetCarByCodes({"m10", "m5b"})), (std::vector<std::string>{"10@12", "5@11"}));
    EXPECT_EQ(Ids(ConfigHelper::GetCarStylesByCodes({"m20", "nothing"})), std::vector<int>{20});
    EXPECT_TRUE(ConfigHelper::GetCarByIds({77}).empty()) << "product catalogues are no cars";

    // A lookup for a single car takes the first place in catalogue order, so 5 gives series 10 and
    // not series 11.
    EXPECT_EQ(ConfigHelper::GetCarById(5)->Type->Id, 10);
    EXPECT_EQ(ConfigHelper::GetCarById(5)->Brand->Id, 1);
    EXPECT_EQ(ConfigHelper::GetCarByCode("m5b")->Type->Id, 11);
    // GetCarTypeById takes a model id and returns the series around it: model 10 sits in series
    // 12. GetCarType below takes the series id itself.
    EXPECT_EQ(ConfigHelper::GetCarTypeById(10)->Id, 12);
    EXPECT_EQ(ConfigHelper::GetCarType(11)->Styles.front().Code, "m5b");
    EXPECT_EQ(ConfigHelper::GetCarType(90), nullptr);
    EXPECT_FALSE(ConfigHelper::GetCarById(999));

    // The pointers start out set, so the failed lookup can be seen to reset them to null instead
    // of leaving an old result behind.
    const Models::CarBrand* brand = &kCatalogue[0];
    const Models::CarType* series = &kCatalogue[0].Types[0];
    const Models::CarStyle* model = &kCatalogue[0].Types[0].Styles[0];
    EXPECT_FALSE(ConfigHelper::GetCarById(999, brand, series, model));
    EXPECT_TRUE(brand == nullptr && series == nullptr && model == nullptr);
    ASSERT_TRUE(ConfigHelper::GetCarById(20, brand, series, model));
    EXPECT_EQ(brand->Code, "B1");
    EXPECT_EQ(series->Id, 10);
    EXPECT_EQ(model->Code, "m20");
}

TEST_F(CatalogueLookupTest, FindsNothingBeforeACatalogueIsKnown) {
    Start();
    EXPECT_FALSE(ConfigHelper::GetCarById(5));
    EXPECT_EQ(ConfigHelper::GetCarType(10), nullptr);
    EXPECT_TRUE(ConfigHelper::GetCarByIds({5}).empty());
    EXPECT_TRUE(ConfigHelper::GetFilterCars().empty());
    EXPECT_TRUE(ConfigHelper::GetFilterShocks().empty());
}

struct FilterCase {
    const char* name;
    std::vector<Models::ResourceFilter> filters;
    // The series are read for the brand that holds model 5. That is brand 1 even in the case that
    // admits only brand 2, because GetCarById still finds a car of a hidden brand.
    std::vector<int> brands, seriesOfFirstBrand, shocks, paints, rims;
};

// Available true keeps just the listed ids, false removes them, and an id that matches nothing,
// such as 7, has no effect. An item "0" in a CarBrand filter admits all brands even next to "1",
// while for CarType and ShockBrand it is an ordinary id.
TEST_F(CatalogueLookupTest, TheFirstFilterOfAKindAdmitsOrHidesTheListedIds) {
    const FilterCase cases[] = {
        {"no filters", {}, {1, 2}, {10, 11}, {0, 4}, {3, 8}, {1, 2}},
        {"admit brand 2", {Filter("CarBrand", true, {"2", "7"})}, {2}, {10, 11}, {0, 4}, {3, 8}, {1, 2}},
        {"hide brand 2", {Filter("CarBrand", false, {"2", "7"})}, {1}, {10, 11}, {0, 4}, {3, 8}, {1, 2}},
        {"brand 0 admits all", {Filter("CarBrand", false, {"1", "0"})}, {1, 2}, {10, 11}, {0, 4}, {3, 8}, {1, 2}},
        {"only the first counts",
         {Filter("CarBrand", true, {"1"}), Filter("CarBrand", true, {"2"})},
         {1},
         {10, 11},
         {0, 4},
         {3, 8},
         {1, 2}},
        {"series 0 is a series id", {Filter("CarType", false, {"0", "11"})}, {1, 2}, {10}, {0, 4}, {3, 8}, {1, 2}},
        {"shocks, paints and rims",
         {Filter("ShockBrand", false, {"0"}), Filter("CarPaintBrand", true, {"8"}), Filter("RimBrand", true, {"2"})},
         {1, 2},
         {10, 11},
         {4},
         {8},
         {2}},
    };
    const std::vector<Models::ProductBrand> rims = {Models::ProductBrand{.Id = 1}, Models::ProductBrand{.Id = 2}};
    for (const auto& c : cases) {
        StartWith(&c.filters);
        EXPECT_EQ(Ids(ConfigHelper::GetFilterCars()), c.brands) << c.name;
        EXPECT_EQ(Ids(ConfigHelper::GetFilterCarTypes(*ConfigHelper::GetCarById(5)->Brand)), c.seriesOfFirstBrand)
            << c.name;
        EXPECT_EQ(Ids(ConfigHelper::GetFilterShocks()), c.shocks) << c.name;
        EXPECT_EQ(Ids(ConfigHelper::GetFilterAutoFilms()), c.paints) << c.name;
        EXPECT_EQ(Ids(ConfigHelper::FilterProductContents(static_cast<int>(ResourceType::RimBrand), rims)), c.rims)
            << c.name;
        // None of the cases holds a TireBrand filter, so both products pass; a RimBrand filter
        // must not reach another resource type.
        EXPECT_EQ(Ids(ConfigHelper::FilterProductContents(static_cast<int>(ResourceType::TireBrand), rims)),
                  (std::vector<int>{1, 2}))
            << c.name;
        // Ends this run, so that the next case starts with its own filters.
        Restart();
    }
}

TEST_F(CatalogueLookupTest, SetFiltersAreStoredForTheNextStart) {
    StartWith();
    ConfigHelper::SetResFilters({Filter("CarStyle", true, {"20"})});
    EXPECT_EQ(Ids(ConfigHelper::GetFilterCarStyles(*ConfigHelper::GetCarType(10))), std::vector<int>{20});
    // The check above shows that the filters apply at once. This second start stores nothing
    // itself, so model 5 can only be hidden by the filters SetResFilters wrote.
    Restart();
    Start();
    EXPECT_EQ(Ids(ConfigHelper::GetFilterCarStyles(*ConfigHelper::GetCarType(10))), std::vector<int>{20});
}

TEST_F(CatalogueLookupTest, FilterCarsKeepsTheDemonstrationModelsOnly) {
    StartWith();
    // Changes the loaded catalogue itself: later id lookups no longer find models 5 and 10, while
    // 10012, in the same series as 10, stays.
    ConfigHelper::FilterCars();
    EXPECT_EQ(Places(ConfigHelper::GetCarByIds({5, 10, 10012})), std::vector<std::string>{"10012@12"});
}

}  // namespace
