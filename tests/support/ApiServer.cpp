#include "support/ApiServer.h"

namespace testing_support {

ApiServer::ApiServer(std::string responseKey) : responseKey_(std::move(responseKey)) {}

void ApiServer::SetToken(std::string token, std::set<std::string> paths) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
    tokenPaths_ = std::move(paths);
}

void ApiServer::Handle(const std::string& path, Reply reply) {
    server_.Handle("POST", "/" + path, [this, reply](const ReceivedRequest& request) {
        std::string refusal = Check(request);
        {
            std::lock_guard lock(mutex_);
            calls_.push_back({request, refusal});
        }
        return refusal.empty() ? reply : Envelope(1, refusal);
    });
}

std::vector<ApiCall> ApiServer::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

Reply ApiServer::Envelope(int code, const std::string& tips, const std::string& dataJson) {
    return Reply{.body = server_protocol::EnvelopeText(code, tips, dataJson), .contentType = "application/json"};
}

Reply ApiServer::EncipheredEnvelope(int code, const std::string& tips, const std::string& dataJson) const {
    return Reply{.body = server_protocol::EncipheredEnvelopeText(code, tips, dataJson, responseKey_), .contentType = "application/json"};
}

std::string ApiServer::SignedData(const ReceivedRequest& request) { return server_protocol::SignedData(request); }

std::string ApiServer::ExpectedSign(const ReceivedRequest& request, const std::string& token) {
    return server_protocol::ExpectedSign(request, token);
}

std::string ApiServer::Check(const ReceivedRequest& request) const {
    std::string token;
    bool signedWithToken = true;
    {
        std::lock_guard lock(mutex_);
        token = token_;
        signedWithToken = tokenPaths_.empty() || tokenPaths_.contains(request.path.substr(1));
    }
    return server_protocol::CheckRequest(request, signedWithToken ? token : std::string());
}

std::string StatusName(HTTPStatus status) {
    switch (status) {
        case HTTPStatus::OK: return "OK";
        case HTTPStatus::Error: return "Error";
        case HTTPStatus::Abort: return "Abort";
        case HTTPStatus::UnAuth: return "UnAuth";
        case HTTPStatus::Unregistered: return "Unregistered";
    }
    return "?";
}

}  // namespace testing_support
