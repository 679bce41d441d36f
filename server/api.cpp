/*
 * Decides what a request is answered, from the first size check to the reply. Api::answer() sends
 * API paths to routed() and the rest to site_file(). routed() picks a row of the route table,
 * turns the session cookie into a Caller and runs the route over a connection that with_store()
 * borrows from Stores. Work handed to aside() runs later on the SlowLane thread with a connection
 * of its own. The idle connections and the slow queue are shared between threads, each under its
 * own mutex.
 */
#include "server/api.h"

#include "server/committer.h"
#include "core/words.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace server {

namespace {

// The cast keeps bytes above 127 from reaching tolower() as negative numbers, which is undefined.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> first(const Fields& fields, const std::string& name, bool any_case) {
    for (const auto& [key, value] : fields)
        if (any_case ? lower(key) == lower(name) : key == name) return value;
    return std::nullopt;
}

// The scheme, host and port of a URL, as an Origin header names them.
std::string origin_of(const std::string& url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    std::size_t end = url.find('/', scheme + 3);
    return lower(url.substr(0, end));
}

// The files of the site and the types they are served with.
const char* type_of(const std::string& path) {
    static const std::pair<const char*, const char*> TYPES[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"},       {".mjs", "text/javascript"},
        {".wasm", "application/wasm"},         {".css", "text/css"},             {".webmanifest", "application/manifest+json"},
        {".svg", "image/svg+xml"},             {".png", "image/png"},            {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"}, {".ico", "image/x-icon"},
    };
    for (const auto& [ending, type] : TYPES)
        if (path.size() >= std::string_view(ending).size() && path.ends_with(ending)) return type;
    return "application/octet-stream";
}

// Walks pattern and path side by side. "/api/x/{}/y" matches "/api/x/7/y" with parts holding "7".
// An empty segment fails, and so does anything left over in the path, such as a trailing slash.
// After a failed match parts may hold segments already taken, hence the clear() at the start.
bool matches(const char* pattern, const std::string& path, std::vector<std::string>& parts) {
    parts.clear();
    std::string_view want = pattern, have = path;
    while (!want.empty()) {
        if (want.starts_with("{}")) {
            std::size_t end = have.find('/');
            std::string_view part = have.substr(0, end);
            if (part.empty()) return false;
            parts.emplace_back(part);
            have.remove_prefix(part.size());
            want.remove_prefix(2);
        } else {
            if (have.empty() || have.front() != want.front()) return false;
            have.remove_prefix(1);
            want.remove_prefix(1);
        }
    }
    return have.empty();
}

}  // namespace

std::optional<std::string> Request::header(const std::string& name) const { return first(headers, name, true); }
std::optional<std::string> Request::argument(const std::string& name) const { return first(arguments, name, false); }
std::optional<std::string> Request::cookie(const std::string& name) const { return first(cookies, name, false); }

Response json_response(int status, const nlohmann::json& value) {
    Response response;
    response.status = status;
    // With the replace handler, text that is not valid UTF-8 gets a replacement character; the
    // default handler would throw.
    response.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

Response error_response(int status, const std::string& message, const std::string& field) {
    nlohmann::json body = {{"error", message}};
    if (!field.empty()) body["field"] = field;
    return json_response(status, body);
}

Response no_content() {
    Response response;
    response.status = 204;
    response.type.clear();
    return response;
}

// The lock covers only the idle list. Opening a connection happens outside it, so a slow store
// does not hold up threads that could take or return one.
std::unique_ptr<records::School> Stores::take(std::string& why_not) {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto school = std::move(idle_.back());
            idle_.pop_back();
            return school;
        }
    }
    return records::School::open(location_, why_not);
}

void Stores::give_back(std::unique_ptr<records::School> school) {
    // A lost connection is not put back: it is destroyed with the parameter when this returns.
    if (!school || school->lost()) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(school));
}

// The result holds the salt and the cost beside the hash, so verify() needs nothing but this
// string. It is empty when hashing fails, for instance for want of memory, and a caller has to
// test for that before storing it.
std::string Passwords::hash(const std::string& password) {
    std::lock_guard lock(one_at_a_time_);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), PASSES, MEMORY, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return "";
    return out;
}

bool Passwords::verify(const std::string& hash, const std::string& password) {
    std::lock_guard lock(one_at_a_time_);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Passwords::token() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits a byte and the closing NUL: 65 characters for 32 bytes.
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return hex;
}

