// A stand-in for a server's Unix socket: every byte forwarded both ways to
// the real socket until fall_silent(), then nothing forwarded and every
// connection kept open, as a network that drops everything or a hung server.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "support/temporary_directory.h"

class SocketProxy {
public:
    // The socket named `name` in server_folder, stood in for by the one of
    // that name in folder().
    SocketProxy(const std::string& server_folder, const std::string& name);
    ~SocketProxy();
    SocketProxy(const SocketProxy&) = delete;
    SocketProxy& operator=(const SocketProxy&) = delete;

    std::string folder() const { return folder_.string(); }
    void fall_silent() { silent_ = true; }

private:
    void forward();

    TemporaryDirectory folder_;
    std::string server_;
    int listening_ = -1;
    std::atomic<bool> silent_{false}, stopping_{false};
    std::thread thread_;
};
