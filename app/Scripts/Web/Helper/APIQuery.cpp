/*
 * Carries the steps of a call that do not depend on the reply's type. Issue files the request
 * under its address, StartWaiting may then open an overlay for it, and once the reply is in, the
 * overlay is ended or the tips shown before ToStatus maps the code. doWaiting, waitingTips and
 * abortPrevious describe the next call and are cleared once used.
 */
#include "Web/Helper/APIQuery.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/WebRequest.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

const std::string APIQuery::kEmptyReplyTips = "请求的数据为空！";
const std::string APIQuery::kUnreadableReplyTips = "数据解析失败！";

APIRequest::FieldMap APIQuery::ConvertToDic(std::string_view keyList, std::vector<APIRequest::FieldValue> values) {
    APIRequest::FieldMap dic;
    // Without this return the loop would yield one empty key for an empty list.
    if (keyList.empty()) return dic;
    std::vector<std::string> keys;
    for (size_t start = 0;;) {
        const size_t comma = keyList.find(',', start);
        keys.emplace_back(keyList.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (keys.size() != values.size()) Debug::LogError("键值对数量不一致");
    for (size_t i = 0; i < keys.size(); ++i)
        dic.insert_or_assign(keys[i], i < values.size() ? std::move(values[i]) : APIRequest::FieldValue(nullptr));
    return dic;
}

void APIQuery::Bind(std::string mainUrl, std::string mallUrl, std::string responseKey, std::string device) {
    url = std::move(mainUrl);
    mallurl = std::move(mallUrl);
    key = std::move(responseKey);
    deviceId = std::move(device);
}

void APIQuery::LogUnreadable(const engine::Error& error) {
    Debug::LogError(error.where.empty() ? std::string("APIQuery: the reply cannot be read")
                                        : "APIQuery: the reply cannot be read at " + error.where);
}

std::shared_ptr<APIRequest> APIQuery::Issue(const std::string& address, bool auth, const APIRequest::FieldMap& dic,
                                            APIRequest::Form form, APIRequest::ReplyReader reader) {
    // A finished request stays in the map until its address is used again; aborting it then has no
    // effect. One dropped without an abort still runs and answers.
    if (auto pending = httpRequests.find(address); pending != httpRequests.end()) {
        if (abortPrevious) pending->second->AbortQuery();
        httpRequests.erase(pending);
    }
    // Cleared before Create, because offline the reader runs inside Create and its callback may
    // arm the flag again.
    abortPrevious = false;
    auto request = APIRequest::Create(address, std::move(reader), auth ? accessToken : std::string(), deviceId, dic,
                                      std::move(form));
    httpRequests[address] = request;
    return request;
}

void APIQuery::StartWaiting(const std::string& address, const std::shared_ptr<APIRequest>& request) {
    // Offline the reply was already delivered inside Issue, so an overlay opened now would have no
    // reply left to end it.
    if (!doWaiting || !WebRequest::IsReachable()) return;
    request->SetProgressType(progressType);
    EventHelper::StartWaitingHandle(waitingTips, request);
    waitingUrls.push_back(address);
    doWaiting = false;
    waitingTips.clear();
}

bool APIQuery::EndWaiting(const std::string& address, int code, const std::string& tips) {
    const auto waiting = std::find(waitingUrls.begin(), waitingUrls.end(), address);
    if (waiting == waitingUrls.end()) return false;
    // Removes a single entry, so two overlays on one address need two replies.
    waitingUrls.erase(waiting);
    EventHelper::EndWaitingHandle(code != 0, tips);
    return true;
}

void APIQuery::ShowTips(int code, const std::string& tips) {
    if (tips.empty()) return;
    if (code != 0) {
        EventHelper::ErrorHandle(code, tips);
    } else {
        EventHelper::InfoTipsHandle(tips);
    }
}

HTTPStatus APIQuery::ToStatus(int code, const std::string& tips) {
    if (code == 0) return HTTPStatus::OK;
    if (code > 0) return HTTPStatus::Error;
    // Tested before the event is raised: -10000 gives Abort quietly, while -1 raises it and gives
    // UnAuth.
    if (code == kAbortCode) return HTTPStatus::Abort;
    EventHelper::UnAuthHandle(code, tips);
    return HTTPStatus::UnAuth;
}
