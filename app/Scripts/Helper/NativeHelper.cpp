/*
 * Gives phone service calls their desktop form: a tip for the settings page, a fixed false for
 * installed packages, and links passed to the URL opener.
 */
#include "Helper/NativeHelper.h"

#include "Helper/ConfigHelper.h"
#include "platform/UrlOpener.h"
#include "Web/Helper/EventHelper.h"

void NativeHelper::OpenSettings() { EventHelper::InfoTipsHandle("请前往设置页，仅限权限设置！"); }

bool NativeHelper::IsPackageInstalled(const std::string&) { return false; }

void NativeHelper::SwitchApps(const std::string& package) {
    if (package.empty()) JumpFromURI("market://details?id=" + ConfigHelper::AppSetting().Identifier);
}

void NativeHelper::JumpFromURI(const std::string& uri) { platform::UrlOpener::Current().Open(uri); }
