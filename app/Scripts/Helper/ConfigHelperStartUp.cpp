// ConfigHelper: the start-up media pre-download, the advert look-up and the agreement pages.
#include <algorithm>
#include <charconv>

#include "Common/RoutineHost.h"
#include "engine/Localization.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Utility/Md5Hash.h"
#include "Web/Helper/APIHelper.h"

namespace {

// Detail types that name a file to fetch; details of other types are neither downloaded nor looked
// for in the cache.
constexpr int kPicture = 2;
constexpr int kVideoFile = 3;

// The scheme's Id as a number; 0 when it is not one.
int SchemeId(const Models::ADScheme& scheme) {
    int id = 0;
    const std::string& text = scheme.Id;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text has to be a number that fits an int: "42" gives 42, while "42a", an empty
    // text and an overflowing number give 0.
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

// The pointer leads into the list ConfigHelper holds, so it is for use at once, before that list
// can change. With several schemes of the type, the first one wins.
const Models::ADScheme* FirstOfType(std::string_view type) {
    const auto& schemes = ConfigHelper::ADSchemes();
    const auto found =
        std::find_if(schemes.begin(), schemes.end(), [type](const Models::ADScheme& s) { return s.Type == type; });
    return found == schemes.end() ? nullptr : &*found;
}

}  // namespace

// The download and the cache check both take the name from here; if they differed, GetADContent
// would look for files under names that were never written.
std::string ConfigHelper::DetailCacheName(const Models::ADScheme& scheme, const Models::Detail& detail) {
    return CacheHelper::GetCacheName(AssetType::ADContent, SchemeId(scheme), detail.Content, -1);
}

// A type with no scheme is skipped. The first two types also store a hash of their TimeStamp; the
// home advert only has its files fetched.
void ConfigHelper::PreDownloadStartUpContent() {
    state.startUpMediaAsked = true;
    if (const Models::ADScheme* startUp = FirstOfType(ADTypeName(ADType::StartUpAD))) {
        SetStartUpContentTimestamp(Md5Hash::GetMd5Hash(startUp->TimeStamp));
        PreDownloadStartUpContent(*startUp);
    }
    if (const Models::ADScheme* brands = FirstOfType(ADTypeName(ADType::StartUpBrands))) {
        SetStartUpADContentTimestamp(Md5Hash::GetMd5Hash(brands->TimeStamp));
        PreDownloadStartUpContent(*brands);
    }
    if (const Models::ADScheme* home = FirstOfType(ADTypeName(ADType::HomeAD))) PreDownloadStartUpContent(*home);
}

void ConfigHelper::PreDownloadStartUpContent(const Models::ADScheme& scheme) {
    for (const Models::Detail& detail : scheme.Details) {
        if (detail.Type != kPicture && detail.Type != kVideoFile) continue;
        // One routine per file, so the loop does not wait for a download; both callbacks are
        // empty, so nothing is reported from here.
        RoutineHost::Instance()->StartCoroutine(BundleHelper::PreDownload(
            detail.Content, DetailCacheName(scheme, detail), [](float) {}, [](std::string) {},
            detail.Type == kVideoFile));
    }
}

// Empty when no scheme has both the type and the related id, when the first such scheme has no
// details or, with needPreDownload, when one of its files is missing.
std::optional<Models::ADScheme> ConfigHelper::GetADContent(ADType adType, bool needPreDownload, int relatedId) {
    const std::string_view type = ADTypeName(adType);
    const auto found = std::find_if(
        state.adSchemes.begin(), state.adSchemes.end(),
        [type, relatedId](const Models::ADScheme& s) { return s.Type == type && s.RelatedId == relatedId; });
    if (found == state.adSchemes.end() || found->Details.empty()) return std::nullopt;
    if (needPreDownload) {
        const bool cached =
            std::all_of(found->Details.begin(), found->Details.end(), [&](const Models::Detail& detail) {
                if (detail.Type != kPicture && detail.Type != kVideoFile) return true;
                return BundleHelper::FileExists(detail.Content, DetailCacheName(*found, detail),
                                                detail.Type == kVideoFile);
            });
        if (!cached) return std::nullopt;
    }
    return *found;
}

// Without the protocols this asks for them and calls itself again from the reply. The reply stores
// them first, so the second call goes on to the page; a failed reply opens nothing, and the next
// call asks again.
void ConfigHelper::OpenAgreementPolicy(const std::string& type) {
    if (!state.appProtocols) {
        APIHelper::DoWaiting("请等待……", ProgressType::None);
        APIHelper::GetProtocols(engine::Localization::CurrentLanguage(),
                                [type](std::optional<Models::AppProtocols> protocols, HTTPStatus status) {
                                    if (status != HTTPStatus::OK || !protocols) return;
                                    state.appProtocols = std::move(protocols);
                                    OpenAgreementPolicy(type);
                                });
        return;
    }
    if (type == "UserAgreement")
        URLSchemeHelper::OpenWebView(state.appProtocols->UserAgreement, true, false, true);
    else if (type == "PrivacyPolicy")
        URLSchemeHelper::OpenWebView(state.appProtocols->PrivacyPolicy, true, false, true);
}
