// The local content server: answers every endpoint the app calls, on 127.0.0.1, from a content
// folder and a SQLite file, with the app's request signature checked on every call.
//
// Content folder:  api/<endpoint path>.json         the reply data of a content endpoint
//                  api/<endpoint path>/<id>.json    ... of one keyed by a field (the car series id)
//                  assets/...                       asset files: bundles, pictures
// Every "{server}" in a content file is replaced by the server's own address ("http://127.0.0.1:P/").
// Data folder:     devserver.sqlite (accounts, sessions, plans), uploads/ (uploaded pictures),
//                  incoming/ (file parts of calls being read).
// Addresses:       /Api/... and /mall/api/... the endpoints (POST, signed), /assets/<path> public
//                  asset links, /cloud/<path>?e=…&token=… signed asset links, /uploads/<file>,
//                  /devserver/faults (Faults.h, only when faults are enabled).
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DevStore.h"
#include "Faults.h"
#include "GuessLimits.h"
#include "HttpServer.h"
#include "ServerProtocol.h"

namespace devserver {

struct Options {
    std::filesystem::path content;
    std::filesystem::path data;
    // Deciphers enciphered replies on the device: the storage key of the app's build settings.
    std::string replyKey;
    // Replies carry their data enciphered in SaltData.
    bool encipheredReplies = false;
    // The web configuration names the signed asset address with its access keys.
    bool signedLinks = false;
    // The control address of faults for tests answers.
    bool faultsEnabled = false;
    ConnectionLimits connections;
    size_t workers = 64;
    Lifetimes lifetimes;
    Clock clock = SystemClock;
};

// One endpoint call after its signature was checked.
struct Call {
    const server_protocol::ReceivedRequest& request;
    // The account of a valid session that signed the call; null for calls signed without one.
    std::optional<int64_t> account;
    // The session token the call was signed with; empty when none.
    std::string token;
    // The caller's address.
    std::string client;
};

struct Answer {
    int code = 0;
    std::string tips;
    std::string data = "null";  // JSON
    // Instead of an envelope: the asset file at this path.
    std::string picture;
};

class DevServer {
public:
    explicit DevServer(Options options);
    ~DevServer();

    // Binds 127.0.0.1 on the port (0: a free one) and returns the port; 0 when it cannot.
    int Bind(int port);
    // Serves until Stop, also when Stop comes from another thread before the loop has started.
    void Listen();
    void Stop();
    // "http://127.0.0.1:<port>/"
    std::string Address() const;

    // --- endpoint handlers, reached through the endpoint table
    using Handler = std::function<Answer(DevServer&, const Call&)>;
    static Handler Content(std::string keyField = {});
    static Handler Acknowledge();
    Answer GetConfig(const Call& call);
    Answer ApplySMS(const Call& call);
    Answer Register(const Call& call);
    Answer Login(const Call& call);
    Answer AuthorizedLogin(const Call& call);
    Answer AuthorizedRegister(const Call& call);
    Answer SubAccountLogin(const Call& call);
    Answer Logout(const Call& call);
    Answer DeleteAccount(const Call& call);
    Answer GetUserDetails(const Call& call);
    Answer GetUserProfile(const Call& call);
    Answer GetGarageOverview(const Call& call);
    Answer Vote(const Call& call);
    Answer ModifyUserDetails(const Call& call);
    Answer ModifyPhone(const Call& call);
    Answer ModifyPassword(const Call& call);
    Answer ModifyAvatar(const Call& call);
    Answer GetPlans(const Call& call);
    Answer GetPublicPlans(const Call& call);
    Answer GetPublicPlanDetail(const Call& call);
    Answer GetPlan(const Call& call);
    Answer GetPrivatePlan(const Call& call);
    Answer GetPublicPlan(const Call& call);
    Answer AddPlan(const Call& call);
    Answer CreatePlan(const Call& call);
    Answer CopyPlan(const Call& call);
    Answer ModifyPlanItem(const Call& call);
    Answer SubmitPlan(const Call& call);
    Answer DeletePlan(const Call& call);
    Answer UploadPlanPicture(const Call& call);
    Answer DeletePlanPicture(const Call& call);
    Answer ApplyPlanCover(const Call& call);
    Answer LikePlan(const Call& call);
    Answer CancelLikePlan(const Call& call);
    Answer UploadTempFile(const Call& call);
    Answer CreatePost(const Call& call);
    Answer GetWxcode(const Call& call);

private:
    // Reads a call within its endpoint's body limit once its headers pass the checks, and answers it.
    void ReceiveEndpointCall(const httplib::Request& request, const httplib::ContentReader& content,
                             httplib::Response& response);
    void ServeEndpoint(const server_protocol::ReceivedRequest& request, const std::string& client,
                       httplib::Response& response);
    void AddFaultRoutes();
    // A file inside root, sent as the connection takes it (spread over that time when one is given); 404 otherwise.
    void ServeFile(const std::filesystem::path& root, const std::string& path, httplib::Response& response,
                   std::chrono::milliseconds spread = {});
    bool SignedLinkValid(const std::string& path, const std::string& expiry, const std::string& token);
    // A link of the content or the store with "{server}" standing for this server's address.
    std::string Linked(const std::string& link) const;
    std::optional<std::string> ReadContent(const std::filesystem::path& file) const;
    Answer StartSession(const Call& call, int64_t account);
    // Uses the phone's code for the purpose; the refusal when the code is wrong, expired or guessed
    // too often, none when it was used.
    std::optional<Answer> UseCode(const Call& call, const std::string& phone, int type);
    // Stores an uploaded file part under a new name and gives its link; empty when the part is missing.
    std::string SaveUpload(const Call& call, const std::string& field);
    std::optional<Plan> OwnPlan(const Call& call, const std::string& field);
    std::string PlanItemJson(const Plan& plan) const;

    Options options_;
    DevStore store_;
    Faults faults_;
    GuessLimits guesses_;
    std::pair<std::string, std::string> linkKeys_;
    std::unique_ptr<HttpServer> server_;
    std::atomic<bool> listening_ = false, stopping_ = false;
    int port_ = 0;
};

}  // namespace devserver
