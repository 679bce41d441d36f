/*
 * Keeps and reads pupils' answers, worksheets and stuck reports in an SQL database, SQLite or
 * PostgreSQL, through one Connection. An operation turns its arguments into text values, runs a
 * statement from records::sql with them, and turns the rows it gets back into the program's own
 * types. A store is handed out once migrated() has found its schema current or brought it there,
 * under one transaction; the operations after that take the schema for granted. Failure is a false
 * result, with its reason kept in the store until a later failure replaces it. Pupils are looked
 * up by folded name, so what goes into a statement is folded here first.
 */
#include "records/store.h"

#include <charconv>
#include <string>

#include "records/connection.h"
#include "records/names.h"
#include "records/statements.h"
#include "records/transaction.h"
#include "core/words.h"

namespace records {

namespace {

// Values are bound as text whatever their column; a bool passed here becomes "1" or "0".
Value number(long long n) { return std::to_string(n); }

// A number the store gave back; 0 for none. Nothing is thrown across the module's edge.
long long parsed(const Value& value) {
    // from_chars leaves n alone when the text does not begin with a number or the number does not
    // fit, so both of those give 0 as well. Anything after the digits is ignored: "12 x" gives 12.
    long long n = 0;
    if (value) std::from_chars(value->data(), value->data() + value->size(), n);
    return n;
}

// A migration's statement as the dialect runs it; empty when it is the other dialect's.
std::string with_id_column(const char* statement, Dialect dialect) {
    std::string text = statement;
    for (auto [tag, its] : {std::pair{"{SQLITE}", Dialect::SQLITE}, std::pair{"{POSTGRES}", Dialect::POSTGRES}})
        if (text.rfind(tag, 0) == 0) {
            // The callers take empty text as "nothing to run here" and go on to the next
            // statement.
            if (its != dialect) return "";
            text.erase(0, std::string_view(tag).size());
        }
    // The search begins again from the start after each replacement, so the text of id_column()
    // must not hold {ID} itself, or this would not end.
    for (std::size_t at = text.find("{ID}"); at != std::string::npos; at = text.find("{ID}"))
        text.replace(at, 4, sql::id_column(dialect));
    return text;
}

// Owns its connection. migrate() comes before any other call, as no other method looks at the
// schema; it is not part of Records, so whoever makes the store has to call it.
class SqlRecords : public Records {
public:
    explicit SqlRecords(std::unique_ptr<Connection> connection) : db_(std::move(connection)) {}

    bool migrate(Schema schema) { return migrated(*db_, why_not_, schema); }

    bool add_pupil(const std::string& name) override { return run(sql::ADD_PUPIL, pupil_values(name)); }

    bool record_answer(const Answer& answer, std::int64_t& id) override {
        std::vector<Row> rows;
        if (!run(sql::ADD_ANSWER, answer_values(answer), &rows)) return false;
        // The id is what the insert gives back, the one record_lesson_outcome() takes later; 0
        // when it gave no row.
        id = rows.empty() ? 0 : parsed(rows[0][0]);
        return true;
    }

    bool record_lesson_outcome(std::int64_t id, int pauses, bool finished) override {
        return run(sql::LESSON_OUTCOME, {number(id), number(pauses), number(finished)});
    }

    bool record_worksheet(const Worksheet& w) override {
        return run(sql::ADD_WORKSHEET, {folded_name(w.pupil), w.tutor, number(w.test_number), w.how, w.printed_at});
    }

    bool record_stuck(const Stuck& s) override {
        return run(sql::ADD_STUCK, {folded_name(s.pupil), s.tutor, s.skill, s.stuck_at, s.drill});
    }

    bool stuck(const Query& query, std::vector<Stuck>& found) override {
        std::vector<Row> rows;
        sql::Statement asked = sql::stuck_asked(query);
        if (!run(asked.text.c_str(), asked.values, &rows)) return false;
        // Cleared after the query has succeeded, so a failed one leaves the caller's list as it
        // was.
        found.clear();
        for (const Row& r : rows) found.push_back(sql::stuck_from(r));
        return true;
    }

    bool answers(const Query& query, std::vector<Answer>& answers) override {
        // Cleared before the query, unlike the other lists here, because the answers are appended
        // while the rows arrive. After a failure the list may hold the first part of them.
        answers.clear();
        return each_answer(query, [&answers](Answer&& answer) { answers.push_back(std::move(answer)); });
    }

