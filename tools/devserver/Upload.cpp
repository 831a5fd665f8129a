/*
 * Receives one request body per object and sorts its bytes as they arrive. Append counts each
 * piece and routes it by the newest field: into body_ while there is none, into file_ when that
 * field has a stored path, otherwise into its value. StartPart adds the field, and the single
 * stream is closed before the next part begins.
 */
#include "Upload.h"

#include "engine/Crypto.h"

namespace devserver {

Upload::~Upload() {
    // An open part has to be closed before its file is removed; a file already moved away is
    // passed over through the ignored error.
    ClosePart();
    std::error_code ignored;
    for (const server_protocol::ReceivedField& field : fields_)
        if (!field.stored.empty()) std::filesystem::remove(field.stored, ignored);
}

bool Upload::Read(const httplib::Request& request, const httplib::ContentReader& content) {
    if (!request.is_multipart_form_data()) {
        if (!content([this](const char* data, size_t size) { return Append(data, size); })) return false;
        fields_ = server_protocol::UrlEncodedFields(body_);
        return true;
    }
    const bool read = content([this](const httplib::MultipartFormData& part) { return StartPart(part); },
                              [this](const char* data, size_t size) { return Append(data, size); });
    // ClosePart comes first so that the last part's file is closed even when reading failed.
    return ClosePart() && read;
}

bool Upload::ClosePart() {
    if (!file_.is_open()) return true;
    // Closing flushes the buffered bytes, so a full disk may show only here.
    file_.close();
    return !file_.fail();
}

bool Upload::StartPart(const httplib::MultipartFormData& part) {
    if (!ClosePart()) return false;
    server_protocol::ReceivedField field{part.name, {}, part.filename, part.content_type};
    if (!part.filename.empty()) {
        std::vector<uint8_t> random(12);
        engine::Crypto::RandomBytes(random);
        // The name comes from random bytes, so the sender's file name never becomes a path.
        field.stored = (folder_ / (engine::Crypto::Md5Hex(random) + ".part")).string();
        file_.open(field.stored, std::ios::binary);
    }
    fields_.push_back(std::move(field));
    return fields_.back().stored.empty() || file_.is_open();
}

bool Upload::Append(const char* data, size_t size) {
    // A refused piece stays counted, which is how TooLarge recognises this failure. With a limit
    // of 10, the tenth byte passes and the eleventh fails.
    received_ += size;
    if (received_ > limit_) return false;
    if (fields_.empty()) {
        body_.append(data, size);
    } else if (!fields_.back().stored.empty()) {
        if (!file_.write(data, static_cast<std::streamsize>(size))) return false;
    } else {
        fields_.back().value.append(data, size);
    }
    return true;
}

}  // namespace devserver
