// The app's configuration store: the build settings and the local settings (an ordered list of
// string pairs stored whole as "localconfig" on every change, each read supplying its own default;
// the read marks of notices; the last showing of each advert); the web configuration and the content
// families synced from the server, each stored on the device and fetched again only when the
// configuration's stamp for it changes; catalogue look-ups and resource filters; the content of car
// series and the product catalogues; the start-up media, the advert look-up and the agreement pages.
// Init runs first: it sets the storage key that every stored object, the local settings included,
// needs. Replies arrive on the main thread. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Configs/AppSetting.h"
#include "engine/Localization.h"
#include "Models/PartialSetting.h"
#include "Models/KeyValuePair.h"
#include "Models/ResourceType.h"
#include "Web/Models/ADScheme.h"
#include "Web/Models/AppProtocols.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/CarItem.h"
#include "Web/Models/CarKit.h"
#include "Web/Models/CarTypeContent.h"
#include "Web/Models/CommunityPostHomepage.h"
#include "Web/Models/Config.h"
#include "Web/Models/Country.h"
#include "Web/Models/GarageOverview.h"
#include "Web/Models/GenericContent.h"
#include "Web/Models/InteriorKit.h"
#include "Web/Models/ProductBrand.h"
#include "Web/Models/ResourceFilter.h"

class ConfigHelper {
public:
    ConfigHelper() = delete;

    // The value of the first pair with exactly this key, else defaultValue (never stored).
    static std::string GetConfigValue(const std::string& key, const std::string& defaultValue);
    // Sets the first pair with this key or appends one, then stores the whole list.
    static void SetConfigValue(const std::string& key, const std::string& value);

    // --- settings
    // Render quality level name: "None", "Low", "Medium" or "High" (default).
    static std::string Quality();
    static void SetQuality(const std::string& value);
    // App version whose user agreement was accepted.
    static std::string Protocol();
    static void SetProtocol(const std::string& value);
    // App version for which the messaging SDK's privacy consent was last reported.
    static std::string MobProtocol();
    static void SetMobProtocol(const std::string& value);
    // A new random GUID at every read; nothing stores it.
    static std::string TempDeviceId();
    // Push registration id.
    static std::string MobRegistrationID();
    static void SetMobRegistrationID(const std::string& value);
    // Whole seconds of the last run; "0" by default.
    static std::string UsageTime();
    static void SetUsageTime(const std::string& value);
    // The garage's local ordering: open id, then car-style ids, joined with "#".
    static std::string LocalGarageData();
    static void SetLocalGarageData(const std::string& value);
    // Folder of the last car-series package picked from disk.
    static std::string EditorBundleDirectory();
    static void SetEditorBundleDirectory(const std::string& value);
    // "0" until the tool bar's help (fold) button was first pressed.
    static std::string ShowHandTip_Help();
    static void SetShowHandTip_Help(const std::string& value);
    static std::string ShowHandTip_Fold();
    static void SetShowHandTip_Fold(const std::string& value);
    // "1" while the operation prompt is not to be shown again.
    static std::string ShowOperationPromptView();
    static void SetShowOperationPromptView(const std::string& value);
    // The start-up content stamp of the start-up pages last shown.
    static std::string ShowStartupView();
    static void SetShowStartupView(const std::string& value);
    // "1" once a first car was opened in a customisation hub.
    static std::string RecordFirstCarData();
    static void SetRecordFirstCarData(const std::string& value);
    // App version of the last start; "0" on a first installation.
    static std::string NewInstall();
    static void SetNewInstall(const std::string& value);
    // MD5 texts of the start-up advert and start-up brands stamps.
    static std::string StartUpContentTimestamp();
    static void SetStartUpContentTimestamp(const std::string& value);
    static std::string StartUpADContentTimestamp();
    static void SetStartUpADContentTimestamp(const std::string& value);

    // --- notices: ids marked read are kept as "[id]" entries joined with "_" in "ReadNotices"
    static bool HasReadNotice(const std::string& noticeId);
    // Marks and stores; an id already marked changes nothing.
    static void MarkReadNotice(int noticeId);

