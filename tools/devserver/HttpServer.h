// httplib's server with time limits per connection: a request must arrive whole, and its reply be
// taken whole, within limits of their own, so that a slow or stalled client holds a worker only that
// long; a connection ends with a reply that says "Connection: close" and after any time limit. The
// listening socket reuses a closed port's address but never shares a port in use.
#pragma once

#include <httplib.h>

#include <chrono>

namespace devserver {

struct ConnectionLimits {
    // From the first byte of a request to the last byte of its body.
    std::chrono::milliseconds read{30000};
    // From the first byte of a reply to its last.
    std::chrono::milliseconds write{60000};
    // How long a kept-alive connection waits for its next request.
    std::chrono::milliseconds idle{5000};
    size_t requestsPerConnection = 100;
};

class HttpServer : public httplib::Server {
public:
    HttpServer(ConnectionLimits limits, size_t workers);

    // Binds 127.0.0.1 on the port (0: a free one) with room for many connections waiting to be
    // accepted; the port, 0 when it cannot.
    int BindLoopback(int port);

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
};

}  // namespace devserver
