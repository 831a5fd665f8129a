/*
 * Checks how the devserver treats connections that stall, announce too much or deliver an upload
 * in pieces. RawClient writes HTTP by hand on a plain socket, which lets a test stop in the middle
 * of a request or leave a reply unread. Headers turns the fixture's signed headers into text for
 * such requests. Ordinary calls go through httplib or the fixture's Call.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ServerFixture.h"

namespace {

using testing_support::ServerFixture;
using Clock = std::chrono::steady_clock;

// A client socket of the test on the port.
class RawClient {
public:
    // A failed connect is not reported here; it stays in connected_ and makes Send return false.
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    // The destructor closes the descriptor, so a copy would close it twice. Collections therefore
    // hold these clients by unique_ptr.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(const std::string& bytes) const {
        // True only when the one send took all the bytes. MSG_NOSIGNAL turns a write to a
        // connection the server has closed into an error; without it SIGPIPE would end the whole
        // test process.
        return connected_ &&
               ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What arrives within the time, until the server closes.
    std::string Receive(std::chrono::milliseconds within) const {
        std::string got;
        const auto until = Clock::now() + within;
        for (;;) {
            // Worked out anew on each pass, so the limit covers the whole reply and not each
            // piece: with 2000 ms given and a piece at 1500 ms, the next poll waits at most 500
            // ms.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd fd{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&fd, 1, static_cast<int>(left)) <= 0) return got;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero means the server closed and a negative value is an error; either way the bytes
            // gathered so far are returned.
            if (n <= 0) return got;
            got.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// Gives one "name: value" line per header without the blank line that ends a request's head.
// Callers add that line themselves.
std::string Headers(const std::vector<std::pair<std::string, std::string>>& headers) {
    std::string text;
    for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
    return text;
}

using DevServerConnectionsTest = ServerFixture;

TEST_F(DevServerConnectionsTest, ASecondServerCannotTakeAPortInUse) {
    Start();
    devserver::DevServer second(Defaults());
    // Bind reports failure as port 0. The second server is never told to listen, so taking the
    // port has to fail at this step.
    EXPECT_EQ(second.Bind(port_), 0);
}

// More stalled clients than workers, each kind on its own: a normal call is still answered once
// the stalled ones have used up their time.
TEST_F(DevServerConnectionsTest, StalledClientsAreCutAtTheirTimeLimitsAndOthersAreAnswered) {
    // 16 MiB is far more than socket buffers usually hold, so the server cannot finish writing
    // while the client reads nothing.
    std::ofstream(content_ / "assets" / "large.bin", std::ios::binary) << std::string(16 << 20, 'x');
    devserver::Options options = Defaults();
    options.workers = 4;
    // The trickle sends a byte every 300 ms, well inside this second. A limit that started again
    // with each byte would therefore never cut these clients; the time has to run over the whole
    // request.
    options.connections.read = std::chrono::milliseconds(1000);
    options.connections.write = std::chrono::milliseconds(1000);
    Start(options);
    const struct {
        const char* what;
        // The trickles outlast the test's patience: the header's 38 bytes take about 11 s and the
        // body's 1000 bytes about 300 s, so a quick answer cannot come from a stalled request
        // finishing by itself.
        std::string start, trickle;  // sent at once, then a byte of trickle every 300 ms
    } kinds[] = {
        {"a request line a byte at a time", "GET /assets/pictures/a.png HTTP/1.1\r\nHost: x\r\n",
         "X-Slow: " + std::string(30, 'z')},
        {"a body a byte at a time",
         "POST /Api/Config/ChangeLang HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 1000\r\n" +
             Headers(SignedHeaders("Api/Config/ChangeLang", {}, "", "d")) + "\r\n",
         std::string(1000, 'a')},
        {"a large reply nobody reads", "GET /assets/large.bin HTTP/1.1\r\nHost: x\r\n\r\n", ""},
    };
    for (const auto& kind : kinds) {
        std::vector<std::unique_ptr<RawClient>> stalled;
        // Eight clients for four workers. If each holds a worker for its second, they are gone
        // after about two, which leaves room under the 5 s checked below.
        for (int i = 0; i < 2 * static_cast<int>(options.workers); ++i) {
            stalled.push_back(std::make_unique<RawClient>(port_));
            ASSERT_TRUE(stalled.back()->Send(kind.start)) << kind.what;
        }
        std::atomic<bool> done = false;
        std::thread trickler([&] {
            for (size_t at = 0; !done && at < kind.trickle.size(); ++at) {
                // The result is ignored because these sends are expected to fail once the server
                // has cut the connection.
                for (const auto& client : stalled) client->Send(kind.trickle.substr(at, 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
        });
        httplib::Client client("127.0.0.1", port_);
        // Longer than the 5 s bound, so an answer that is somewhat late fails on its time and not
        // as a missing reply.
        client.set_read_timeout(6, 0);
        const auto started = Clock::now();
        const auto reply = client.Get("/assets/pictures/a.png");
        const auto took = Clock::now() - started;
        // The thread is stopped and joined before the first ASSERT. An ASSERT returns from the
        // test, and destroying a thread that is still joinable ends the process; the thread also
        // uses stalled and done by reference.
        done = true;
        trickler.join();
        ASSERT_TRUE(reply) << kind.what;
        EXPECT_EQ(reply->status, 200) << kind.what;
        EXPECT_LT(took, std::chrono::seconds(5)) << kind.what;
    }
}

// Each refused body is refused from its headers, before it is sent; a body larger than its
// endpoint takes is refused while it arrives.
TEST_F(DevServerConnectionsTest, BodiesAreRefusedFromTheirHeadersOrAtTheEndpointsLimit) {
    Start();
    // Signed for the upload endpoint but also sent to ChangeLang, whose cases expect the size
    // limit to answer.
    const auto signedHeaders = Headers(SignedHeaders("Api/Plans/UploadTempFile", {}, "", "d"));
    // The cases with an empty body announce up to 256 MiB and send none of it, so any reply must
    // come from the headers alone. Failed header checks are still answered with HTTP 200, while an
    // unknown endpoint gets 404. The chunked case announces no length and sends two chunks of
    // 65536 bytes, 131072 in all, so its size shows only as it arrives.
    const struct {
        const char* what;
        std::string head;
        std::string body;  // sent after the reply was awaited, when it is not empty
        const char* status;
    } cases[] = {
        {"a form body beyond the upload limit",
         "POST /Api/Plans/UploadTempFile HTTP/1.1\r\nHost: x\r\nContent-Length: 268435456\r\n"
         "Content-Type: multipart/form-data; boundary=b\r\n" +
             signedHeaders + "\r\n",
         "", "HTTP/1.1 413"},
        {"a body beyond a form endpoint's limit",
         "POST /Api/Config/ChangeLang HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n" +
             signedHeaders + "\r\n",
         "", "HTTP/1.1 413"},
        {"headers that fail the checks",
         "POST /Api/Plans/UploadTempFile HTTP/1.1\r\nHost: x\r\nContent-Length: 268435456\r\n"
         "Content-Type: multipart/form-data; boundary=b\r\nversion: v1\r\n\r\n",
         "", "HTTP/1.1 200"},
        {"an unknown endpoint", "POST /Api/Nothing HTTP/1.1\r\nHost: x\r\nContent-Length: 268435456\r\n\r\n", "",
         "HTTP/1.1 404"},
        {"chunks beyond a form endpoint's limit",
         "POST /Api/Config/ChangeLang HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n" +
             signedHeaders + "\r\n",
         "10000\r\n" + std::string(0x10000, 'a') + "\r\n10000\r\n" + std::string(0x10000, 'a') + "\r\n0\r\n\r\n",
         "HTTP/1.1 413"},
    };
    for (const auto& c : cases) {
        RawClient client(port_);
        ASSERT_TRUE(client.Send(c.head)) << c.what;
        // Not asserted, since the server may refuse and close while the chunks are still being
        // sent.
        if (!c.body.empty()) client.Send(c.body);
        const std::string reply = client.Receive(std::chrono::milliseconds(2000));
        // The first 12 characters are the protocol and the status, as in "HTTP/1.1 413". If
        // nothing arrived the text is empty and the case fails.
        EXPECT_EQ(reply.substr(0, 12), c.status) << c.what << ":\n" << reply;
    }
}

TEST_F(DevServerConnectionsTest, AnUploadArrivesIntoAFileAndIsKeptAsSentAndAnUnsignedOneLeavesNoFile) {
    Start();
    const std::string token = SessionFor("13900000021");
    std::string picture(3 << 20, '\0');
    // Steps of 7 modulo 256 run through every byte value, zeros and line breaks included, so a
    // upload treated as text would come back changed.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7);
    const std::vector<testing_support::FilePart> files = {{"picture", "p.png", "image/png", picture}};
    const auto refused = Call("Api/Plans/UploadTempFile", {}, "another-token", files);
    EXPECT_EQ(refused.code, 1);
    // Looks in both folders, so a file left half received is found as well as a finished one.
    // Iterating a missing folder throws, so the server must have made both by now.
    auto uploads = [this] {
        std::vector<std::filesystem::path> found;
        for (const char* folder : {"uploads", "incoming"})
            for (const auto& entry : std::filesystem::directory_iterator(data_ / folder)) found.push_back(entry.path());
        return found;
    };
    EXPECT_TRUE(uploads().empty());

    // While the upload arrives, its bytes so far are in a file of their own.
    const std::string part =
        "--b0\r\nContent-Disposition: form-data; name=\"picture\"; filename=\"p.png\"\r\nContent-Type: image/png\r\n\r\n";
    const std::string end = "\r\n--b0--\r\n";
    RawClient client(port_);
    // Content-Length covers the whole form, but only the first half of the picture follows, which
    // keeps the upload open while its file is looked for.
    ASSERT_TRUE(client.Send(
        "POST /Api/Plans/UploadTempFile HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: multipart/form-data; boundary=b0\r\n"
        "Content-Length: " +
        std::to_string(part.size() + picture.size() + end.size()) + "\r\n" +
        Headers(SignedHeaders("Api/Plans/UploadTempFile", {}, token, "device-1")) + "\r\n" + part +
        picture.substr(0, picture.size() / 2)));
    uintmax_t arrived = 0;
    // Waits up to 2 s for a quarter of the picture, 786432 bytes. Half has been sent; the margin
    // allows for bytes the server still holds in memory.
    for (int i = 0; i < 200 && arrived < picture.size() / 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const auto& file : uploads()) arrived = std::max(arrived, std::filesystem::file_size(file));
    }
    EXPECT_GE(arrived, picture.size() / 4);
    ASSERT_TRUE(client.Send(picture.substr(picture.size() / 2) + end));
    const std::string reply = client.Receive(std::chrono::milliseconds(5000));
    ASSERT_NE(reply.find("\"Code\":0"), std::string::npos) << reply;
    const std::vector<std::filesystem::path> kept = uploads();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].parent_path(), data_ / "uploads");
    std::ifstream in(kept[0], std::ios::binary);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 3 MiB of binary data.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == picture);
}

}  // namespace