    bool each_answer(const Query& query, const std::function<void(Answer&&)>& each) override {
        sql::Statement asked = sql::answers_asked(query);
        // Each row is judged as it comes: one with a fault is counted in skipped_rows_ and left
        // out, and the query goes on, so one bad row does not cost the caller the rest.
        auto computable = [this, &each](Row&& row) {
            Answer answer = sql::answer_from(std::move(row));
            if (row_fault(answer) == RowFault::NONE)
                each(std::move(answer));
            else
                ++skipped_rows_;
        };
        if (db_->run_each(asked.text.c_str(), asked.values, computable)) return true;
        why_not_ = db_->why_not();
        return false;
    }

    bool worksheets(const Query& query, std::vector<Worksheet>& worksheets) override {
        std::vector<Row> rows;
        sql::Statement asked = sql::worksheets_asked(query);
        if (!run(asked.text.c_str(), asked.values, &rows)) return false;
        worksheets.clear();
        for (const Row& r : rows)
            worksheets.push_back(Worksheet{.pupil = r[0].value_or(""), .tutor = r[1].value_or(""),
                                           .test_number = static_cast<int>(parsed(r[2])), .how = r[3].value_or(""),
                                           .printed_at = r[4].value_or("")});
        return true;
    }

    bool pupils(std::vector<std::string>& names) override {
        std::vector<Row> rows;
        if (!run(sql::PUPILS, {}, &rows)) return false;
        names.clear();
        for (const Row& row : rows) names.push_back(row[0].value_or(""));
        return true;
    }

    bool forget_pupil(const std::string& name, Forgotten& forgotten) override {
        bool file = db_->dialect() == Dialect::SQLITE;
        // Has to be in force before the deletes below, since it decides whether what they remove
        // is overwritten.
        if (file && !run(sql::SQLITE_ERASE_DELETED, {})) return false;
        bool done = in_transaction([&] {
            std::vector<Row> answers, worksheets, of_class;
            // CLASS/NAME, a pupil of a class (its sessions go too), else a name without a class.
            if (std::size_t slash = name.find('/'); slash != std::string::npos)
                if (!run(sql::PUPIL_OF_CLASS, {name.substr(0, slash), folded_name(name.substr(slash + 1))}, &of_class))
                    return false;
            // "7B/Ann" is split at the first slash into the class "7B" and the name "Ann". When no
            // such pupil is found, the whole text, slash included, is tried as the name of a pupil
            // without a class.
            if (!of_class.empty()) {
                std::vector<Value> id = {of_class[0][0]};
                // The pupil's own row goes last, after the rows that belong to it; the first
                // failure stops the chain and the transaction undoes what went before.
                if (!run(sql::FORGET_PUPIL_ANSWERS, id, &answers) || !run(sql::FORGET_PUPIL_WORKSHEETS, id, &worksheets) ||
                    !run(sql::FORGET_PUPIL_STUCK, id) || !run(sql::FORGET_PUPIL_SESSIONS, id) || !run(sql::FORGET_PUPIL_BY_ID, id))
                    return false;
            } else if (std::vector<Value> folded = {folded_name(name)};
                       !run(sql::FORGET_ANSWERS, folded, &answers) || !run(sql::FORGET_WORKSHEETS, folded, &worksheets) ||
                       !run(sql::FORGET_STUCK, folded) || !run(sql::FORGET_PUPIL, folded)) {
                return false;
            }
            // The counts are the numbers of rows the two deletes gave back. They are set before
            // the commit, so they mean something only when the whole call returns true.
            forgotten = {static_cast<int>(answers.size()), static_cast<int>(worksheets.size())};
            return true;
        });
        if (!done || !file) return done;
        // The rows as they were stay in the log until it is emptied, which a
        // tutor reading at that moment holds back.
        std::vector<Row> emptied;
        // False only when the statement ran, gave a row and that row says "0", not busy; a
        // failure, no row or a null counts as still to be erased. The call succeeds either way,
        // because the deletes are already committed.
        forgotten.erased_when_tutors_close =
            !run(sql::SQLITE_EMPTY_LOG, {}, &emptied) || emptied.empty() || emptied[0][0].value_or("1") != "0";
        return true;
    }

