// The server settings block of the web configuration. Every setting is text; several are JSON
// texts of their own records, read by the Read operations below (an empty or unreadable text
// gives an empty list or a disabled setting).
#pragma once

#include <string>
#include <vector>

#include "Configs/UpgradeUpdateConfig.h"
#include "Web/Models/AirFreshenerSetting.h"
#include "Web/Models/InAppLink.h"
#include "Web/Models/NoticeItem.h"
#include "Web/Models/URLScheme.h"

namespace Models {

struct Basics {
    std::string CurrencySymbol;        // written directly before a non-zero price
    std::string MapAK;                 // IP-geolocation access key; empty: no lookup
    std::string AK;                    // private asset storage access key id
    std::string SK;                    // private asset storage signing secret
    std::string CloudAddress;          // base address of signed links
    std::string AssetAddress;          // base address of public asset links
    std::string MsgCenterAddress;      // carried, not read
    std::string LoginAddress;          // carried, not read
    std::string EnableFeedback;        // report switches as base-2 digits
    std::string TopNotices;            // JSON: list of NoticeItem
    std::string MobConfig;             // JSON: the messaging vendor SDK settings
    std::string VotingScheme;          // carried, not read
    std::string URLSchemes;            // JSON: list of URLScheme
    std::string InAppLinks;            // JSON: list of InAppLink
    std::string UpgradeUpdate;         // JSON: list of UpgradeUpdateConfig
    std::string GarageUpdateInterval;  // whole hours as text; empty: refetch on every sync
    std::string AirFreshener;          // JSON: one AirFreshenerSetting

    template <class M>
    void Map(M& m) {
        m("CurrencySymbol", CurrencySymbol);
        m("MapAK", MapAK);
        m("AK", AK);
        m("SK", SK);
        m("CloudAddress", CloudAddress);
        m("AssetAddress", AssetAddress);
        m("MsgCenterAddress", MsgCenterAddress);
        m("LoginAddress", LoginAddress);
        m("EnableFeedback", EnableFeedback);
        m("TopNotices", TopNotices);
        m("MobConfig", MobConfig);
        m("VotingScheme", VotingScheme);
        m("URLSchemes", URLSchemes);
        m("InAppLinks", InAppLinks);
        m("UpgradeUpdate", UpgradeUpdate);
        m("GarageUpdateInterval", GarageUpdateInterval);
        m("AirFreshener", AirFreshener);
    }

    // EnableFeedback read as a base-2 number (1: error logs, 2: usage and link reports; tested bitwise);
    // 0 for an empty text or one that is not made of the digits 0 and 1.
    unsigned FeedbackSwitches() const;

    std::vector<NoticeItem> ReadTopNotices() const;
    std::vector<URLScheme> ReadURLSchemes() const;
    std::vector<InAppLink> ReadInAppLinks() const;
    std::vector<UpgradeUpdateConfig> ReadUpgradeUpdate() const;
    AirFreshenerSetting ReadAirFreshener() const;
};

}  // namespace Models
