/*
 * Maps an entry kind to its text form by a switch over literals, so the returned view stays valid
 * for the whole run.
 */
#include "Web/Models/InAppLink.h"

std::string_view InAppLinkTypeName(InAppLinkType type) {
    switch (type) {
        case InAppLinkType::Mall: return "Mall";
        case InAppLinkType::Vote: return "Vote";
        case InAppLinkType::NearBy: return "NearBy";
        case InAppLinkType::News: return "News";
        case InAppLinkType::OwnerCert: return "OwnerCert";
        case InAppLinkType::CarForum: return "CarForum";
        case InAppLinkType::ShareVote: return "ShareVote";
        case InAppLinkType::MapLocation: return "MapLocation";
        case InAppLinkType::Posts: return "Posts";
    }
    // Reached for a value without an enumerator, such as 4 or 8, which the numbering skips; the
    // result is an empty view.
    return {};
}
