// One connection to a store, SQLite or PostgreSQL: a statement run with its
// values bound, never written into its text. The statements themselves are
// in statements.cpp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/records.h"

namespace records {

using Value = std::optional<std::string>;  // unset is NULL
using Row = std::vector<Value>;

enum class Dialect { SQLITE, POSTGRES };

class Connection {
public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;
    // sql names its values $1, $2, ...; each row it gives handed to each as it
    // is read.
    virtual bool run_each(const char* sql, const std::vector<Value>& values,
                          const std::function<void(Row&&)>& each) = 0;
    // The same, the rows into rows, when wanted.
    bool run(const char* sql, const std::vector<Value>& values, std::vector<Row>* rows = nullptr) {
        return run_each(sql, values, [rows](Row&& row) {
            if (rows) rows->push_back(std::move(row));
        });
    }
    // What the last failure was, in a few words.
    virtual const std::string& why_not() const = 0;
    // The last failure lost the connection, and the next statement makes it again.
    virtual bool tries_again() const { return false; }
};

std::unique_ptr<Connection> open_sqlite(const std::string& path, Opening opening, std::string& why_not);
// A tutor's: SQLite kept to its needs (a small cache, no pages set aside
// ahead, set up before SQLite starts); durability stays as it is.
std::unique_ptr<Connection> open_sqlite_for_one_pupil(const std::string& path, Opening opening, std::string& why_not);
// A server that takes no more connections is waited for, as the records'
// patience says, `waiting` told once when the waiting begins.
std::unique_ptr<Connection> open_postgres(const std::string& uri, std::string& why_not,
                                          const std::function<void()>& waiting = {});

}  // namespace records