    bool import_each(const std::function<NextRow(Answer&)>& next, int& imported) override {
        imported = 0;
        int added = 0;
        bool done = in_transaction([&] {
            // The same Answer is handed to next() each time, so a field next() leaves unset keeps
            // its value from the row before.
            Answer a;
            std::string pupil_added;  // an export holds a pupil's rows together: the pupil is added once
            for (NextRow given; (given = next(a)) != NextRow::END;) {
                if (given == NextRow::FAILED) {
                    why_not_ = _("a row to import could not be read");
                    return false;
                }
                std::vector<Row> there;
                if (!run(sql::ANSWER_THERE,
                         {folded_name(a.pupil), a.drill, number(a.question_number), number(a.top), number(a.bottom), number(a.attempt),
                          number(a.lesson), a.answered_at},
                         &there))
                    return false;
                // An answer already stored is passed over without being counted, which lets the
                // same export be imported again. The check runs inside the transaction and so sees
                // the rows this import has added too.
                if (!there.empty() && there[0][0] && *there[0][0] != "0") continue;
                std::vector<Row> id;
                // Only the pupil just before is remembered: rows of Ann, Ann, Ben, Ann run
                // ADD_PUPIL three times. It therefore has to bear a pupil who is already there.
                if (a.pupil != pupil_added && !run(sql::ADD_PUPIL, pupil_values(a.pupil))) return false;
                pupil_added = a.pupil;
                if (!run(sql::ADD_ANSWER, answer_values(a), &id)) return false;
                ++added;
            }
            return true;
        });
        // Set after the commit: rows added before a failure are undone, and imported stays 0.
        if (done) imported = added;
        return done;
    }

    const std::string& why_not() const override { return why_not_; }
    bool tries_again() const override { return db_->tries_again(); }

private:
    // A pupil is found by the name as names are compared, and kept as first written.
    static std::vector<Value> pupil_values(const std::string& name) {
        std::string kept, why_not;
        // A name that pupil_name() refuses or empties is kept as given. Its reason goes into a
        // local, so why_not_ does not report a failure that did not happen.
        if (!pupil_name(name, kept, why_not) || kept.empty()) kept = name;
        return {kept, folded_name(kept)};
    }
    static std::vector<Value> answer_values(const Answer& answer) {
        std::vector<Value> values = sql::answer_values(answer);
        // The pupil is the first value of ADD_ANSWER; the folded name replaces the written one so
        // that the statement finds the pupil.
        values[0] = folded_name(answer.pupil);
        return values;
    }

    bool run(const char* statement, const std::vector<Value>& values, std::vector<Row>* rows = nullptr) {
        if (db_->run(statement, values, rows)) return true;
        why_not_ = db_->why_not();
        return false;
    }

    // The body's statements all done, or none of them.
    template <typename Body>
    bool in_transaction(Body body, const std::vector<const char*>& begin = {sql::BEGIN}) {
        // A body asks for its work to be undone by returning false, and sets why_not_ first,
        // through run() or by itself.
        return all_or_none(*db_, why_not_, [this](const char* statement) { return run(statement, {}); }, body, begin);
    }

