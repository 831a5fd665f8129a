/*
 * Serves the app's endpoints, content files and uploads from a local HTTP server. An endpoint call
 * goes from ReceiveEndpointCall, which looks up its path, checks the headers and reads the body,
 * to ServeEndpoint, which finds the session by its signature and runs the handler named in
 * EndpointTable. The handler's Answer is then wrapped in an envelope or sent as a picture.
 * Handlers keep accounts, sessions and plans in store_ and uploaded files under the data folder.
 * The constructor sets up the routes, and Bind must come before Listen, which blocks until Stop.
 */
#include "DevServer.h"
#include "SamplePlans.h"
#include "Votes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "LinkSignature.h"
#include "Upload.h"
#include "engine/Crypto.h"

using server_protocol::ReceivedRequest;
using json = nlohmann::json;

namespace devserver {

namespace {

// Whether the endpoint's signature takes the session token, and whether it needs a valid session.
enum class Token { None, Optional, Session };

// Body limits: form fields only, and forms with a plan record or a picture.
constexpr size_t kFormLimit = 64 * 1024;
constexpr size_t kUploadLimit = 32 * 1024 * 1024;
// The folder of the data folder that receives file parts while their call is read; uploads/ takes
// them from there.
constexpr const char* kIncoming = "incoming";

// The store's file, once the upload folders exist and parts left by an earlier run are gone.
std::filesystem::path PrepareDataFolder(const std::filesystem::path& data) {
    // Only the incoming folder is emptied. uploads is kept between runs because links held in the
    // store point to its files.
    std::filesystem::remove_all(data / kIncoming);
    std::filesystem::create_directories(data / kIncoming);
    std::filesystem::create_directories(data / "uploads");
    return data / "devserver.sqlite";
}

// path has no leading slash, which is why the callers cut the first character off the request's
// path before the look-up. A row that names no bodyLimit gets the small one.
struct Endpoint {
    const char* path;
    Token token;
    DevServer::Handler handler;
    size_t bodyLimit = kFormLimit;
};

// Bound member handler.
DevServer::Handler H(Answer (DevServer::*member)(const Call&)) {
    // The server comes in as an argument at each call and is not captured, so the one table can
    // serve several DevServer objects.
    return [member](DevServer& server, const Call& call) { return (server.*member)(call); };
}

// Every endpoint the app calls: its path, how it is signed, and what answers it.
const std::map<std::string, Endpoint>& EndpointTable() {
    // Built on the first call and kept for the life of the process; C++ lets only one thread build
    // it while others wait.
    static const std::map<std::string, Endpoint> table = [] {
        const std::vector<Endpoint> rows = {
            // configuration, catalogue and content
            {"Api/Config/GetProtocols", Token::None, DevServer::Content()},
            {"Api/Config/GetConfig", Token::None, H(&DevServer::GetConfig)},
            {"Api/Config/ChangeLang", Token::None, DevServer::Acknowledge()},
            {"Api/Cars/GetCars", Token::None, DevServer::Content()},
            {"Api/Cars/GetVotingRanking", Token::None, DevServer::Content()},
            {"Api/Cars/GetGarageOverview", Token::None, H(&DevServer::GetGarageOverview)},
            {"Api/AD/GetADSchemes", Token::None, DevServer::Content()},
            {"Api/GenericResource/GetGenericContent", Token::None, DevServer::Content()},
            {"Api/CarTypeResource/GetContent", Token::Optional, DevServer::Content("id")},
            {"Api/ProductResource/GetContent", Token::Optional, DevServer::Content("cartypeid")},
            {"Api/CarStyle/Vote", Token::Session, H(&DevServer::Vote)},
            {"Api/CarStyle/Follow", Token::Session, DevServer::Acknowledge()},
            {"Api/CarStyle/UnFollow", Token::Session, DevServer::Acknowledge()},
            {"Api/CarStyle/FocusProduct", Token::None, DevServer::Acknowledge()},
            {"Api/CarStyle/GetFocusAmount", Token::None, DevServer::Content()},
            {"Api/Communitypost/GetHomepagePosts", Token::None, DevServer::Content()},
            {"Api/Enterprise/GetResFilters", Token::Session, DevServer::Content()},
            {"Api/CarTypeResource/GetResource", Token::None, DevServer::Content("id")},
            {"Api/ProductResource/GetProducts", Token::None, DevServer::Content("cartypeid")},
            // accounts
            {"Api/user/Register", Token::None, H(&DevServer::Register)},
            {"Api/user/AuthorizedRegister", Token::None, H(&DevServer::AuthorizedRegister)},
            {"Api/user/Login", Token::None, H(&DevServer::Login)},
            {"Api/user/AuthorizedLogin", Token::None, H(&DevServer::AuthorizedLogin)},
            {"Api/Enterprise/Login", Token::None, H(&DevServer::SubAccountLogin)},
            {"Api/user/Logout", Token::Session, H(&DevServer::Logout)},
            {"Api/user/DeleteAccount", Token::Session, H(&DevServer::DeleteAccount)},
            {"Api/user/ApplySMS", Token::None, H(&DevServer::ApplySMS)},
            {"Api/user/UpdateSMS", Token::None, DevServer::Acknowledge()},
            {"Api/user/GetUserDetails", Token::Session, H(&DevServer::GetUserDetails)},
            {"Api/user/GetUserProfile", Token::Session, H(&DevServer::GetUserProfile)},
            {"Api/user/ModifyUserDetails", Token::Session, H(&DevServer::ModifyUserDetails)},
            {"Api/user/ModifyPhone", Token::Session, H(&DevServer::ModifyPhone)},
            {"Api/user/ModifyPassword", Token::None, H(&DevServer::ModifyPassword)},
            {"Api/user/ModifyAvatar", Token::Session, H(&DevServer::ModifyAvatar), kUploadLimit},
            // plans
            {"Api/Plans/GetPlans", Token::Session, H(&DevServer::GetPlans)},
            {"Api/Plans/GetPublicPlanItems", Token::Optional, H(&DevServer::GetPublicPlans)},
            {"Api/Plans/GetPublicPlanCases", Token::None, H(&DevServer::GetPublicPlans)},
            {"Api/Plans/GetPublicPlanDetail", Token::Optional, H(&DevServer::GetPublicPlanDetail)},
            {"Api/Plans/GetPublicPlanCaseDetail", Token::None, H(&DevServer::GetPublicPlanDetail)},
            {"Api/Plans/GetPlan", Token::None, H(&DevServer::GetPlan)},
            {"Api/Plans/GetPrivatePlan", Token::Session, H(&DevServer::GetPrivatePlan)},
            {"Api/Plans/GetPublicPlan", Token::Optional, H(&DevServer::GetPublicPlan)},
            {"Api/Plans/GetPublicPlanCase", Token::None, H(&DevServer::GetPublicPlan)},
            {"Api/Plans/AddPlan", Token::Session, H(&DevServer::AddPlan), kUploadLimit},
            {"Api/Plans/CreatePlan", Token::Session, H(&DevServer::CreatePlan), kUploadLimit},
            {"Api/Plans/CopyPlan", Token::Session, H(&DevServer::CopyPlan), kUploadLimit},
            {"Api/Plans/ModifyPlanItem", Token::Session, H(&DevServer::ModifyPlanItem)},
            {"Api/Plans/SubmitPlan", Token::Session, H(&DevServer::SubmitPlan), kUploadLimit},
            {"Api/Plans/DeletePlan", Token::Session, H(&DevServer::DeletePlan)},
            {"Api/Plans/UploadPlanPicture", Token::Session, H(&DevServer::UploadPlanPicture), kUploadLimit},
            {"Api/Plans/DeletePlanPicture", Token::Session, H(&DevServer::DeletePlanPicture)},
            {"Api/Plans/ApplyPlanCover", Token::Session, H(&DevServer::ApplyPlanCover), kUploadLimit},
            {"Api/Plans/Like", Token::Session, H(&DevServer::LikePlan)},
            {"Api/Plans/CancelLike", Token::Session, H(&DevServer::CancelLikePlan)},
            {"Api/Plans/UploadTempFile", Token::Session, H(&DevServer::UploadTempFile), kUploadLimit},
            // feedback and merchant
            {"Api/FeedBack/Feedback", Token::None, DevServer::Acknowledge()},
            {"Api/FeedBack/Contact", Token::Session, DevServer::Acknowledge()},
            {"Api/FeedBack/BehaviorFeedback", Token::None, DevServer::Acknowledge()},
            {"Api/FeedBack/LogFeedback", Token::None, DevServer::Acknowledge()},
            {"Api/FeedBack/ApplyStoreSettle", Token::Session, DevServer::Acknowledge()},
            // the mall address
            {"mall/api/communityposts", Token::Session, H(&DevServer::CreatePost), kUploadLimit},
            {"mall/api/communityposts/getwxcode", Token::Optional, H(&DevServer::GetWxcode)},
        };
        std::map<std::string, Endpoint> byPath;
        // emplace keeps the first row when a path is listed twice, and the later one is dropped
        // without notice.
        for (const Endpoint& row : rows) byPath.emplace(row.path, row);
        return byPath;
    }();
    return table;
}

constexpr const char* kSessionExpired = "登录已过期，请重新登录！";
constexpr const char* kBadArguments = "参数错误！";
constexpr const char* kNoPlan = "方案不存在！";
constexpr const char* kTakenGuid = "方案标识已被使用！";
constexpr const char* kWrongCode = "验证码错误！";
constexpr const char* kExpiredCode = "验证码已过期，请重新获取！";
constexpr const char* kTooManyGuesses = "验证码错误次数过多，请稍后再试！";

// Thrown while a handler reads its fields and caught in ServeEndpoint, which answers with
// kBadArguments. Handlers can thus read a field without testing it, but should do so before they
// change anything.
struct BadArguments {};

// The whole text has to be a number: "12" gives 12, while "12a", an empty text and a number beyond
// 64 bits throw BadArguments.
int64_t IntField(const Call& call, const char* name) {
    const std::string text = call.request.Field(name);
    try {
        size_t used = 0;
        const int64_t value = std::stoll(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw BadArguments{};
}

// A float field as the app writes it ("2", "2.5"); an empty text reads as 0.
double FloatField(const Call& call, const char* name) {
    const std::string text = call.request.Field(name);
    if (text.empty()) return 0;
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw BadArguments{};
}

// Code 0 means success. The data is turned into text here because an Answer carries it already
// serialised.
Answer Data(const json& data, std::string tips = {}) { return Answer{0, std::move(tips), data.dump()}; }
Answer Error(std::string tips) { return Answer{1, std::move(tips)}; }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. from must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The regular file at the relative path when it is inside the root once every link is resolved:
// no "..", no absolute part, no link out of the root.
std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root, const std::string& relative) {
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute()) return std::nullopt;
    for (const auto& part : path)
        if (part == "..") return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::canonical(root, error);
    if (error) return std::nullopt;
    // canonical fails for a path that does not exist, so a missing file leaves here with nullopt
    // as well.
    const std::filesystem::path file = std::filesystem::canonical(base / path, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // A link within the root may still lead elsewhere, and the relative path from the resolved
    // root then begins with "..".
    const std::filesystem::path inside = file.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    return file;
}

std::string ContentType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".json", "application/json"}, {".html", "text/html; charset=utf-8"},
        {".mp4", "video/mp4"},         {".ogg", "audio/ogg"}};
    // The look-up minds case, and an extension that is not listed goes out as plain bytes.
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string RandomName() {
    // 12 random bytes hold 96 bits, and 24 hex digits of the digest hold as many. The name serves
    // for upload files, for the guid of a copied plan and as the first password of an account made
    // through a platform.
    std::vector<uint8_t> random(12);
    engine::Crypto::RandomBytes(random);
    return engine::Crypto::Md5Hex(random).substr(0, 24);
}

// Splits "3_7_12" into 3, 7 and 12. A piece that is no number is passed over, so "3__x" gives only
// 3, and an empty text gives an empty list.
std::vector<int> TagIds(const std::string& joined) {
    std::vector<int> ids;
    size_t start = 0;
    while (start < joined.size()) {
        const size_t end = std::min(joined.find('_', start), joined.size());
        try {
            ids.push_back(std::stoi(joined.substr(start, end - start)));
        } catch (const std::exception&) {
        }
        start = end + 1;
    }
    return ids;
}

// The query of a request target, each value split from its name at the first "=" (a signature's
// Base64 padding stays).
std::map<std::string, std::string> Query(const std::string& target) {
    std::map<std::string, std::string> query;
    const size_t start = target.find('?');
    if (start == std::string::npos) return query;
    std::string_view rest(target);
    rest.remove_prefix(start + 1);
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // The + 1 drops the "&" behind the pair; the last pair has none, and the min keeps the cut
        // inside the view.
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        // A pair without "=" becomes a name with an empty value, and a name given twice keeps its
        // later value.
        const size_t equals = std::min(pair.find('='), pair.size());
        query[httplib::detail::decode_url(std::string(pair.substr(0, equals)), true)] =
            httplib::detail::decode_url(std::string(pair.substr(std::min(pair.size(), equals + 1))), true);
    }
    return query;
}

