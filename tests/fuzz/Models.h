// The records the app reads from outside: every reply model of the server client and every record
// kept in the object store.
#pragma once

#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "Configs/PlanSnapshot.h"
#include "FuzzInput.h"
#include "Models/KeyValuePair.h"
#include "Web/Models/ADScheme.h"
#include "Web/Models/AppProtocols.h"
#include "Web/Models/AuthResult.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/CarTypeContent.h"
#include "Web/Models/CommunityPostHomepage.h"
#include "Web/Models/CommunityPostShare.h"
#include "Web/Models/Config.h"
#include "Web/Models/Empty.h"
#include "Web/Models/FocusAmount.h"
#include "Web/Models/GarageOverview.h"
#include "Web/Models/GenericContent.h"
#include "Web/Models/PictureItem.h"
#include "Web/Models/PlanItem.h"
#include "Web/Models/ProductBrand.h"
#include "Web/Models/PublicPlan.h"
#include "Web/Models/PublicPlanDetail.h"
#include "Web/Models/RecordId.h"
#include "Web/Models/ResourceFilter.h"
#include "Web/Models/User.h"
#include "Web/Models/UserProfile.h"
#include "Web/Models/VotingRanking.h"
#include "Web/Models/WebFile.h"

namespace fuzz {

using ReplyModels =
    Types<Models::AppProtocols, Models::AuthResult, Models::CarTypeContent, Models::CommunityPostShare, Models::Config,
          Models::Empty, Models::FocusAmount, Models::GarageOverview, Models::GenericContent, Models::PictureItem,
          Models::PlanItem, Models::PublicPlan, Models::PublicPlanDetail, Models::RecordId, Models::User,
          Models::UserProfile, Models::VotingRanking, Models::WebFile, std::vector<Models::ADScheme>,
          std::vector<Models::CarBrand>, std::vector<Models::CommunityPostHomepage>, std::vector<Models::PlanItem>,
          std::vector<Models::ProductBrand>, std::vector<Models::ResourceFilter>>;

using StoredRecords = Types<Configs::PlanConfig, Configs::PlanSnapshot, std::string, std::vector<KeyValuePair>>;

// Both lists in one, stored records first.
template <class... A, class... B>
Types<A..., B...> Join(Types<A...>, Types<B...>);
using ReadModels = decltype(Join(StoredRecords{}, ReplyModels{}));

}  // namespace fuzz
