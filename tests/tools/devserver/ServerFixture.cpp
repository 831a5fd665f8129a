/*
 * Runs a devserver inside the test process and gives tests two ways to it: signed HTTP calls, and
 * a separate store on the same database file. SetUp lays out the folders, Start binds a port and
 * listens on a thread of its own, and TearDown undoes both. The server and the store read the time
 * from now_, so a test moves both at once.
 */
#include "ServerFixture.h"

#include <httplib.h>

#include <ctime>
#include <fstream>
#include <unistd.h>

#include "ServerProtocol.h"

namespace testing_support {

void ServerFixture::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("devserver-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    // The process id and test name keep parallel runs apart; this clears what an earlier run with
    // the same id may have left.
    std::filesystem::remove_all(root_);
    content_ = root_ / "content";
    data_ = root_ / "data";
    std::filesystem::create_directories(content_ / "api");
    std::filesystem::create_directories(content_ / "assets" / "pictures");
    std::ofstream(content_ / "assets" / "pictures" / "a.png", std::ios::binary) << "picture bytes";
}

void ServerFixture::TearDown() {
    // The server and then the store are let go before their files are deleted. Stop does nothing
    // if the test already called it.
    Stop();
    store_.reset();
    std::filesystem::remove_all(root_);
}

devserver::Options ServerFixture::Defaults() const {
    devserver::Options options;
    options.content = content_;
    options.data = data_;
    // Runs on the server's threads while the test changes the time, which is why now_ is atomic.
    // It refers to the fixture, so the server must not outlive it.
    options.clock = [this] { return now_.load(); };
    return options;
}

void ServerFixture::Start(devserver::Options options) {
    server_ = std::make_unique<devserver::DevServer>(std::move(options));
    // Port 0 lets the system choose a free one. Binding happens before the thread starts, so port_
    // is set when Start returns.
    port_ = server_->Bind(0);
    ASSERT_GT(port_, 0);
    listening_ = std::thread([this] { server_->Listen(); });
}

void ServerFixture::Stop() {
    if (!server_) return;
    // Makes Listen return so that the join can finish. The server is destroyed only after that, as
    // the thread is still using it.
    server_->Stop();
    listening_.join();
    server_.reset();
}

std::vector<std::pair<std::string, std::string>> ServerFixture::SignedHeaders(const std::string& path,
                                                                              const Fields& fields,
                                                                              const std::string& token,
                                                                              const std::string& device) {
    // Fourteen digits and the closing zero.
    char stamp[15];
    // The machine's clock in UTC, not now_: moving the test's time does not change the stamp.
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", std::gmtime(&now));
    server_protocol::ReceivedRequest request;
    request.method = "POST";
    request.path = "/" + path;
    request.headers = {{"version", "v2"}, {"deviceid", device}, {"noncestr", "12345"}, {"timestamp", stamp}};
    for (const auto& [name, value] : fields) request.fields.push_back({name, value});
    // Computed by ServerProtocol's own function over the request as the server would receive it,
    // so the sign fits by construction. It is added last because it is made from the other
    // headers.
    request.headers.emplace_back("sign", server_protocol::ExpectedSign(request, token));
    return request.headers;
}

EnvelopeReply ServerFixture::Call(const std::string& path, const Fields& fields, const std::string& token,
                                  const std::vector<FilePart>& files, const std::string& device) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30, 0);
    const auto signedHeaders = SignedHeaders(path, fields, token, device);
    const httplib::Headers headers(signedHeaders.begin(), signedHeaders.end());
    const std::string target = "/" + path;
    // Without files the fields go as a URL-encoded form; with files they become multipart parts
    // with neither file name nor content type.
    httplib::Result result = [&] {
        if (files.empty()) return client.Post(target.c_str(), headers, httplib::Params(fields.begin(), fields.end()));
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
        for (const FilePart& file : files) items.push_back({file.field, file.bytes, file.fileName, file.contentType});
        return client.Post(target.c_str(), headers, items);
    }();
    EnvelopeReply reply;
    if (!result) return reply;
    reply.status = result->status;
    // With exceptions turned off, a body that is not JSON gives a value that is no object, so the
    // reply keeps its HTTP status and code -99.
    const nlohmann::json envelope = nlohmann::json::parse(result->body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("Code")) return reply;
    reply.code = envelope["Code"].get<int>();
    if (envelope["Tips"].is_string()) reply.tips = envelope["Tips"].get<std::string>();
    reply.data = envelope["Data"];
    return reply;
}

devserver::DevStore& ServerFixture::Store() {
    // Made on first use, which may come before Start. Nothing guards this check, so threads may
    // share the store only after one call has made it. It has the default lifetimes, whatever
    // options the server was given.
    if (!store_) {
        std::filesystem::create_directories(data_);
        store_ = std::make_unique<devserver::DevStore>(data_ / "devserver.sqlite", devserver::Lifetimes{},
                                                       [this] { return now_.load(); });
    }
    return *store_;
}

std::string ServerFixture::SessionFor(const std::string& phone, const std::string& device) {
    const std::optional<int64_t> account = Store().CreateAccount(phone, "password-of-" + phone);
    // An empty result is taken to mean the phone already has an account, so a second call for the
    // same phone opens another session on it.
    if (!account) return Store().OpenSession(Store().AccountByPhone(phone)->id, device);
    return Store().OpenSession(*account, device);
}

}  // namespace testing_support
