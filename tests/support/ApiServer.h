// A loopback stand-in for the app's API server. Every POST is checked as the server checks it
// (server_protocol::CheckRequest, tools/devserver/ServerProtocol.h); a request that fails a check is
// answered with the envelope code 1 and the failure as its tips.
//
//   ApiServer server("reply key");
//   server.Handle("Api/Plans/DeletePlan", ApiServer::Envelope(0, "已删除", R"({"Id":3})"));
//   APIHelper::Init(server.Address(), ...);
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Web/Helper/HTTPStatus.h"
#include "support/TestServer.h"

namespace testing_support {

struct ApiCall {
    ReceivedRequest request;
    // Empty when the request passed the checks.
    std::string refusal;
};

// The ways a reply can go wrong, for fault drills.
enum class Fault {
    Timeout,            // answered long after any client's time limit
    ServerError,        // HTTP 500
    Unauthorized,       // HTTP 401
    Cut,                // the connection closes after the headers
    Truncated,          // the envelope cut short
    EncipheredGarbage,  // an enciphered envelope whose data is no ciphertext of the reply key
    SessionExpired,     // the envelope code -1
};
inline constexpr Fault kFaults[] = {Fault::Timeout,   Fault::ServerError,       Fault::Unauthorized,  Fault::Cut,
                                    Fault::Truncated, Fault::EncipheredGarbage, Fault::SessionExpired};
std::string FaultName(Fault fault);

class ApiServer {
public:
    // The key that enciphers the data of enciphered envelopes.
    explicit ApiServer(std::string responseKey);

    // The base address, ending in "/"; paths are appended to it unchanged.
    std::string Address() const { return server_.BaseUrl() + "/"; }
    // The session token the server holds for the device; empty for calls made without one. With
    // paths, only calls to those paths (as given to Handle) are signed with it, all others without,
    // as the server knows which of its endpoints need the session; otherwise every call is.
    void SetToken(std::string token, std::set<std::string> paths = {});
    // Answers POSTs to Address() + path with the reply once the checks pass.
    void Handle(const std::string& path, Reply reply);
    // Every call received so far, in order of arrival.
    std::vector<ApiCall> Calls() const;

    // --- envelopes; empty tips travel as null
    static Reply Envelope(int code, const std::string& tips, const std::string& dataJson = "null");
    Reply EncipheredEnvelope(int code, const std::string& tips, const std::string& dataJson) const;

    // The reply of a successful call with that data, gone wrong as the fault says.
    Reply Faulty(Fault fault, const std::string& dataJson) const;
    static constexpr const char* kExpiredTips = "登录已过期，请重新登录";

    // The data string and the sign the server computes for a request.
    static std::string SignedData(const ReceivedRequest& request);
    static std::string ExpectedSign(const ReceivedRequest& request, const std::string& token);

private:
    std::string Check(const ReceivedRequest& request) const;

    std::string responseKey_;
    mutable std::mutex mutex_;
    std::string token_;
    std::set<std::string> tokenPaths_;
    std::vector<ApiCall> calls_;
    TestServer server_;  // last: its threads stop before the state above goes
};

// The status's name, for logs that tests compare.
std::string StatusName(HTTPStatus status);

}  // namespace testing_support
