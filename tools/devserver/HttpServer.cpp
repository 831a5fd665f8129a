/*
 * Runs each accepted connection on a pool worker as a loop of requests, with deadlines on waiting,
 * reading and writing. The loop waits for a request, starts its read deadline and lets httplib
 * parse and answer it through a TimedStream, whose first write starts the reply's deadline. A
 * thread-local flag, set by the post-routing handler and read by the loop on the same thread,
 * tells whether the reply announced the end of the connection. Bytes read ahead stay in the stream
 * between requests, so one stream serves the whole connection.
 */
#include "HttpServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;

// Set while a worker answers a request whose reply ends its connection.
thread_local bool closingAfterReply = false;

// Waits until the socket is ready for the events or the deadline has passed.
bool WaitFor(int sock, short events, Clock::time_point deadline) {
    // The time left is computed anew on each round, so a signal that interrupts poll does not
    // lengthen the wait.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{sock, events, 0};
        // The cap keeps a very long wait within poll's int argument.
        const int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 1 << 30)));
        // A closed or failed socket also counts as ready; the recv or send that follows then
        // reports it.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// A connection whose reads end at the request's deadline and whose writes end at the reply's.
class TimedStream final : public httplib::Stream {
public:
    // The limits are held by reference and must outlive the stream.
    TimedStream(int sock, const ConnectionLimits& limits) : sock_(sock), limits_(limits) {}

    // Must run before each request. Clearing the write deadline lets the next reply's time start
    // at its first byte instead of running on from the previous reply.
    void StartRequest() {
        readUntil_ = Clock::now() + limits_.read;
        writeUntil_.reset();
    }
    bool HasBuffered() const { return begin_ < end_; }
    // Whether a read or write ran past its deadline; the connection is then of no further use.
    bool Expired() const { return expired_; }

    // Buffered bytes come first: poll knows only what is still in the socket and would wait for
    // data already received.
    bool is_readable() const override { return HasBuffered() || WaitFor(sock_, POLLIN, readUntil_); }
    bool is_writable() const override {
        return WaitFor(sock_, POLLOUT, writeUntil_.value_or(Clock::now() + limits_.write));
    }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is read only once the buffer is used up, so refilling from the start
        // overwrites nothing unread.
        if (!HasBuffered()) {
            const ssize_t got = Receive(buffer_, sizeof buffer_);
            // 0 is the peer's orderly close, -1 an error or a passed deadline; both go to httplib
            // as they are.
            if (got <= 0) return got;
            begin_ = 0;
            end_ = static_cast<size_t>(got);
        }
        const size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        // Set by the first write only; later writes of the reply share the deadline, so a client
        // taking a few bytes at a time cannot extend it.
        if (!writeUntil_) writeUntil_ = Clock::now() + limits_.write;
        for (;;) {
            if (!WaitFor(sock_, POLLOUT, *writeUntil_)) return Expire();
            // MSG_DONTWAIT keeps send from blocking past the deadline, and MSG_NOSIGNAL turns a
            // closed peer into an error instead of a SIGPIPE that could end the process. Fewer
            // bytes than asked may be sent; the count tells the caller.
            const ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0 || (errno != EAGAIN && errno != EINTR)) return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    ssize_t Receive(char* into, size_t size) {
        for (;;) {
            if (!WaitFor(sock_, POLLIN, readUntil_)) return Expire();
            const ssize_t got = ::recv(sock_, into, size, MSG_DONTWAIT);
            if (got >= 0 || (errno != EAGAIN && errno != EINTR)) return got;
        }
    }

    // The flag tells the connection loop that a deadline passed, which the -1 alone does not
    // distinguish from other errors.
    ssize_t Expire() {
        expired_ = true;
        return -1;
    }

    void Address(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        // On failure ip and port keep the values the caller gave them.
        if (name(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        char host[NI_MAXHOST], service[NI_MAXSERV];
        if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                          NI_NUMERICHOST | NI_NUMERICSERV) != 0)
            return;
        ip = host;
        port = std::atoi(service);
    }

    int sock_;
    const ConnectionLimits& limits_;
    Clock::time_point readUntil_ = Clock::now();
    std::optional<Clock::time_point> writeUntil_;
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;
    bool expired_ = false;
};

}  // namespace

HttpServer::HttpServer(ConnectionLimits limits, size_t workers) : limits_(limits) {
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    set_keep_alive_max_count(limits.requestsPerConnection);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.idle).count());
    // Runs on the worker's own thread, so the thread-local flag belongs to the connection being
    // answered.
    set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        closingAfterReply = response.get_header_value("Connection") == "close";
    });
}

int HttpServer::BindLoopback(int port) {
    const int bound = port == 0 ? bind_to_any_port("127.0.0.1") : (bind_to_port("127.0.0.1", port) ? port : 0);
    // A failed bind to any port gives a negative number, which becomes 0 here.
    if (bound <= 0) return 0;
    // httplib listens with a backlog of 5, too few for a burst of clients.
    if (::listen(svr_sock_, SOMAXCONN) != 0) return 0;
    return bound;
}

bool HttpServer::process_and_close_socket(socket_t sock) {
    TimedStream stream(sock, limits_);
    bool closed = false;
    for (size_t left = limits_.requestsPerConnection; left > 0 && !closed; --left) {
        // The wait for the next request ends early when the server stops.
        const auto idleUntil = Clock::now() + limits_.idle;
        // A client may send its next request along with the last one; those bytes sit in the
        // buffer, where poll would not see them.
        bool ready = stream.HasBuffered();
        // Waiting in steps of at most 100 ms lets the worker notice a stopped server soon, even
        // with a long idle limit.
        while (!ready && svr_sock_ != INVALID_SOCKET && Clock::now() < idleUntil)
            ready = WaitFor(sock, POLLIN, std::min(idleUntil, Clock::now() + std::chrono::milliseconds(100)));
        if (!ready || svr_sock_ == INVALID_SOCKET) break;
        stream.StartRequest();
        closingAfterReply = false;
        // On the last permitted request (left is 1) httplib is told to close the connection, so
        // the reply can announce it.
        if (!process_request(stream, left == 1, closed, nullptr) || stream.Expired() || closingAfterReply) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace devserver