void Log(const std::string& line) {
    // Requests are served by several threads, and the lock keeps each line whole.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cout << "devserver: " << line << std::endl;
}

}  // namespace

// The initialisers read options_ and not the moved-from argument, so options_ has to be declared
// ahead of the members built from it, and store_ ahead of linkKeys_. PrepareDataFolder runs before
// the store opens because it creates the folder that the database file goes into.
DevServer::DevServer(Options options)
    : options_(std::move(options)),
      store_(PrepareDataFolder(options_.data), options_.lifetimes, options_.clock),
      guesses_(options_.clock),
      linkKeys_(store_.LinkKeys()),
      server_(std::make_unique<HttpServer>(options_.connections, options_.workers)) {
    AddPublicPlans(store_, options_.content);
    // A route with a content reader is called before the body is read, which lets
    // ReceiveEndpointCall refuse a call by its headers alone.
    server_->Post(R"(/(Api/.*|mall/api/.*))",
                  [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& content) { ReceiveEndpointCall(request, content, response); });
    server_->Get(R"(/assets/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        ServeFile(options_.content / "assets", request.matches[1], response);
    });
    // Gives out the same files as /assets/, but only for a link whose signature matches and whose
    // time has not run out.
    server_->Get(R"(/cloud/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::map<std::string, std::string> query = Query(request.target);
        // A missing parameter counts as an empty text, and SignedLinkValid turns an empty expiry
        // down because it is no number.
        auto param = [&query](const char* name) { return query.contains(name) ? query.at(name) : std::string(); };
        if (!SignedLinkValid(request.matches[1], param("e"), param("token"))) {
            response.status = 401;
            response.set_content("the link's signature or expiry is not valid", "text/plain");
            return;
        }
        ServeFile(options_.content / "assets", request.matches[1], response);
    });
    server_->Get(R"(/uploads/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        ServeFile(options_.data / "uploads", request.matches[1], response);
    });
    // A handler's failure is logged here and answered without its text, which may name the server's files.
    server_->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
            // The failure arrives as a pointer and has to be thrown again to get at its message;
            // the second catch takes thrown values that are not a std::exception.
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Log(request.path + " failed: " + e.what());
            } catch (...) {
                Log(request.path + " failed");
            }
            response.status = 500;
            response.set_content("server error", "text/plain");
        });
    // One line per request: method, path and status; never the query, the headers or the body.
    server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        if (!request.path.starts_with("/devserver/"))
            Log(request.method + " " + request.path + " " + std::to_string(response.status));
    });
    if (options_.faultsEnabled) AddFaultRoutes();
}

