// A real HTTP server on 127.0.0.1 for tests: it listens on a free port in its own threads, answers
// through handlers registered per method and path, and records every request it receives.
//
//   TestServer server;
//   server.Handle("POST", "/api/login", [](const ReceivedRequest& r) { return Reply{.body = "ok"}; });
//   ... request server.BaseUrl() + "/api/login" ...
//   EXPECT_EQ(server.Received().at(0).Field("name"), "车");
//
// Paths without a handler answer 404. The destructor cuts delays short and stops the server.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ServerProtocol.h"

namespace httplib {
class Server;
}

namespace testing_support {

using server_protocol::ReceivedField;
using server_protocol::ReceivedRequest;

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Waited before answering.
    std::chrono::milliseconds delay{0};
    // Sends the status line and headers announcing a body, then closes the connection.
    bool dropConnection = false;
};

using Handler = std::function<Reply(const ReceivedRequest&)>;

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // Registers (or replaces) the handler of a method ("GET", "POST") and path ("/api/x").
    void Handle(const std::string& method, const std::string& path, Handler handler);
    // Answers every request to that method and path with the same reply.
    void Handle(const std::string& method, const std::string& path, Reply reply);
    // Every request received so far, in order of arrival.
    std::vector<ReceivedRequest> Received() const;

private:
    Reply Answer(const ReceivedRequest& request);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<ReceivedRequest> received_;
};

}  // namespace testing_support
