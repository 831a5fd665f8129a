/*
 * Parses the product content replies, the geolocation reply and the bundled country list, and
 * checks values deep inside the nested records. Most tests are a reply text, one parse and a few
 * look-ups, with nothing shared between them. The look-ups mainly go through at(), so a list that
 * came out too short throws and fails its test instead of reading past the end. The country test
 * differs: it loads a resource under the engine fixture and checks the data itself as well as the
 * parsing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Web/Models/Address.h"
#include "Web/Models/CarTypeContent.h"
#include "Web/Models/Country.h"
#include "Web/Models/GenericContent.h"
#include "Web/Models/ProductBrand.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"
#include "support/JsonRead.h"

namespace json = engine::json;

namespace {

using testing_support::ReadJson;

// One car style and its kits are followed down to the deepest level, since each level is a
// separate record whose keys must match. The reply mixes full records, null lists, null texts and
// a null record on purpose, and the checks below pick one of each kind.
TEST(ContentRecordsTest, SeriesContentReply) {
    const auto content = ReadJson<Models::CarTypeContent>(R"({
        "Bundle": "/Bundles/Series/301.bundle", "RimsTimestamp": "20261201080000", "Extra": 1,
        "CarStyles": [{
            "Id": 3011, "Name": "GT 2.0T", "Bundle": "/Bundles/Profiles/3011.bundle",
            "OriginalColors": [{"Id": 1, "Name": "金属漆", "Parts": null, "PartCode": "Body", "Code": "metallic",
                "Colors": [{"Id": 11, "Thumb": "/t/11.png", "Code": "P11", "Name": "极光白",
                            "Color": "#F2F2F2#1A1A1A"}]}],
            "PartGroups": [{"Id": 1, "Name": "车身", "Code": "Body"}],
            "OriginalRims": [{"Id": 501, "Name": "原厂轮毂", "Thumb": "/t/501.png",
                "Bundle": "/Bundles/Rims/501.bundle",
                "Color": {"Id": 2, "Code": "silver", "Name": "银色", "ColorValue": "C0C0C0", "Price": 0},
                "FrontRim": {"Id": 5011, "Name": "19寸", "Thumb": "", "Price": 0, "Size": 19, "Width": 8.5,
                             "Details": null},
                "RearRim": null}],
            "ExhaustPipes": null,
            "DrivingForces": [{"Id": 1, "CategoryId": 2, "Brand": "", "Name": "四驱", "Thumb": "", "Price": 0,
                               "Details": []}]}],
        "CarKits": [
            {"Id": 71, "Name": "宽体套件", "Code": "WideBody", "Thumb": "", "Pictures": ["/p/1.jpg"],
             "Brand": "/b/7.png", "Bundle": "/Bundles/Kits/71.bundle",
             "Details": [{"Title": "", "Type": 2, "Thumb": "", "Content": "/d/1.jpg"}],
             "KitItems": [{"Id": 711, "Name": "碳纤维", "Material": "碳纤维", "MatCode": "carbon", "Thumb": "",
                 "Price": 12800.0, "Details": null,
                 "Partials": [{"Id": 7111, "Name": "前唇", "Code": "FrontLip", "Thumb": "", "Price": 2400,
                               "PartialId": "FrontBumper", "Details": null}]}]},
            {"Id": 72, "Name": "原厂排气", "Code": "Exhaust_Original", "Thumb": null, "Pictures": null,
             "Brand": null, "Bundle": "/Bundles/Kits/72.bundle", "Details": null, "KitItems": null}],
        "InteriorKits": [{"Id": 81, "Name": "运动内饰", "Code": "GT20T", "Thumb": "", "Brand": "",
            "Bundle": "/Bundles/Interiors/81.bundle", "Details": null,
            "InteriorKitItems": [{"Id": 811, "Name": "黑色真皮", "Material": "真皮", "MatCode": "leather",
                "Thumb": "", "Pictures": null, "Price": 0, "Details": null,
                "Supplies": [{"Id": 8111, "Name": "方向盘", "Thumb": "", "Price": 800,
                              "PartialId": "SteeringWheel", "Details": null}]}]}]
    })");

    EXPECT_EQ("20261201080000", content.RimsTimestamp);
    const Models::CarStyleContent& style = content.CarStyles.at(0);
    // The text holds two colours in a row and must arrive as one string; parsing the record does
    // not split it.
    EXPECT_EQ("#F2F2F2#1A1A1A", style.OriginalColors.at(0).Colors.at(0).Color);
    EXPECT_EQ("Body", style.PartGroups.at(0).Code);
    const Models::OriginalRim& rim = style.OriginalRims.at(0);
    EXPECT_EQ("C0C0C0", rim.Color.ColorValue);
    EXPECT_EQ(19, rim.FrontRim.Size);
    // Exact comparison is fine for these decimals, because 8.5 has an exact float value. The same
    // goes for 12800 and for 3200.5 further down; a value such as 0.1 would need a float literal
    // on both sides to match.
    EXPECT_EQ(8.5f, rim.FrontRim.Width);
    // RearRim is null here although it is a record and not a list. It must come out as a default
    // record, which can be told by its Id of 0.
    EXPECT_EQ(0, rim.RearRim.Id);
    EXPECT_TRUE(style.ExhaustPipes.empty());
    EXPECT_EQ(12800.0f, content.CarKits.at(0).KitItems.at(0).Price);
    EXPECT_EQ("FrontBumper", content.CarKits.at(0).KitItems.at(0).Partials.at(0).PartialId);
    EXPECT_EQ("Exhaust_Original", content.CarKits.at(1).Code);
    // The second kit sends null for its texts and lists alike, and must still take its place in
    // the list as a kit with nothing in it.
    EXPECT_TRUE(content.CarKits.at(1).KitItems.empty());
    EXPECT_EQ("SteeringWheel", content.InteriorKits.at(0).InteriorKitItems.at(0).Supplies.at(0).PartialId);
}

// Each product family has its own shape of nesting: paints and films sit under brand and material,
// decals under a group, and shocks stand alone in a flat list. One value from the innermost record
// of each family is enough to show that the whole path was mapped.
TEST(ContentRecordsTest, GenericContentReply) {
    const auto content = ReadJson<Models::GenericContent>(R"({
        "CarPaints": [{"Id": 7, "Name": "漆牌", "Thumb": "/b/7.png", "Materials": [{"Code": "matte",
            "Paints": [{"Id": 301, "Name": "哑光黑", "Color": "#111111", "Price": 3200.5, "Details": null}]}]}],
        "GlassFilms": [{"Id": 2, "Name": "膜牌", "Thumb": "", "Materials": [{"Code": "nano",
            "Films": [{"Id": 15, "Name": "浅灰", "Color": "20202099", "Price": 0, "Details": null}]}]}],
        "Decals": [{"Id": 40, "Name": "Tire_白字", "Thumb": "", "Type": 3,
            "Decals": [{"Id": 9, "Name": "白字", "Thumb": "/t/9.png", "Texture": "/x/9.png"}]}],
        "Shocks": [{"Id": 5, "Brand": "/b/5.png", "Height": -3.0, "MinHeight": -6, "MaxHeight": 2,
            "Name": "绞牙避震", "Thumb": "", "Price": 9800, "Details": null}],
        "Calipers": [{"Id": 61, "Brand": "", "Name": "六活塞", "Thumb": "", "Bundle": "", "Details": null,
            "CaliperItems": [{"Id": 611, "Name": "红", "Thumb": "", "Price": 0, "Color": "FF0000",
                              "Details": null}]}],
        "Brakes": [{"Id": 62, "Brand": "", "Name": "打孔盘", "Thumb": "", "Bundle": "", "Details": null,
            "BrakeItems": [{"Id": 621, "Name": "380", "Thumb": "", "Price": 0, "Size": 380.0,
                            "Details": null}]}],
        "ResFilters": [{"Type": "CarBrand", "Available": true, "Items": ["0"]}]
    })");

    EXPECT_EQ(3200.5f, content.CarPaints.at(0).Materials.at(0).Paints.at(0).Price);
    EXPECT_EQ("20202099", content.GlassFilms.at(0).Materials.at(0).Films.at(0).Color);
    EXPECT_EQ(3, content.Decals.at(0).Type);
    EXPECT_EQ("/x/9.png", content.Decals.at(0).Decals.at(0).Texture);
    // The reply writes this height as the whole number -6, while Height beside it is -3.0. Both
    // spellings must be accepted for a float field.
    EXPECT_EQ(-6.0f, content.Shocks.at(0).MinHeight);
    EXPECT_EQ("FF0000", content.Calipers.at(0).CaliperItems.at(0).Color);
    EXPECT_EQ(380.0f, content.Brakes.at(0).BrakeItems.at(0).Size);
    EXPECT_EQ((std::vector<std::string>{"0"}), content.ResFilters->at(0).Items);
}

// The filters of a generic content replace the active ones only when the reply carries a list.
TEST(ContentRecordsTest, GenericContentFiltersOnlyWhenCarried) {
    struct Case {
        const char* reply;
        // Unset means that the reply carried no list, while 0 means that it carried an empty one.
        // A plain count could not tell the two apart.
        std::optional<std::size_t> filters;
    };
    const Case cases[] = {
        {R"({"CarPaints": null, "Shocks": null})", std::nullopt},
        {R"({"ResFilters": null})", std::nullopt},
        {R"({"ResFilters": []})", 0},
        {R"({"ResFilters": [{"Type": "ShockBrand", "Available": false, "Items": ["5", "6"]}]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto content = ReadJson<Models::GenericContent>(c.reply);
        EXPECT_TRUE(content.CarPaints.empty());
        // Turns the optional list into an optional size, so that one comparison covers both
        // questions: whether a list came, and how long it was. For the reply with an empty list
        // this gives a set optional holding 0, which is not equal to an unset one.
        const auto filters = content.ResFilters ? std::optional(content.ResFilters->size()) : std::nullopt;
        EXPECT_EQ(c.filters, filters);
    }
}

// The list runs from brand to product to sizes and colours. The second brand has null Products, so
// a brand without any products must stay in the list and not be dropped.
TEST(ContentRecordsTest, ProductContentListReply) {
    const auto brands = ReadJson<std::vector<Models::ProductBrand>>(R"([
        {"Id": 1, "Name": "锻造", "Thumb": "/b/1.png", "Products": [
            {"Id": 1021, "Name": "五辐", "Thumb": "/t/1021.png", "BrandThumb": null, "Choice": true,
             "Bundle": "/Bundles/Rims/1021.bundle", "Style": 4,
             "Items": [{"Id": 10211, "Name": "19寸", "Thumb": "", "Price": 6800, "Size": 19, "Width": 8.5,
                        "Details": null}],
             "Colors": [{"Id": 3, "Code": "gunmetal", "Name": "枪灰", "ColorValue": "2A2D30", "Price": 500}],
             "Details": null}]},
        {"Id": 2, "Name": "其他", "Thumb": "", "Products": null}
    ])");

    const Models::ProductContent& rim = brands.at(0).Products.at(0);
    EXPECT_TRUE(rim.Choice);
    EXPECT_EQ(4, rim.Style);
    // BrandThumb is sent as null and must be read as an empty text, for a text field has no null
    // state of its own.
    EXPECT_EQ("", rim.BrandThumb);
    EXPECT_EQ(8.5f, rim.Items.at(0).Width);
    EXPECT_EQ("2A2D30", rim.Colors.at(0).ColorValue);
    EXPECT_TRUE(brands.at(1).Products.empty());
}

// The first reply is a full answer and the second a failed one, where status is 1 and content is
// null. The nested records must then hold defaults, so that a caller who reads the province
// without looking at the status gets an empty text. Both replies carry the same outer address, so
// province and city can only have come from address_detail.
TEST(ContentRecordsTest, GeolocationReplies) {
    struct Case {
        const char* reply;
        int status;
        const char* province;
        const char* city;
    };
    const Case cases[] = {
        {R"({"address": "CN|广东|深圳", "status": 0, "content": {"address": "广东省深圳市",
            "address_detail": {"city": "深圳市", "city_code": 340, "district": "", "province": "广东省",
                               "street": "", "street_number": ""},
            "point": {"x": "114.02597366", "y": "22.54605355"}}})",
         0, "广东省", "深圳市"},
        {R"({"address": "CN|广东|深圳", "status": 1, "content": null})", 1, "", ""},
    };
    for (const Case& c : cases) {
        // Adds the reply to any failure message in this pass of the loop, as the two cases share
        // the same checks.
        SCOPED_TRACE(c.reply);
        const auto address = ReadJson<Address>(c.reply);
        EXPECT_EQ(c.status, address.status);
        EXPECT_EQ(c.province, address.content.address_detail.province);
        EXPECT_EQ(c.city, address.content.address_detail.city);
    }
}

class ContentRecordsResourceTest : public testing_support::EngineFixture {};

// Checks the shipped country list and not a made-up reply, so an edit to the resource can fail
// this test without any change to the code.
TEST_F(ContentRecordsResourceTest, CountriesResourceLoads) {
    const std::optional<std::string> text = engine::Resources::LoadText("Config/countries");
    ASSERT_TRUE(text);
    const auto countries = ReadJson<std::vector<Country>>(*text);
    ASSERT_FALSE(countries.empty());

    // The order of the resource matters here: the first entry has to be China, with provinces,
    // cities and areas below it. Each level is asserted to be non-empty before front() is called
    // on it, because front() on an empty vector is undefined.
    const Country& china = countries.front();
    EXPECT_EQ("中国", china.name);
    EXPECT_EQ("86", china.zone);
    ASSERT_FALSE(china.province.empty());
    ASSERT_FALSE(china.province.front().city.empty());
    EXPECT_FALSE(china.province.front().city.front().area.empty());

    // Ids of countries, provinces and cities all go into one list, so a city that shares its id
    // with a province counts as a clash too. The ids of areas are not collected.
    std::vector<std::string> ids;
    for (const Country& country : countries) {
        ids.push_back(country.id);
        for (const Province& province : country.province) {
            ids.push_back(province.id);
            for (const City& city : province.city) ids.push_back(city.id);
        }
    }
    // Sorting has to come first, because adjacent_find compares neighbours only. The ids 2, 1, 2
    // would pass unsorted, but become 1, 2, 2 and are caught. Getting the end iterator back means
    // that no two neighbours were equal.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.end(), std::adjacent_find(ids.begin(), ids.end())) << "ids are unique across the list";
}

}  // namespace
