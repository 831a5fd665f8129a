#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<ReceivedField> ParseUrlEncoded(std::string_view body) {
    std::vector<ReceivedField> fields;
    while (!body.empty()) {
        std::string_view pair = body.substr(0, body.find('&'));
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        size_t equals = std::min(pair.find('='), pair.size());
        ReceivedField field;
        field.name = httplib::detail::decode_url(std::string(pair.substr(0, equals)), true);
        field.value = httplib::detail::decode_url(std::string(pair.substr(std::min(pair.size(), equals + 1))), true);
        fields.push_back(std::move(field));
    }
    return fields;
}

ReceivedRequest Record(const httplib::Request& request) {
    ReceivedRequest received{request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body, {}};
    if (request.is_multipart_form_data()) {
        for (const auto& [name, part] : request.files)
            received.fields.push_back({part.name, part.content, part.filename, part.content_type});
    } else if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        received.fields = ParseUrlEncoded(request.body);
    }
    return received;
}

}  // namespace

std::string ReceivedRequest::Header(std::string_view name) const {
    auto it = std::find_if(headers.begin(), headers.end(), [name](const auto& h) { return EqualsIgnoringCase(h.first, name); });
    return it == headers.end() ? std::string() : it->second;
}

std::string ReceivedRequest::Field(std::string_view name) const {
    auto it = std::find_if(fields.begin(), fields.end(), [name](const ReceivedField& f) { return f.name == name; });
    return it == fields.end() ? std::string() : it->value;
}

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection: an idle kept-alive connection would hold up stopping.
    server_->set_keep_alive_max_count(1);
    auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        ReceivedRequest received = Record(request);
        {
            std::lock_guard lock(mutex_);
            received_.push_back(received);
        }
        Reply reply = Answer(received);
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex_);
            stopping_.wait_for(lock, reply.delay, [this] { return stopped_; });
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.dropConnection) {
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
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) return Reply{.status = 404, .body = "Not Found"};
    return handler(request);
}

}  // namespace testing_support
