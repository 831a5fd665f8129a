// ConfigHelper: car-series content, product catalogues and the content read from the configuration.
#include <algorithm>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EnterpriseAPIHelper.h"
#include "Web/Helper/StorageHelper.h"

using engine::Debug;

namespace {

// Each series has its own entries, keyed by its id: series 12 uses "cartypecontentv312". The Name
// entries hold data in StorageHelper, the Stamp entries are configuration values telling which
// version of the data was stored.
std::string ContentName(int carTypeId) { return "cartypecontentv3" + std::to_string(carTypeId); }
std::string ContentStamp(int carTypeId) { return "CarTypeTimestampV3" + std::to_string(carTypeId); }
std::string ProductsName(int carTypeId) { return "productcontentsv3" + std::to_string(carTypeId); }
std::string ProductsStamp(int carTypeId) { return "ProductContentTimestampV3" + std::to_string(carTypeId); }

// The stored content of the series when its stamp is the series' Timestamp.
std::optional<Models::CarTypeContent> StoredContent(const Models::CarType& carType) {
    const std::string stamp = ConfigHelper::GetConfigValue(ContentStamp(carType.Id), "");
    // An empty stamp means nothing usable is stored. It is refused even when the series' own
    // Timestamp is empty, so such a series is fetched each time.
    if (stamp.empty() || stamp != carType.Timestamp) return std::nullopt;
    auto stored = StorageHelper::Read<Models::CarTypeContent>(ContentName(carType.Id), true);
    // The stamp matched but the data could not be read; the empty result sends callers on to fetch
    // it again.
    if (!stored) Debug::Log("获取车系内容失败！");
    return stored;
}

void StoreContent(const Models::CarType& carType, const Models::CarTypeContent& content) {
    // Content goes first and the stamp second, so the stamp does not announce content that has yet
    // to be written. The stamp is the Timestamp of the series passed in, the value StoredContent
    // later compares.
    StorageHelper::Save(content, ContentName(carType.Id));
    ConfigHelper::SetConfigValue(ContentStamp(carType.Id), carType.Timestamp);
}

// Builds without login use the enterprise twins, which take no session.
void FetchContent(int carTypeId, APIHelper::Reply<Models::CarTypeContent> reply) {
    if (ConfigHelper::AppSetting().NoLogin) {
        EnterpriseAPIHelper::GetCarTypeContent(carTypeId, std::move(reply));
    } else {
        APIHelper::GetCarTypeContent(carTypeId, std::move(reply));
    }
}

void FetchProducts(int carTypeId, APIHelper::Reply<std::vector<Models::ProductBrand>> reply) {
    if (ConfigHelper::AppSetting().NoLogin) {
        EnterpriseAPIHelper::GetProductContent(carTypeId, std::move(reply));
    } else {
        APIHelper::GetProductContent(carTypeId, std::move(reply));
    }
}

// The content of a catalogue series, stored or fetched (and stored); none, reported, when the fetch fails.
void CatalogueContent(const Models::CarType& series, ConfigHelper::ContentAction content) {
    // With stored content the callback runs before this function returns; otherwise it runs when
    // the reply arrives. Callers have to cope with both. Unlike SyncCarTypeContent, this leaves
    // state.carTypeContent alone.
    if (auto stored = StoredContent(series)) {
        content(std::move(stored));
        return;
    }
    FetchContent(series.Id,
                 [series, content = std::move(content)](std::optional<Models::CarTypeContent> fetched, HTTPStatus) {
                     if (fetched) {
                         StoreContent(series, *fetched);
                     } else {
                         FeedbackHelper::ReportLog("获取车系资源数据失败！ID=" + std::to_string(series.Id));
                     }
                     // Runs after a failure too, passing on the empty value. The move comes last,
                     // since StoreContent still reads the fetched content.
                     content(std::move(fetched));
                 });
}

}  // namespace

void ConfigHelper::SyncCarTypeContent(const Models::CarType& carType, ContentAction content) {
    // Rims belong to one series, so the old ones are dropped at once; ProductReady stays false
    // until the new list arrives. The call below fills the shared catalogues that are still
    // missing.
    state.rims.reset();
    SyncProductContents();
    const int id = carType.Id;
    // Common end of the stored and fetched paths. State is set before the callback, so the
    // callback can already look up kits of the new series, while the rims are requested after it.
    // On failure state.carTypeContent becomes empty and no rims are requested.
    const auto take = [id, content = std::move(content)](std::optional<Models::CarTypeContent> received) {
        state.carTypeContent = received;
        content(received);
        if (received) SyncProductContents(id, received->RimsTimestamp, [](auto list) { state.rims = std::move(list); });
    };
    if (auto stored = StoredContent(carType)) {
        take(std::move(stored));
        return;
    }
    FetchContent(id, [carType, take](std::optional<Models::CarTypeContent> fetched, HTTPStatus) {
        if (!fetched) {
            take(std::nullopt);
            return;
        }
        StoreContent(carType, *fetched);
        take(std::move(fetched));
    });
}

