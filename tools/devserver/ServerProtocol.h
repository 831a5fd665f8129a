// What the API server checks and answers, shared by the devserver and the tests' loopback server.
//
// A request passes when the "version" header is "v2", a device id is given, the nonce is a
// non-negative 32-bit number, the UTC timestamp is within five minutes of now, no header or field is
// named "token" or carries the session token, and "sign" equals the upper-case hex MD5 of
// "deviceid=…&noncestr=…&timestamp=…&token=…" followed, when there are text fields, by "&data=" and
// the text fields sorted by name as name=value joined with "&" (file parts unsigned, leading and
// trailing "&" dropped). Replies are the JSON envelope {Code, Tips, Encrypt, Data, SaltData}.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
struct Request;
}

namespace server_protocol {

// A field of a form body. File parts of a multipart body carry a file name and content type.
struct ReceivedField {
    std::string name;
    std::string value;
    std::string fileName;
    std::string contentType;
    // The file a part was received into, when its bytes are there and not in value.
    std::string stored;
    bool operator==(const ReceivedField&) const = default;
};

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // empty for multipart bodies, whose parts are in fields
    // URL-encoded fields in body order; multipart parts in field-name order.
    std::vector<ReceivedField> fields;

    // By case-insensitive name; empty when absent.
    std::string Header(std::string_view name) const;
    // The value of the first field of that name; empty when absent.
    std::string Field(std::string_view name) const;
    // The file part of that name; null when absent.
    const ReceivedField* File(std::string_view name) const;
};

// The request as received, with its URL-encoded or multipart fields.
ReceivedRequest Record(const httplib::Request& request);
// The fields of a URL-encoded body, in body order.
std::vector<ReceivedField> UrlEncodedFields(std::string_view body);

// The data string and the sign the server computes for a request signed with the token.
std::string SignedData(const ReceivedRequest& request);
std::string ExpectedSign(const ReceivedRequest& request, const std::string& token);

// Why the request's headers fail the checks that do not depend on the session; empty when they pass.
std::string CheckHeaders(const ReceivedRequest& request);
// Why the request fails the checks that do not depend on the session; empty when it passes them.
std::string CheckForm(const ReceivedRequest& request);
// Whether the token travels in a header or field (an empty token never does).
bool TokenTravels(const ReceivedRequest& request, const std::string& token);
// Why the request fails every check when signed with the token; empty when it passes.
std::string CheckRequest(const ReceivedRequest& request, const std::string& token);

// The envelope text; empty tips and salt data travel as null.
std::string EnvelopeText(int code, const std::string& tips, const std::string& dataJson = "null");
// The envelope with the data XXTEA-enciphered under the key as Base64 SaltData.
std::string EncipheredEnvelopeText(int code, const std::string& tips, const std::string& dataJson,
                                   const std::string& key);

}  // namespace server_protocol
