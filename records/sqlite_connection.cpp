// The SQLite store: one file, written by many tutors at once through its
// write-ahead log, each commit on disk before it returns.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>
#include <cstring>
#include <map>

#include "records/connection.h"
#include "records/patience.h"
#include "core/words.h"

namespace records {

namespace {

// How long a write waits for another tutor's to end before the file counts as
// locked: the records' patience, tried again every few milliseconds, since a
// tutor holds the file for a row's write alone.
constexpr Patience BUSY{.first_pause = std::chrono::milliseconds(5), .longest_pause = std::chrono::milliseconds(5)};

std::string describe(sqlite3* db, int code) {
    switch (code & 0xFF) {
        case SQLITE_FULL: return _("the disk is full");
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return _("the records file is locked by another program");
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return _("the records file is damaged, or not a records file");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return _("the records file cannot be written");
        case SQLITE_IOERR: {
            int error = db ? sqlite3_system_errno(db) : 0;
            // A short write leaves no error number: a full disk, or a file as large as it may be.
            return words_with(_("the records file cannot be written (%s)"),
                              {error ? std::strerror(error) : _("the disk is full, or the file as large as it may be")});
        }
        // SQLite's own words are not a pupil's or a teacher's.
        default: return words_with(_("the records file cannot be used (fault %s)"), {std::to_string(code)});
    }
}

// The folders up to the file, made as they are missing, for the owner alone.
bool make_folders(const std::string& path, std::string& why_not) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            why_not = words_with(_("the folder %s cannot be made (%s)"), {folder, std::strerror(errno)});
            return false;
        }
    }
    return true;
}

// A tutor's connection writes a row an answer and reads one pupil's rows.
// Its cache, 32 KiB: the pages one answer's row and its indexes touch;
// a pupil's history, read once a drill, comes from the system's own cache of
// the file.
constexpr const char* ONE_PUPIL_CACHE = "PRAGMA cache_size=-32";

class SqliteConnection : public Connection {
public:
    ~SqliteConnection() override {
        for (auto& [sql, kept] : prepared_) sqlite3_finalize(kept.statement);
        sqlite3_close(db_);
    }

    bool open(const std::string& path, Opening opening, std::string& why_not, bool for_one_pupil = false) {
        struct stat about {};
        bool there = lstat(path.c_str(), &about) == 0;
        // A link is not followed: the records go to the file named, or nowhere.
        if (there && S_ISLNK(about.st_mode)) {
            why_not = words_with(_("the records file %s is a link, and links are not followed"), {path});
            return false;
        }
        if (opening == Opening::CREATE) {
            if (!make_folders(path, why_not)) return false;
            int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) {
                why_not = words_with(_("the records file cannot be written (%s)"), {std::strerror(errno)});
                return false;
            }
            ::close(fd);
        } else if (!there) {
            why_not = words_with(_("there is no records file %s"), {path});
            return false;
        }
        int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
        if (code != SQLITE_OK) {
            why_not = describe(db_, code);
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_handler(db_, &SqliteConnection::busy, this);
        // The log lets readers and one writer go at once; FULL puts each commit on disk.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
            std::vector<Row> ignored;
            if (!run(pragma, {}, &ignored)) {
                why_not = why_not_;
                return false;
            }
        }
        if (for_one_pupil && !run(ONE_PUPIL_CACHE, {})) {
            why_not = why_not_;
            return false;
        }
        return true;
    }

    Dialect dialect() const override { return Dialect::SQLITE; }

    bool run_each(const char* sql, const std::vector<Value>& values,
                  const std::function<void(Row&&)>& each) override {
        bool kept = false, in_order = false;
        sqlite3_stmt* statement = prepared(sql, kept, in_order);
        if (!statement) return false;
        // Not kept yet: let go once it has run (finalizing a null one does nothing).
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> run_once(kept ? nullptr : statement, sqlite3_finalize);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Values named in order ($1 first, then $2...) are bound by their
            // number: finding a name is a search over every name.
            int index = static_cast<int>(i + 1);
            if (!in_order) index = sqlite3_bind_parameter_index(statement, ("$" + std::to_string(i + 1)).c_str());
            else if (index > sqlite3_bind_parameter_count(statement)) index = 0;
            if (index == 0) continue;
            int code = values[i] ? sqlite3_bind_text(statement, index, values[i]->data(),
                                                     static_cast<int>(values[i]->size()), SQLITE_TRANSIENT)
                                 : sqlite3_bind_null(statement, index);
            if (code != SQLITE_OK) return fail(code, statement);
        }
        int code;
        int columns = sqlite3_column_count(statement);
        while ((code = step(statement)) == SQLITE_ROW) {
            Row row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_INTEGER) {
                    // The same digits SQLite would write, without the text it
                    // makes and keeps of each number read.
                    char digits[24];
                    char* end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(statement, c)).ptr;
                    row.emplace_back(std::string(digits, end));
                    continue;
                }
                const unsigned char* text = sqlite3_column_text(statement, c);
                if (text)
                    row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
                else
                    row.emplace_back(std::nullopt);
            }
            each(std::move(row));
        }
        if (code != SQLITE_DONE) return fail(code, statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return true;
    }

    const std::string& why_not() const override { return why_not_; }

