// The devserver in the test's process on a free port of 127.0.0.1, over a small content folder and a
// fresh data folder, with a clock the test sets; calls are signed as the app signs them.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DevServer.h"

namespace testing_support {

// A file part of a call: field name, file name, content type and bytes.
struct FilePart {
    std::string field, fileName, contentType, bytes;
};

struct EnvelopeReply {
    int status = 0;    // HTTP; 0 when no reply came
    int code = -99;    // the envelope's; -99 when the body is no envelope
    std::string tips;  // empty for null
    nlohmann::json data;
};

class ServerFixture : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override;
    void TearDown() override;

    // Options on the fixture's folders and clock.
    devserver::Options Defaults() const;
    void Start(devserver::Options options);
    void Start() { Start(Defaults()); }
    void Stop();

    // Posts the endpoint call signed with the token (empty: none) from the device.
    EnvelopeReply Call(const std::string& path, const Fields& fields, const std::string& token = {},
                       const std::vector<FilePart>& files = {}, const std::string& device = "device-1") const;
    // The headers of a call signed with the token, for requests made by hand.
    static std::vector<std::pair<std::string, std::string>> SignedHeaders(const std::string& path, const Fields& fields,
                                                                          const std::string& token,
                                                                          const std::string& device);
    // An account with a session on the device; its token.
    std::string SessionFor(const std::string& phone, const std::string& device = "device-1");
    // A store of the test's own on the server's file.
    devserver::DevStore& Store();

    int port_ = 0;
    std::atomic<int64_t> now_{1'800'000'000};
    std::filesystem::path root_, content_, data_;

private:
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<devserver::DevStore> store_;
    std::thread listening_;
};

}  // namespace testing_support
