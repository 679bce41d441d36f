/*
 * Starts the server as a child process, learns its address from its log, and sends it requests
 * through libcurl. The constructor polls the log until the port can be read, and a port of 0
 * afterwards means the server did not come up. Requests depend on that port and on the scheme
 * found with it. Once the child has been reaped its process id is set to -1, so it is not
 * signalled or waited for again.
 */
#include "support/school_server.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <thread>

std::string server_program() { return std::string(QUORVIK_BIN_DIR) + "/quorvik-server"; }

SchoolServer::SchoolServer(const std::string& records, std::vector<std::string> options, int port) {
    std::vector<std::string> command = {server_program(), "--listen", "127.0.0.1:" + std::to_string(port),
                                        "--records", records};
    command.insert(command.end(), options.begin(), options.end());
    std::string log = (folder_ / "log").string();
    pid_ = fork();
    if (pid_ == 0) {
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int none = open("/dev/null", O_RDONLY);
        dup2(none, 0);
        dup2(err, 2);
        std::vector<char*> argv;
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit leaves without running the exit handlers copied
        // from the test program.
        _exit(127);
    }
    // Up once it says where it listens.
    for (int i = 0; i < 1000 && port_ == 0; ++i) {
        std::string said = read_file(log);
        std::size_t at = said.find("listening on http");
        if (at != std::string::npos) {
            std::size_t colon = said.find(':', said.find("//", at) + 2);
            std::size_t end = said.find('\n', colon);
            if (end != std::string::npos) port_ = std::stoi(said.substr(colon + 1, end - colon - 1));
            if (said.find("listening on https", at) == at) scheme_ = "https";
        }
        int status = 0;
        // A server that ended before listening is reaped here, which spares the rest of the
        // roughly ten seconds of polling.
        if (port_ == 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SchoolServer::~SchoolServer() {
    if (pid_ > 0) stop(SIGKILL);
}

// The wait has no limit, so the signal must be one that ends the server. A server that exits with
// 0 gives 0, one killed by SIGKILL 128 + 9 = 137, and none running gives -1.
int SchoolServer::stop(int signal_number, double* seconds) {
    if (pid_ <= 0) return -1;
    auto since = std::chrono::steady_clock::now();
    kill(pid_, signal_number);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {

// libcurl may deliver a body in several pieces, hence the append; returning any other count would
// abort the transfer.
size_t into_string(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Called for each header line, the status line and the closing blank line included; those without
// a colon are passed over. Names are lowered because HTTP ignores their case.
size_t header_line(char* data, size_t size, size_t count, void* out) {
    std::string line(data, size * count);
    auto* reply = static_cast<Reply*>(out);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        reply->headers[name] = value;
        if (name == "set-cookie") reply->cookies_set.push_back(value);
    }
    return size * count;
}

}  // namespace

Reply SchoolServer::call(const Call& call) const {
    Reply reply;
    CURL* curl = curl_easy_init();
    std::string url = origin() + call.path;
    curl_slist* headers = nullptr;
    std::string origin_header = "Origin: " + call.origin.value_or(origin());
    // An Origin goes with every method but GET: the server's own when the call names none, the
    // named one otherwise, and no header at all when it is set to an empty string.
    if (call.method != "GET" && !(call.origin && call.origin->empty())) headers = curl_slist_append(headers, origin_header.c_str());
    if (call.body) headers = curl_slist_append(headers, "Content-Type: application/json");
    for (const std::string& header : call.headers) headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // A body alone would make libcurl send POST; this keeps the call's own method, such as PUT.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    if (call.body) {
        // libcurl does not copy these bytes, so the body must outlive the transfer, as the
        // caller's Call does. The explicit size lets it hold null bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body->size()));
    }
    std::string cookie = call.session ? std::string("quorvik_session=") + *call.session : "";
    if (call.session) curl_easy_setopt(curl, CURLOPT_COOKIE, cookie.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, into_string);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, header_line);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!certificate_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificate_.c_str());
    // A transfer that fails or passes 30 seconds leaves the status 0; an HTTP error such as 403
    // still counts as a completed transfer.
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    // libcurl uses the list during the transfer without copying it, so it is freed only now.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

std::string SchoolServer::session_of(const Reply& reply) {
    // The name with its equals sign is 16 characters long: in "quorvik_session=abc; Path=/" the
    // semicolon is at 19, so 3 characters, "abc", are taken. Without a semicolon the count is huge
    // and the rest of the string is taken.
    for (const std::string& cookie : reply.cookies_set)
        if (cookie.rfind("quorvik_session=", 0) == 0) return cookie.substr(16, cookie.find(';') - 16);
    return "";
}