    // --- adverts: the local time of an advert's last showing, kept as "yyyyMMddHHmmss"
    // Whether the advert may be shown now: never shown, or displayMode (not negative) minutes have
    // passed since its last showing. A negative mode shows it once only.
    static bool CompareADTimestamp(const std::string& ID, int displayMode);
    static void SetADTimestamp(const std::string& ID);

    // --- device and build
    static std::string Version();
    static std::string Platform();
    // This app's id of the device, the same at every start: the first 16 bytes of HMAC-SHA256 of the
    // machine id keyed with the build's Identifier, as 32 lower-case hex digits; without a machine id a
    // random GUID made once and stored as "deviceid".
    static std::string DeviceId();
    static std::string DeviceModel();
    static std::string OSVersion();
    // True in debug builds.
    static bool Sandbox();
    // The enumeration name of the build's channel, set by Init.
    static const std::string& Channel() { return state.channel; }

    // --- start-up and web-configuration sync
    // Loads "Config/AppSetting", deciphers the storage and bundle keys, reads the stored content and
    // applies the version gate: a stored configuration of this version is current; of the same major
    // version a full configuration is asked for with the content stamps kept; otherwise every stamp
    // setting ("…Timestamp") is dropped.
    static void Init();
    // Asks for the configuration with the accepted stamp, then syncs each family whose stamp changed.
    // While no configuration is accepted for this version a failure shows the retry dialog; so does a
    // failed car list or generic content while no copy is at hand, which IsReady would wait for.
    static void SyncWebConfig(bool syncCars);
    // Always under the waiting overlay, re-checks each family, never shows the retry dialog.
    static void FullySyncWebConfig(bool syncCars);
    // Forgets every stamp and syncs everything.
    static void ReSyncWebConfig();
    static void SyncCars();
    static void GetGarageOverview();
    static void SyncGenericContents();
    static void SyncADSchemes();
    // posts receives new posts only; nothing is asked while the stored posts are current.
    static void SyncHomepagePosts(std::function<void(std::vector<Models::CommunityPostHomepage>)> posts);
    // The enterprise's resource filters, then its car list unless the stored one is current.
    static void SyncEnterpriseContent(const std::string& entAlias, std::function<void(bool)> success);

    static const ::AppSetting& AppSetting() { return state.appSetting; }
    static const Models::Config& Content() { return state.content; }
    // Written directly before a non-zero price.
    static const std::string& CurrencySymbol() { return state.content.Basics.CurrencySymbol; }
    // The car catalogue without the brand "Other"; none while no list is known.
    static const std::optional<std::vector<Models::CarBrand>>& Cars() { return state.cars; }
    static const std::optional<Models::GenericContent>& GenericContent() { return state.genericContent; }
    static const std::vector<Models::ADScheme>& ADSchemes() { return state.adSchemes; }
    // The build's part table ("Config/partialsset"); none when it cannot be read.
    static const std::optional<std::vector<PartialSetting>>& Partials() { return state.partials; }
    // A configuration is known for this run; never reset.
    static bool ConfigSynced() { return state.configSynced; }
    static void SetConfigSynced(bool synced) { state.configSynced = synced; }
    // The configuration, the car list and the generic content are at hand.
    static bool IsReady();
    static bool GenericContentReady();
    static bool FullySynced();

    static const engine::LocalizedString networkAnomalyLocalized;
    static const engine::LocalizedString confirmLocalized;
    static const engine::LocalizedString quitLocalized;
    static const engine::LocalizedString refreshLocalized;
    static const engine::LocalizedString initializationFailedLocalized;
    static const engine::LocalizedString initializationFailedAndTryAgainLocalized;

    // --- start-up content, adverts and agreement pages
    // Records the start-up content marks ("StartUpContentTimestamp", "StartUpADContentTimestamp") and
    // starts the media downloads of the first start-up, start-up brands and home adverts; advert
    // schemes synced after it start their downloads on arrival.
    static void PreDownloadStartUpContent();
    // Starts the downloads of the scheme's pictures and video files on the routine host; nothing waits.
    static void PreDownloadStartUpContent(const Models::ADScheme& scheme);
    // The first scheme of the type and related id, when it has details; with needPreDownload only
    // once all its pictures and video files are in the cache.
    static std::optional<Models::ADScheme> GetADContent(ADType adType, bool needPreDownload, int relatedId);
    // The cache file name of an advert's picture or video file.
    static std::string DetailCacheName(const Models::ADScheme& scheme, const Models::Detail& detail);
    // Opens "UserAgreement" or "PrivacyPolicy" in the in-app web page; the page addresses are asked
    // for once per run, under the waiting overlay. Other types open nothing.
    static void OpenAgreementPolicy(const std::string& type);

