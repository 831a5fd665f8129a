// Reply envelopes, plain and enciphered, read into a reply model chosen by the first byte. With its
// top bit set, the rest is the data of an enciphered envelope, enciphered here under the reply key so
// that the reading of deciphered data is reached.
#include <cstdint>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "Models.h"
#include "engine/Xxtea.h"
#include "Web/Helper/APIQuery.h"

namespace {
constexpr const char* kReplyKey = "fuzz-reply-key";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> input(data, size);
    std::string text(fuzz::Text(input.subspan(1)));
    if (data[0] & 0x80) {
        text = R"({"Code":0,"Tips":null,"Encrypt":true,"SaltData":")" +
               engine::Xxtea::EncryptToBase64(text, kReplyKey) + R"("})";
    }
    fuzz::WithType(fuzz::ReplyModels{}, data[0] & 0x7F, [&]<class T>() {
        const auto answer = APIQuery::ReadReply<T>(text, kReplyKey);
        if (answer.code == 0 && text.empty()) __builtin_trap();  // an empty reply is a failure
    });
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