void ConfigHelper::SyncProductContents(int carTypeId, const std::string& stamp, ProductsAction contents) {
    // The stored list counts when its stamp is non-empty and equals the one passed in, which the
    // callers here take from RimsTimestamp. If the stamp matches but the list cannot be read,
    // control falls through to the fetch.
    if (const std::string stored = GetConfigValue(ProductsStamp(carTypeId), ""); !stored.empty() && stored == stamp) {
        if (auto list = StorageHelper::Read<std::vector<Models::ProductBrand>>(ProductsName(carTypeId), true)) {
            contents(std::move(list));
            return;
        }
    }
    FetchProducts(carTypeId, [carTypeId, stamp, contents = std::move(contents)](
                                 std::optional<std::vector<Models::ProductBrand>> list, HTTPStatus) {
        if (!list) {
            // A failed fetch yields an empty list, not an empty optional, so the receiver treats
            // it as loaded. Neither list nor stamp is stored, so a later call asks again.
            contents(std::vector<Models::ProductBrand>{});
            return;
        }
        StorageHelper::Save(*list, ProductsName(carTypeId));
        SetConfigValue(ProductsStamp(carTypeId), stamp);
        contents(std::move(list));
    });
}

void ConfigHelper::SyncProductContents(const Models::CarType* catalogueSeries, ProductsAction contents) {
    // A null series gives an empty list, which counts as loaded. Failing to get the series'
    // content gives an empty optional instead, which leaves the receiver's slot unset and open to
    // another try.
    if (!catalogueSeries) {
        contents(std::vector<Models::ProductBrand>{});
        return;
    }
    // Needs two steps: the series' content supplies the RimsTimestamp against which the product
    // list is checked. The id is copied out, as the pointer may not outlive the fetch.
    CatalogueContent(*catalogueSeries, [id = catalogueSeries->Id,
                                        contents = std::move(contents)](std::optional<Models::CarTypeContent> c) {
        if (c) {
            SyncProductContents(id, c->RimsTimestamp, contents);
        } else {
            contents(std::nullopt);
        }
    });
}

void ConfigHelper::SyncUniversalKitContents(const Models::CarType* catalogueSeries, KitsAction contents) {
    if (!catalogueSeries) {
        FeedbackHelper::ReportLog("缺少类型为[UniversalParts]的车系资源！");
        // The empty list fills state.universalKits, so a catalogue without this series does not
        // hold up ProductReady. A failed fetch passes an empty optional and does.
        contents(std::vector<Models::CarKit>{});
        return;
    }
    CatalogueContent(*catalogueSeries, [contents = std::move(contents)](std::optional<Models::CarTypeContent> c) {
        contents(c ? std::optional(std::move(c->CarKits)) : std::nullopt);
    });
}

const Models::CarType* ConfigHelper::CatalogueSeries(const std::string& code) {
    // Null stands both for product content not yet loaded and for an unknown code. The pointer
    // leads into state.productContent and holds until that changes.
    if (!state.productContent) return nullptr;
    const auto& types = state.productContent->Types;
    const auto found =
        std::find_if(types.begin(), types.end(), [&](const Models::CarType& t) { return t.Code == code; });
    return found == types.end() ? nullptr : &*found;
}

void ConfigHelper::SyncProductContents() {
    // Pairs each slot in state with the code of the series that supplies it. state.productContent
    // has to be loaded beforehand: without it CatalogueSeries returns null, the slots receive
    // empty lists, and later calls skip them as filled.
    const std::pair<std::optional<std::vector<Models::ProductBrand>>*, const char*> catalogues[] = {
        {&state.tires, "Tire"},
        {&state.calipers, "Caliper"},
        {&state.brakedisc, "BrakeDisc"},
        {&state.protectEdges, "ProtectEdge"},
        {&state.nuts, "Nut"},
        {&state.tutorials, "Tutorial"},
    };
    for (const auto& [property, code] : catalogues)
        if (!*property)
            SyncProductContents(CatalogueSeries(code), [property](auto list) { *property = std::move(list); });
    if (!state.universalKits)
        SyncUniversalKitContents(CatalogueSeries("UniversalParts"),
                                 [](auto kits) { state.universalKits = std::move(kits); });
}

void ConfigHelper::GetARRimContent(ProductsAction contents) {
    // Loaded on first request and then reused; neither SyncProductContents nor ProductReady covers
    // this list. After a failure state.arRims stays unset, so the next call tries again.
    if (state.arRims) {
        contents(state.arRims);
        return;
    }
    SyncProductContents(CatalogueSeries("ARRim"), [contents = std::move(contents)](auto list) {
        state.arRims = std::move(list);
        contents(state.arRims);
    });
}

bool ConfigHelper::ProductReady() {
    // Tests whether each slot has been set, not whether it has entries: an empty list counts as
    // ready.
    return state.rims && state.nuts && state.tires && state.calipers && state.brakedisc && state.protectEdges &&
           state.tutorials && state.universalKits;
}

namespace {

template <class Kit, class Matches>
const Kit* FirstKit(const std::vector<Kit>* kits, Matches matches) {
    // Callers pass null when the list is not loaded, which reads the same as no match. The
    // returned pointer leads into the list and ends with it.
    if (!kits) return nullptr;
    const auto found = std::find_if(kits->begin(), kits->end(), matches);
    return found == kits->end() ? nullptr : &*found;
}

}  // namespace

