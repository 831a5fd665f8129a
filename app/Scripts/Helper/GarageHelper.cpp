#include "Helper/GarageHelper.h"

#include <utility>

#include "engine/Engine.h"

std::shared_ptr<Models::UserProfile> GarageHelper::userProfile;
std::optional<Models::GarageOverview> GarageHelper::garageOverview;

const bool GarageHelper::resetRegistered = (engine::Engine::AddResetHook([] {
    userProfile = nullptr;
    garageOverview.reset();
}), true);

void GarageHelper::UpdateGarageOverview(Models::GarageOverview overview) { garageOverview = std::move(overview); }

void GarageHelper::UpdateUserProfile(std::shared_ptr<Models::UserProfile> profile) { userProfile = std::move(profile); }
