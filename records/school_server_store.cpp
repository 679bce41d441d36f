#include "records/school_server_store.h"
#include "core/words.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

namespace records {

namespace {

using nlohmann::json;

// A pupil's whole history is read at once: more than this is no school's server.
constexpr std::size_t LONGEST_REPLY = 256u << 20;
// As long as any store may take to answer a write before records go off.
constexpr long WAIT_MS = 5000;

// Whether a host is this machine: localhost, 127.x.x.x or ::1.
bool loopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// A part of a URL as curl reads it; empty when it has none.
std::string url_part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return "";
    std::string got = text;
    curl_free(text);
    return got;
}

// Where the server is: its origin (which its POSTs must name) and the base
// of its paths, the location's own path before /api/.
struct ServerUrl {
    std::string origin, base;
};

std::optional<ServerUrl> server_url(const std::string& location, std::string& why_not) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) {
        why_not = _("the school's server's address is not one");
        return std::nullopt;
    }
    std::string scheme = url_part(url.get(), CURLUPART_SCHEME);
    std::string host = url_part(url.get(), CURLUPART_HOST);
    // A child's answers cross no network in the clear.
    if (scheme != "https" && !(scheme == "http" && loopback(host))) {
        why_not = _("the school's server is reached by https:// (http:// only on this machine)");
        return std::nullopt;
    }
    std::string port = url_part(url.get(), CURLUPART_PORT);
    std::string origin = scheme + "://" + host + (port.empty() ? "" : ":" + port);
    std::string path = url_part(url.get(), CURLUPART_PATH);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return ServerUrl{origin, origin + path};
}

// An id of the answer's own, so that one sent twice is kept once: 128 random bits as hex.
std::string new_answer_id() {
    std::random_device random;
    char hex[33];
    for (int i = 0; i < 4; ++i) std::snprintf(hex + 8 * i, 9, "%08x", static_cast<unsigned>(random()));
    return hex;
}

// An answer as the API takes it: the report's CSV columns, the pupil aside.
json answer_object(const std::string& id, const Answer& a) {
    auto text = [](const std::string& s) { return s.empty() ? json(nullptr) : json(s); };
    return {{"id", id},
            {"tutor", a.tutor},
            {"test_number", a.test_number},
            {"question_number", a.question_number},
            {"top", a.top},
            {"bottom", a.bottom},
            {"attempt", a.attempt},
            {"answer", text(a.answer_typed)},
            {"remainder", text(a.remainder_typed)},
            {"right", a.right ? 1 : 0},
            {"lesson", a.lesson ? 1 : 0},
            {"lessons_before", a.lessons_before},
            {"lesson_pauses", a.lesson_pauses},
            {"lesson_finished", a.lesson_finished ? 1 : 0},
            {"seconds", std::round(a.seconds * 1000) / 1000},
            {"answered_at", a.answered_at},
            {"source", a.source},
            {"extra", a.extra ? 1 : 0},
            {"drill", text(a.drill)}};
}

