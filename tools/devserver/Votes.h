// Votes for unpublished car models and the voting ranking the garage overview carries.
#pragma once

#include <map>
#include <string>

namespace devserver {

// The garage overview of the content folder with its VotingRanking made from the votes (car-style id
// to count): the candidates are the overview's "Order" (the unpublished models), ranked by their
// votes (ties keep the listed order), which becomes the new "Order"; "counts" holds the leading nine
// counts, "rankings" each candidate's name and picture from the catalogue and its lead over the next
// place (the last place's lead is its own count). The overview's "VotingRanking" gives the countdown.
std::string WithVotingRanking(const std::string& overviewJson, const std::string& carsJson,
                              const std::map<int, int>& votes);

}  // namespace devserver
