/*
 * Builds a signed form POST and carries it to a single reply text. Create either answers at once
 * when offline or stores the reader and the transfer and starts Sending, which waits for the end
 * and calls the reader. The www pointer is the shared state: it is set while a transfer is under
 * way, and AbortQuery clears it to tell Sending that the request was aborted. Failures arrive as
 * canned envelopes, so the reader needs no separate error path.
 */
#include "Web/Helper/APIRequest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/Crypto.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "Helper/CoroutineHelper.h"

using namespace engine;

// Has the shape of a server envelope. Its positive code 10000 becomes HTTPStatus::Error, while the
// -10000 below becomes Abort.
const std::string APIRequest::CON_ERROR_TEXT_WWW =
    R"({"Code":10000,"Tips":"连接网络失败，请确保您的设备已连接网络！","Data":null,"Encrypt":false,"SaltData":null})";
const std::string APIRequest::CON_Abort_TEXT_WWW =
    R"({"Code":-10000,"Tips":null,"Data":null,"Encrypt":false,"SaltData":null})";

std::chrono::milliseconds APIRequest::TimeLimit = kDefaultTimeLimit;

namespace {

// The comma expression registers the hook during static initialization and yields true; the
// variable exists only to make that happen. The hook puts a changed TimeLimit back to 30 seconds.
[[maybe_unused]] const bool resetRegistered =
    (Engine::AddResetHook([] { APIRequest::TimeLimit = APIRequest::kDefaultTimeLimit; }), true);

// Visitor for FieldValue. std::visit needs a callable overload for each alternative, so the one
// for bytes must exist although CreateSignedWebRequest takes byte values out before visiting.
struct FieldText {
    std::string operator()(std::nullptr_t) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int32_t number) const { return std::to_string(number); }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    // The shortest text that reads back to the same float: 2 → "2", 0.1 → "0.1".
    std::string operator()(float number) const {
        std::array<char, 32> text{};
        // to_chars writes no terminator, so the length has to come from the returned end pointer.
        const auto end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
        return {text.data(), end};
    }
    std::string operator()(const std::vector<uint8_t>&) const { return {}; }
};

// Names the part after its key and picks the type from the content: PNG bytes under "photo" become
// "photo.png", others "photo.dat". The signature alone, with nothing after it, counts as plain
// data.
WebRequest::FilePart FilePartOf(const std::string& key, const std::vector<uint8_t>& bytes) {
    static constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png =
        bytes.size() > kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
    return {key, key + (png ? ".png" : ".dat"), png ? "image/png" : "application/octet-stream", bytes};
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Four year digits and ten more make 14 characters, which fit with the terminator.
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d%H%M%S", &utc);
    return text.data();
}

std::string Nonce() {
    uint32_t value = 0;
    Crypto::RandomBytes({reinterpret_cast<uint8_t*>(&value), sizeof value});
    // Masking the top bit keeps the number within 0 to 2147483647, the range of a signed 32-bit
    // integer.
    return std::to_string(value & 0x7FFFFFFFu);
}

std::string Percent(float fraction) { return std::to_string(std::lround(fraction * 100)) + "%"; }

}  // namespace

std::shared_ptr<APIRequest> APIRequest::Create(const std::string& url, ReplyReader onReply,
                                               const std::string& accessToken, const std::string& deviceId,
                                               const FieldMap& dic, Form form) {
    auto request = std::make_shared<APIRequest>();
    // In this branch the reader runs before the caller holds the request, and the returned object
    // has no transfer, so aborting it does nothing.
    if (!WebRequest::IsReachable()) {
        onReply(CON_ERROR_TEXT_WWW);
        return request;
    }
    // The reader and www must be in place before the routine starts, since Sending uses both
    // without a check.
    request->onReply = std::move(onReply);
    request->www = CreateSignedWebRequest(url, accessToken, deviceId, dic, std::move(form));
    CoroutineHelper::StartCoroutine(Sending(request, url));
    return request;
}

