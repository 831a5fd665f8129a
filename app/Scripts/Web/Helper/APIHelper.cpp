#include "Web/Helper/APIHelper.h"

#include "engine/Engine.h"

std::unique_ptr<APIHelper> APIHelper::helper;

namespace {
[[maybe_unused]] const bool resetRegistered = (engine::Engine::AddResetHook([] { APIHelper::helper.reset(); }), true);
}  // namespace

APIHelper& APIHelper::Client() {
    if (!helper) helper = std::make_unique<APIHelper>();
    return *helper;
}

void APIHelper::Init(std::string url, std::string mallurl, std::string key, std::string deviceId) {
    Client().Bind(std::move(url), std::move(mallurl), std::move(key), std::move(deviceId));
}

void APIHelper::DoWaiting(std::string tips, ProgressType progressType) {
    APIHelper& client = Client();
    client.waitingTips = std::move(tips);
    client.doWaiting = true;
    client.progressType = progressType;
}

void APIHelper::AbortPrevious() { Client().abortPrevious = true; }

const std::string& APIHelper::AccessToken() { return Client().accessToken; }

void APIHelper::SetAccessToken(std::string token) { Client().accessToken = std::move(token); }
