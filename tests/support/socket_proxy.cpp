/*
 * Stands between clients and a real Unix socket: the constructor binds and listens in a folder of
 * its own, then starts one thread that accepts clients, opens a connection to the server for each
 * and relays bytes both ways. The thread alone holds the pairs of descriptors; other threads steer
 * it through two atomic flags, which it looks at between polls of at most 50 ms.
 */
#include "support/socket_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

sockaddr_un address_of(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero has to fit too, so a path exactly as long as sun_path is refused.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Everything read from one end written to the other; false at the end of either.
bool pass_on(int from, int to) {
    char buffer[65536];
    // One read for each call; what does not fit the buffer stays in the socket and the next poll
    // reports it again.
    ssize_t n = read(from, buffer, sizeof buffer);
    for (ssize_t sent = 0; n > 0 && sent < n;) {
        ssize_t written = write(to, buffer + sent, static_cast<std::size_t>(n - sent));
        if (written <= 0) return false;
        sent += written;
    }
    return n > 0;
}

}  // namespace

SocketProxy::SocketProxy(const std::string& server_folder, const std::string& name)
    : server_(server_folder + "/" + name) {
    sockaddr_un address = address_of(folder_.string() + "/" + name);
    listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening_ < 0 || bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening_, 64) != 0)
        throw std::runtime_error("the proxy's socket: " + std::string(std::strerror(errno)));
    // Started last, since the thread uses listening_ as soon as it runs.
    thread_ = std::thread([this] { forward(); });
}

SocketProxy::~SocketProxy() {
    stopping_ = true;
    // Joined before the close, so that the thread never polls a closed descriptor.
    thread_.join();
    close(listening_);
}

void SocketProxy::forward() {
    std::vector<std::pair<int, int>> pairs;  // the client's end, the server's
    while (!stopping_) {
        std::vector<pollfd> waiting{{listening_, POLLIN, 0}};
        for (auto [client, server] : pairs) {
            waiting.push_back({client, POLLIN, 0});
            waiting.push_back({server, POLLIN, 0});
        }
        // Silent, nothing is read: what is sent waits in the sockets, unanswered.
        if (silent_) waiting.clear();
        // Woken often enough to see silence or the end asked for.
        if (poll(waiting.data(), waiting.size(), 50) <= 0 || silent_) continue;
        std::vector<std::pair<int, int>> open;
        // Pair i has its entries at 1 + 2i and 2 + 2i, after the listener at 0: pair 1 at 3 and 4.
        // A connection accepted below has no entry until the next round, so it joins open and not
        // pairs.
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            auto [client, server] = pairs[i];
            bool going = true;
            if (waiting[1 + 2 * i].revents) going = pass_on(client, server);
            if (going && waiting[2 + 2 * i].revents) going = pass_on(server, client);
            if (going) {
                open.emplace_back(client, server);
            } else {
                close(client);
                close(server);
            }
        }
        if (waiting[0].revents & POLLIN) {
            int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address = address_of(server_);
            if (client >= 0 && server >= 0 &&
                connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                open.emplace_back(client, server);
            } else {
                if (client >= 0) close(client);
                if (server >= 0) close(server);
            }
        }
        pairs = std::move(open);
    }
    for (auto [client, server] : pairs) {
        close(client);
        close(server);
    }
}
