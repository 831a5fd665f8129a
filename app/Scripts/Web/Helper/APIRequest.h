// One request to the server: a signed form POST sent from a routine on the routine host, answered
// exactly once with a reply text. Offline it answers at once with the network-failure reply; a
// transport failure, an HTTP error status, a redirect (never followed) and a request that outlasts
// TimeLimit also answer with it, an abort with the abort reply.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Routine.h"
#include "engine/WebRequest.h"
#include "Web/Helper/ProgressType.h"

class APIRequest {
public:
    // A form value: text, whole numbers and floats travel as text fields (null as an empty one),
    // bytes as a file part.
    using FieldValue = std::variant<std::nullptr_t, std::string, int32_t, int64_t, float, std::vector<uint8_t>>;
    // The fields of one request in ordinal key order.
    using FieldMap = std::map<std::string, FieldValue>;
    // What a caller adds to a request besides its fields; sent, never signed.
    struct Form {
        engine::WebRequest::Fields fields;
        std::vector<engine::WebRequest::FilePart> files;
    };
    using ReplyReader = std::function<void(const std::string& replyText)>;

    // How long a request may take in all before it ends with the network-failure reply.
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{30000};
    static std::chrono::milliseconds TimeLimit;

    // The canned replies, read like a server's.
    static const std::string CON_ERROR_TEXT_WWW;
    static const std::string CON_Abort_TEXT_WWW;

    // A request without a transfer; it shows no progress.
    APIRequest() = default;
    APIRequest(const APIRequest&) = delete;
    APIRequest& operator=(const APIRequest&) = delete;

    // Offline: calls onReply with the network-failure reply before returning. Otherwise sends the
    // signed request and calls onReply once it ends. An empty accessToken signs as none.
    static std::shared_ptr<APIRequest> Create(const std::string& url, ReplyReader onReply,
                                              const std::string& accessToken, const std::string& deviceId,
                                              const FieldMap& dic, Form form = {});

    // The signed POST: text fields signed in key order, file parts and the form's own content unsigned;
    // the token takes part in the signature only.
    static std::shared_ptr<engine::WebRequest> CreateSignedWebRequest(const std::string& url,
                                                                      const std::string& accessToken,
                                                                      const std::string& deviceId, const FieldMap& dic,
                                                                      Form form = {});
    // MD5 of the text's bytes as 32 upper-case hex digits.
    static std::string Sign(std::string_view text);

    // The request answers with the abort reply; its transfer is cancelled.
    void AbortQuery();

    // --- progress for the waiting overlay
    void SetProgressType(ProgressType type);
    // Source of the progress text; none while the request shows no progress.
    std::function<std::string()> progressFunc;
    // The progress text ("37%"); empty without a source and once the request has ended.
    std::string Progress() const { return progressFunc ? progressFunc() : std::string(); }

private:
    static engine::Routine Sending(std::shared_ptr<APIRequest> request, std::string url);

    std::shared_ptr<engine::WebRequest> www;
    ReplyReader onReply;
};
