/*
 * Puts libmicrohttpd in front of the API. The library calls on_request several times for one
 * request: with the headers, with each piece of the body, and at its end, when the API is asked.
 * An Exchange carries the request between these calls, from the first one until on_completed logs
 * and frees it. A reply that comes later is stored in the Exchange while the connection is
 * suspended. The count of requests under way, raised and lowered by the two callbacks, tells stop
 * when it may finish.
 */
#include "server/http.h"
#include "core/text.h"
#include "core/words.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace server {

namespace {

// No request waits in its thread for its answers' commit (its connection is
// set aside meanwhile), so a few threads serve every connection.
constexpr unsigned THREADS = 4;
// A connection on which nothing moves for this long is closed by the library, so idle clients do
// not hold their places.
constexpr unsigned SILENT_SECONDS = 10;
// Far above the headers a request may have: those above MAX_HEADERS get 431
// from the API, whose words say why; these are refused by the library itself.
constexpr std::size_t CONNECTION_MEMORY = 16 * 1024;

// send adds these to each response it makes, errors and files included.
const char* const SECURITY_HEADERS[][2] = {
    {"Content-Security-Policy", "script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
};

// False only when the file cannot be opened; an empty file counts as read.
bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// Gives an empty text for a missing address or one of another family.
std::string address_text(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address && address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address && address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

// The library passes a null value for an argument without an equals sign, as in /?a, and a string
// cannot be made from null. MHD_YES asks for the next pair.
MHD_Result collect(void* into, MHD_ValueKind, const char* key, const char* value) {
    static_cast<Fields*>(into)->emplace_back(key ? key : "", value ? value : "");
    return MHD_YES;
}

}  // namespace

// One request on its way: what came, and since when.
struct Http::Exchange {
    Request request;
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    // Set while the body is arriving; the refusal is sent once the body has ended.
    bool too_large = false;
    // 0 until send has been given a reply, so it also tells whether the request is answered.
    int status = 0;
    std::optional<Response> reply;  // one that came later, for the connection set aside
};

namespace {

// Makes the library's response from a file when there is a descriptor, else from the body. The
// body is copied because response ends with this call, while the sending goes on after it. A
// descriptor passes to the library, which closes it with the response.
MHD_Result send(MHD_Connection* connection, Http::Exchange& exchange, Response response) {
    MHD_Response* reply =
        response.file >= 0
            ? MHD_create_response_from_fd(response.file_size, response.file)
            : MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY);
    if (!reply) return MHD_NO;
    for (const auto& header : SECURITY_HEADERS) MHD_add_response_header(reply, header[0], header[1]);
    if (!response.type.empty()) MHD_add_response_header(reply, "Content-Type", response.type.c_str());
    for (const auto& [name, value] : response.headers) MHD_add_response_header(reply, name.c_str(), value.c_str());
    exchange.status = response.status;
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), reply);
    // Gives up only this function's hold: the queued response lives until it is sent.
    MHD_destroy_response(reply);
    return queued;
}

MHD_Result on_request(void* context, MHD_Connection* connection, const char* url, const char* method, const char*,
                      const char* upload, size_t* upload_size, void** state) {
    Http& http = *static_cast<Http*>(context);
    auto* exchange = static_cast<Http::Exchange*>(*state);
    // The state is null on a request's first call, when only the headers are there. No reply is
    // made yet unless the body is refused, since the body comes with later calls.
    if (!exchange) {
        exchange = new Http::Exchange;
        *state = exchange;
        // Matched by the decrement in on_completed, which the library calls however the request
        // ends.
        http.under_way()++;
        Request& request = exchange->request;
        request.method = method;
        request.path = url;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &request.headers);
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect, &request.arguments);
        MHD_get_connection_values(connection, MHD_COOKIE_KIND, collect, &request.cookies);
        const MHD_ConnectionInfo* peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        request.peer = address_text(peer ? peer->client_addr : nullptr);
        request.tls = http.tls();
        // A body announced too large is refused before it is read.
        if (std::optional<std::string> length = request.header("Content-Length")) {
            char* end = nullptr;
            // A number too large for the type comes back as its greatest value and is refused too.
            // Text that is no number gives 0 and passes, but the pieces are still counted as they
            // arrive.
            unsigned long long announced = std::strtoull(length->c_str(), &end, 10);
            if (announced > MAX_BODY) return send(connection, *exchange, error_response(413, _("the request's body is too large")));
        }
        return MHD_YES;
    }
    if (*upload_size) {
        // Checked before the piece is added, so the kept body never exceeds MAX_BODY. Pieces are
        // marked as used even when dropped, or the library would offer them again.
        if (exchange->request.body.size() + *upload_size > MAX_BODY)
            exchange->too_large = true;
        else if (!exchange->status)
            exchange->request.body.append(upload, *upload_size);
        *upload_size = 0;
        return MHD_YES;
    }
    // The call that follows a resume. It must be caught before the API is asked below, or the same
    // request would be answered twice.
    if (exchange->reply) {
        Response reply = std::move(*exchange->reply);
        exchange->reply.reset();
        return send(connection, *exchange, std::move(reply));
    }
    if (exchange->status) return MHD_YES;  // answered already
    if (exchange->too_large) return send(connection, *exchange, error_response(413, _("the request's body is too large")));
    Response response = http.api().answer(exchange->request);
    if (!response.later) return send(connection, *exchange, std::move(response));
    // Set aside until its reply comes: the thread goes on with other connections.
    MHD_suspend_connection(connection);
    // The connection is suspended before this call because the reply may come from another thread
    // at once, and a resume must follow its suspend. The exchange stays alive meanwhile, as the
    // request is not completed.
    response.later([connection, exchange](Response&& reply) {
        // Stored before the resume, which lets a library thread call on_request and look for it.
        exchange->reply = std::move(reply);
        MHD_resume_connection(connection);
    });
    return MHD_YES;
}