    // --- catalogue look-ups, in catalogue order (brands, their series, their models)
    // The first model with the id; false with all three null when there is none. The pointers stay
    // valid until the catalogue is replaced.
    static bool GetCarById(int id, const Models::CarBrand*& brand, const Models::CarType*& carType,
                           const Models::CarStyle*& carStyle);
    static std::optional<Models::CarItem> GetCarById(int id);
    static std::optional<Models::CarItem> GetCarByCode(const std::string& code);
    // The series holding the first model with the id.
    static const Models::CarType* GetCarTypeById(int id);
    // The first series with the id.
    static const Models::CarType* GetCarType(int carTypeId);
    // For each id in input order, one item per model with that id.
    static std::vector<Models::CarItem> GetCarByIds(const std::vector<int>& ids);
    static std::vector<Models::CarItem> GetCarByCodes(const std::vector<std::string>& codes);
    static std::vector<Models::CarStyle> GetCarStylesByCodes(const std::vector<std::string>& codes);

    // --- resource filters: the first filter of the kind admits (Available) or hides the listed ids
    static void SetResFilters(std::vector<Models::ResourceFilter> filters);
    // Deletes the stored filters, which then take effect at the next start; that start fetches the
    // generic content, which carries the build's own filters, again.
    static void ForgetStoredResFilters();
    static std::vector<Models::CarBrand> GetFilterCars();
    static std::vector<Models::CarType> GetFilterCarTypes(const Models::CarBrand& brand);
    static std::vector<Models::CarStyle> GetFilterCarStyles(const Models::CarType& carType);
    static std::vector<Models::PaintBrand> GetFilterAutoFilms();
    static std::vector<Models::Shock> GetFilterShocks();
    static std::vector<Models::ProductBrand> FilterProductContents(int kind,
                                                                   const std::vector<Models::ProductBrand>& contents);
    // Keeps only the brands, series and models of the fixed demonstration models.
    static void FilterCars();

    // --- car-series and product content, each stored as an object versioned by a stamp setting
    using ContentAction = std::function<void(std::optional<Models::CarTypeContent>)>;
    using ProductsAction = std::function<void(std::optional<std::vector<Models::ProductBrand>>)>;
    using KitsAction = std::function<void(std::optional<std::vector<Models::CarKit>>)>;
    // The content of the series (content is called once, with none on failure), then its rims.
    static void SyncCarTypeContent(const Models::CarType& carType, ContentAction content);
    // Requests every shared catalogue that is still missing.
    static void SyncProductContents();
    // The product list of a catalogue series; none when its content cannot be had.
    static void SyncProductContents(const Models::CarType* catalogueSeries, ProductsAction contents);
    // The product list of a series under a stamp; an empty list when it cannot be had.
    static void SyncProductContents(int carTypeId, const std::string& stamp, ProductsAction contents);
    static void SyncUniversalKitContents(const Models::CarType* catalogueSeries, KitsAction contents);
    static void GetARRimContent(ProductsAction contents);
    // "@…" codes among the universal kits, others among the current series' kits.
    static const Models::CarKit* GetCarKitByCode(const std::string& kitCode);
    // As GetCarKitByCode, also matching "Light_" + the code.
    static const Models::CarKit* GetLightKitByCode(const std::string& kitCode);
    static const Models::InteriorKit* GetInteriorKitByCode(const std::string& kitCode);
    // The follower count of a car model, asked for once per run.
    static void GetFocusAmount(int carStyleId, std::function<void(int carStyleId, int amount)> focusAmount);
    static const std::map<int, int>& FocusAmounts() { return state.focusAmounts; }
    // The resource "Config/countries", read at every call; empty when it is missing or unreadable.
    static std::vector<Country> Countries();

