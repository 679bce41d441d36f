// The HTTP server: libmicrohttpd with its thread pool on epoll, connection
// timeouts, TLS through GnuTLS; each request read whole, handed to the API,
// its answer sent with the security headers, one log line a request.
#pragma once

#include <atomic>
#include <string>

#include "server/api.h"

struct MHD_Daemon;

namespace server {

class Http {
public:
    explicit Http(Api& api) : api_(api) {}
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Listening on options().listen; false with why_not.
    bool start(std::string& why_not);
    // The address it listens on, as HOST:PORT (a port 0 asked for is the one given).
    const std::string& listening() const { return listening_; }
    // No new connections; the requests under way finished, for at most `seconds`.
    void stop(int seconds);

    // libmicrohttpd's callbacks.
    struct Exchange;
    Api& api() { return api_; }
    std::atomic<int>& under_way() { return under_way_; }
    bool tls() const { return tls_; }

private:
    Api& api_;
    MHD_Daemon* daemon_ = nullptr;
    std::string listening_;
    std::string cert_, key_;
    std::atomic<int> under_way_{0};
    bool tls_ = false;
};

}  // namespace server
