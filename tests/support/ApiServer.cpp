/*
 * Answers POSTs with replies set up in advance and keeps a record of what came in. Handlers run on
 * the TestServer's threads while the test calls SetToken and Calls, so mutex_ guards token_,
 * tokenPaths_ and calls_; responseKey_ is set once and read without it. The functions of
 * server_protocol write the envelopes and judge the requests.
 */
#include "support/ApiServer.h"
#include "support/LogSecretsCheck.h"

#include <chrono>

namespace testing_support {

ApiServer::ApiServer(std::string responseKey) : responseKey_(std::move(responseKey)) {
    // The parameter has been moved from by now, so the member is read.
    LogSecretsCheck::AddSecret(responseKey_);
}

void ApiServer::SetToken(std::string token, std::set<std::string> paths) {
    // Must come before the move below, after which token no longer holds the secret.
    LogSecretsCheck::AddSecret(token);
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
    tokenPaths_ = std::move(paths);
}

void ApiServer::Handle(const std::string& path, Reply reply) {
    server_.Handle("POST", "/" + path, [this, reply](const ReceivedRequest& request) {
        // Check locks mutex_ itself, and std::mutex is not recursive, so it has to return before
        // the lock below is taken.
        std::string refusal = Check(request);
        {
            std::lock_guard lock(mutex_);
            // Refused calls are kept too, and before the reply leaves, so a test that has its
            // answer finds the call in Calls().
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
    return Reply{.body = server_protocol::EncipheredEnvelopeText(code, tips, dataJson, responseKey_),
                 .contentType = "application/json"};
}

Reply ApiServer::Faulty(Fault fault, const std::string& dataJson) const {
    using namespace std::chrono_literals;
    Reply reply = Envelope(0, "", dataJson);
    switch (fault) {
        case Fault::Timeout: reply.delay = 60s; break;
        case Fault::ServerError: reply = Reply{.status = 500, .body = "Internal Server Error"}; break;
        case Fault::Unauthorized: reply = Reply{.status = 401, .body = "Unauthorized"}; break;
        case Fault::Cut: reply.dropConnection = true; break;
        // Half, rounded down: a body of 41 bytes keeps the first 20.
        case Fault::Truncated: reply.body.resize(reply.body.size() / 2); break;
        case Fault::EncipheredGarbage:
            reply.body = server_protocol::EncipheredEnvelopeText(0, "", dataJson, "not-" + responseKey_);
            break;
        case Fault::SessionExpired: reply = Envelope(-1, kExpiredTips); break;
    }
    return reply;
}

std::string FaultName(Fault fault) {
    switch (fault) {
        case Fault::Timeout: return "timeout";
        case Fault::ServerError: return "HTTP 500";
        case Fault::Unauthorized: return "HTTP 401";
        case Fault::Cut: return "cut";
        case Fault::Truncated: return "truncated";
        case Fault::EncipheredGarbage: return "enciphered garbage";
        case Fault::SessionExpired: return "session expiry";
    }
    return "?";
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
        // Request paths start with a slash and those of the set do not: "/Api/Plans/DeletePlan" is
        // looked up as "Api/Plans/DeletePlan". With no paths set, the token applies to every call.
        signedWithToken = tokenPaths_.empty() || tokenPaths_.contains(request.path.substr(1));
    }
    return server_protocol::CheckRequest(request, signedWithToken ? token : std::string());
}

std::string StatusName(HTTPStatus status) { return HTTPStatusName(status); }

}  // namespace testing_support
