// A real quorvik-server for a test: a process of its own on a free port of
// the loopback, over a store of the test's, and a small HTTP client (libcurl)
// that talks to it as a browser or another system would.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

struct Reply {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case; the last of each
    std::vector<std::string> cookies_set;        // every Set-Cookie
};

struct Call {
    std::string method = "GET";
    std::string path;
    std::optional<std::string> body;
    std::optional<std::string> session;  // the session cookie's token
    std::optional<std::string> origin;   // unset: the server's own
    std::vector<std::string> headers;    // more, "Name: value"
};

class SchoolServer {
public:
    // Started with these options besides --listen and --records; waits until it listens.
    SchoolServer(const std::string& records, std::vector<std::string> options = {}, int port = 0);
    ~SchoolServer();
    SchoolServer(const SchoolServer&) = delete;
    SchoolServer& operator=(const SchoolServer&) = delete;

    bool running() const { return port_ != 0; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string origin() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
    // Under TLS: the certificate the client trusts.
    void trust(const std::string& certificate) { certificate_ = certificate; }
    Reply call(const Call& call) const;
    // The token of the session cookie a sign-in set, empty when none.
    static std::string session_of(const Reply& reply);
    // Stopped by a signal; the exit status (128 + signal when killed).
    int stop(int signal_number, double* seconds = nullptr);
    // What it wrote to standard error so far.
    std::string log() const { return read_file(folder_ / "log"); }

private:
    TemporaryDirectory folder_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string scheme_ = "http";
    std::string certificate_;
};

// quorvik-server's path, and the command line run with the store named.
std::string server_program();