void on_completed(void* context, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    auto* exchange = static_cast<Http::Exchange*>(*state);
    // A connection may end before on_request was called for it, and then there is nothing to log
    // or free.
    if (!exchange) return;
    *state = nullptr;
    // Kept in microseconds so that the log can show a fraction: 1534 becomes 1.5 ms. A status of 0
    // in the log means that no reply was made.
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - exchange->since);
    // The path alone: a query may hold a pupil's name, and a token never shows.
    std::fprintf(stderr, "%s %s %d %.1f ms\n", exchange->request.method.c_str(), exchange->request.path.c_str(),
                 exchange->status, static_cast<double>(took.count()) / 1000);
    static_cast<Http*>(context)->under_way()--;
    delete exchange;
}

// HOST:PORT, [IPV6]:PORT, into an address.
bool listen_address(const std::string& listen, sockaddr_storage& address, bool& ipv6) {
    // The last colon separates the port: [::1]:8080 gives the host [::1] and the port 8080.
    std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos) return false;
    std::string host = listen.substr(0, colon);
    char* end = nullptr;
    long port = std::strtol(listen.c_str() + colon + 1, &end, 10);
    // Refuses text after the number, an empty port and one out of range. Port 0 is allowed: the
    // system then picks a free one.
    if (*end || colon + 1 == listen.size() || port < 0 || port > 65535) return false;
    address = {};
    ipv6 = host.size() > 1 && host.front() == '[' && host.back() == ']';
    if (ipv6) {
        auto* six = reinterpret_cast<sockaddr_in6*>(&address);
        six->sin6_family = AF_INET6;
        six->sin6_port = htons(static_cast<std::uint16_t>(port));
        // The brackets are taken off, as inet_pton wants the bare address. It gives 1 only for a
        // well-formed one.
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &six->sin6_addr) == 1;
    }
    auto* four = reinterpret_cast<sockaddr_in*>(&address);
    four->sin_family = AF_INET;
    four->sin_port = htons(static_cast<std::uint16_t>(port));
    // The one name that is understood: others are not looked up, and inet_pton refuses them.
    if (host == "localhost") host = "127.0.0.1";
    return inet_pton(AF_INET, host.c_str(), &four->sin_addr) == 1;
}

}  // namespace

// Does not wait for requests under way, and does nothing if stop was called before.
Http::~Http() { stop(0); }

bool Http::start(std::string& why_not) {
    const Options& options = api_.options();
    sockaddr_storage address;
    bool ipv6 = false;
    if (!listen_address(options.listen, address, ipv6)) {
        why_not = format_text(_("--listen takes HOST:PORT, not %s"), options.listen.c_str());
        return false;
    }
    // One epoll loop runs in each thread of the pool. on_request needs MHD_ALLOW_SUSPEND_RESUME to
    // set connections aside, and the ITC channel wakes a sleeping thread when one is resumed.
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC | MHD_ALLOW_SUSPEND_RESUME | (ipv6 ? MHD_USE_IPv6 : 0);
    bool tls = !options.tls_cert.empty();
    if (tls) {
        // Read into members rather than locals, so that the texts handed to the library outlast
        // this call.
        if (!read_file(options.tls_cert, cert_) || !read_file(options.tls_key, key_)) {
            why_not = _("the TLS certificate or key cannot be read");
            return false;
        }
        flags |= MHD_USE_TLS;
    }
    // Set before the daemon starts, since a request may be read on another thread before
    // MHD_start_daemon returns.
    tls_ = tls;
    MHD_OptionItem with_tls[] = {
        {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(cert_.c_str())},
        {MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(key_.c_str())},
        {MHD_OPTION_END, 0, nullptr},
    };
    MHD_OptionItem without_tls[] = {{MHD_OPTION_END, 0, nullptr}};
    daemon_ = MHD_start_daemon(
        flags, 0, nullptr, nullptr, on_request, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
        MHD_OPTION_THREAD_POOL_SIZE, THREADS, MHD_OPTION_CONNECTION_TIMEOUT, SILENT_SECONDS,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, CONNECTION_MEMORY, MHD_OPTION_NOTIFY_COMPLETED, on_completed, this,
        MHD_OPTION_ARRAY, tls ? with_tls : without_tls, MHD_OPTION_END);
    if (!daemon_) {
        why_not = format_text(_("cannot listen on %s (taken, or not this machine's address)"), options.listen.c_str());
        return false;
    }
    const MHD_DaemonInfo* port = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    listening_ = options.listen.substr(0, options.listen.rfind(':') + 1) + std::to_string(port ? port->port : 0);
    return true;
}

void Http::stop(int seconds) {
    if (!daemon_) return;
    // New connections are no longer accepted from here on, while those already open go on.
    MHD_quiesce_daemon(daemon_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Looks every 10 ms and leaves as soon as nothing is under way, so the full time passes only
    // when a request is slow.
    while (under_way_ > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

}  // namespace server
