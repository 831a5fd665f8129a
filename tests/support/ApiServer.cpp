#include "support/ApiServer.h"
#include "support/LogSecretsCheck.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <iterator>
#include <optional>

#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"

namespace testing_support {

namespace {

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Seconds between a "yyyyMMddHHmmss" UTC stamp and now; null when the stamp has another form.
std::optional<long> SecondsFromNow(const std::string& stamp) {
    if (stamp.size() != 14 || !AllDigits(stamp)) return std::nullopt;
    std::tm utc{};
    utc.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    utc.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    utc.tm_mday = std::stoi(stamp.substr(6, 2));
    utc.tm_hour = std::stoi(stamp.substr(8, 2));
    utc.tm_min = std::stoi(stamp.substr(10, 2));
    utc.tm_sec = std::stoi(stamp.substr(12, 2));
    return static_cast<long>(timegm(&utc) - std::time(nullptr));
}

std::string EnvelopeText(int code, const std::string& tips, bool encrypt, const std::string& dataJson, const std::string& saltData) {
    engine::json::Writer writer;
    writer.BeginObject();
    writer.Key("Code");
    writer.Int(code);
    writer.Key("Tips");
    tips.empty() ? writer.Null() : writer.String(tips);
    writer.Key("Encrypt");
    writer.Bool(encrypt);
    writer.Key("Data");
    writer.Raw(dataJson);
    writer.Key("SaltData");
    saltData.empty() ? writer.Null() : writer.String(saltData);
    writer.EndObject();
    return writer.Str();
}

}  // namespace

ApiServer::ApiServer(std::string responseKey) : responseKey_(std::move(responseKey)) { LogSecretsCheck::AddSecret(responseKey_); }

void ApiServer::SetToken(std::string token, std::set<std::string> paths) {
    LogSecretsCheck::AddSecret(token);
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
    return Reply{.body = EnvelopeText(code, tips, false, dataJson, ""), .contentType = "application/json"};
}

Reply ApiServer::EncipheredEnvelope(int code, const std::string& tips, const std::string& dataJson) const {
    const std::string salt = engine::Xxtea::EncryptToBase64(dataJson, responseKey_);
    return Reply{.body = EnvelopeText(code, tips, true, "null", salt), .contentType = "application/json"};
}

Reply ApiServer::Faulty(Fault fault, const std::string& dataJson) const {
    using namespace std::chrono_literals;
    Reply reply = Envelope(0, "", dataJson);
    switch (fault) {
        case Fault::Timeout: reply.delay = 60s; break;
        case Fault::ServerError: reply = Reply{.status = 500, .body = "Internal Server Error"}; break;
        case Fault::Unauthorized: reply = Reply{.status = 401, .body = "Unauthorized"}; break;
        case Fault::Cut: reply.dropConnection = true; break;
        case Fault::Truncated: reply.body.resize(reply.body.size() / 2); break;
        case Fault::EncipheredGarbage:
            reply.body = EnvelopeText(0, "", true, "null", engine::Xxtea::EncryptToBase64(dataJson, "not-" + responseKey_));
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

std::string ApiServer::SignedData(const ReceivedRequest& request) {
    std::vector<ReceivedField> texts;
    std::copy_if(request.fields.begin(), request.fields.end(), std::back_inserter(texts),
                 [](const ReceivedField& f) { return f.fileName.empty(); });
    std::stable_sort(texts.begin(), texts.end(), [](const ReceivedField& a, const ReceivedField& b) { return a.name < b.name; });
    std::string data;
    for (const ReceivedField& field : texts) data += field.name + "=" + field.value + "&";
    const size_t first = data.find_first_not_of('&');
    return first == std::string::npos ? std::string() : data.substr(first, data.find_last_not_of('&') - first + 1);
}

std::string ApiServer::ExpectedSign(const ReceivedRequest& request, const std::string& token) {
    std::string text = "deviceid=" + request.Header("deviceid") + "&noncestr=" + request.Header("noncestr") +
                       "&timestamp=" + request.Header("timestamp") + "&token=" + token;
    const std::string data = SignedData(request);
    if (!data.empty()) text += "&data=" + data;
    return engine::Crypto::Md5Hex(engine::Crypto::BytesOf(text), engine::HexCase::Upper);
}

std::string ApiServer::Check(const ReceivedRequest& request) const {
    std::string token;
    bool signedWithToken = true;
    {
        std::lock_guard lock(mutex_);
        token = token_;
        signedWithToken = tokenPaths_.empty() || tokenPaths_.contains(request.path.substr(1));
    }
    if (request.Header("version") != "v2") return "version header is not v2";
    if (request.Header("deviceid").empty()) return "no deviceid header";
    const std::string nonce = request.Header("noncestr");
    if (!AllDigits(nonce) || nonce.size() > 10 || std::stoll(nonce) > 0x7FFFFFFF) return "noncestr is no non-negative 32-bit number";
    const std::optional<long> offset = SecondsFromNow(request.Header("timestamp"));
    if (!offset || std::labs(*offset) > 300) return "timestamp is not the current UTC time as yyyyMMddHHmmss";
    for (const auto& [name, value] : request.headers)
        if (Lower(name) == "token" || (!token.empty() && value.find(token) != std::string::npos)) return "the token travels in a header";
    for (const ReceivedField& field : request.fields)
        if (Lower(field.name) == "token" || (!token.empty() && field.value.find(token) != std::string::npos))
            return "the token travels in a field";
    if (request.Header("sign") != ExpectedSign(request, signedWithToken ? token : std::string())) return "sign mismatch";
    return {};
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