// And back, from what the server gave: a field missing or of another type is
// empty, and a row no tutor could have posed is then left out by the reader.
Answer answer_from(const json& item, const std::string& pupil) {
    auto text = [&item](const char* key) {
        auto found = item.find(key);
        return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    auto number = [&item](const char* key) {
        auto found = item.find(key);
        return found != item.end() && found->is_number() ? found->get<double>() : std::nan("");
    };
    auto whole = [&number](const char* key) {
        double n = number(key);
        return n >= INT_MIN && n <= INT_MAX ? static_cast<int>(n) : -1;
    };
    Answer a;
    a.pupil = pupil;
    a.tutor = text("tutor");
    a.test_number = whole("test_number");
    a.question_number = whole("question_number");
    a.top = whole("top");
    a.bottom = whole("bottom");
    a.attempt = whole("attempt");
    a.answer_typed = text("answer");
    a.remainder_typed = text("remainder");
    a.right = whole("right") == 1;
    a.lesson = whole("lesson") == 1;
    a.lessons_before = whole("lessons_before");
    a.lesson_pauses = whole("lesson_pauses");
    a.lesson_finished = whole("lesson_finished") == 1;
    a.seconds = number("seconds");
    a.answered_at = text("answered_at");
    a.source = text("source");
    a.extra = whole("extra") == 1;
    a.drill = text("drill");
    return a;
}

size_t into_reply(char* data, size_t size, size_t count, void* out) {
    auto* reply = static_cast<std::string*>(out);
    if (reply->size() + size * count > LONGEST_REPLY) return 0;  // ends the transfer
    reply->append(data, size * count);
    return size * count;
}

// What a status the server answered means for a tutor's records.
std::string refusal(long status) {
    switch (status) {
        case 401: return _("the school's server has signed the pupil out");
        case 429: return _("the school's server holds sign-ins from here for ten minutes after too many that failed");
        case 503: return _("the school's server cannot reach its records");
        default: return words_with(_("the school's server answered %s"), {std::to_string(status)});
    }
}

class SchoolServerRecords : public Records {
public:
    SchoolServerRecords(ServerUrl url, std::string class_code)
        : url_(std::move(url)), class_code_(std::move(class_code)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        curl_ = curl_easy_init();
        std::string origin = "Origin: " + url_.origin;
        headers_ = curl_slist_append(headers_, "Content-Type: application/json");
        headers_ = curl_slist_append(headers_, origin.c_str());
        if (!curl_) return;
        // The session's cookie is kept in memory alone, never in a file.
        curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, WAIT_MS);
        // A reply that stops coming is given up after as long.
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, WAIT_MS / 1000);
        curl_easy_setopt(curl_, CURLOPT_USERAGENT, "Quorvik Plus");
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, into_reply);
    }

    ~SchoolServerRecords() override {
        // A lesson the tutor ended in: its answer goes as it was.
        if (held_) send(*held_);
        // The session ends with the tutor: nothing of it is left to be used.
        long status = 0;
        std::string reply;
        if (!pupil_.empty()) exchange("POST", "/api/sign-out", "{}", status, reply);
        if (curl_) curl_easy_cleanup(curl_);
        curl_slist_free_all(headers_);
        curl_global_cleanup();
    }

    // Whether the server answers and knows the class.
    bool reached() {
        if (!curl_) {
            why_not_ = _("the school's server cannot be reached from here");
            return false;
        }
        std::vector<std::string> names;
        return pupils(names);
    }

    bool add_pupil(const std::string& name) override {
        if (name == pupil_) return true;
        long status = 0;
        std::string reply;
        json sign_in = {{"class", class_code_}, {"pupil", name}};
        if (!exchange("POST", "/api/pupil/sign-in", dumped(sign_in), status, reply)) return false;
        if (status == 401) {
            why_not_ = _("the school's server has no pupil of that name in the class");
            return false;
        }
        if (status != 204) return refused(status);
        pupil_ = name;
        return true;
    }

    bool record_answer(const Answer& answer, std::int64_t& id) override {
        if (held_ && !send_held()) return false;
        id = ++rows_;
        Sent one{id, new_answer_id(), answer};
        // A lesson's row goes once its outcome is known: the server keeps an answer once.
        if (answer.lesson) {
            held_ = std::move(one);
            return true;
        }
        return send(one);
    }

    bool record_lesson_outcome(std::int64_t id, int pauses, bool finished) override {
        if (!held_ || held_->row != id) return true;
        held_->answer.lesson_pauses = pauses;
        held_->answer.lesson_finished = finished;
        return send_held();
    }

    // The server keeps no worksheets of a tutor's, as of the page's.
    bool record_worksheet(const Worksheet&) override { return true; }
    // The school's server keeps no stuck drills of the tutors' yet: the path
    // here goes by this run's alone.
    bool record_stuck(const Stuck&) override { return true; }
    bool stuck(const Query&, std::vector<Stuck>& rows) override {
        rows.clear();
        return true;
    }

    bool answers(const Query& query, std::vector<Answer>& rows) override {
        rows.clear();
        return each_answer(query, [&rows](Answer&& answer) { rows.push_back(std::move(answer)); });
    }

    // The signed-in pupil's, as the server keeps them, as the query asks.
    bool each_answer(const Query& query, const std::function<void(Answer&&)>& each) override {
        if (pupil_.empty()) {
            why_not_ = _("no pupil is signed in on the school's server");
            return false;
        }
        if (query.pupil && *query.pupil != pupil_) return true;
        long status = 0;
        std::string reply;
        if (!exchange("GET", "/api/answers", "", status, reply)) return false;
        if (status != 200) return refused(status);
        json rows = json::parse(reply, nullptr, false);
        if (!rows.is_array()) return garbled();
        for (const json& item : rows) {
            if (!item.is_object()) return garbled();
            Answer answer = answer_from(item, pupil_);
            if ((query.tutor && answer.tutor != *query.tutor) || (query.since && answer.answered_at < *query.since))
                continue;
            if (row_fault(answer) == RowFault::NONE)
                each(std::move(answer));
            else
                ++skipped_rows_;
        }
        return true;
    }

    bool worksheets(const Query&, std::vector<Worksheet>&) override { return teachers_only(); }

    // The class's names, as the server gives them to anybody with its code.
    bool pupils(std::vector<std::string>& names) override {
        char* code = curl_ ? curl_easy_escape(curl_, class_code_.c_str(), static_cast<int>(class_code_.size())) : nullptr;
        if (!code) {
            why_not_ = _("the school's server cannot be reached from here");
            return false;
        }
        std::string path = std::string("/api/class/") + code + "/pupils";
        curl_free(code);
        long status = 0;
        std::string reply;
        if (!exchange("GET", path, "", status, reply)) return false;
        if (status == 404) {
            why_not_ = _("the school's server has no class with the code in QUORVIK_CLASS");
            return false;
        }
        if (status != 200) return refused(status);
        json sent = json::parse(reply, nullptr, false);
        if (!sent.is_array()) return garbled();
        names.clear();
        for (const json& name : sent)
            if (name.is_string()) names.push_back(name.get<std::string>());
        return true;
    }

    bool forget_pupil(const std::string&, Forgotten&) override { return teachers_only(); }
    bool import_each(const std::function<NextRow(Answer&)>&, int& imported) override {
        imported = 0;
        return teachers_only();
    }

    const std::string& why_not() const override { return why_not_; }

