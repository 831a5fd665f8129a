// The app's configuration store. This layer holds the local settings: an ordered list of string
// pairs stored whole as "localconfig" on every change, each read supplying its own default; the
// read marks of notices; and the last showing of each advert. The list is read from the store on
// first use, so the storage key must be set before any setting is touched. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Models/KeyValuePair.h"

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

private:
    static std::vector<KeyValuePair>& LocalConfig();
    static std::vector<std::string>& ReadNotices();

    static std::optional<std::vector<KeyValuePair>> localConfig;
    static std::optional<std::vector<std::string>> readNotices;
    static const bool resetRegistered;
};
