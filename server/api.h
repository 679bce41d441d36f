// The school's server: what a request is, what it is answered, and the API
// that answers it, with its walls (who may do what) before every route.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/school.h"

namespace server {

class Committer;

// What the command line sets.
struct Options {
    std::string listen = "127.0.0.1:8080";
    std::string records;       // where the store is
    std::string site;          // the web edition's folder
    std::string tls_cert, tls_key;
    std::string public_url;    // the origin the server is reached at, https://...
    std::string trusted_proxy; // the one address whose X-Forwarded-For is read
};

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;
    std::string path;  // without its query
    Fields headers, arguments, cookies;
    std::string body;
    std::string peer;  // the address the connection came from
    bool tls = false;

    // The first of that name (headers without case), when there is one.
    std::optional<std::string> header(const std::string& name) const;
    std::optional<std::string> argument(const std::string& name) const;
    std::optional<std::string> cookie(const std::string& name) const;
};

struct Response {
    int status = 200;
    std::string type = "application/json";
    std::string body;
    Fields headers;
    int file = -1;  // a file's contents instead of the body (owned)
    std::uint64_t file_size = 0;
    // A reply that comes later (answers waiting for their commit): started
    // once the connection is set aside, it hands the reply to `reply`, from
    // any thread, so that no request thread waits meanwhile.
    std::function<void(std::function<void(Response&&)> reply)> later;
};

Response json_response(int status, const nlohmann::json& value);
// {"error": message} and, for a body at fault, {"field": field}.
Response error_response(int status, const std::string& message, const std::string& field = "");
Response no_content();

// Connections to the store, one per request at a time, opened as needed: the
// server keeps nothing else, so that several servers share one store.
class Stores {
public:
    explicit Stores(std::string location) : location_(std::move(location)) {}
    std::unique_ptr<records::School> take(std::string& why_not);
    // A connection that failed is closed, the next request opens another.
    void give_back(std::unique_ptr<records::School> school);

private:
    std::string location_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<records::School>> idle_;
};

// Passwords hashed with argon2id at a named cost, one at a time (each takes
// the cost's memory while it runs), and the sessions' random tokens.
class Passwords {
public:
    static constexpr unsigned long long PASSES = 2;
    static constexpr std::size_t MEMORY = 19u << 20;  // 19 MiB

    std::string hash(const std::string& password);
    bool verify(const std::string& hash, const std::string& password);
    // A new token, 256 random bits as hex, and the hash the store keeps of one.
    static std::string token();
    static std::string token_hash(const std::string& token);

private:
    std::mutex one_at_a_time_;
};

// Work too slow for a request thread (a password checked at argon2id's
// cost) on a thread of its own, one piece at a time, in the order given.
class SlowLane {
public:
    SlowLane();
    ~SlowLane();
    SlowLane(const SlowLane&) = delete;
    SlowLane& operator=(const SlowLane&) = delete;
    void add(std::function<void()> work);

private:
    void work();
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

// Who sent a request, as its session says.
struct Caller {
    std::optional<records::Signed> who;
    bool pupil() const { return who && who->pupil_id; }
    bool teacher() const { return who && who->teacher_id; }
};

class Api;

// Who a route answers: anybody (the sign-ins, a class's names), any session,
// a pupil's or a teacher's.
enum class Needs { ANYBODY, SESSION, PUPIL, TEACHER };

struct Route {
    const char* method;
    const char* path;  // "{}" stands for one segment, handed to the route in `parts`
    Needs needs;
    Response (*answer)(Api& api, const Request& request, records::School& school, const Caller& caller,
                       const std::vector<std::string>& parts);
};

// The routes of the API, in one table (routes.cpp): the pupils' and the
// teachers', and those of the teacher's page (teacher_page_routes.cpp).
std::vector<Route> api_routes();
std::vector<Route> core_routes();
std::vector<Route> teacher_page_routes();

inline constexpr const char* SESSION_COOKIE = "quorvik_session";
inline constexpr int PUPIL_SESSION_SECONDS = 30 * 24 * 3600;
inline constexpr int TEACHER_SESSION_SECONDS = 12 * 3600;
// Sign-ins slowed: so many failures within the window hold the next ones for as long.
inline constexpr int TEACHER_FAILURES = 10;
inline constexpr int ADDRESS_FAILURES = 20;
inline constexpr int FAILURE_WINDOW_SECONDS = 600;
inline constexpr int HOLD_SECONDS = 600;
inline constexpr std::size_t MAX_BODY = 256 * 1024;
inline constexpr std::size_t MAX_HEADERS = 8 * 1024;

class Api {
public:
    explicit Api(Options options);
    ~Api();

    // Every request: the walls, then its route, or the site's files.
    Response answer(const Request& request);

    const Options& options() const { return options_; }
    Passwords& passwords() { return passwords_; }
    // A hash no password matches, worked out once: an unknown name takes as
    // long to refuse as a wrong password.
    const std::string& nobodys_password_hash();
    Committer& committer() { return *committer_; }
    // A reply worked out on the slow lane, with a connection to the store of
    // its own; the request's thread goes on meanwhile.
    Response aside(std::function<Response(records::School&)> work);

    // The client's address: the connection's, or behind the trusted proxy the
    // one it forwarded.
    std::string client_address(const Request& request) const;
    // The session cookie for a new token, Secure when the server is reached by https.
    std::string session_cookie(const Request& request, const std::string& token, int seconds) const;
    // Whether sign-ins from the request's address, or for `who` too, are held; a
    // fault of the store leaves `fault` set.
    bool sign_ins_held(records::School& school, const Request& request, const std::string& who = "");
    // A failed sign-in counted for the address, and for `who` with its own limit.
    void failed_sign_in(records::School& school, const Request& request, const std::string& who = "",
                        int limit = 0);

private:
    Response routed(const Request& request);
    // The work's reply, over a connection to the store taken and given back.
    Response with_store(const std::function<Response(records::School&)>& work);
    Response site_file(const Request& request) const;
    bool own_origin(const Request& request) const;

    Options options_;
    Stores stores_;
    Passwords passwords_;
    std::unique_ptr<Committer> committer_;
    SlowLane slow_lane_;
    std::vector<Route> routes_ = api_routes();
    std::once_flag nobodys_password_hashed_;  // requests come on several threads
    std::string nobodys_password_hash_;
};

// The class codes: 8 capitals and digits, without the look-alikes 0 O 1 I L.
std::string new_class_code();
// A code as typed (tablets capitalise, pupils may not), as the store keeps it.
std::string class_code_as_kept(std::string code);

}  // namespace server
