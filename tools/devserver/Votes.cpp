/*
 * Reorders the overview's candidates by their votes and rebuilds the ranking from that order,
 * taking names and pictures from an index of the catalogue by style id. Malformed JSON in either
 * text throws out of WithVotingRanking.
 */
#include "Votes.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace devserver {

namespace {
constexpr size_t kCountedPlaces = 9;

// Every car style of the catalogue by id.
std::map<int, nlohmann::json> StylesById(const nlohmann::json& brands) {
    std::map<int, nlohmann::json> styles;
    // A brand without types or a type without styles adds nothing. For a repeated id the later
    // style wins, and styles without an id share entry 0.
    for (const auto& brand : brands)
        for (const auto& type : brand.value("Types", nlohmann::json::array()))
            for (const auto& style : type.value("Styles", nlohmann::json::array()))
                styles[style.value("Id", 0)] = style;
    return styles;
}
}  // namespace

std::string WithVotingRanking(const std::string& overviewJson, const std::string& carsJson,
                              const std::map<int, int>& votes) {
    nlohmann::json overview = nlohmann::json::parse(overviewJson);
    const std::map<int, nlohmann::json> styles = StylesById(nlohmann::json::parse(carsJson));
    std::vector<int> order = overview.value("Order", std::vector<int>{});
    // A candidate nobody voted for counts as 0 and still takes a place.
    const auto count = [&votes](int id) {
        const auto found = votes.find(id);
        return found == votes.end() ? 0 : found->second;
    };
    // Votes {7: 5, 3: 2} turn the order 3, 7, 9 into 7, 3, 9, with counts 5, 2, 0 and leads 3, 2,
    // 0.
    std::stable_sort(order.begin(), order.end(), [&count](int a, int b) { return count(a) > count(b); });
    // Starting from the existing object keeps its other entries; the two lists are emptied so that
    // old rows don't mix with new ones.
    nlohmann::json ranking = overview.value("VotingRanking", nlohmann::json::object());
    ranking["counts"] = nlohmann::json::array();
    ranking["rankings"] = nlohmann::json::array();
    for (size_t i = 0; i < order.size(); ++i) {
        const int votesHere = count(order[i]);
        if (i < kCountedPlaces) ranking["counts"].push_back(votesHere);
        // A candidate missing from the catalogue keeps its row with an empty name and picture, so
        // row i still belongs to the i-th id in the order.
        const auto style = styles.find(order[i]);
        ranking["rankings"].push_back({{"name", style == styles.end() ? "" : style->second.value("Name", "")},
                                       {"thumb", style == styles.end() ? "" : style->second.value("Thumb", "")},
                                       {"leading", votesHere - (i + 1 < order.size() ? count(order[i + 1]) : 0)}});
    }
    overview["Order"] = order;
    overview["VotingRanking"] = ranking;
    return overview.dump();
}

}  // namespace devserver
