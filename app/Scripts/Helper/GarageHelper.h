// The user's garage as the session and the content store hand it over: the signed-in user's
// profile and the server's garage overview. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "Web/Models/GarageOverview.h"
#include "Web/Models/UserProfile.h"

class GarageHelper {
public:
    GarageHelper() = delete;

    // The server's garage overview as last stored or fetched; none until the first hand-over.
    static const std::optional<Models::GarageOverview>& GarageOverview() { return garageOverview; }
    static void UpdateGarageOverview(Models::GarageOverview overview);

    // The signed-in user's profile: the session's own object, none after logout.
    static const std::shared_ptr<Models::UserProfile>& UserProfile() { return userProfile; }
    static void UpdateUserProfile(std::shared_ptr<Models::UserProfile> profile);

private:
    static std::shared_ptr<Models::UserProfile> userProfile;
    static std::optional<Models::GarageOverview> garageOverview;
    static const bool resetRegistered;
};
