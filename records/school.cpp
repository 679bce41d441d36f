/*
 * Answers the school server's questions over one connection: each operation binds its values to a
 * fixed statement and turns the rows that come back into its out-parameters. The bool returned
 * says only whether the statements ran, so finding nothing is still true, with an empty optional,
 * an id of 0 or added false. A statement that fails leaves its reason in why_not_ and sets lost_,
 * which nothing here clears, so the caller goes on with a newly opened School. Work of several
 * statements runs inside in_transaction, whose body returns false to give it up.
 */
#include "records/school.h"

#include <charconv>
#include <chrono>
#include <iterator>

#include "records/connection.h"
#include "records/names.h"
#include "records/statements.h"
#include "records/store.h"
#include "records/transaction.h"

namespace records {

namespace {

Value number(std::int64_t n) { return std::to_string(n); }
Value id_or_null(std::int64_t id) { return id ? number(id) : Value(); }

// A null cell, or text that does not begin with a number, gives 0, the value used here for no id.
std::int64_t parsed(const Value& value) {
    std::int64_t n = 0;
    if (value) std::from_chars(value->data(), value->data() + value->size(), n);
    return n;
}

// A negative cache_size is counted in KiB, so this is 64 KiB; a positive 64 would mean pages.
constexpr const char* SERVER_CACHE = "PRAGMA cache_size=-64";

std::int64_t seconds_now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// A negative count gives a time past: utc_in(-600) is ten minutes ago.
std::string utc_in(std::int64_t seconds) { return utc_time(seconds_now() + seconds); }

School::School(std::unique_ptr<Connection> connection) : db_(std::move(connection)) {}
// Defined here because the header only declares Connection, and unique_ptr needs the whole type to
// delete it.
School::~School() = default;

// The location is judged before anything is opened, since opening an SQLite file may create it.
// The School is made only once the schema is up to date.
std::unique_ptr<School> School::open(const std::string& location, std::string& why_not) {
    why_not = location_fault(location);
    if (!why_not.empty()) return nullptr;
    std::unique_ptr<Connection> connection =
        is_postgres(location) ? open_postgres(location, why_not) : open_sqlite(location, Opening::CREATE, why_not);
    if (!connection || !migrated(*connection, why_not)) return nullptr;
    // Many connections at once, each reading little: a small cache each.
    if (connection->dialect() == Dialect::SQLITE && !connection->run(SERVER_CACHE, {})) {
        // Copied out now, as the connection goes when this returns.
        why_not = connection->why_not();
        return nullptr;
    }
    return std::make_unique<School>(std::move(connection));
}

bool School::run(const char* statement, const std::vector<Value>& values, std::vector<Row>* rows) {
    if (rows) rows->clear();
    if (db_->run(statement, values, rows)) return true;
    why_not_ = db_->why_not();
    lost_ = true;
    return false;
}

// The transaction's own statements go through run as well, so one that fails also sets why_not_
// and lost_.
template <typename Body>
bool School::in_transaction(Body body) {
    return all_or_none(*db_, why_not_, [this](const char* statement) { return run(statement, {}); }, body);
}

bool School::lost() const { return lost_; }

bool School::add_teacher(const std::string& name, const std::string& password_hash, bool& added) {
    std::vector<Row> rows;
    if (!run(sql::ADD_TEACHER, {name, password_hash}, &rows)) return false;
    added = !rows.empty();
    return true;
}

bool School::teacher(const std::string& name, std::optional<Teacher>& found) {
    std::vector<Row> rows;
    if (!run(sql::TEACHER, {name}, &rows)) return false;
    // Reset only after the query has run: on a failure found still holds what the caller had in
    // it.
    found.reset();
    if (!rows.empty()) found = Teacher{parsed(rows[0][0]), rows[0][1].value_or("")};
    return true;
}

bool School::add_class(const std::string& name, const std::string& code, const std::string& teacher, bool& added) {
    std::vector<Row> rows;
    if (!run(sql::ADD_CLASS, {name, code, teacher}, &rows)) return false;
    added = !rows.empty();
    return true;
}

bool School::class_by_code(const std::string& code, std::optional<SchoolClass>& found) {
    std::vector<Row> rows;
    if (!run(sql::CLASS_BY_CODE, {code}, &rows)) return false;
    found.reset();
    if (!rows.empty()) found = SchoolClass{parsed(rows[0][0]), rows[0][1].value_or(""), parsed(rows[0][2]), code};
    return true;
}

bool School::teacher_classes(std::int64_t teacher_id, std::vector<SchoolClass>& classes) {
    std::vector<Row> rows;
    if (!run(sql::TEACHER_CLASSES, {number(teacher_id)}, &rows)) return false;
    classes.clear();
    for (const Row& row : rows) classes.push_back({parsed(row[0]), row[1].value_or(""), teacher_id, row[2].value_or("")});
    return true;
}

bool School::class_pupils(std::int64_t class_id, std::vector<std::string>& names) {
    std::vector<Row> rows;
    if (!run(sql::CLASS_PUPILS, {number(class_id)}, &rows)) return false;
    names.clear();
    for (const Row& row : rows) names.push_back(row[0].value_or(""));
    return true;
}

bool School::class_pupil(std::int64_t class_id, const std::string& name, std::int64_t& id) {
    std::vector<Row> rows;
    // Looked up by the folded name, the key add_pupils stores beside the name as written; both
    // must fold alike.
    if (!run(sql::CLASS_PUPIL, {number(class_id), folded_name(name)}, &rows)) return false;
    id = rows.empty() ? 0 : parsed(rows[0][0]);
    return true;
}

bool School::add_pupils(std::int64_t class_id, const std::vector<std::string>& names, int& added) {
    // Counted apart from added, which is set only when the whole transaction is done.
    int count = 0;
    bool done = in_transaction([&] {
        for (const std::string& name : names) {
            std::vector<Row> rows;
            std::string kept, why_not;
            if (!pupil_name(name, kept, why_not) || kept.empty()) kept = name;
            if (!run(sql::ADD_CLASS_PUPIL, {number(class_id), kept, folded_name(kept)}, &rows)) return false;
            // A row comes back only for a pupil newly added, so a name listed twice counts once.
            count += !rows.empty();
        }
        return true;
    });
    if (done) added = count;
    return done;
}

// What belongs to the pupil is deleted first and the pupil's own row last, so that no row is left
// naming a pupil that is gone.
bool School::forget_pupil(std::int64_t pupil_id, Forgotten& forgotten) {
    return in_transaction([&] {
        std::vector<Row> answers, worksheets;
        if (!run(sql::FORGET_PUPIL_ANSWERS, {number(pupil_id)}, &answers) ||
            !run(sql::FORGET_PUPIL_WORKSHEETS, {number(pupil_id)}, &worksheets) ||
            !run(sql::FORGET_PUPIL_STUCK, {number(pupil_id)}) || !run(sql::FORGET_PUPIL_SESSIONS, {number(pupil_id)}) || !run(sql::FORGET_PUPIL_BY_ID, {number(pupil_id)}))
            return false;
        // The sizes serve as counts because the deletes return a row for each one removed.
        forgotten = {static_cast<int>(answers.size()), static_cast<int>(worksheets.size())};
        return true;
    });
}

bool School::teachers_pupils(std::int64_t teacher_id, const std::string& name, std::vector<ClassPupil>& pupils) {
    std::vector<Row> rows;
    if (!run(sql::TEACHERS_PUPILS, {number(teacher_id), folded_name(name)}, &rows)) return false;
    pupils.clear();
    for (const Row& row : rows) pupils.push_back({parsed(row[0]), row[1].value_or("")});
    return true;
}

bool School::add_session(const std::string& token_hash, const Signed& who, const std::string& expires_at) {
    // The side of Signed that is 0 is stored as null, not as an id of 0; session reads the null
    // back as 0.
    return run(sql::ADD_SESSION, {token_hash, id_or_null(who.pupil_id), id_or_null(who.teacher_id), expires_at});
}

bool School::session(const std::string& token_hash, std::optional<Signed>& found) {
    std::vector<Row> rows;
    if (!run(sql::SESSION, {token_hash, utc_now()}, &rows)) return false;
    found.reset();
    if (!rows.empty())
        found = Signed{parsed(rows[0][0]), parsed(rows[0][1]), rows[0][2].value_or(""), rows[0][3].value_or(""),
                       rows[0][4].value_or("")};
    return true;
}

bool School::end_session(const std::string& token_hash) { return run(sql::END_SESSION, {token_hash}); }

bool School::keep_answers(std::int64_t pupil_id, const std::vector<ClientAnswer>& answers) {
    return keep_answers_of({{pupil_id, &answers}});
}

bool School::keep_answers_of(const std::vector<Batch>& batches) {
    std::vector<Value> values;
    for (const Batch& batch : batches)
        for (const ClientAnswer& kept : *batch.answers) {
            std::vector<Value> one = sql::answer_values(kept.answer);
            // The batch's pupil id takes the first place, so the row goes to that pupil whatever
            // name the answer carries.
            one[0] = number(batch.pupil_id);
            // The client's id comes last and completes the CLIENT_ANSWER_VALUES values of one row,
            // the width by which the flat list is cut up below.
            one.push_back(kept.id);
            std::move(one.begin(), one.end(), std::back_inserter(values));
        }
    // Many answers a statement, each statement a round trip to a server: in
    // as few statements as can be, of a few sizes only (each kept prepared).
    constexpr std::size_t MOST_ROWS = 32;
    return in_transaction([&] {
        std::size_t rows = values.size() / sql::CLIENT_ANSWER_VALUES;
        // With no answers the loop is passed over and the result is still true.
        for (std::size_t done = 0; done < rows;) {
            std::size_t these = MOST_ROWS;
            while (these > rows - done) these /= 2;
            auto from = values.begin() + static_cast<std::ptrdiff_t>(done * sql::CLIENT_ANSWER_VALUES);
            // The values are moved out, so this body can go over them only once.
            std::vector<Value> chunk(std::make_move_iterator(from),
                                     std::make_move_iterator(from + static_cast<std::ptrdiff_t>(these * sql::CLIENT_ANSWER_VALUES)));
            if (!run(sql::add_client_answers(these).c_str(), chunk)) return false;
            done += these;
        }
        return true;
    });
}

bool School::pupil_answers(std::int64_t pupil_id, std::vector<ClientAnswer>& answers) {
    answers.clear();
    // Rows are read one by one without run, so the failure is noted by hand below. A failure part
    // way leaves the answers read so far in the list.
    if (db_->run_each(sql::PUPIL_ANSWERS, {number(pupil_id)}, [&answers](Row&& row) {
            // A row no tutor could have posed is no answer to hand a tutor.
            Answer answer = sql::answer_from(row);
            if (row_fault(answer) == RowFault::NONE) answers.push_back({row[20].value_or(""), std::move(answer)});
        }))
        return true;
    why_not_ = db_->why_not();
    lost_ = true;
    return false;
}

// Each answer is handed on while the rows are still being read, so a false return may follow
// answers already given; the caller must not take those for the whole.
bool School::teachers_answers(std::int64_t teacher_id, const std::function<void(Answer&&)>& each) {
    if (db_->run_each(sql::TEACHERS_ANSWERS, {number(teacher_id)},
                      [&each](Row&& row) {
                          Answer answer = sql::answer_from(row);
                          if (row_fault(answer) == RowFault::NONE) each(std::move(answer));
                      }))
        return true;
    why_not_ = db_->why_not();
    lost_ = true;
    return false;
}

bool School::held(const std::string& who, bool& is_held) {
    std::vector<Row> rows;
    if (!run(sql::HELD, {who, utc_now()}, &rows)) return false;
    is_held = !rows.empty();
    return true;
}

bool School::count_failure(const std::string& who, int limit, int window, int hold) {
    return in_transaction([&] {
        std::vector<Row> rows;
        // The failure is added before the count is taken, so it counts itself: with a limit of 5,
        // the fifth within the window brings the hold.
        if (!run(sql::ADD_FAILED_SIGN_IN, {who, utc_now()}) || !run(sql::FAILED_SIGN_INS, {who, utc_in(-window)}, &rows))
            return false;
        // True means the failure was counted, whether or not it led to a hold; held tells that.
        if (!rows.empty() && parsed(rows[0][0]) >= limit) return run(sql::HOLD, {who, utc_in(hold)});
        return true;
    });
}

bool School::forget_before(const std::string& before, int& answers) {
    return in_transaction([&] {
        std::vector<Row> ids;
        // The given date governs answers and stuck drills alone; sessions go by the present time
        // and failed sign-ins after a day, so a window given to count_failure should not be longer
        // than that.
        if (!run(sql::FORGET_ANSWERS_BEFORE, {before}, &ids) || !run(sql::FORGET_STUCK_BEFORE, {before}) ||
            !run(sql::END_OLD_SESSIONS, {utc_now()}) ||
            !run(sql::FORGET_OLD_FAILURES, {utc_in(-24 * 3600)}))
            return false;
        answers = static_cast<int>(ids.size());
        return true;
    });
}

}  // namespace records