// Without key or salt, the same token always gives the same 64 hex digits, which lets routed()
// find a session by the hash alone.
std::string Passwords::token_hash(const std::string& token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string new_class_code() {
    static constexpr char LETTERS[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    std::string code;
    // The subtraction leaves out the string's closing NUL, so the draw is among 31 characters.
    // randombytes_uniform() favours none of them, as a plain remainder would.
    for (int i = 0; i < 8; ++i) code += LETTERS[randombytes_uniform(sizeof LETTERS - 1)];
    return code;
}

// Changes case only: "ab3k" becomes "AB3K", while blanks and dashes stay.
std::string class_code_as_kept(std::string code) {
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// The thread may run work() at once. This holds because thread_ is the last member declared, so
// the mutex, the queue and the flag are already built.
SlowLane::SlowLane() : thread_([this] { work(); }) {}

// Work already queued is still done: work() returns only when it finds the queue empty, and join()
// waits for that.
SlowLane::~SlowLane() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    arrived_.notify_all();
    thread_.join();
}

void SlowLane::add(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    arrived_.notify_one();
}

void SlowLane::work() {
    std::vector<std::function<void()>> taken;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            // Takes the whole queue at once, so add() is not blocked while the pieces run. What
            // arrives meanwhile waits for the next round, and the order is kept.
            taken.swap(queue_);
        }
        for (auto& piece : taken) piece();
        // Needed before the next swap, which would otherwise put the finished pieces back into
        // queue_ to run again.
        taken.clear();
    }
}

// The members are built in the order the class declares them, so the later ones read options_, as
// the parameter has been moved from by then.
Api::Api(Options options)
    : options_(std::move(options)),
      stores_(options_.records),
      committer_(std::make_unique<Committer>(stores_, records::is_postgres(options_.records) ? 4 : 1)) {}
// Defined here, where Committer is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
Api::~Api() = default;

const std::string& Api::nobodys_password_hash() {
    // Threads that come while the first one is hashing wait here, then all read the same finished
    // string.
    std::call_once(nobodys_password_hashed_,
                   [this] { nobodys_password_hash_ = passwords_.hash("not a password of anybody's"); });
    return nobodys_password_hash_;
}

