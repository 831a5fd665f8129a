/*
 * Checks voting and owner certification through the server's own endpoints: each test signs phones
 * in, makes calls and compares the replies. The fixture writes a small catalogue and overview into
 * the content folder before the server starts, and the voting test reads back the ranking that the
 * server merges from those files and the stored votes. Time comes from now_, so a test can move to
 * another day without waiting.
 */
#include <fstream>
#include <string>

#include "ServerFixture.h"

namespace {

using testing_support::ServerFixture;
using json = nlohmann::json;

// A catalogue of two unpublished models (31, 32) and a published one, ranked in that order.
class VotesTest : public ServerFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first because content_ is used right after it, and Start()
        // last, when both files are in place.
        ServerFixture::SetUp();
        std::filesystem::create_directories(content_ / "api/Api/Cars");
        std::ofstream(content_ / "api/Api/Cars/GetCars.json")
            << json::array({{{"Id", 1},
                             {"Types",
                              {{{"Id", 3},
                                {"Styles",
                                 {{{"Id", 31}, {"Name", "概念 A"}, {"Thumb", "a.png"}},
                                  {{"Id", 32}, {"Name", "概念 B"}, {"Thumb", "b.png"}},
                                  {{"Id", 33}, {"Name", "已上市"}}}}}}}}});
        std::ofstream(content_ / "api/Api/Cars/GetGarageOverview.json")
            << json{{"Popular", {33}},
                    {"Order", {31, 32}},
                    {"VotingRanking", {{"countdown", "2027-06-30 20:00:00"}, {"counts", json::array()}}}};
        Start();
    }
    json Ranking() const { return Call("Api/Cars/GetGarageOverview", {}).data; }
};

TEST_F(VotesTest, AVoteADayPerModelRanksTheModelsByTheirVotes) {
    const std::string first = SessionFor("13800000001"), second = SessionFor("13800000002");
    json overview = Ranking();
    EXPECT_EQ(overview["VotingRanking"]["counts"], json({0, 0})) << "no votes: nothing to divide by";
    EXPECT_EQ(overview["VotingRanking"]["countdown"], "2027-06-30 20:00:00");

    EXPECT_EQ(Call("Api/CarStyle/Vote", {{"id", "32"}}, first).code, 0);
    EXPECT_EQ(Call("Api/CarStyle/Vote", {{"id", "32"}}, second).code, 0);
    EXPECT_EQ(Call("Api/CarStyle/Vote", {{"id", "31"}}, first).code, 0) << "another model the same day";
    // The first account has voted for 32 today, so this pair of account and model is turned down,
    // while its vote for 31 went through.
    const auto again = Call("Api/CarStyle/Vote", {{"id", "32"}}, first);
    EXPECT_NE(again.code, 0);
    EXPECT_EQ(again.tips, "今天已投票！");
    EXPECT_NE(Call("Api/CarStyle/Vote", {{"id", "32"}}).code, 0) << "votes need a session";

    overview = Ranking();
    // 32 has two votes and 31 has one, which turns round the file's order of 31, 32.
    EXPECT_EQ(overview["Order"], json({32, 31}));
    EXPECT_EQ(overview["Popular"], json({33}));
    EXPECT_EQ(overview["VotingRanking"]["counts"], json({2, 1}));
    EXPECT_EQ(overview["VotingRanking"]["rankings"], json({{{"name", "概念 B"}, {"thumb", "b.png"}, {"leading", 1}},
                                                           {{"name", "概念 A"}, {"thumb", "a.png"}, {"leading", 1}}}));

    // A day later the first account may vote for 32 again: 2 + 1 makes 3, and 31 keeps its 1.
    now_ += 24 * 3600;  // the next day
    EXPECT_EQ(Call("Api/CarStyle/Vote", {{"id", "32"}}, first).code, 0);
    EXPECT_EQ(Ranking()["VotingRanking"]["counts"], json({3, 1}));
}

TEST_F(VotesTest, AnOwnerCertifiedForAModelHasItInTheProfile) {
    const std::string token = SessionFor("13800000001");
    EXPECT_EQ(Call("Api/user/GetUserProfile", {}, token).data["CertifiedCars"], json::array());
    const int64_t account = Store().AccountByPhone("13800000001")->id;
    Store().Certify(account, 32);
    Store().Certify(account, 31);
    // 32 is certified twice and before 31, yet the profile lists each once, in ascending order.
    Store().Certify(account, 32);
    EXPECT_EQ(Call("Api/user/GetUserProfile", {}, token).data["CertifiedCars"], json({31, 32}));
}

}  // namespace
