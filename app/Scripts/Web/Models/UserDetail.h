// The user's profile details, carried packed in UserProfile::Details.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UserDetail {
    std::string Birthday;                  // "year-month-day"; empty when not given
    std::optional<std::string> CountryId;  // country list ids; none when never set
    std::optional<std::string> ProvinceId;
    std::optional<std::string> CityId;  // empty when the birthplace stops at the province
    std::optional<std::vector<int>> InterestCarsStyleID;
    bool PersonalizedPush = false;

    template <class M>
    void Map(M& m) {
        m("Birthday", Birthday);
        m("CountryId", CountryId);
        m("ProvinceId", ProvinceId);
        m("CityId", CityId);
        m("InterestCarsStyleID", InterestCarsStyleID);
        m("PersonalizedPush", PersonalizedPush);
    }

    // The packed form: "///" followed by the JSON.
    std::string Pack() const;
};

// A packed details text read back. The current form (fourth character "{", leading "/" dropped)
// gives Detail; any other non-empty text is the older form "birthday/birthplace/models": numbers
// split at "-", place names split at "-", model ids split at ":", zero and unreadable numbers skipped.
struct UnpackedUserDetail {
    std::optional<UserDetail> Detail;     // none for the older form or unreadable JSON
    std::vector<int> Birthday;            // year, month, day
    std::vector<std::string> Birthplace;  // country, province, city
    std::vector<int> InterestCarsStyleID;

    static UnpackedUserDetail Read(std::string_view details);
};