// Adds the two control routes, one to add a fault and one to clear them, and a hook that applies
// faults to GET requests.
void DevServer::AddFaultRoutes() {
    server_->Post("/devserver/faults", [this](const httplib::Request& request, httplib::Response& response) {
        std::string error;
        if (auto fault = Faults::Parse(request.body, error)) {
            faults_.Add(*fault);
            response.set_content("ok\n", "text/plain");
        } else {
            response.status = 400;
            response.set_content(error + "\n", "text/plain");
        }
    });
    server_->Delete("/devserver/faults", [this](const httplib::Request&, httplib::Response& response) {
        faults_.Clear();
        response.set_content("ok\n", "text/plain");
    });
    // Faults on downloads: a status, a delay, a cut or truncated body.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Endpoint calls are POSTs, and ServeEndpoint asks for their fault itself, so they pass
        // through here untouched.
        if (request.method != "GET") return httplib::Server::HandlerResponse::Unhandled;
        // Faults are looked up by the path without its leading slash, the same form that
        // ServeEndpoint uses.
        const std::optional<Fault> fault = faults_.Take(request.path.substr(1));
        if (!fault) return httplib::Server::HandlerResponse::Unhandled;
        // A delay only holds the request up; Unhandled then sends it on to its normal route.
        if (fault->kind == Fault::Kind::Delay) {
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // The value is the whole time in milliseconds over which ServeFile spreads the file.
        // Outside /assets/ this kind has no effect, and the request takes its normal route.
        if (fault->kind == Fault::Kind::Slow && request.path.starts_with("/assets/")) {
            ServeFile(options_.content / "assets", request.path.substr(std::string_view("/assets/").size()), response,
                      std::chrono::milliseconds(fault->value));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (fault->kind == Fault::Kind::Status) {
            response.status = fault->value;
            response.set_content("injected fault", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (fault->kind == Fault::Kind::Cut || fault->kind == Fault::Kind::Truncate) {
            // The reply announces more than it sends: a cut promises 1 byte and sends none, a
            // truncation promises 1025 and sends 512. Returning false then breaks the transfer
            // off, so the client sees a body shorter than announced. The + 1 keeps the announced
            // length above zero for a cut.
            const size_t sent = fault->kind == Fault::Kind::Cut ? 0 : 512;
            response.set_content_provider(sent * 2 + 1, "application/octet-stream",
                                          [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0 && sent > 0)
                                                  sink.write(std::string(sent, '\0').data(), sent);
                                              return false;
                                          });
            return httplib::Server::HandlerResponse::Handled;
        }
        // Kinds without a meaning for a download, such as ExpireSession, leave the request to its
        // route.
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

DevServer::~DevServer() = default;

int DevServer::Bind(int port) {
    // The port is kept because Address() builds the server's links from it, so no link should be
    // made before this has run.
    port_ = server_->BindLoopback(port);
    return port_;
}

// httplib drops a stop that comes before its loop runs: each side marks itself first and then looks
// at the other, so that either the loop never starts or the stop waits until it runs.
void DevServer::Listen() {
    listening_ = true;
    // Blocks the calling thread until the server stops; clearing listening_ afterwards tells Stop
    // that there is no loop left to wait for.
    if (!stopping_) server_->listen_after_bind();
    listening_ = false;
}

// Meant for another thread than the one inside Listen, which is blocked. Neither method clears
// stopping_, so a Listen that follows a Stop returns at once.
void DevServer::Stop() {
    stopping_ = true;
    while (listening_ && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

std::string DevServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// The tests run from cheap to costly: the path, the headers, the announced length and last the
// body itself. Each refusal returns at once, so the later steps can rely on the earlier ones.
void DevServer::ReceiveEndpointCall(const httplib::Request& request, const httplib::ContentReader& content,
                                    httplib::Response& response) {
    // A refused call's body stays unread, so its connection ends with the reply.
    auto refuse = [&response](int status, const std::string& text, const char* type) {
        response.status = status;
        response.set_header("Connection", "close");
        response.set_content(text, type);
    };
    const std::string path = request.path.substr(1);
    auto endpoint = EndpointTable().find(path);
    if (endpoint == EndpointTable().end()) return refuse(404, "no such endpoint", "text/plain");
    // The fields are still empty at this point, so CheckHeaders judges the method, path and
    // headers alone; the fields are filled in once the body has been read.
    ReceivedRequest received{request.method, request.path, {request.headers.begin(), request.headers.end()}, {}, {}};
    if (const std::string refusal = server_protocol::CheckHeaders(received); !refusal.empty()) {
        Log(path + " refused: " + refusal);
        // A header refusal goes out as status 200 with code 1 in the envelope, the form that a
        // handler's errors take too, unlike the plain HTTP statuses used around it.
        return refuse(200, server_protocol::EnvelopeText(1, refusal), "application/json");
    }
    const size_t limit = endpoint->second.bodyLimit;
    const std::string length = request.get_header_value("Content-Length");
    // Refuses by the announced length before anything is read. Upload gets the same limit, which
    // covers a body that announces no length.
    if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > limit)
        return refuse(413, "the body is too large", "text/plain");
    // upload has to stay in scope until ServeEndpoint returns, because handlers read and move the
    // part files that its fields refer to.
    Upload upload(options_.data / kIncoming, limit);
    if (!upload.Read(request, content))
        return refuse(upload.TooLarge() ? 413 : 400, "the body could not be read", "text/plain");
    received.fields = upload.Fields();
    ServeEndpoint(received, request.remote_addr, response);
}

// Applies a waiting fault, works out who is calling, runs the handler and writes the reply. A bad
// form or signature is answered with code 1 and a missing or expired session with -1, both before
// the handler can run.
void DevServer::ServeEndpoint(const ReceivedRequest& request, const std::string& client, httplib::Response& response) {
    const std::string path = request.path.substr(1);
    const std::optional<Fault> fault = faults_.Take(path);
    const std::string device = request.Header("deviceid");
    // These two faults act before the session look-up and the handler, so this very call already
    // meets the expired state.
    if (fault && fault->kind == Fault::Kind::ExpireSession) store_.ExpireSessions(device);
    if (fault && fault->kind == Fault::Kind::ExpireCodes) store_.ExpireCodes();
    if (fault && fault->kind == Fault::Kind::Delay)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));

    Answer answer;
    const Endpoint& endpoint = EndpointTable().at(path);
    // The token never travels: the server finds the device's session whose token signs the call.
    std::string refusal = server_protocol::CheckForm(request);
    Call call{request, std::nullopt, {}, client};
    bool signedValidly = false;
    if (refusal.empty()) {
        const std::string sign = request.Header("sign");
        if (endpoint.token != Token::None) {
            // A device may have several sessions, so each is tried until one's token yields the
            // received signature. The token found this way names the account.
            for (const Session& session : store_.SessionsOf(device)) {
                if (server_protocol::ExpectedSign(request, session.token) != sign) continue;
                // When TokenTravels holds for the matching session, the search ends without
                // accepting it, and the call is left with no session.
                if (server_protocol::TokenTravels(request, session.token)) break;
                call.token = session.token;
                // An expired session still proves the signature but gives no account. The caller
                // then gets kSessionExpired and not a sign mismatch, which would look like a
                // broken call.
                if (!session.expired) call.account = session.account;
                signedValidly = true;
                break;
            }
        }
        // Any row also accepts a call signed without a session's token. On an Optional row it is
        // an anonymous call; on a Session row account stays empty, and the next test answers with
        // kSessionExpired.
        if (!signedValidly && server_protocol::ExpectedSign(request, "") == sign) signedValidly = true;
        if (!signedValidly) refusal = "sign mismatch";
    }
    if (!refusal.empty()) {
        Log(path + " refused: " + refusal);
        answer = Error(refusal);
    } else if (endpoint.token == Token::Session && !call.account) {
        answer = Answer{-1, kSessionExpired};
    } else {
        try {
            // A Token::Session row gets here only with an account, which is why the handlers of
            // those rows use *call.account without a test. A row changed to another kind needs
            // such a test in its handler.
            answer = endpoint.handler(*this, call);
        } catch (const BadArguments&) {
            answer = Error(kBadArguments);
        } catch (const std::exception& e) {
            // The details stay in the server's log, and the app gets a general message.
            Log(path + " failed: " + e.what());
            answer = Error("服务器错误！");
        }
    }

    // The picture goes out as a bare file, and the return also skips the status and cut faults
    // below.
    if (!answer.picture.empty()) {
        ServeFile(options_.content / "assets", answer.picture, response);
        return;
    }
    // Only a success that carries data is enciphered. Errors and an OK without data use the plain
    // envelope, and a non-zero code is sent with null whatever the handler put in data.
    const std::string body =
        answer.code == 0 && options_.encipheredReplies && answer.data != "null"
            ? server_protocol::EncipheredEnvelopeText(answer.code, answer.tips, answer.data, options_.replyKey)
            : server_protocol::EnvelopeText(answer.code, answer.tips, answer.code == 0 ? answer.data : "null");
    // These faults strike after the handler has run, so its changes stay in the store: the app
    // sees a failure for a call that took effect, and can be tested on repeating it.
    if (fault && fault->kind == Fault::Kind::Status) {
        response.status = fault->value;
        response.set_content("injected fault", "text/plain");
    } else if (fault && (fault->kind == Fault::Kind::Cut || fault->kind == Fault::Kind::Truncate)) {
        // The full length is announced in both cases: of a body of 200 bytes a truncation sends
        // 100 and a cut none before the transfer is broken off.
        const size_t sent = fault->kind == Fault::Kind::Cut ? 0 : body.size() / 2;
        response.set_content_provider(body.size(), "application/json",
                                      [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                          // body is a captured copy because the provider runs
                                          // after this method has returned.
                                          if (offset == 0 && sent > 0) sink.write(body.data(), sent);
                                          return false;
                                      });
    } else {
        response.set_content(body, "application/json");
    }
}

// A path that FileInside turns down, a missing file and one that cannot be opened all get the same
// 404. Files are read while they are being sent, so even a large one is not held in memory whole.
void DevServer::ServeFile(const std::filesystem::path& root, const std::string& path, httplib::Response& response,
                          std::chrono::milliseconds spread) {
    const std::optional<std::filesystem::path> file = FileInside(root, path);
    // Shared because the provider outlives this call and has to be copyable, which a stream by
    // itself is not.
    auto in = std::make_shared<std::ifstream>();
    std::error_code error;
    const uintmax_t size = file ? std::filesystem::file_size(*file, error) : 0;
    if (file && !error) in->open(*file, std::ios::binary);
    if (!in->is_open()) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    // An empty file has no piece to send, so it is answered before piece sizes come into play.
    if (size == 0) return response.set_content("", ContentType(*file));
    // Sent a piece at a time as the connection takes it; a spread sends twenty pieces, paused evenly.
    constexpr size_t kPiece = 64 * 1024;
    constexpr int kSpreadPieces = 20;
    // Rounded up so that twenty pieces always suffice: 1001 bytes give (1001 + 19) / 20 = 51,
    // which is 19 full pieces and a last one of 32. A very small file needs fewer, so it also
    // takes less than the full spread: 10 bytes go out in 10 pieces.
    const size_t piece = spread.count() > 0 ? (size + kSpreadPieces - 1) / kSpreadPieces : kPiece;
    response.set_content_provider(
        size, ContentType(*file),
        [in, piece, pause = spread / kSpreadPieces](size_t offset, size_t length, httplib::DataSink& sink) {
            // The pause is a twentieth of the spread in whole milliseconds, so a spread below 20
            // ms brings no pause at all.
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            // Each call sends one piece and the next comes with a later offset. The seek makes
            // every call independent of where the last one left the stream.
            std::vector<char> bytes(std::min(length, piece));
            in->seekg(static_cast<std::streamoff>(offset));
            in->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            const std::streamsize got = in->gcount();
            // A read that yields nothing, as when the file has become shorter since its size was
            // taken, ends the transfer.
            return got > 0 && sink.write(bytes.data(), static_cast<size_t>(got));
        });
}

// Builds the link again from the request's path and expiry, signs it and compares the result. The
// expiry goes in as the text received, because writing the number afresh could change the signed
// characters: "007" would become "7".
bool DevServer::SignedLinkValid(const std::string& path, const std::string& expiry, const std::string& token) {
    if (!options_.signedLinks) return false;
    int64_t until = 0;
    try {
        until = std::stoll(expiry);
    } catch (const std::exception&) {
        return false;
    }
    // Compared with the system's time in seconds, not with options_.clock; a link that ends in the
    // present second still holds.
    if (until < static_cast<int64_t>(std::time(nullptr))) return false;
    const std::string link = Address() + "cloud/" + path + "?e=" + expiry;
    // The token is the first key, a colon and the signature. The second key only feeds
    // LinkSignature and is not part of the link.
    return token == linkKeys_.first + ":" + LinkSignature(link, linkKeys_.second);
}

// Stored links and content files write {server} where this server's address belongs, because the
// port is known only once the server is bound.
std::string DevServer::Linked(const std::string& link) const { return ReplaceAll(link, "{server}", Address()); }

std::optional<std::string> DevServer::ReadContent(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return ReplaceAll(std::string(std::istreambuf_iterator<char>(in), {}), "{server}", Address());
}

// --- content

DevServer::Handler DevServer::Content(std::string keyField) {
    // With a key field the file depends on the call: GetContent with id 7 reads GetContent/7.json,
    // and without a key field it would be GetContent.json.
    return [keyField](DevServer& server, const Call& call) {
        std::string name = call.request.path.substr(1);
        // The field passes through IntField, so nothing but a number can enter the file name, and
        // any other text is answered as bad arguments.
        if (!keyField.empty()) name += "/" + std::to_string(IntField(call, keyField.c_str()));
        const std::optional<std::string> text = server.ReadContent(server.options_.content / "api" / (name + ".json"));
        if (!text) return Error("没有找到内容！");
        return Answer{0, {}, *text};
    };
}

// Takes the call without reading its fields or storing anything, and answers with an empty object.
DevServer::Handler DevServer::Acknowledge() {
    return [](DevServer&, const Call&) { return Answer{0, {}, "{}"}; };
}

Answer DevServer::GetConfig(const Call& call) {
    const std::optional<std::string> text =
        ReadContent(options_.content / "api" / (call.request.path.substr(1) + ".json"));
    if (!text) return Error("没有找到内容！");
    // A content file that is not JSON throws here, and ServeEndpoint answers with its general
    // server error.
    json config = json::parse(*text);
    // A reference into config, so the lines below change the reply itself; a file without Basics
    // gets one.
    json& basics = config["Basics"];
    basics["AssetAddress"] = Address() + "assets/";
    // The cloud address and keys are filled in only while signed links are on, the same option
    // without which SignedLinkValid refuses every link.
    basics["CloudAddress"] = options_.signedLinks ? Address() + "cloud/" : "";
    basics["AK"] = options_.signedLinks ? linkKeys_.first : "";
    basics["SK"] = options_.signedLinks ? linkKeys_.second : "";
    return Data(config);
}

// --- accounts

Answer DevServer::StartSession(const Call& call, int64_t account) {
    const std::optional<Account> owner = store_.AccountOf(account);
    if (!owner) return Error("账号不存在！");
    // The session is tied to the caller's device id, by which ServeEndpoint looks sessions up, so
    // later calls must send the same deviceid header.
    const std::string token = store_.OpenSession(account, call.request.Header("deviceid"));
    return Data({{"Token", token}, {"OpenId", std::to_string(account)}, {"Name", owner->name}, {"EntAlias", ""}});
}

// No value means that the code was right and the caller may go on; otherwise the value is the
// refusal to send. The type keeps codes for different purposes apart: Register asks with 0, Login
// with 1, AuthorizedRegister 2, ModifyPhone 3, ModifyPassword 4 and DeleteAccount 6.
std::optional<Answer> DevServer::UseCode(const Call& call, const std::string& phone, int type) {
    // Asked before the store, so while guesses are blocked even a right code is refused.
    if (!guesses_.Allowed(phone, call.client)) return Error(kTooManyGuesses);
    switch (store_.UseCode(phone, type, call.request.Field("sms"))) {
        case DevStore::CodeCheck::Used: return std::nullopt;
        case DevStore::CodeCheck::Expired: return Error(kExpiredCode);
        case DevStore::CodeCheck::Wrong: break;
    }
    // Only a wrong code counts as a miss; an expired one has returned above.
    guesses_.Miss(phone, call.client);
    return Error(kWrongCode);
}

Answer DevServer::ApplySMS(const Call& call) {
    const std::string phone = call.request.Field("phone");
    if (phone.empty()) return Error("请输入手机号！");
    const std::string code = store_.IssueCode(phone, static_cast<int>(IntField(call, "type")));
    // The stand-in for the text message: the code reaches the developer on the server's output.
    Log("verification code for " + phone + ": " + code);
    return Answer{0, "验证码已发送！", "{}"};
}

Answer DevServer::Register(const Call& call) {
    const std::string phone = call.request.Field("phone"), password = call.request.Field("password");
    // Tested before UseCode, so that a call with an empty field does not use up the code.
    if (phone.empty() || password.empty()) return Error(kBadArguments);
    if (auto refusal = UseCode(call, phone, 0)) return *refusal;
    const std::optional<int64_t> account = store_.CreateAccount(phone, password);
    if (!account) return Error("该账号已注册！");
    return StartSession(call, *account);
}

// An sms field decides the way in: when it is filled the code counts and the password is not
// looked at, otherwise the password is checked.
Answer DevServer::Login(const Call& call) {
    const std::string phone = call.request.Field("phone"), sms = call.request.Field("sms");
    std::optional<int64_t> account;
    if (!sms.empty()) {
        if (auto refusal = UseCode(call, phone, 1)) return *refusal;
        if (auto known = store_.AccountByPhone(phone)) account = known->id;
    } else {
        account = store_.CheckPassword(phone, call.request.Field("password"));
    }
    // A right code for a phone without an account ends here too and gets the wrong-code message,
    // so the reply does not reveal that the phone is unknown.
    if (!account) return Error(sms.empty() ? "账号或密码错误！" : kWrongCode);
    return StartSession(call, *account);
}

// A platform identity without an account gets no data: the app then binds a phone to it. The
// platform's access token cannot be checked here; the devserver answers the loopback only.
Answer DevServer::AuthorizedLogin(const Call& call) {
    const std::optional<int64_t> account =
        store_.AccountOfPlatform(static_cast<int>(IntField(call, "plattype")), call.request.Field("openid"));
    return account ? StartSession(call, *account) : Answer{};
}

// Binds a platform identity to the account of the confirmed phone, and creates that account when
// the phone is new.
Answer DevServer::AuthorizedRegister(const Call& call) {
    const std::string phone = call.request.Field("phone"), openid = call.request.Field("openid");
    if (openid.empty()) return Error(kBadArguments);
    if (auto refusal = UseCode(call, phone, 2)) return *refusal;
    std::optional<int64_t> account;
    // A new account gets a random password that is told to nobody, so its owner comes in by code
    // or platform until ModifyPassword sets another.
    if (auto known = store_.AccountByPhone(phone))
        account = known->id;
    else
        account = store_.CreateAccount(phone, RandomName());
    if (!account) return Error(kBadArguments);
    store_.BindPlatform(static_cast<int>(IntField(call, "plattype")), openid, *account);
    return StartSession(call, *account);
}

Answer DevServer::SubAccountLogin(const Call&) { return Error("企业账号不存在！"); }

Answer DevServer::Logout(const Call& call) {
    // ServeEndpoint filled in this token when it matched the call's signature, so the session
    // being closed is the one that made the call.
    store_.CloseSession(call.token);
    return Answer{0, {}, "{}"};
}

Answer DevServer::DeleteAccount(const Call& call) {
    const std::optional<Account> account = store_.AccountOf(*call.account);
    // The phone sent has to be the account's own, and the code is then checked against the stored
    // number, so a code for another phone does not help.
    if (!account || call.request.Field("phone") != account->phone) return Error(kBadArguments);
    if (auto refusal = UseCode(call, account->phone, 6)) return *refusal;
    store_.DeleteAccount(account->id);
    return Answer{0, "账号已注销！", "{}"};
}

Answer DevServer::GetUserDetails(const Call& call) {
    const std::optional<Account> a = store_.AccountOf(*call.account);
    if (!a) return Answer{-1, kSessionExpired};
    // Signature carries the same stored text that GetUserProfile sends as Details.
    return Data({{"Name", a->name},
                 {"Phone", a->phone},
                 {"Avatar", a->avatar},
                 {"Signature", a->details},
                 {"Gender", a->gender}});
}

Answer DevServer::GetGarageOverview(const Call&) {
    const auto overview = ReadContent(options_.content / "api/Api/Cars/GetGarageOverview.json");
    const auto cars = ReadContent(options_.content / "api/Api/Cars/GetCars.json");
    if (!overview || !cars) return Error("没有找到内容！");
    // The files supply the models and the store the votes. They are merged anew on each call, so a
    // vote shows in the very next reply.
    return Answer{0, {}, WithVotingRanking(*overview, *cars, store_.VoteCounts())};
}

Answer DevServer::Vote(const Call& call) {
    if (!store_.Vote(*call.account, static_cast<int>(IntField(call, "id")))) return Error("今天已投票！");
    return Answer{0, "投票成功！", "{}"};
}

Answer DevServer::GetUserProfile(const Call& call) {
    const std::optional<Account> a = store_.AccountOf(*call.account);
    if (!a) return Answer{-1, kSessionExpired};
    // The lists of owned and followed cars are always empty here; only the certified ones come
    // from the store.
    return Data({{"Name", a->name},
                 {"Phone", a->phone},
                 {"Email", ""},
                 {"Avatar", a->avatar},
                 {"Gender", a->gender},
                 {"Details", a->details},
                 {"CertifiedCars", store_.CertifiedCars(a->id)},
                 {"OwnedCars", json::array()},
                 {"FollowingCars", json::array()}});
}

Answer DevServer::ModifyUserDetails(const Call& call) {
    store_.SetProfile(*call.account, call.request.Field("nickname"), call.request.Field("signature"),
                      static_cast<int>(IntField(call, "gender")));
    return Answer{0, "修改成功！", "{}"};
}

Answer DevServer::ModifyPhone(const Call& call) {
    const std::string phone = call.request.Field("newphone");
    // The code is checked for the new number, which shows that the caller holds it; the old number
    // is not asked for.
    if (auto refusal = UseCode(call, phone, 3)) return *refusal;
    if (!store_.SetPhone(*call.account, phone)) return Error("该手机号已被使用！");
    return Answer{0, "修改成功！", "{}"};
}

// Needs no session: a phone and its code are enough, so it also serves someone who has forgotten
// the password.
Answer DevServer::ModifyPassword(const Call& call) {
    const std::string phone = call.request.Field("phone"), password = call.request.Field("newpassword");
    if (password.empty()) return Error(kBadArguments);
    if (auto refusal = UseCode(call, phone, 4)) return *refusal;
    if (!store_.SetPassword(phone, password)) return Error("账号不存在！");
    return Answer{0, "密码已修改！", "{}"};
}

Answer DevServer::ModifyAvatar(const Call& call) {
    const std::string link = SaveUpload(call, "newavatar");
    if (link.empty()) return Error(kBadArguments);
    store_.SetAvatar(*call.account, link);
    // Thumb and Picture carry the same link, since no smaller image is made.
    return Data({{"Id", 0}, {"Name", "avatar"}, {"Thumb", link}, {"Picture", link}});
}

// --- plans

std::string DevServer::SaveUpload(const Call& call, const std::string& field) {
    // Moves one uploaded part into uploads and returns its link. An empty result means that the
    // part is missing, empty or unreadable; callers answer that with an error, except CreatePlan,
    // which stores the plan without a cover.
    const server_protocol::ReceivedField* part = call.request.File(field);
    std::error_code error;
    // On failure file_size returns the largest value and not 0, so error needs its own test, and
    // that test must come after the call that sets it.
    if (!part || std::filesystem::file_size(part->stored, error) == 0 || error) return {};
    // The ending comes from the declared content type and not from the sender's file name.
    // ContentType later maps it back, and .dat is served as plain bytes.
    const std::string extension = part->contentType == "image/png"    ? ".png"
                                  : part->contentType == "image/jpeg" ? ".jpg"
                                                                      : ".dat";
    const std::string name = RandomName() + extension;
    // A rename and not a copy, which needs both folders on one file system; they lie side by side
    // in the data folder.
    std::filesystem::rename(part->stored, options_.data / "uploads" / name);
    return Address() + "uploads/" + name;
}

// A missing plan and somebody else's plan look the same to the caller. It reads *call.account, so
// only handlers of Token::Session rows may use it.
std::optional<Plan> DevServer::OwnPlan(const Call& call, const std::string& field) {
    std::optional<Plan> plan = store_.PlanById(IntField(call, field.c_str()));
    if (!plan || plan->owner != *call.account) return std::nullopt;
    return plan;
}

// Returns text and not a json value, because its callers place it straight into an Answer or join
// several by hand.
std::string DevServer::PlanItemJson(const Plan& plan) const {
    return json({{"Id", plan.id},
                 {"Guid", plan.guid},
                 {"Type", plan.type},
                 {"Name", plan.name},
                 {"CarId", plan.carId},
                 {"Thumb", plan.thumb},
                 {"StyleSeriesId", plan.styleSeriesId},
                 {"StyleCategoryId", plan.styleCategoryId},
                 {"StyleTagIds", TagIds(plan.styleTagIds)},
                 {"AccessLevel", plan.accessLevel},
                 {"ModifyTime", plan.timestamp}})
        .dump();
}

Answer DevServer::GetPlans(const Call& call) {
    std::string items = "[";
    // The text has length 1 while it holds only the bracket, so the first plan gets no comma.
    for (const Plan& plan : store_.PlansOf(*call.account)) items += (items.size() > 1 ? "," : "") + PlanItemJson(plan);
    return Answer{0, {}, items + "]"};
}

Answer DevServer::GetPublicPlans(const Call& call) {
    const std::vector<Plan> plans = store_.PublicPlans(static_cast<int>(IntField(call, "carid")));
    const int64_t type = IntField(call, "type"), series = IntField(call, "styleseriesid");
    const std::vector<int> categories = TagIds(call.request.Field("stylecategoryids"));
    // Pages count from 1, and both values are raised to at least 1, so page 0 shows the first
    // page.
    const int64_t page = std::max<int64_t>(1, IntField(call, "curpage")),
                  size = std::max<int64_t>(1, IntField(call, "pagesize"));
    std::vector<Plan> matching;
    for (const Plan& plan : plans) {
        // A series of -1 stands for every series, while the type always has to match.
        if (plan.type != type || (series != -1 && plan.styleSeriesId != series)) continue;
        // An empty list of categories lets every category through.
        if (!categories.empty() &&
            std::find(categories.begin(), categories.end(), plan.styleCategoryId) == categories.end())
            continue;
        matching.push_back(plan);
    }
    json items = json::array();
    // Page 3 of size 10 starts at index 20. A page past the end has no items, while Count still
    // gives the number of all matches.
    for (size_t i = static_cast<size_t>((page - 1) * size);
         i < matching.size() && items.size() < static_cast<size_t>(size); ++i)
        items.push_back({{"Id", matching[i].id},
                         {"Guid", matching[i].guid},
                         {"Name", matching[i].name},
                         {"Thumb", Linked(matching[i].thumb)}});
    return Data({{"Count", matching.size()}, {"Items", items}});
}

Answer DevServer::GetPublicPlanDetail(const Call& call) {
    const std::optional<Plan> plan = store_.PlanByGuid(call.request.Field("guid"));
    // Level 1 is the public one, and a plan at any other level is answered as if it did not exist.
    if (!plan || plan->accessLevel != 1) return Error(kNoPlan);
    const std::optional<Account> author = store_.AccountOf(plan->owner);
    // UsedTimes and Likes go out as text and not as numbers. Liked is false for a caller without a
    // session, and a missing author leaves the name and avatar blank without failing the call.
    return Data({{"Id", plan->id},
                 {"Guid", plan->guid},
                 {"CarId", plan->carId},
                 {"Name", plan->name},
                 {"Thumb", Linked(plan->thumb)},
                 {"Author", author ? author->name : ""},
                 {"Avatar", author ? Linked(author->avatar) : ""},
                 {"UsedTimes", std::to_string(plan->usedTimes)},
                 {"Likes", std::to_string(store_.Likes(plan->id))},
                 {"Liked", call.account && store_.Liked(plan->id, *call.account)}});
}

// The record, or OK without data when the caller's copy has the record's timestamp.
static Answer PlanRecord(const Plan& plan, const Call& call) {
    if (call.request.Field("timestamp") == plan.timestamp) return Answer{};
    return Answer{0, {}, plan.record};
}

Answer DevServer::GetPlan(const Call& call) {
    const std::optional<Plan> plan = store_.PlanById(IntField(call, "id"));
    // This row takes no session, so even the owner cannot get a private plan here and has to use
    // GetPrivatePlan.
    if (!plan || plan->accessLevel != 1) return Error(kNoPlan);
    return PlanRecord(*plan, call);
}

Answer DevServer::GetPrivatePlan(const Call& call) {
    const std::optional<Plan> plan = store_.PlanByGuid(call.request.Field("guid"));
    if (!plan || plan->owner != *call.account) return Error(kNoPlan);
    return PlanRecord(*plan, call);
}

Answer DevServer::GetPublicPlan(const Call& call) {
    const std::optional<Plan> plan = store_.PlanByGuid(call.request.Field("guid"));
    if (!plan || plan->accessLevel != 1) return Error(kNoPlan);
    // Counted before the timestamps are compared, so a caller that already holds the record adds a
    // use too.
    store_.CountUse(plan->id);
    return PlanRecord(*plan, call);
}

namespace {

// The plan record of an upload: the file part "plan", JSON text.
std::optional<std::string> UploadedRecord(const Call& call) {
    const server_protocol::ReceivedField* part = call.request.File("plan");
    // A missing part is left for the caller to judge: CopyPlan keeps the source's record, while
    // the others refuse the call. Text that is not JSON throws instead.
    if (!part) return std::nullopt;
    std::ifstream in(part->stored, std::ios::binary);
    std::string record(std::istreambuf_iterator<char>(in), {});
    if (!json::accept(record)) throw BadArguments{};
    return record;
}

// Fills in what AddPlan and CreatePlan have in common. The style fields, access level and cover
// keep their defaults until CreatePlan sets them.
Plan NewPlan(const Call& call, int64_t owner) {
    Plan plan;
    plan.guid = call.request.Field("guid");
    plan.owner = owner;
    plan.type = static_cast<int>(IntField(call, "type"));
    plan.carId = static_cast<int>(IntField(call, "carid"));
    plan.name = call.request.Field("name");
    plan.timestamp = call.request.Field("timestamp");
    // The value is dropped; the call is there only to refuse a version that is not a number.
    FloatField(call, "version");
    const std::optional<std::string> record = UploadedRecord(call);
    if (plan.guid.empty() || !record) throw BadArguments{};
    plan.record = *record;
    return plan;
}

}  // namespace

Answer DevServer::AddPlan(const Call& call) {
    // NewPlan throws on a bad field before the store is touched.
    const std::optional<int64_t> id = store_.AddPlan(NewPlan(call, *call.account));
    if (!id) return Error(kTakenGuid);
    return Answer{0, "保存成功！", json({{"Id", *id}}).dump()};
}

Answer DevServer::CreatePlan(const Call& call) {
    Plan plan = NewPlan(call, *call.account);
    plan.styleSeriesId = static_cast<int>(IntField(call, "styleseriesid"));
    plan.styleCategoryId = static_cast<int>(IntField(call, "stylecategoryid"));
    plan.styleTagIds = call.request.Field("styletagids");
    plan.accessLevel = static_cast<int>(IntField(call, "accesslevel"));
    // A repeated call with a known guid, as after a lost reply, gets the stored plan back as a
    // success. No second plan is made and nothing from the repeat is saved; a guid that belongs to
    // another account is refused.
    if (const std::optional<Plan> known = store_.PlanByGuid(plan.guid)) {
        if (known->owner != plan.owner) return Error(kTakenGuid);
        return Answer{0, "保存成功！", PlanItemJson(*known)};
    }
    // Saved only after the guid has been checked, so a repeated call leaves no stray picture in
    // uploads.
    plan.thumb = SaveUpload(call, "picture");
    const std::optional<int64_t> id = store_.AddPlan(plan);
    // Covers a guid that another call took between the look-up above and this insert.
    if (!id) return Error(kTakenGuid);
    // Read back so that the reply carries the new id, which plan itself does not have.
    const std::optional<Plan> stored = store_.PlanById(*id);
    return Answer{0, "保存成功！", PlanItemJson(stored ? *stored : plan)};
}

Answer DevServer::CopyPlan(const Call& call) {
    std::optional<Plan> source = OwnPlan(call, "id");
    if (!source) return Error(kNoPlan);
    Plan copy = *source;
    // The copy needs a guid of its own because guids are unique. The name is always taken from the
    // call, but the timestamp and record replace the source's only when they were sent.
    copy.guid = RandomName();
    copy.name = call.request.Field("name");
    if (const std::string stamp = call.request.Field("timestamp"); !stamp.empty()) copy.timestamp = stamp;
    if (const std::optional<std::string> record = UploadedRecord(call)) copy.record = *record;
    // A copy of a public plan starts at level 0, outside the calls that ask for level 1.
    copy.accessLevel = 0;
    copy.id = store_.AddPlan(copy).value_or(0);
    return Answer{0, "复制成功！", PlanItemJson(copy)};
}

// The five fields are replaced together. They are set on a local copy that is stored at the end,
// so a number that cannot be read refuses the call and leaves the stored plan as it was.
Answer DevServer::ModifyPlanItem(const Call& call) {
    std::optional<Plan> plan = OwnPlan(call, "id");
    if (!plan) return Error(kNoPlan);
    plan->name = call.request.Field("name");
    plan->styleSeriesId = static_cast<int>(IntField(call, "styleseriesid"));
    plan->styleCategoryId = static_cast<int>(IntField(call, "stylecategoryid"));
    plan->styleTagIds = call.request.Field("styletagids");
    plan->accessLevel = static_cast<int>(IntField(call, "accesslevel"));
    store_.UpdatePlan(*plan);
    return Answer{0, "修改成功！", "{}"};
}

Answer DevServer::SubmitPlan(const Call& call) {
    std::optional<Plan> plan = OwnPlan(call, "id");
    if (!plan) return Error(kNoPlan);
    const std::optional<std::string> record = UploadedRecord(call);
    if (!record) return Error(kBadArguments);
    FloatField(call, "version");
    // The record and timestamp must change together: PlanRecord compares only the timestamp, so a
    // new record under the old stamp would not reach a caller holding the earlier copy.
    plan->record = *record;
    plan->timestamp = call.request.Field("timestamp");
    store_.UpdatePlan(*plan);
    return Answer{0, "保存成功！", "{}"};
}

Answer DevServer::DeletePlan(const Call& call) {
    std::optional<Plan> plan = OwnPlan(call, "id");
    if (!plan) return Error(kNoPlan);
    store_.DeletePlan(plan->id);
    return Answer{0, "删除成功！", "{}"};
}

Answer DevServer::UploadPlanPicture(const Call& call) {
    std::optional<Plan> plan = OwnPlan(call, "id");
    // Ownership is tested before the picture is saved, so a refused call leaves no file in
    // uploads.
    if (!plan) return Error(kNoPlan);
    const std::string link = SaveUpload(call, "picture");
    if (link.empty()) return Error(kBadArguments);
    const std::string name = call.request.Field("name");
    const int64_t id = store_.AddPicture(plan->id, name, link);
    return Data({{"Id", id}, {"Name", name}, {"Thumb", link}, {"Picture", link}});
}

Answer DevServer::DeletePlanPicture(const Call& call) {
    // The account goes along so that the store can match the picture to its owner; no link means
    // that there was nothing to delete.
    const std::optional<std::string> link = store_.DeletePicture(IntField(call, "id"), *call.account);
    if (!link) return Error("图片不存在！");
    // The file is found by the link's last part alone, so an address from a run on another port
    // does no harm: a link ending in uploads/ab.png gives ab.png.
    std::filesystem::remove(options_.data / "uploads" / link->substr(link->rfind('/') + 1));
    return Answer{0, {}, "{}"};
}

Answer DevServer::ApplyPlanCover(const Call& call) {
    // The plan's id comes in the field planid here and in CreatePost, not in id as in the other
    // plan calls.
    std::optional<Plan> plan = OwnPlan(call, "planid");
    if (!plan) return Error(kNoPlan);
    const std::string link = SaveUpload(call, "picture");
    if (link.empty()) return Error(kBadArguments);
    plan->thumb = link;
    store_.UpdatePlan(*plan);
    return Data({{"Id", plan->id}, {"Name", plan->name}, {"Thumb", link}, {"Picture", link}});
}

Answer DevServer::LikePlan(const Call& call) {
    const std::optional<Plan> plan = store_.PlanById(IntField(call, "id"));
    if (!plan || plan->accessLevel != 1) return Error(kNoPlan);
    store_.SetLike(plan->id, *call.account, true);
    return Answer{0, {}, "{}"};
}

// Unlike LikePlan it does not look at the access level, so a like can still be withdrawn from a
// plan that is no longer public.
Answer DevServer::CancelLikePlan(const Call& call) {
    store_.SetLike(IntField(call, "id"), *call.account, false);
    return Answer{0, {}, "{}"};
}

// The file is not entered in the store, so the link in the reply is the only thing that leads to
// it.
Answer DevServer::UploadTempFile(const Call& call) {
    const std::string link = SaveUpload(call, "picture");
    if (link.empty()) return Error(kBadArguments);
    return Data({{"Link", link}});
}

// Stores no post: the reply is put together from the caller's own plan and the saved picture. The
// file part is called "Picture" here, with a capital, unlike in the plan calls.
Answer DevServer::CreatePost(const Call& call) {
    const std::optional<Plan> plan = OwnPlan(call, "planid");
    if (!plan) return Error(kNoPlan);
    const std::string link = SaveUpload(call, "Picture");
    if (link.empty()) return Error(kBadArguments);
    return Data({{"Name", plan->name},
                 {"Text", plan->name},
                 {"Scheme", ""},
                 {"Page", "pages/post"},
                 {"Query", "plan=" + plan->guid},
                 {"Image", link}});
}

// The code picture of a post: a picture, not an envelope.
Answer DevServer::GetWxcode(const Call&) { return Answer{.picture = "pictures/wxcode.png"}; }

}  // namespace devserver
