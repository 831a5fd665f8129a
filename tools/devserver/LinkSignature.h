// The signature of a signed asset link, computed on the server's side: the URL-safe Base64 text
// ("+" as "-", "/" as "_", "=" padding kept) of HMAC-SHA1 over the link up to its expiry
// (address + path + "?e=" + expiry), keyed with the bytes of the secret key.
#pragma once

#include <string>
#include <string_view>

namespace devserver {

std::string LinkSignature(std::string_view link, std::string_view secretKey);

}  // namespace devserver