const Models::CarKit* ConfigHelper::GetCarKitByCode(const std::string& kitCode) {
    // A leading "@" selects the universal kits, any other code the kits of the current series,
    // with no fallback between them. The "@" stays part of the comparison: "@w1" matches a kit
    // whose Code is "@w1".
    const auto* kits = kitCode.starts_with("@") ? (state.universalKits ? &*state.universalKits : nullptr)
                                                : (state.carTypeContent ? &state.carTypeContent->CarKits : nullptr);
    return FirstKit(kits, [&](const Models::CarKit& kit) { return kit.Code == kitCode; });
}

const Models::CarKit* ConfigHelper::GetLightKitByCode(const std::string& kitCode) {
    const auto* kits = kitCode.starts_with("@") ? (state.universalKits ? &*state.universalKits : nullptr)
                                                : (state.carTypeContent ? &state.carTypeContent->CarKits : nullptr);
    return FirstKit(kits,
                    [&](const Models::CarKit& kit) { return kit.Code == kitCode || kit.Code == "Light_" + kitCode; });
}

const Models::InteriorKit* ConfigHelper::GetInteriorKitByCode(const std::string& kitCode) {
    // Interior kits come from the current series alone, so "@" has no special meaning here.
    return FirstKit(state.carTypeContent ? &state.carTypeContent->InteriorKits : nullptr,
                    [&](const Models::InteriorKit& kit) { return kit.Code == kitCode; });
}

void ConfigHelper::GetFocusAmount(int carStyleId, std::function<void(int, int)> focusAmount) {
    if (const auto known = state.focusAmounts.find(carStyleId); known != state.focusAmounts.end()) {
        focusAmount(carStyleId, known->second);
        return;
    }
    APIHelper::GetFocusAmount(1, carStyleId,
                              [carStyleId, focusAmount = std::move(focusAmount)](
                                  std::optional<Models::FocusAmount> amount, HTTPStatus status) {
                                  // On any other status the callback is not called and nothing is
                                  // remembered, so a later request asks again.
                                  if (status != HTTPStatus::OK) return;
                                  const auto stored =
                                      state.focusAmounts.try_emplace(carStyleId, amount ? amount->Amount : 0).first;
                                  focusAmount(carStyleId, stored->second);
                              });
}

std::vector<Country> ConfigHelper::Countries() {
    const auto text = engine::Resources::LoadText("Config/countries");
    // A missing resource and text that does not parse both give an empty list. Nothing is cached,
    // so each call loads and parses again.
    if (!text) return {};
    engine::Result<std::vector<Country>> countries = engine::json::FromJson<std::vector<Country>>(*text);
    return countries ? std::move(countries).Value() : std::vector<Country>{};
}

std::optional<Models::BasicBundle> ConfigHelper::BaseAssetsBundle() {
    const auto& bundles = state.content.BasicBundles;
    const auto found = std::find_if(bundles.begin(), bundles.end(),
                                    [](const Models::BasicBundle& b) { return b.Code == "BaseAssets"; });
    // Returns a copy, so the result stays valid when state.content changes.
    return found == bundles.end() ? std::nullopt : std::optional(*found);
}

namespace {

template <class Keep>
std::vector<Models::Environment> EnvironmentsOf(const Models::Config& config, Keep keep) {
    std::vector<Models::Environment> kept;
    std::copy_if(config.Environments.begin(), config.Environments.end(), std::back_inserter(kept), keep);
    return kept;
}

}  // namespace

const std::vector<Models::Environment>& ConfigHelper::Environments() {
    // Built on first use and then kept; a change to state.content shows only after
    // state.environments has been reset, which also ends references returned earlier. The two
    // getters below work alike. Of types 0, 1 and 2, this one keeps 0 and 1, PanoEnvironments 0,
    // and AREnvironments 2.
    if (!state.environments)
        state.environments = EnvironmentsOf(state.content, [](const Models::Environment& e) { return e.Type != 2; });
    return *state.environments;
}

const std::vector<Models::Environment>& ConfigHelper::PanoEnvironments() {
    if (!state.panoEnvironments)
        state.panoEnvironments =
            EnvironmentsOf(state.content, [](const Models::Environment& e) { return e.Type == 0; });
    return *state.panoEnvironments;
}

const std::vector<Models::Environment>& ConfigHelper::AREnvironments() {
    if (!state.arEnvironments)
        state.arEnvironments = EnvironmentsOf(state.content, [](const Models::Environment& e) { return e.Type == 2; });
    return *state.arEnvironments;
}

std::optional<Models::Environment> ConfigHelper::CoverEnvironment() {
    const auto& all = state.content.Environments;
    // Matches the Id, not the Type that the lists above filter by, and searches the unfiltered
    // configuration, so the result may be of any type.
    const auto found = std::find_if(all.begin(), all.end(), [](const Models::Environment& e) { return e.Id == 2; });
    return found == all.end() ? std::nullopt : std::optional(*found);
}
