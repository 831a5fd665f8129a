/*
 * Signs a link in one stateless step after another: digest, Base64 text, then the two character
 * swaps; it throws when the digest cannot be made.
 */
#include "LinkSignature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace devserver {

std::string LinkSignature(std::string_view link, std::string_view secretKey) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()),
              reinterpret_cast<const unsigned char*>(link.data()), link.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA1 failed");
    // SHA-1 gives 20 bytes: 4 * (22 / 3) + 1 is 29, for 28 characters and the zero byte
    // EVP_EncodeBlock appends.
    std::vector<unsigned char> text(4 * ((length + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(text.data(), digest, static_cast<int>(length));
    // The returned length leaves out that zero byte.
    std::string encoded(text.begin(), text.begin() + written);
    std::replace(encoded.begin(), encoded.end(), '+', '-');
    std::replace(encoded.begin(), encoded.end(), '/', '_');
    return encoded;
}

}  // namespace devserver
