/*
 * Serves HTTP on a loopback port from a background thread, passing every GET and POST through one
 * function that records the request, finds its reply and sends it. The recorded requests, the
 * handlers and the stop flag are shared with the test's thread under one mutex, which is let go
 * while a handler runs or a delay is waited out. The destructor raises the flag before it joins,
 * so a delayed reply does not hold it up.
 */
#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace testing_support {

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection: an idle kept-alive connection would hold up stopping.
    server_->set_keep_alive_max_count(1);
    auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        ReceivedRequest received = server_protocol::Record(request);
        {
            std::lock_guard lock(mutex_);
            // Recorded before the reply is made, so a test can see a request whose answer is still
            // delayed.
            received_.push_back(received);
        }
        Reply reply = Answer(received);
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex_);
            // The predicate ends the wait at once if the stop came before the wait began.
            stopping_.wait_for(lock, reply.delay, [this] { return stopped_; });
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.dropConnection) {
            // Announces 11 bytes for a 10-byte body and 1 for an empty one; the provider then
            // fails without writing any.
            response.set_content_provider(reply.body.size() + 1, reply.contentType,
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            response.set_content(reply.body, reply.contentType);
        }
    };
    server_->Get(".*", serve);
    server_->Post(".*", serve);

    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "TestServer could not listen on 127.0.0.1";
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    // No thread was started if binding failed.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string TestServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TestServer::Handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[{method, path}] = std::move(handler);
}

void TestServer::Handle(const std::string& method, const std::string& path, Reply reply) {
    Handle(method, path, [reply](const ReceivedRequest&) { return reply; });
}

std::vector<ReceivedRequest> TestServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

Reply TestServer::Answer(const ReceivedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto it = handlers_.find({request.method, request.path});
        // Copied so that it runs unlocked and may itself call Handle or Received.
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) return Reply{.status = 404, .body = "Not Found"};
    return handler(request);
}

}  // namespace testing_support
