// The bound server client: turns a call into one signed request, reads the reply envelope,
// shows the server's tips, maps the code to an HTTPStatus and calls the caller back exactly once.
// Nothing here throws to a caller. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Xxtea.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/HTTPStatus.h"
#include "Web/Helper/ProgressType.h"
#include "Web/Helper/QueryResult.h"

class APIQuery {
public:
    template <class T>
    using Callback = std::function<void(T data, HTTPStatus status)>;
    template <class T>
    using CustomCallback = std::function<void(T data, HTTPStatus status, const std::string& tips)>;

    // The bound address followed directly by the path.
    std::string GetUrl(std::string_view controller) const { return url + std::string(controller); }
    std::string GetMallUrl(std::string_view controller) const { return mallurl + std::string(controller); }

    // Pairs the comma-separated keys (no trimming, empty keys kept) with the values in order. A key
    // without a value gets null; values beyond the last key are dropped. A count mismatch is logged.
    static APIRequest::FieldMap ConvertToDic(std::string_view keyList, std::vector<APIRequest::FieldValue> values);

    // Sends the fields (signed with the session token when auth is set) and shows the reply's tips.
    template <class T>
    void Post(const std::string& address, Callback<T> callback, bool auth, const APIRequest::FieldMap& dic,
              APIRequest::Form form = {}) {
        auto request =
            DoQuery<T>(address, auth, dic, std::move(form),
                       [this, address, callback = std::move(callback)](T data, int code, const std::string& tips) {
                           if (!EndWaiting(address, code, tips)) ShowTips(code, tips);
                           const HTTPStatus status = ToStatus(code, tips);
                           if (callback) callback(std::move(data), status);
                       });
        StartWaiting(address, request);
    }

    // The same, but the tips go to the caller; only an overlay end shows them.
    template <class T>
    void PostCustomCallback(const std::string& address, CustomCallback<T> callback, bool auth,
                            const APIRequest::FieldMap& dic, APIRequest::Form form = {}) {
        auto request =
            DoQuery<T>(address, auth, dic, std::move(form),
                       [this, address, callback = std::move(callback)](T data, int code, const std::string& tips) {
                           EndWaiting(address, code, tips);
                           const HTTPStatus status = ToStatus(code, tips);
                           if (callback) callback(std::move(data), status, tips);
                       });
        StartWaiting(address, request);
    }

protected:
    // Replaces the addresses, the response key and the device id; the rest stays.
    void Bind(std::string mainUrl, std::string mallUrl, std::string responseKey, std::string device);

    std::string accessToken;  // empty while logged out
    std::string deviceId;
    std::string key;  // deciphers enciphered reply data
    std::string url;
    std::string mallurl;
    bool doWaiting = false;
    bool abortPrevious = false;
    std::string waitingTips;
    ProgressType progressType = ProgressType::None;
    std::vector<std::string> waitingUrls;
    std::map<std::string, std::shared_ptr<APIRequest>> httpRequests;

private:
    static constexpr int kAbortCode = -10000;
    static constexpr int kReplyFailureCode = 10001;
    static const std::string kEmptyReplyTips;
    static const std::string kUnreadableReplyTips;

public:
    // One reply text read into its data, code and tips, as a request's reply is read.
    template <class T>
    struct Answer {
        T data{};
        int code = 0;
        std::string tips;
    };

    template <class T>
    std::shared_ptr<APIRequest> DoQuery(const std::string& address, bool auth, const APIRequest::FieldMap& dic,
                                        APIRequest::Form form,
                                        std::function<void(T data, int code, const std::string& tips)> answer) {
        return Issue(address, auth, dic, std::move(form),
                     [replyKey = key, answer = std::move(answer)](const std::string& text) {
                         Answer<T> reply = ReadReply<T>(text, replyKey);
                         answer(std::move(reply.data), reply.code, reply.tips);
                     });
    }

    template <class T>
    static Answer<T> ReadReply(const std::string& text, const std::string& replyKey) {
        if (text.empty()) return {T{}, kReplyFailureCode, kEmptyReplyTips};
        QueryResult<T> result;
        if (!ReadEnvelope(text, result)) return {T{}, kReplyFailureCode, kUnreadableReplyTips};
        if (result.Code != 0) return {T{}, result.Code, result.Tips};
        if (!result.Encrypt) return {std::move(result.Data), 0, result.Tips};
        if (result.SaltData.empty()) return {T{}, 0, result.Tips};
        const auto plain = engine::Xxtea::DecryptFromBase64(result.SaltData, replyKey);
        if (!plain) return Unreadable<T>(engine::Error{{}, "SaltData"});
        engine::Result<T> data = engine::json::FromJson<T>(*plain);
        if (!data) {
            engine::Error error = data.Error();
            error.where = error.where.empty() ? "SaltData" : "SaltData." + error.where;
            return Unreadable<T>(error);
        }
        return {std::move(data).Value(), 0, result.Tips};
    }

private:
    // Reads an envelope; a text that is not a JSON object of that shape is logged and refused.
    template <class T>
    static bool ReadEnvelope(const std::string& text, QueryResult<T>& result) {
        const engine::Result<engine::json::Value> root = engine::json::Value::Parse(text);
        const engine::Result<void> read = !root              ? root.Error()
                                          : root->IsObject() ? engine::json::FromValue(*root, result)
                                                             : root->Error("the reply is no object");
        if (!read) LogUnreadable(read.Error());
        return read.Ok();
    }

    template <class T>
    static Answer<T> Unreadable(const engine::Error& error) {
        LogUnreadable(error);
        return {T{}, kReplyFailureCode, kUnreadableReplyTips};
    }

    // A fixed text with the key path only: the mapper's message quotes the reply's values, and
    // these may be the session token or deciphered data.
    static void LogUnreadable(const engine::Error& error);
    // Drops the request pending for the address (aborting it when armed), then issues the new one.
    std::shared_ptr<APIRequest> Issue(const std::string& address, bool auth, const APIRequest::FieldMap& dic,
                                      APIRequest::Form form, APIRequest::ReplyReader reader);
    // Starts the armed overlay for an online request.
    void StartWaiting(const std::string& address, const std::shared_ptr<APIRequest>& request);
    // Ends one overlay level of the address; false when none was open.
    bool EndWaiting(const std::string& address, int code, const std::string& tips);
    static void ShowTips(int code, const std::string& tips);
    // Raises the session-expired event for a negative code other than the abort code.
    static HTTPStatus ToStatus(int code, const std::string& tips);
};
