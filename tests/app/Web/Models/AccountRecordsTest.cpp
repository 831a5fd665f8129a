/*
 * Parses sample server replies into the account, plan, upload and community models and compares
 * the resulting fields. Several replies carry keys the tests never look at, or leave keys out or
 * null, which pins down how lenient the models are. A second group covers the packed user details,
 * a single string that UnpackedUserDetail::Read takes in two forms: JSON behind a "///" prefix, or
 * older text split by position. UserDetail::Pack writes the JSON form, and its output is fed back
 * to Read to close the loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Web/Models/AuthResult.h"
#include "Web/Models/CommunityPostHomepage.h"
#include "Web/Models/CommunityPostShare.h"
#include "Web/Models/Empty.h"
#include "Web/Models/PictureItem.h"
#include "Web/Models/PlanItem.h"
#include "Web/Models/PublicPlan.h"
#include "Web/Models/PublicPlanDetail.h"
#include "Web/Models/RecordId.h"
#include "Web/Models/User.h"
#include "Web/Models/UserDetail.h"
#include "Web/Models/UserProfile.h"
#include "Web/Models/WebFile.h"
#include "engine/Json.h"
#include "support/JsonRead.h"

namespace {

using testing_support::ReadJson;

TEST(AccountRecords, LoginReplyParses) {
    const auto auth = ReadJson<Models::AuthResult>(
        R"({"Token":"9f2c41d7","OpenId":"u-20931","Name":"小林","EntAlias":"","ExpiresIn":7200})");
    EXPECT_EQ(auth.Token, "9f2c41d7");
    EXPECT_EQ(auth.OpenId, "u-20931");
    EXPECT_EQ(auth.Name, "小林");
    EXPECT_EQ(auth.EntAlias, "");
}

// The lists treat null differently: CertifiedCars turns into an empty list, while FollowingCars
// stays without a value. Details is kept as the raw packed string, prefix included, and is not
// unpacked at this point.
TEST(AccountRecords, ProfileReplyParses) {
    const auto profile = ReadJson<Models::UserProfile>(R"json({
      "Name": "小林", "Phone": "13800001111", "Email": "", "Avatar": "avatars/20931.png", "Gender": 0,
      "Details": "///{\"Birthday\":\"1990-5-20\"}", "Level": 3,
      "CertifiedCars": null, "OwnedCars": [311, 205], "FollowingCars": null
    })json");
    EXPECT_EQ(profile.Name, "小林");
    EXPECT_EQ(profile.Phone, "13800001111");
    EXPECT_EQ(profile.Avatar, "avatars/20931.png");
    EXPECT_EQ(profile.Gender, 0);
    EXPECT_EQ(profile.Details, "///{\"Birthday\":\"1990-5-20\"}");
    EXPECT_TRUE(profile.CertifiedCars.empty());
    EXPECT_EQ(profile.OwnedCars, (std::vector<int>{311, 205}));
    EXPECT_FALSE(profile.FollowingCars.has_value());
}

// A missing key and an explicit null both leave OwnedCars without a value, whereas [] gives a list
// that is present but empty. Callers can therefore tell "no list" from "owns nothing", and
// replacing the optional with a plain vector would lose that.
TEST(AccountRecords, AProfileWithoutItsOwnedCarsListIsTellable) {
    const struct {
        const char* stored;
        bool hasOwnedCars;
    } cases[] = {
        {R"({"Name":"a"})", false},
        {R"({"Name":"a","OwnedCars":null})", false},
        {R"({"Name":"a","OwnedCars":[]})", true},
    };
    for (const auto& c : cases) {
        const auto profile = ReadJson<Models::UserProfile>(c.stored);
        EXPECT_EQ(profile.OwnedCars.has_value(), c.hasOwnedCars) << c.stored;
        // Gender is -1 when the reply leaves it out, which keeps it apart from the 0 a server can
        // really send, as in the profile above.
        EXPECT_EQ(profile.Gender, -1) << c.stored;
    }
}

// Signature holds the older slash-separated form and is passed through unsplit.
TEST(AccountRecords, UserDetailsReplyParses) {
    const auto user = ReadJson<Models::User>(
        R"({"Name":"小林","Phone":"13800001111","Avatar":"a.png","Signature":"1990-5-20/中国-浙江-杭州/311","Gender":1,"Vip":false})");
    EXPECT_EQ(user.Name, "小林");
    EXPECT_EQ(user.Signature, "1990-5-20/中国-浙江-杭州/311");
    EXPECT_EQ(user.Gender, 1);
}

// The "///" prefix selects the JSON form. Detail is then filled and the three positional lists
// stay empty, so a caller can test Detail to learn which form it was given. The extra Mood key
// does not make the parse fail.
TEST(AccountRecords, PackedDetailsOfTheCurrentFormReadAsAUserDetail) {
    const UnpackedUserDetail unpacked = UnpackedUserDetail::Read(
        R"(///{"Birthday":"1990-5-20","CountryId":"1","ProvinceId":"33","CityId":"","InterestCarsStyleID":[311,205],"PersonalizedPush":true,"Mood":1})");
    ASSERT_TRUE(unpacked.Detail.has_value());
    const UserDetail& detail = *unpacked.Detail;
    EXPECT_EQ(detail.Birthday, "1990-5-20");
    EXPECT_EQ(detail.CountryId, "1");
    EXPECT_EQ(detail.ProvinceId, "33");
    EXPECT_EQ(detail.CityId, "");
    EXPECT_EQ(detail.InterestCarsStyleID, (std::vector<int>{311, 205}));
    EXPECT_TRUE(detail.PersonalizedPush);
    EXPECT_TRUE(unpacked.Birthday.empty());
    EXPECT_TRUE(unpacked.Birthplace.empty());
    EXPECT_TRUE(unpacked.InterestCarsStyleID.empty());
}

// Slashes separate birthday, birthplace and interests; within them the separators are "-", "-" and
// ":". Take "1990-0-x/中国-浙江/0:abc:7/ignored": 0 and x are dropped from the birthday, leaving
// {1990}; 0 and abc are dropped from the interests, leaving {7}; the fourth section is ignored.
// Dropped entries leave no gap, so the lists can be shorter than expected and must be checked for
// size before indexing.
TEST(AccountRecords, PackedDetailsOfTheOlderFormReadByPosition) {
    using Names = std::vector<std::string>;
    using Numbers = std::vector<int>;
    const struct {
        const char* details;
        Numbers birthday;
        Names birthplace;
        Numbers interest;
    } cases[] = {
        {"1990-5-20/中国-浙江-杭州/311:205", {1990, 5, 20}, {"中国", "浙江", "杭州"}, {311, 205}},
        {"1990-5-20//12:34", {1990, 5, 20}, {}, {12, 34}},
        {"1990-0-x/中国-浙江/0:abc:7/ignored", {1990}, {"中国", "浙江"}, {7}},
        {"/中国", {}, {"中国"}, {}},
        {"é/{}", {}, {"{}"}, {}},
        {"1/a", {1}, {"a"}, {}},
        {"12", {12}, {}, {}},
        {"", {}, {}, {}},
    };
    // Braces alone do not select the JSON form: "é/{}" is still read by position, giving "{}" as a
    // birthplace. Missing sections, down to an empty string, give empty lists.
    for (const auto& c : cases) {
        const UnpackedUserDetail unpacked = UnpackedUserDetail::Read(c.details);
        EXPECT_FALSE(unpacked.Detail.has_value()) << c.details;
        EXPECT_EQ(unpacked.Birthday, c.birthday) << c.details;
        EXPECT_EQ(unpacked.Birthplace, c.birthplace) << c.details;
        EXPECT_EQ(unpacked.InterestCarsStyleID, c.interest) << c.details;
    }
}

// Text with the JSON prefix but a broken body yields an empty result instead of an exception, so
// callers must be ready for neither form being filled.
TEST(AccountRecords, UnreadableCurrentFormDetailsGiveNothing) {
    const UnpackedUserDetail unpacked = UnpackedUserDetail::Read("///{broken");
    EXPECT_FALSE(unpacked.Detail.has_value());
    EXPECT_TRUE(unpacked.Birthday.empty());
    EXPECT_TRUE(unpacked.Birthplace.empty());
}

// Pack is compared as exact text, so the key order matters as well as the values. A field that was
// never set is written as null, while CityId, set to an empty string, is written as "". Birthday
// differs from the ids here: its default is "" and not null.
TEST(AccountRecords, DetailsPackInTheCurrentFormAndReadBack) {
    UserDetail detail;
    detail.Birthday = "1990-5-20";
    detail.CountryId = "1";
    detail.ProvinceId = "33";
    detail.CityId = "";
    detail.PersonalizedPush = true;
    EXPECT_EQ(
        detail.Pack(),
        R"(///{"Birthday":"1990-5-20","CountryId":"1","ProvinceId":"33","CityId":"","InterestCarsStyleID":null,"PersonalizedPush":true})");
    EXPECT_EQ(
        UserDetail().Pack(),
        R"(///{"Birthday":"","CountryId":null,"ProvinceId":null,"CityId":null,"InterestCarsStyleID":null,"PersonalizedPush":false})");

    // Set only now because the text expected above has null for this list. The round trip is
    // judged by packing both sides again, which compares the fields through their packed text.
    detail.InterestCarsStyleID = std::vector<int>{311};
    const UnpackedUserDetail unpacked = UnpackedUserDetail::Read(detail.Pack());
    ASSERT_TRUE(unpacked.Detail.has_value());
    EXPECT_EQ(unpacked.Detail->Pack(), detail.Pack());
}

// The second plan leaves out several keys and has a null tag list, which reads as an empty vector.
// IsPublic() follows AccessLevel: 1 gives true and 0 gives false. ModifyTime stays as the digits
// received and is not turned into a date.
TEST(AccountRecords, PlanListReplyParses) {
    const auto plans = ReadJson<std::vector<Models::PlanItem>>(R"json([
      {"Id": 5012, "Guid": "6f1c2a9e-1b7d-4c1e-9f0a-3b2d4e5f6a7b", "Type": 1, "Name": "街头涂鸦", "CarId": 311,
       "Thumb": "plans/5012.jpg", "StyleSeriesId": 10, "StyleCategoryId": 100, "StyleTagIds": [1000, 1001],
       "AccessLevel": 1, "ModifyTime": "20261130221500", "Views": 88},
      {"Id": 5013, "Guid": "0a1b", "Type": 0, "Name": "原厂", "CarId": 205, "StyleTagIds": null, "AccessLevel": 0}
    ])json");
    ASSERT_EQ(plans.size(), 2u);
    const Models::PlanItem& plan = plans[0];
    EXPECT_EQ(plan.Id, 5012);
    EXPECT_EQ(plan.Guid, "6f1c2a9e-1b7d-4c1e-9f0a-3b2d4e5f6a7b");
    EXPECT_EQ(plan.Type, 1);
    EXPECT_EQ(plan.Name, "街头涂鸦");
    EXPECT_EQ(plan.CarId, 311);
    EXPECT_EQ(plan.StyleSeriesId, 10);
    EXPECT_EQ(plan.StyleCategoryId, 100);
    EXPECT_EQ(plan.StyleTagIds, (std::vector<int>{1000, 1001}));
    EXPECT_EQ(plan.ModifyTime, "20261130221500");
    EXPECT_TRUE(plan.IsPublic());
    EXPECT_TRUE(plans[1].StyleTagIds.empty());
    EXPECT_FALSE(plans[1].IsPublic());
}

// Count comes from the reply and is independent of the items received: here it is 42 with one item
// in the list. It must not be used as a bound when walking Items, which is empty when the server
// sends null.
TEST(AccountRecords, PublicPlanRepliesParse) {
    const auto page = ReadJson<Models::PublicPlan>(
        R"({"Count":42,"Items":[{"Id":7001,"Guid":"g-7001","Name":"赛道","Thumb":"p/7001.jpg","Author":"x"}],"Page":1})");
    EXPECT_EQ(page.Count, 42);
    ASSERT_EQ(page.Items.size(), 1u);
    EXPECT_EQ(page.Items[0].Guid, "g-7001");
    EXPECT_EQ(page.Items[0].Thumb, "p/7001.jpg");
    EXPECT_TRUE(ReadJson<Models::PublicPlan>(R"({"Count":0,"Items":null})").Items.empty());

    // UsedTimes and Likes arrive as JSON strings and stay strings, so a caller has to convert them
    // before doing arithmetic.
    const auto detail = ReadJson<Models::PublicPlanDetail>(R"({"Id":7001,"Guid":"g-7001","CarId":311,"Name":"赛道",
        "Thumb":"p/7001.jpg","Author":"阿杰","Avatar":"a/9.png","UsedTimes":"128","Likes":"56","Liked":true,"Tags":null})");
    EXPECT_EQ(detail.CarId, 311);
    EXPECT_EQ(detail.Author, "阿杰");
    EXPECT_EQ(detail.Avatar, "a/9.png");
    EXPECT_EQ(detail.UsedTimes, "128");
    EXPECT_EQ(detail.Likes, "56");
    EXPECT_TRUE(detail.Liked);
}

TEST(AccountRecords, UploadRepliesParse) {
    EXPECT_EQ(ReadJson<Models::RecordId>(R"({"Id":5020,"Created":"20261201"})").Id, 5020);
    EXPECT_EQ(ReadJson<Models::WebFile>(R"({"Link":"https://tmp.example.com/f/1.png","Expires":600})").Link,
              "https://tmp.example.com/f/1.png");
    const auto picture =
        ReadJson<Models::PictureItem>(R"({"Id":3,"Name":"cover","Thumb":"c/3t.png","Picture":"c/3.png"})");
    EXPECT_EQ(picture.Id, 3);
    EXPECT_EQ(picture.Name, "cover");
    EXPECT_EQ(picture.Thumb, "c/3t.png");
    EXPECT_EQ(picture.Picture, "c/3.png");
    // Empty accepts any of these replies, even null. There is no field to compare, so the loop
    // relies on ReadJson to get through each one.
    for (const char* reply : {"{}", R"({"Anything":[1,2]})", "null"}) ReadJson<Models::Empty>(reply);
}

// The second post has an empty Type and no Likes, and still parses.
TEST(AccountRecords, HomePagePostsReplyParses) {
    const auto posts = ReadJson<std::vector<Models::CommunityPostHomepage>>(R"json([
      {"Title": "周末车聚", "IsPicked": true, "Thumb": "posts/1.jpg", "Link": "https://bbs.example.com/p/1", "Type": "Posts", "Likes": 5},
      {"Title": "改装分享", "IsPicked": false, "Thumb": "posts/2.jpg", "Link": "https://bbs.example.com/p/2", "Type": ""}
    ])json");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].Title, "周末车聚");
    EXPECT_TRUE(posts[0].IsPicked);
    EXPECT_EQ(posts[0].Thumb, "posts/1.jpg");
    EXPECT_EQ(posts[0].Link, "https://bbs.example.com/p/1");
    EXPECT_EQ(posts[0].Type, "Posts");
    EXPECT_FALSE(posts[1].IsPicked);
}

TEST(AccountRecords, SharedPostLinkJoinsSchemePageAndQuery) {
    const auto share = ReadJson<Models::CommunityPostShare>(R"({"Name":"我的改装","Text":"来看看","Scheme":"mini://",
        "Page":"pages/post/detail","Query":"id=88","Image":"posts/88.jpg","Expire":0})");
    EXPECT_EQ(share.Name, "我的改装");
    EXPECT_EQ(share.Text, "来看看");
    EXPECT_EQ(share.Image, "posts/88.jpg");
    EXPECT_EQ(share.Link(), "mini://pages/post/detail?id=88");
}

}  // namespace
