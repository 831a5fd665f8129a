// A request body received within a byte limit: a URL-encoded body in memory, or the parts of a
// multipart body, text parts in memory and file parts each streamed into a file of their own in a
// folder. Part files nobody moved away are removed with the upload.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServerProtocol.h"

namespace devserver {

class Upload {
public:
    Upload(std::filesystem::path folder, size_t limit) : folder_(std::move(folder)), limit_(limit) {}
    ~Upload();
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;

    // Reads the request's body through its reader; false when it is cut short, malformed or too large.
    bool Read(const httplib::Request& request, const httplib::ContentReader& content);
    bool TooLarge() const { return received_ > limit_; }
    // The fields, file parts naming their file in stored.
    const std::vector<server_protocol::ReceivedField>& Fields() const { return fields_; }

private:
    bool StartPart(const httplib::MultipartFormData& part);
    bool Append(const char* data, size_t size);
    // Ends the file of the part before; false when it could not be written whole.
    bool ClosePart();

    std::filesystem::path folder_;
    size_t limit_;
    size_t received_ = 0;
    std::string body_;
    std::vector<server_protocol::ReceivedField> fields_;
    std::ofstream file_;
};

}  // namespace devserver