private:
    // Another connection's write under way: tried again every millisecond
    // (SQLite's own timeout sleeps up to 100 ms between tries, long after the
    // other's commit, which holds the file for a few), for the records' patience.
    static int busy(void* self, int tries) {
        auto& since = static_cast<SqliteConnection*>(self)->busy_since_;
        auto now = std::chrono::steady_clock::now();
        if (tries == 0) since = now;
        if (now - since >= BUSY.total) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    }

    // Some waits SQLite does not leave to the busy handler (the log being set up
    // by another tutor as this one opens the file): outside a transaction the
    // statement is simply tried again, for as long as the records wait.
    int step(sqlite3_stmt* statement) {
        int code = SQLITE_OK;
        with_patience(BUSY, [&] {
            code = sqlite3_step(statement);
            if ((code & 0xFF) != SQLITE_BUSY || !sqlite3_get_autocommit(db_)) return Tried::DONE;
            sqlite3_reset(statement);
            return Tried::AGAIN;
        });
        return code;
    }

    // A statement is kept from its second run on: what runs once (the pragmas,
    // the schema's steps) does not stay prepared for the rest of a lesson.
    // kept: whether the statement stays prepared for the next run.
    // in_order: whether its values are named $1, $2, ... in the order they come.
    sqlite3_stmt* prepared(const char* sql, bool& kept, bool& in_order) {
        auto [found, first_run] = prepared_.try_emplace(sql);
        kept = !first_run;
        if (found->second.statement) {
            in_order = found->second.in_order;
            return found->second.statement;
        }
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK) {
            why_not_ = describe(db_, code);
            return nullptr;
        }
        in_order = true;
        for (int index = 1; in_order && index <= sqlite3_bind_parameter_count(statement); ++index) {
            const char* name = sqlite3_bind_parameter_name(statement, index);
            in_order = name && name == "$" + std::to_string(index);
        }
        if (!first_run) found->second = {statement, in_order};
        return statement;
    }

    bool fail(int code, sqlite3_stmt* statement) {
        why_not_ = describe(db_, code);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return false;
    }

    sqlite3* db_ = nullptr;
    std::chrono::steady_clock::time_point busy_since_;
    // The statements by their text: null for one run only once so far.
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool in_order = false;
    };
    std::map<std::string, Prepared, std::less<>> prepared_;
    std::string why_not_;
};

}  // namespace

std::unique_ptr<Connection> open_sqlite_for_one_pupil(const std::string& path, Opening opening, std::string& why_not) {
    // Pages for the cache taken one by one as they are read, not twenty at once
    // for each file. Said before SQLite starts; after, it keeps what it has
    // (and refuses the setting again, which changes nothing).
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    // A tutor's records are written by its one drill, on one thread, through a
    // SQLite of the module's own: no locks of its own to make.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    auto connection = std::make_unique<SqliteConnection>();
    if (!connection->open(path, opening, why_not, true)) return nullptr;
    return connection;
}

std::unique_ptr<Connection> open_sqlite(const std::string& path, Opening opening, std::string& why_not) {
    auto connection = std::make_unique<SqliteConnection>();
    if (!connection->open(path, opening, why_not)) return nullptr;
    return connection;
}

}  // namespace records