    static const std::optional<Models::CarTypeContent>& CarTypeContent() { return state.carTypeContent; }
    static const std::optional<std::vector<Models::ProductBrand>>& Rims() { return state.rims; }
    static const std::optional<std::vector<Models::ProductBrand>>& Tires() { return state.tires; }
    static const std::optional<std::vector<Models::ProductBrand>>& Calipers() { return state.calipers; }
    static const std::optional<std::vector<Models::ProductBrand>>& Brakedisc() { return state.brakedisc; }
    static const std::optional<std::vector<Models::ProductBrand>>& ProtectEdges() { return state.protectEdges; }
    static const std::optional<std::vector<Models::ProductBrand>>& Nuts() { return state.nuts; }
    static const std::optional<std::vector<Models::ProductBrand>>& Tutorials() { return state.tutorials; }
    static const std::optional<std::vector<Models::CarKit>>& UniversalKits() { return state.universalKits; }
    // The rims of the current series and all shared catalogues have answered with a list.
    static bool ProductReady();
    static const std::vector<Models::MaterialSetting>& PaintMaterials() { return state.content.PaintMaterials; }
    static const std::vector<Models::MaterialSetting>& GlassFilmMaterials() { return state.content.GlassFilmMaterials; }
    static const std::vector<Models::RimStyle>& RimStyles() { return state.content.RimStyles; }
    // The first shared bundle coded "BaseAssets".
    static std::optional<Models::BasicBundle> BaseAssetsBundle();
    // Backdrops other than AR (Type not 2), panoramic ones (Type 0), AR ones (Type 2); each taken
    // from the configuration at its first read and kept for the run.
    static const std::vector<Models::Environment>& Environments();
    static const std::vector<Models::Environment>& PanoEnvironments();
    static const std::vector<Models::Environment>& AREnvironments();
    // The environment with Id 2 of the current configuration.
    static std::optional<Models::Environment> CoverEnvironment();

private:
    static std::vector<KeyValuePair>& LocalConfig();
    static std::vector<std::string>& ReadNotices();

    static void TakeConfig(Models::Config config);
    static void TakeCars(std::vector<Models::CarBrand> list);
    static void ReceiveCars(std::optional<std::vector<Models::CarBrand>> list);
    static void ShowRetryDialog(bool syncCars);
    static void RemoveStampSettings();
    static void FetchGarageOverview();
    static const Models::CarType* CatalogueSeries(const std::string& code);

    // What the helper holds for a run, with its starting values; the engine's reset puts them back.
    struct State {
        std::optional<std::vector<KeyValuePair>> localConfig;
        std::string webConfigTimestamp, carsTimestamp, genericContentTimestamp, garageOverviewTimestamp;
        std::optional<Models::GarageOverview> garageOverview;
        std::optional<std::vector<PartialSetting>> partials;
        std::optional<std::vector<Models::Environment>> environments, panoEnvironments, arEnvironments;
        int retryTimes = 0;
        std::optional<std::vector<Models::ResourceFilter>> resFilters;
        bool configSynced = false;
        bool lastSyncCars = true;
        std::optional<std::vector<Models::CarBrand>> cars;
        std::optional<Models::GenericContent> genericContent;
        std::vector<Models::ADScheme> adSchemes;
        // The start-up has asked for its media: advert schemes that arrive later start theirs.
        bool startUpMediaAsked = false;
        std::optional<Models::CarTypeContent> carTypeContent;
        Models::Config content;
        std::optional<std::vector<Models::ProductBrand>> rims, arRims;
        std::optional<std::vector<Models::ProductBrand>> nuts, tires, calipers, brakedisc, protectEdges, tutorials;
        std::optional<std::vector<Models::CarKit>> universalKits;
        std::optional<Models::CarBrand> productContent;
        ::AppSetting appSetting;
        std::string channel;
        // DeviceId, once worked out; Init forgets it.
        std::string deviceId;
        std::map<int, int> focusAmounts;
        std::optional<std::vector<std::string>> readNotices;
        std::optional<Models::AppProtocols> appProtocols;
    };
    static State state;
    static const bool resetRegistered;
};
