/*
 * Checks incoming requests against the signing protocol and builds the JSON envelopes of replies.
 * Record first copies an httplib request into a plain structure of headers and fields, on which
 * the checks work without the server. CheckRequest is the full check: headers, then fields, then a
 * search for the token's text, then the signature, which is computed again from the headers, the
 * text fields and the token. The check functions give the reason for a refusal, or an empty string
 * when the request passes. Nothing is kept between calls.
 */
#include "ServerProtocol.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>

#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"

namespace server_protocol {

namespace {

// Giving both ends lets texts of different length compare as unequal instead of reading past the
// shorter one. The casts are needed because tolower is undefined for negative chars.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Empty text is refused too, so callers can pass accepted text to stoi or stoll without a "no
// digits" exception.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// Splits first and decodes afterwards, so an encoded "&" or "=" stays part of its value:
// "a=1&b&c=x%26y" gives a with "1", b with an empty value and c with "x&y".
std::vector<ReceivedField> UrlEncodedFields(std::string_view body) {
    std::vector<ReceivedField> fields;
    while (!body.empty()) {
        std::string_view pair = body.substr(0, body.find('&'));
        // Drops the pair and its "&"; the last pair has none, hence the min.
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        // Without "=" this is the pair's length, so the whole pair is the name and the value is
        // empty.
        size_t equals = std::min(pair.find('='), pair.size());
        ReceivedField field;
        field.name = httplib::detail::decode_url(std::string(pair.substr(0, equals)), true);
        field.value = httplib::detail::decode_url(std::string(pair.substr(std::min(pair.size(), equals + 1))), true);
        fields.push_back(std::move(field));
    }
    return fields;
}

namespace {

// Seconds between a "yyyyMMddHHmmss" UTC stamp and now; null when the stamp has another form.
std::optional<long> SecondsFromNow(const std::string& stamp) {
    // With exactly 14 digits, the substr and stoi calls below cannot throw.
    if (stamp.size() != 14 || !AllDigits(stamp)) return std::nullopt;
    std::tm utc{};
    // std::tm counts years from 1900 and months from 0: a stamp starting 202403 gives 124 and 2.
    utc.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    utc.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    utc.tm_mday = std::stoi(stamp.substr(6, 2));
    utc.tm_hour = std::stoi(stamp.substr(8, 2));
    utc.tm_min = std::stoi(stamp.substr(10, 2));
    utc.tm_sec = std::stoi(stamp.substr(12, 2));
    // timegm reads the fields as UTC whatever the machine's time zone; the result is positive for
    // a stamp ahead of the clock.
    return static_cast<long>(timegm(&utc) - std::time(nullptr));
}

// Empty tips and salt data are written as null, not as empty strings.
std::string Envelope(int code, const std::string& tips, bool encrypt, const std::string& dataJson,
                     const std::string& saltData) {
    engine::json::Writer writer;
    writer.BeginObject();
    writer.Key("Code");
    writer.Int(code);
    writer.Key("Tips");
    tips.empty() ? writer.Null() : writer.String(tips);
    writer.Key("Encrypt");
    writer.Bool(encrypt);
    writer.Key("Data");
    // Inserted unescaped, so dataJson must itself be valid JSON.
    writer.Raw(dataJson);
    writer.Key("SaltData");
    saltData.empty() ? writer.Null() : writer.String(saltData);
    writer.EndObject();
    return writer.Str();
}

}  // namespace

// The first header of that name in any letter case; a missing header and an empty one look the
// same to the caller.
std::string ReceivedRequest::Header(std::string_view name) const {
    auto it = std::find_if(headers.begin(), headers.end(),
                           [name](const auto& h) { return EqualsIgnoringCase(h.first, name); });
    return it == headers.end() ? std::string() : it->second;
}

std::string ReceivedRequest::Field(std::string_view name) const {
    auto it = std::find_if(fields.begin(), fields.end(), [name](const ReceivedField& f) { return f.name == name; });
    return it == fields.end() ? std::string() : it->value;
}

// Only a part with a file name counts, so a text field of the same name is passed over. The
// pointer leads into the request's own fields and is valid only while they live unchanged.
const ReceivedField* ReceivedRequest::File(std::string_view name) const {
    auto it = std::find_if(fields.begin(), fields.end(),
                           [name](const ReceivedField& f) { return f.name == name && !f.fileName.empty(); });
    return it == fields.end() ? nullptr : &*it;
}

// Fields are filled for multipart and URL-encoded bodies; any other body is kept as raw text with
// no fields, and so adds nothing to the signature.
ReceivedRequest Record(const httplib::Request& request) {
    ReceivedRequest received{
        request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body, {}};
    if (request.is_multipart_form_data()) {
        for (const auto& [name, part] : request.files)
            received.fields.push_back({part.name, part.content, part.filename, part.content_type});
    } else if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        received.fields = UrlEncodedFields(request.body);
    }
    return received;
}

// The text fields sorted by name and joined: b=2 and a=1 give "a=1&b=2". Uploaded files are left
// out. The values are the decoded ones, not the bytes as sent.
std::string SignedData(const ReceivedRequest& request) {
    std::vector<ReceivedField> texts;
    std::copy_if(request.fields.begin(), request.fields.end(), std::back_inserter(texts),
                 [](const ReceivedField& f) { return f.fileName.empty(); });
    // A stable sort keeps fields of the same name in the order received, which the signature
    // depends on.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const ReceivedField& a, const ReceivedField& b) { return a.name < b.name; });
    std::string data;
    for (const ReceivedField& field : texts) data += field.name + "=" + field.value + "&";
    // Cuts the "&" the loop leaves at the end, and with it any others at either end: a single
    // field a with the value "1&" gives "a=1".
    const size_t first = data.find_first_not_of('&');
    return first == std::string::npos ? std::string() : data.substr(first, data.find_last_not_of('&') - first + 1);
}

// The token goes into the hashed text although it is not sent, so a matching sign shows that the
// sender knows it. The order of the parts is fixed; changing it changes every sign.
std::string ExpectedSign(const ReceivedRequest& request, const std::string& token) {
    std::string text = "deviceid=" + request.Header("deviceid") + "&noncestr=" + request.Header("noncestr") +
                       "&timestamp=" + request.Header("timestamp") + "&token=" + token;
    const std::string data = SignedData(request);
    // Without text fields the "&data=" part is missing altogether, not present and empty.
    if (!data.empty()) text += "&data=" + data;
    return engine::Crypto::Md5Hex(engine::Crypto::BytesOf(text), engine::HexCase::Upper);
}

std::string CheckHeaders(const ReceivedRequest& request) {
    if (request.Header("version") != "v2") return "version header is not v2";
    if (request.Header("deviceid").empty()) return "no deviceid header";
    const std::string nonce = request.Header("noncestr");
    // Digits and length are checked first so that stoll cannot throw: ten digits fit its range.
    // 2147483647 passes, 2147483648 is refused.
    if (!AllDigits(nonce) || nonce.size() > 10 || std::stoll(nonce) > 0x7FFFFFFF)
        return "noncestr is no non-negative 32-bit number";
    const std::optional<long> offset = SecondsFromNow(request.Header("timestamp"));
    // The clock may differ by up to 300 seconds either way; 301 is refused.
    if (!offset || std::labs(*offset) > 300) return "timestamp is not the current UTC time as yyyyMMddHHmmss";
    for (const auto& header : request.headers)
        if (EqualsIgnoringCase(header.first, "token")) return "the token travels in a header";
    return {};
}

// Leaves the signature and the token's value unchecked, so it needs no token.
std::string CheckForm(const ReceivedRequest& request) {
    if (std::string refusal = CheckHeaders(request); !refusal.empty()) return refusal;
    for (const ReceivedField& field : request.fields)
        if (EqualsIgnoringCase(field.name, "token")) return "the token travels in a field";
    return {};
}

bool TokenTravels(const ReceivedRequest& request, const std::string& token) {
    // An empty token would be found in every string and so refuse each request.
    if (token.empty()) return false;
    // Searches within values, so a token embedded in longer text is found as well, whatever the
    // header or field is called.
    auto carries = [&token](const std::string& value) { return value.find(token) != std::string::npos; };
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& h) { return carries(h.second); }) ||
           std::any_of(request.fields.begin(), request.fields.end(),
                       [&](const ReceivedField& f) { return carries(f.value); });
}

// The first failed check decides the reason, so a sign mismatch is reported only for a request
// that is otherwise in order. The sign must be in upper-case hex, as ExpectedSign makes it.
std::string CheckRequest(const ReceivedRequest& request, const std::string& token) {
    if (std::string refusal = CheckForm(request); !refusal.empty()) return refusal;
    if (TokenTravels(request, token)) return "the token travels in a header or field";
    if (request.Header("sign") != ExpectedSign(request, token)) return "sign mismatch";
    return {};
}

std::string EnvelopeText(int code, const std::string& tips, const std::string& dataJson) {
    return Envelope(code, tips, false, dataJson, "");
}

// The data travels enciphered in SaltData while Data is null and Encrypt is true; code and tips
// stay readable without the key.
std::string EncipheredEnvelopeText(int code, const std::string& tips, const std::string& dataJson,
                                   const std::string& key) {
    return Envelope(code, tips, true, "null", engine::Xxtea::EncryptToBase64(dataJson, key));
}

}  // namespace server_protocol