private:
    struct Sent {
        std::int64_t row = 0;
        std::string id;
        Answer answer;
    };

    static std::string dumped(const json& value) {
        return value.dump(-1, ' ', false, json::error_handler_t::replace);
    }

    // One request and its reply; false, said in why_not, when none came.
    bool exchange(const char* method, const std::string& path, const std::string& body, long& status,
                  std::string& reply) {
        std::string url = url_.base + path;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply);
        if (std::string_view(method) == "POST") {
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            // A write waits no longer than any store's.
            curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, WAIT_MS);
        } else {
            curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 0L);
        }
        CURLcode done = curl_easy_perform(curl_);
        if (done != CURLE_OK) {
            why_not_ = done == CURLE_OPERATION_TIMEDOUT ? _("the school's server did not answer in time")
                       : done == CURLE_PEER_FAILED_VERIFICATION || done == CURLE_SSL_CONNECT_ERROR
                           ? _("the school's server's certificate is not one this machine trusts")
                           : _("the school's server does not answer");
            return false;
        }
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        return true;
    }

    bool send(const Sent& one) {
        long status = 0;
        std::string reply;
        if (!exchange("POST", "/api/answers", dumped(json::array({answer_object(one.id, one.answer)})), status, reply))
            return false;
        if (status != 200) return refused(status);
        json verdict = json::parse(reply, nullptr, false);
        if (!verdict.is_object()) return garbled();
        auto kept = verdict.find("kept");
        if (kept != verdict.end() && kept->is_array())
            for (const json& id : *kept)
                if (id == one.id) return true;
        why_not_ = _("the school's server refused an answer");
        auto refused_ones = verdict.find("refused");
        if (refused_ones != verdict.end() && refused_ones->is_array() && !refused_ones->empty() &&
            refused_ones->front().is_object() && refused_ones->front().value("field", json()).is_string())
            why_not_ += " (" + refused_ones->front()["field"].get<std::string>() + ")";
        return false;
    }

    bool send_held() {
        Sent one = std::move(*held_);
        held_.reset();
        return send(one);
    }

    bool refused(long status) {
        why_not_ = refusal(status);
        return false;
    }

    bool garbled() {
        why_not_ = _("the school's server answered what is no answer of its");
        return false;
    }

    bool teachers_only() {
        why_not_ = _("that is for the teacher, on the school's server");
        return false;
    }

    ServerUrl url_;
    std::string class_code_;
    CURL* curl_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string pupil_;
    std::string why_not_;
    std::int64_t rows_ = 0;
    std::optional<Sent> held_;
};

}  // namespace

std::unique_ptr<Records> open_school_server(const std::string& location, const std::string& class_code,
                                            std::string& why_not) {
    std::optional<ServerUrl> url = server_url(location, why_not);
    if (!url) return nullptr;
    if (class_code.empty()) {
        why_not = _("QUORVIK_CLASS names no class on the school's server");
        return nullptr;
    }
    auto store = std::make_unique<SchoolServerRecords>(std::move(*url), class_code);
    if (!store->reached()) {
        why_not = store->why_not();
        return nullptr;
    }
    return store;
}

}  // namespace records