std::string Api::client_address(const Request& request) const {
    if (options_.trusted_proxy.empty() || request.peer != options_.trusted_proxy) return request.peer;
    // The proxy adds the address it saw last: what comes before is the client's to say.
    std::optional<std::string> forwarded = request.header("X-Forwarded-For");
    if (!forwarded) return request.peer;
    // From "a, b" this takes " b", and the blanks go next. Without a comma, rfind() gives npos,
    // and npos + 1 wraps to 0, so the whole header is taken.
    std::string last = forwarded->substr(forwarded->rfind(',') + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? request.peer : last;
}

std::string Api::session_cookie(const Request& request, const std::string& token, int seconds) const {
    // Behind a proxy that ends TLS, request.tls can be false although the browser uses https; the
    // public URL settles it then.
    bool secure = request.tls || origin_of(options_.public_url).starts_with("https://");
    return std::string(SESSION_COOKIE) + "=" + token + "; Max-Age=" + std::to_string(seconds) +
           "; Path=/; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "");
}

// A store that cannot say counts as held, so a fault never opens the way to a sign-in. The
// "address " prefix marks the address's entry in the store, and `who` is looked up separately
// under its own name.
bool Api::sign_ins_held(records::School& school, const Request& request, const std::string& who) {
    bool held = false;
    if (!school.held("address " + client_address(request), held) || held) return true;
    if (!who.empty() && (!school.held(who, held) || held)) return true;
    return false;
}

// The address is counted first, and if that fails `who` is not counted. The limit applies to `who`
// alone, so a caller that names one must pass a limit as well.
void Api::failed_sign_in(records::School& school, const Request& request, const std::string& who, int limit) {
    if (!school.count_failure("address " + client_address(request), ADDRESS_FAILURES, FAILURE_WINDOW_SECONDS,
                              HOLD_SECONDS))
        return;
    if (!who.empty()) school.count_failure(who, limit, FAILURE_WINDOW_SECONDS, HOLD_SECONDS);
}

bool Api::own_origin(const Request& request) const {
    std::optional<std::string> origin = request.header("Origin");
    // A POST without an Origin header is refused, so a client that is not a browser has to send
    // one.
    if (!origin) return false;
    std::string own = options_.public_url.empty()
                          ? std::string(request.tls ? "https://" : "http://") + request.header("Host").value_or("")
                          : origin_of(options_.public_url);
    return lower(*origin) == lower(own);
}

Response Api::answer(const Request& request) {
    std::size_t header_bytes = request.path.size();
    // The 4 stands for the colon, the blank and the line end around each header.
    for (const auto& [name, value] : request.headers) header_bytes += name.size() + value.size() + 4;
    if (header_bytes > MAX_HEADERS) return error_response(431, _("the request's headers are too large"));
    if (request.body.size() > MAX_BODY) return error_response(413, _("the request's body is too large"));
    if (request.method == "POST" && !own_origin(request))
        return error_response(403, _("a request from another site's page"));
    // The slash is part of the test, so a site file such as "/apiary.html" is not taken for a
    // route.
    if (request.path == "/api" || request.path.starts_with("/api/")) return routed(request);
    if (request.method != "GET" && request.method != "HEAD") return error_response(405, _("only GET here"));
    return site_file(request);
}

Response Api::routed(const Request& request) {
    std::vector<std::string> parts;
    const Route* found = nullptr;
    bool path_known = false;
    for (const Route& route : routes_) {
        // A path that matches with another method does not end the search, as a later row may have
        // the same path with the right one. If none has, path_known turns the 404 into a 405.
        if (!matches(route.path, request.path, parts)) continue;
        path_known = true;
        if (request.method == route.method || (request.method == "HEAD" && std::string(route.method) == "GET")) {
            found = &route;
            break;
        }
    }
    if (!found) return path_known ? error_response(405, _("not with this method")) : error_response(404, _("no such page"));
    return with_store([&](records::School& school) {
        Caller caller;
        std::optional<std::string> token = request.cookie(SESSION_COOKIE);
        // A false result is a fault of the store and gives 503, even on a route open to anybody.
        // Whether there is a session shows in caller.who: none gives 401 below, one of the wrong
        // kind 403.
        if (token && !school.session(Passwords::token_hash(*token), caller.who))
            return error_response(503, _("the records cannot be reached; try again"));
        if (found->needs != Needs::ANYBODY && !caller.who) return error_response(401, _("sign in first"));
        if ((found->needs == Needs::PUPIL && !caller.pupil()) || (found->needs == Needs::TEACHER && !caller.teacher()))
            return error_response(403, _("not for this session"));
        // The caller, the parts and the connection last only for this call, so a route that uses
        // aside() must copy what its work needs.
        return found->answer(*this, request, school, caller, parts);
    });
}

Response Api::with_store(const std::function<Response(records::School&)>& work) {
    std::string why_not;
    std::unique_ptr<records::School> school = stores_.take(why_not);
    if (!school) return error_response(503, _("the records cannot be reached; try again"));
    Response response = work(*school);
    // Replaces even a finished reply, since it may rest on work the store never completed. Should
    // the work throw, the connection is closed rather than returned to the idle list.
    if (school->lost()) response = error_response(503, _("the records cannot be reached; try again"));
    stores_.give_back(std::move(school));
    return response;
}

// Nothing runs until `later` is called; that only queues the work, and the reply is then made on
// the slow lane's thread.
Response Api::aside(std::function<Response(records::School&)> work) {
    Response response;
    response.later = [this, work = std::move(work)](std::function<void(Response&&)> reply) {
        slow_lane_.add([this, work, reply = std::move(reply)] { reply(with_store(work)); });
    };
    return response;
}

Response Api::site_file(const Request& request) const {
    std::string path = request.path;
    if (path == "/") path = "/index.html";
    // Only names of the site's own: no way up, no hidden files, nothing but plain files.
    if (path.find("/.") != std::string::npos || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos || options_.site.empty())
        return error_response(404, _("no such page"));
    std::string file = options_.site + path;
    // O_NOFOLLOW refuses a symbolic link as the last name of the path.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat about {};
    // A folder opens for reading as well, so it is dropped here. With fd back at -1, a folder
    // "teacher" still lets "/teacher" find teacher.html.
    if (fd >= 0 && fstat(fd, &about) == 0 && !S_ISREG(about.st_mode)) {
        ::close(fd);
        fd = -1;
    }
    // Looks for a dot behind the last slash only, so "/v1.2/help" is tried as help.html, while a
    // missing "/logo.png" is not tried again.
    if (fd < 0 && path.find('.', path.rfind('/')) == std::string::npos) {
        // A page without its ending: /teacher is teacher.html.
        file += ".html";
        // The path gets the ending too, as type_of() reads the type from it.
        path += ".html";
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0 && (fstat(fd, &about) != 0 || !S_ISREG(about.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return error_response(404, _("no such page"));
    Response response;
    response.type = type_of(path);
    // The open descriptor goes with the response, which has no destructor to close it: whoever
    // receives the response must do so.
    response.file = fd;
    response.file_size = static_cast<std::uint64_t>(about.st_size);
    return response;
}

}  // namespace server
