// The build settings: the resource "Config/AppSetting" authored with each build, read once at
// start-up and never changed. Key and BundleKey are held enciphered (Base64 XXTEA text keyed with
// the UTF-8 bytes of Identifier).
#pragma once

#include <string>
#include <vector>

#include "Configs/APPChannel.h"

struct AppSetting {
    APPChannel Channel = APPChannel::VantorEditor;
    std::string Key;
    std::string BundleKey;
    std::string EntAlias;
    std::string Identifier;
    int EnvironmentId = 0;
    bool NoLogin = false;
    bool SelectedCase = false;
    std::string LoginView;
    std::string HomeView;
    std::string FactoryView;
    std::string DIYCarView;
    bool DisableAD = false;
    std::string MenusConfig;
    bool ShowMoreItem = false;
    bool EmailReg = false;
    bool FacebookLogin = false;
    // Base address of the outside IP-geolocation service (its path "location/ip" is appended).
    std::string LocationAddress;
    // Hosts whose https pages the in-app web page hands the login; loopback pages always have it.
    std::vector<std::string> TrustedWebHosts;

    template <class M>
    void Map(M& m) {
        m("Channel", Channel);
        m("Key", Key);
        m("BundleKey", BundleKey);
        m("EntAlias", EntAlias);
        m("Identifier", Identifier);
        m("EnvironmentId", EnvironmentId);
        m("NoLogin", NoLogin);
        m("SelectedCase", SelectedCase);
        m("LoginView", LoginView);
        m("HomeView", HomeView);
        m("FactoryView", FactoryView);
        m("DIYCarView", DIYCarView);
        m("DisableAD", DisableAD);
        m("MenusConfig", MenusConfig);
        m("ShowMoreItem", ShowMoreItem);
        m("EmailReg", EmailReg);
        m("FacebookLogin", FacebookLogin);
        m("LocationAddress", LocationAddress);
        m("TrustedWebHosts", TrustedWebHosts);
    }
};