    std::unique_ptr<Connection> db_;
    std::string why_not_;
};

}  // namespace

namespace {

// An SQLite file is ours when it is new (no tables) or has our version table.
bool ours(Connection& db, std::string& why_not) {
    std::vector<Row> version_tables, tables;
    if (!db.run(sql::SQLITE_VERSION_TABLES, {}, &version_tables) || !db.run(sql::SQLITE_TABLES, {}, &tables)) {
        why_not = db.why_not();
        return false;
    }
    // Both statements must give one row with a count, as they are read unchecked. Counts of 0 and
    // 0 are a new file and 0 and 3 someone else's; with a version table the second count does not
    // matter.
    if (*version_tables[0][0] != "0" || *tables[0][0] == "0") return true;
    why_not = _("the file is not a Quorvik Plus records file");
    return false;
}

// Runs inside the transaction migrated() has begun and leaves ending it to migrated(): false means
// roll back.
bool migrate_in_transaction(Connection& db, std::string& why_not, Schema schema) {
    auto run = [&](const char* statement, const std::vector<Value>& values, std::vector<Row>* rows = nullptr) {
        if (db.run(statement, values, rows)) return true;
        why_not = db.why_not();
        return false;
    };
    std::vector<Row> there, rows;
    if (!run(sql::version_table_there(db.dialect()), {}, &there)) return false;
    bool made = !there.empty() && there[0][0].value_or("0") != "0";
    // Asked only when the table is there: PostgreSQL refuses the rest of a transaction once a
    // statement in it has failed, so reading a missing table would spoil the migration.
    if (made && !run(sql::READ_VERSION, {}, &rows)) return false;
    int version = rows.empty() ? 0 : static_cast<int>(parsed(rows[0][0]));
    if (version > sql::latest_version()) {
        why_not = words_with(_("the records were written by a newer Quorvik Plus (schema version %s)"), {std::to_string(version)});
        return false;
    }
    if (version == sql::latest_version()) return true;
    // Nothing has been written up to here, so a caller who wants the store as it is gets a refusal
    // and an unchanged database.
    if (schema == Schema::AS_IT_IS) {
        why_not = made && !rows.empty() ? _("the records database is of an older version: quorvik-report setup brings it up to date")
                                        : _("the records database is not set up: quorvik-report setup makes it");
        return false;
    }
    // Also run for an older store that has the table already, so the statement has to allow for
    // that.
    if (!run(sql::VERSION_TABLE, {})) return false;
    if (rows.empty() && !run(sql::FIRST_VERSION, {number(0)})) return false;
    // A store at version 6 skips 1 to 6 and begins with 7. The list must be in rising order, since
    // the version set last is the one the store keeps.
    for (const sql::Migration& migration : sql::migrations()) {
        if (migration.version <= version) continue;
        for (const char* statement : migration.statements) {
            std::string text = with_id_column(statement, db.dialect());
            if (!text.empty() && !run(text.c_str(), {})) return false;
        }
        if (migration.step && !migration.step(db, why_not)) return false;
        for (const char* statement : migration.then) {
            std::string text = with_id_column(statement, db.dialect());
            if (!text.empty() && !run(text.c_str(), {})) return false;
        }
        if (!run(sql::SET_VERSION, {number(migration.version)})) return false;
    }
    // The tables a migration made are the roles' as the ones before were.
    std::vector<Row> roles;
    if (db.dialect() != Dialect::POSTGRES) return true;
    if (!run(sql::ROLES_THERE, {}, &roles)) return false;
    // With one role or none the grants are left out and the migration still succeeds; a grant to a
    // missing role would fail and undo it all.
    if (roles.empty() || roles[0][0].value_or("0") != "2") return true;
    for (const char* grant : sql::role_grants())
        if (!run(grant, {})) return false;
    return true;
}

}  // namespace

bool migrated(Connection& db, std::string& why_not, Schema schema) {
    for (const char* statement : sql::begin_migration(db.dialect()))
        if (!db.run(statement, {})) {
            why_not = db.why_not();
            return false;
        }
    // Whether the file is ours is asked under the migration's lock: outside
    // it, a tutor making the tables at that moment could be seen half-way
    // (its tables counted, its version table not yet).
    if ((db.dialect() == Dialect::SQLITE && !ours(db, why_not)) || !migrate_in_transaction(db, why_not, schema)) {
        // The result is ignored and why_not left alone, so the caller reads why the migration
        // failed and not how the rollback went.
        db.run(sql::ROLLBACK, {});
        return false;
    }
    if (db.run(sql::COMMIT, {})) return true;
    why_not = db.why_not();
    return false;
}

namespace {

std::unique_ptr<Records> store_with(std::unique_ptr<Connection> connection, std::string& why_not, Schema schema) {
    // why_not is not touched here, so a reason already put there when the connection could not be
    // made is kept.
    if (!connection) return nullptr;
    auto store = std::make_unique<SqlRecords>(std::move(connection));
    if (!store->migrate(schema)) {
        // Copied out now, because the store and its connection are destroyed on return.
        why_not = store->why_not();
        return nullptr;
    }
    return store;
}

}  // namespace

std::unique_ptr<Records> store_on(std::unique_ptr<Connection> connection, std::string& why_not) {
    return store_with(std::move(connection), why_not, Schema::MIGRATED);
}

std::unique_ptr<Records> store_as_it_is(std::unique_ptr<Connection> connection, std::string& why_not) {
    return store_with(std::move(connection), why_not, Schema::AS_IT_IS);
}

}  // namespace records