// Collects the text fields twice, as form fields to send and as "key=value&" text to sign, with
// values unescaped in the latter. An id of 5 and a null name give "id=5&name=&", trimmed to
// "id=5&name=". The form is taken by value, so the parts added here stay out of the caller's copy.
std::shared_ptr<WebRequest> APIRequest::CreateSignedWebRequest(const std::string& url, const std::string& accessToken,
                                                               const std::string& deviceId, const FieldMap& dic,
                                                               Form form) {
    std::string data;
    for (const auto& [key, value] : dic) {
        if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value)) {
            form.files.push_back(FilePartOf(key, *bytes));
            continue;
        }
        std::string text = std::visit(FieldText{}, value);
        // Must come before the next statement, which moves the text away.
        data += key + "=" + text + "&";
        form.fields.emplace_back(key, std::move(text));
    }
    const size_t first = data.find_first_not_of('&');
    data = first == std::string::npos ? std::string() : data.substr(first, data.find_last_not_of('&') - first + 1);

    // A single file part, from the fields or the form, switches the whole request to multipart.
    auto www = form.files.empty() ? WebRequest::PostForm(url, form.fields)
                                  : WebRequest::PostMultipart(url, form.fields, form.files);
    // Timestamp and nonce are made once, so the headers carry the same values that are signed.
    const std::string timestamp = UtcTimestamp();
    const std::string nonce = Nonce();
    www->SetTimeout(TimeLimit);
    www->SetRequestHeader("version", "v2");
    www->SetRequestHeader("deviceid", deviceId);
    www->SetRequestHeader("noncestr", nonce);
    www->SetRequestHeader("timestamp", timestamp);
    std::string signText =
        "deviceid=" + deviceId + "&noncestr=" + nonce + "&timestamp=" + timestamp + "&token=" + accessToken;
    // With no text fields the signed text ends after the token, without an empty data part.
    if (!data.empty()) signText += "&data=" + data;
    www->SetRequestHeader("sign", Sign(signText));
    return www;
}

std::string APIRequest::Sign(std::string_view text) { return Crypto::Md5Hex(Crypto::BytesOf(text), HexCase::Upper); }

// The abort reply is not delivered inside this call but when Sending next resumes. A transfer that
// is done but not yet picked up by Sending still counts as aborted; after the reply the call does
// nothing.
void APIRequest::AbortQuery() {
    if (www) www->Abort();
    www = nullptr;
}

void APIRequest::SetProgressType(ProgressType type) {
    switch (type) {
        case ProgressType::None: progressFunc = [] { return std::string(); }; break;
        case ProgressType::DownloadProgress:
            // Captures the plain pointer because the function is stored in this same object; a
            // shared pointer would keep the request alive through itself.
            progressFunc = [this] { return www ? Percent(www->DownloadProgress()) : std::string(); };
            break;
        case ProgressType::UploadProgress:
            progressFunc = [this] { return www ? Percent(www->UploadProgress()) : std::string(); };
            break;
    }
}

// Both parameters are taken by value so that the suspended routine owns them: the caller's address
// may be gone by then, and the request must live until it has answered even if APIQuery drops it.
Routine APIRequest::Sending(std::shared_ptr<APIRequest> request, std::string url) {
    request->www->Send();
    // A named awaiter: g++ 12 destroys a temporary one in a co_await twice.
    const WaitUntil ended{[request] { return !request->www || request->www->IsDone(); }};
    co_await ended;
    std::string reply;
    // Checked first, since an abort leaves no transfer to ask for a result.
    if (!request->www) {
        reply = CON_Abort_TEXT_WWW;
    } else if (request->www->GetResult() == WebRequest::Result::Success) {
        reply = request->www->DownloadedText();
    } else {
        Debug::LogError(url + " " + request->www->Error());
        reply = CON_ERROR_TEXT_WWW;
    }
    // Cleared before the reader runs, so inside the callback progress is already empty and an
    // abort has no effect.
    request->www = nullptr;
    // Moving the reader out releases what it captured when the routine ends, even if the finished
    // request is still held elsewhere.
    const ReplyReader onReply = std::exchange(request->onReply, nullptr);
    onReply(reply);
}
