// The PostgreSQL store: the school's one server, written by every classroom
// machine. Values go apart from the statement's text, in libpq's parameters.
#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#include "records/connection.h"
#include "records/patience.h"
#include "core/words.h"

namespace records {

namespace {

// How long a tutor waits for a server that does not answer: to connect, and
// then for each statement's answer (libpq itself would wait on TCP for minutes).
constexpr const char* CONNECT_SECONDS = "5";
constexpr int ANSWER_SECONDS = 5;

std::string first_line(const char* message) {
    std::string line = message ? message : "";
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

bool mentions(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// The server's own words in a libpq message: its FATAL line when it sent one
// (libpq puts it after its own "connection to server ... failed:"), else the first line.
std::string server_words(const std::string& message) {
    std::string reason = first_line(message.c_str());
    std::size_t fatal = message.find("FATAL:");
    if (fatal != std::string::npos) reason = first_line(message.c_str() + fatal + 6);
    while (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
    return reason;
}

// The server, or PgBouncer before it, has every connection it takes (SQLSTATE
// 53300, which libpq gives only in words): one may be free in a moment.
bool server_full(PGconn* connection) {
    return connection && mentions(PQerrorMessage(connection), {"too many clients", "remaining connection slots are reserved",
                                                               "no more connections allowed"});
}

// The server starting again after a restart, or stopping for one (SQLSTATE
// 57P03): in a moment it takes connections.
bool server_restarting(PGconn* connection) {
    return connection && mentions(PQerrorMessage(connection), {"the database system is starting up",
                                                               "the database system is shutting down",
                                                               "the database system is in recovery mode"});
}

// Why a connection failed, in a teacher's words, with the server's own after it.
std::string connection_fault(PGconn* connection) {
    std::string message = connection ? PQerrorMessage(connection) : _("out of memory");
    std::string reason = server_words(message);
    if (server_full(connection))
        return words_with(_("the records server takes no more connections (%s): see the README on many machines"), {reason});
    if (mentions(message, {"authentication", "password", "role", "not permitted", "no pg_hba.conf"}))
        return words_with(_("the records server refused the login (%s)"), {reason});
    if (mentions(message, {"does not exist"})) return words_with(_("the records server has no such database (%s)"), {reason});
    return words_with(_("the records server cannot be reached (%s)"), {reason});
}

class PostgresConnection : public Connection {
public:
    ~PostgresConnection() override { PQfinish(connection_); }

    bool open(const std::string& uri, std::string& why_not, const std::function<void()>& waiting) {
        uri_ = uri;
        const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {CONNECT_SECONDS, "quorvik-plus", uri.c_str(), nullptr};
        // A full or restarting server is waited for and tried again; any other fault is said at once.
        bool connected = with_patience(Patience{}, [&] {
            PQfinish(connection_);
            connection_ = PQconnectdbParams(keys, values, 1);
            if (PQstatus(connection_) == CONNECTION_OK) return Tried::DONE;
            why_not = connection_fault(connection_);
            return server_full(connection_) || server_restarting(connection_) ? Tried::AGAIN : Tried::FAILED;
        }, waiting);
        if (!connected) {
            PQfinish(connection_);
            connection_ = nullptr;
            return false;
        }
        // Notices (a table already there) are nothing a pupil should see.
        PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
        // Sending never blocks either: a statement waits on the answer's deadline alone.
        if (PQsetnonblocking(connection_, 1) != 0) {
            why_not = connection_fault(connection_);
            return false;
        }
        return true;
    }

    Dialect dialect() const override { return Dialect::POSTGRES; }

    bool run_each(const char* sql, const std::vector<Value>& values,
                  const std::function<void(Row&&)>& each) override {
        // A server restarted since the last statement closed this connection:
        // seen before anything is sent, so nothing is lost or sent twice.
        if (connection_ && !in_transaction_ && closed_by_server()) lost();
        if (!connection_ && !connected_again(sql)) return false;
        std::vector<const char*> texts;
        texts.reserve(values.size());
        for (const Value& value : values) texts.push_back(value ? value->c_str() : nullptr);
        if (!PQsendQueryParams(connection_, sql, static_cast<int>(texts.size()), nullptr, texts.data(), nullptr,
                               nullptr, 0))
            return lost();
        // Row by row as they come: a long answer (a report over the whole
        // store) is never held whole, neither here nor in libpq.
        PQsetSingleRowMode(connection_);
        bool failed = false;
        for (;;) {
            if (!answer_ready()) return false;
            PGresult* result = PQgetResult(connection_);
            if (!result) break;
            ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_SINGLE_TUPLE && !failed) {
                Row row;
                for (int c = 0; c < PQnfields(result); ++c) {
                    if (PQgetisnull(result, 0, c))
                        row.emplace_back(std::nullopt);
                    else
                        row.emplace_back(std::string(PQgetvalue(result, 0, c),
                                                     static_cast<std::size_t>(PQgetlength(result, 0, c))));
                }
                each(std::move(row));
            } else if (status != PGRES_SINGLE_TUPLE && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
                       !failed) {
                if (PQstatus(connection_) != CONNECTION_OK) {
                    PQclear(result);
                    return lost();
                }
                why_not_ = words_with(_("the records server said: %s"), {first_line(PQresultErrorMessage(result))});
                failed = true;
            }
            PQclear(result);
        }
        in_transaction_ = PQtransactionStatus(connection_) != PQTRANS_IDLE;
        return !failed;
    }

    bool tries_again() const override { return !connection_ && !given_up_; }

    const std::string& why_not() const override { return why_not_; }

private:
    // The connection made again, once, when it was lost between transactions,
    // as patient as the first. A transaction lost with it is not carried on a
    // new one: its statements fail, and its ROLLBACK ends it. The first
    // fault's reason stands when no connection can be had again.
    bool connected_again(const char* sql) {
        if (in_transaction_) {
            bool rollback = std::string_view(sql).starts_with("ROLLBACK");
            if (rollback || std::string_view(sql).starts_with("COMMIT")) in_transaction_ = false;
            return false;
        }
        if (given_up_) return false;
        std::string why_not;
        if (open(uri_, why_not, {})) return true;
        given_up_ = true;
        return false;
    }

    // Whether the server closed this idle connection (its last words, or
    // the socket's end, are waiting to be read).
    // Its last words (a FATAL) may come in one read and the socket's end in
    // the next: read while there is something to read.
    bool closed_by_server() {
        for (int reads = 0; reads < 4; ++reads) {
            pollfd socket{PQsocket(connection_), POLLIN, 0};
            if (poll(&socket, 1, 0) <= 0) return false;
            if (!PQconsumeInput(connection_) || PQstatus(connection_) != CONNECTION_OK) return true;
        }
        return false;
    }

    // The statement sent and the server's next answer read in, so that
    // PQgetResult does not wait. Each piece of the answer must come within
    // ANSWER_SECONDS: a long result streams, a silent server is given up.
    // Nothing is sent again: a statement the server got may have been
    // committed, and a row must not be written twice.
    bool answer_ready() {
        using Clock = std::chrono::steady_clock;
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(ANSWER_SECONDS);
        for (;;) {
            int unsent = PQflush(connection_);
            if (unsent < 0) return lost();
            if (unsent == 0 && !PQisBusy(connection_)) return true;
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd socket{PQsocket(connection_), static_cast<short>(POLLIN | (unsent ? POLLOUT : 0)), 0};
            int ready = left > 0 ? poll(&socket, 1, static_cast<int>(left)) : 0;
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return lost();
            if (ready == 0) {
                why_not_ = words_with(_("the records server did not answer within %s seconds"), {std::to_string(ANSWER_SECONDS)});
                drop();
                return false;
            }
            if ((socket.revents & ~POLLOUT) != 0) {
                if (!PQconsumeInput(connection_)) return lost();
                deadline = Clock::now() + std::chrono::seconds(ANSWER_SECONDS);
            }
        }
    }

    // The server closed the connection, or it broke: said, and dropped.
    bool lost() {
        why_not_ = words_with(_("the records server cannot be reached (%s)"), {server_words(PQerrorMessage(connection_))});
        drop();
        return false;
    }

    void drop() {
        PQfinish(connection_);
        connection_ = nullptr;
    }

    PGconn* connection_ = nullptr;
    std::string uri_;
    std::string why_not_;
    bool in_transaction_ = false;  // after the last statement
    bool given_up_ = false;        // a connection could not be had again
};

}  // namespace

std::unique_ptr<Connection> open_postgres(const std::string& uri, std::string& why_not,
                                          const std::function<void()>& waiting) {
    auto connection = std::make_unique<PostgresConnection>();
    if (!connection->open(uri, why_not, waiting)) return nullptr;
    return connection;
}

}  // namespace records
