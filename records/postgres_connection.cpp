// The PostgreSQL store: the school's one server, written by every classroom
// machine. Values go apart from the statement's text, in libpq's parameters.
#include <libpq-fe.h>

#include <cstring>

#include "records/connection.h"

namespace records {

namespace {

// How long a tutor waits for a server that does not answer.
constexpr const char* CONNECT_SECONDS = "5";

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

// Why a connection failed, in a teacher's words, with the server's own after it.
std::string connection_fault(PGconn* connection) {
    std::string message = connection ? PQerrorMessage(connection) : "out of memory";
    std::string reason = first_line(message.c_str());
    // libpq puts the server's FATAL line after its own "connection to server ... failed:".
    std::size_t fatal = message.find("FATAL:");
    if (fatal != std::string::npos) reason = first_line(message.c_str() + fatal + 6);
    while (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
    if (mentions(message, {"authentication", "password", "role", "not permitted", "no pg_hba.conf"}))
        return "the records server refused the login (" + reason + ")";
    if (mentions(message, {"does not exist"})) return "the records server has no such database (" + reason + ")";
    return "the records server cannot be reached (" + reason + ")";
}

class PostgresConnection : public Connection {
public:
    ~PostgresConnection() override { PQfinish(connection_); }

    bool open(const std::string& uri, std::string& why_not) {
        const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {CONNECT_SECONDS, "quorvik-plus", uri.c_str(), nullptr};
        connection_ = PQconnectdbParams(keys, values, 1);
        if (PQstatus(connection_) != CONNECTION_OK) {
            why_not = connection_fault(connection_);
            return false;
        }
        // Notices (a table already there) are nothing a pupil should see.
        PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
        return true;
    }

    Dialect dialect() const override { return Dialect::POSTGRES; }

    bool run_each(const char* sql, const std::vector<Value>& values,
                  const std::function<void(Row&&)>& each) override {
        std::vector<const char*> texts;
        texts.reserve(values.size());
        for (const Value& value : values) texts.push_back(value ? value->c_str() : nullptr);
        PGresult* result = PQexecParams(connection_, sql, static_cast<int>(texts.size()), nullptr, texts.data(),
                                        nullptr, nullptr, 0);
        ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (PQstatus(connection_) != CONNECTION_OK)
                why_not_ = "the records server cannot be reached (" + first_line(PQerrorMessage(connection_)) + ")";
            else
                why_not_ = "the records server said: " + first_line(PQresultErrorMessage(result));
            PQclear(result);
            return false;
        }
        int columns = PQnfields(result);
        for (int r = 0; r < PQntuples(result); ++r) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c))
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(PQgetvalue(result, r, c),
                                                 static_cast<std::size_t>(PQgetlength(result, r, c))));
            }
            each(std::move(row));
        }
        PQclear(result);
        return true;
    }

    const std::string& why_not() const override { return why_not_; }

private:
    PGconn* connection_ = nullptr;
    std::string why_not_;
};

}  // namespace

std::unique_ptr<Connection> open_postgres(const std::string& uri, std::string& why_not) {
    auto connection = std::make_unique<PostgresConnection>();
    if (!connection->open(uri, why_not)) return nullptr;
    return connection;
}

}  // namespace records
