// A pupil's records: every answer typed in a drill or entered from paper, and
// every worksheet printed, kept in one store (an SQLite file on one machine, a
// PostgreSQL database for a school) behind this one interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// One answer as typed: each try at a problem is its own row, and so is each
// 9999 that asked for the lesson.
struct Answer {
    std::string pupil;  // as typed, any UTF-8
    std::string tutor;  // "addition", "subtraction", "multiplication", "division"
    int test_number = 0;
    int top = 0, bottom = 0;  // division: dividend and divisor
    int question_number = 0;
    int attempt = 0;            // 1 for the first answer to the problem, 2 after one wrong answer, ...
    std::string answer_typed;   // the line as typed (division: the quotient's)
    std::string remainder_typed;  // division only
    bool right = false;
    bool lesson = false;        // this row is a 9999 that asked for the lesson
    int lessons_before = 0;     // lessons asked for on this problem before this answer
    int lesson_pauses = 0;      // lesson rows: the lesson's pauses the pupil went on from
    bool lesson_finished = false;  // lesson rows: the lesson reached "end of tutor"
    double seconds = 0;         // from the problem ready for typing to the RETURN
    std::string answered_at;    // UTC, "2026-03-02T09:15:07Z"
    std::string source = "drill";  // "drill" or "paper"
    bool extra = false;         // a problem added beside the test number's
    std::string drill;          // which drill or paper sheet the row belongs to
    // Worked on the board digit by digit: each cell tried, as "ROW:COL=D"
    // (screen row and column, the digit), "!" after a wrong digit, "?" before
    // a try whose hint was asked, separated by blanks; empty for an answer typed whole.
    std::string steps = {};

    bool operator==(const Answer&) const = default;
};

// How a worksheet was printed: "P", "H" or "PDF".
struct Worksheet {
    std::string pupil;
    std::string tutor;
    int test_number = 0;
    std::string how;
    std::string printed_at;

    bool operator==(const Worksheet&) const = default;
};

// A drill in which a pupil on its path was found stuck on a skill.
struct Stuck {
    std::string pupil;
    std::string tutor;
    std::string skill;     // the skill's id
    std::string stuck_at;  // UTC, as answered_at
    std::string drill;     // the drill it was found in

    bool operator==(const Stuck&) const = default;
};

// The order answers are read in: as they were given, or each pupil's in
// turn (each pupil's as they were given), so that a reader can finish with
// one pupil before the next comes.
enum class Order { GIVEN, BY_PUPIL };

// What the report asks for; each condition unset means any.
struct Query {
    std::optional<std::string> pupil;
    std::optional<std::string> since;  // a date or time, "2026-03-02"
    std::optional<std::string> tutor;
    Order order = Order::GIVEN;
};

// What a source of rows to import gives next.
enum class NextRow { ROW, END, FAILED };

struct Forgotten {
    int answers = 0;
    int worksheets = 0;
    // A tutor still reading the file keeps the rows before the forgetting in
    // its log: they are erased when the tutors close.
    bool erased_when_tutors_close = false;
};

// Every operation says whether it was done; when not, why_not() tells why in
// a few words ("the disk is full", "the server refused the login"). Nothing
// is thrown.
class Records {
public:
    virtual ~Records() = default;

    virtual bool add_pupil(const std::string& name) = 0;
    // Each answer in its own transaction, done when this returns true. The
    // row's id, for a lesson's later outcome.
    virtual bool record_answer(const Answer& answer, std::int64_t& id) = 0;
    virtual bool record_lesson_outcome(std::int64_t id, int pauses, bool finished) = 0;
    virtual bool record_worksheet(const Worksheet& worksheet) = 0;
    virtual bool record_stuck(const Stuck& stuck) = 0;
    // In the order the query asks for.
    virtual bool answers(const Query& query, std::vector<Answer>& rows) = 0;
    // The same, each handed to each in turn; the SQL stores hand each as they
    // read it, so that a long history is not held whole to be read once.
    virtual bool each_answer(const Query& query, const std::function<void(Answer&&)>& each) {
        std::vector<Answer> rows;
        if (!answers(query, rows)) return false;
        for (Answer& row : rows) each(std::move(row));
        return true;
    }
    virtual bool worksheets(const Query& query, std::vector<Worksheet>& rows) = 0;
    // In the order they were found, or each pupil's in turn.
    virtual bool stuck(const Query& query, std::vector<Stuck>& rows) = 0;
    virtual bool pupils(std::vector<std::string>& names) = 0;
    virtual bool forget_pupil(const std::string& name, Forgotten& forgotten) = 0;
    // The rows next gives, one at a time, added in one transaction: rows
    // already there (the same pupil, drill, question, try and time) are not
    // added twice; imported counts those added. A row next fails to give
    // undoes every row added.
    virtual bool import_each(const std::function<NextRow(Answer&)>& next, int& imported) = 0;
    bool import(const std::vector<Answer>& rows, int& imported) {
        auto row = rows.begin();
        return import_each([&](Answer& answer) {
            if (row == rows.end()) return NextRow::END;
            answer = *row++;
            return NextRow::ROW;
        }, imported);
    }
    virtual const std::string& why_not() const = 0;
    // The last failure lost the store's connection (a server restarting), and
    // the next operation makes it again: the store is worth keeping.
    virtual bool tries_again() const { return false; }

    // The rows read so far that no tutor could have posed (see row_fault),
    // skipped rather than handed on.
    int skipped_rows() const { return skipped_rows_; }

protected:
    int skipped_rows_ = 0;
};

// What makes a row one no tutor could have posed or timed, so that nothing
// computes on it: a tutor not one of the four, a number outside 0 to 999, a
// divisor of 0, a time that is not one, seconds not from 0 to a day.
enum class RowFault { NONE, TUTOR, NUMBERS, DIVISOR, TIME, SECONDS };
RowFault row_fault(const Answer& answer);

// A pupil's name as the records keep it, from what was typed (at the prompt,
// in QUORVIK_PUPIL, on import): the blanks around it dropped, each run of
// blanks within it one space. False with why_not for a name that holds a
// control character; an empty name is no name.
bool pupil_name(std::string_view typed, std::string& name, std::string& why_not);

// Now, as the records keep a time: UTC, "2026-03-02T09:15:07Z".
std::string utc_now();
// A time given as seconds since 1970, kept so.
std::string utc_time(std::int64_t seconds_since_1970);
// Such a time as seconds since 1970; 0 when it is not one.
std::int64_t seconds_since_1970(std::string_view utc);

// Where the records are: QUORVIK_RECORDS when set, else the default file
// $XDG_DATA_HOME/quorvik-plus/records.sqlite (~/.local/share when unset).
std::string records_location();
// Why the records refuse a location, "" when they take it: a file at an
// absolute path or a PostgreSQL database, nothing else (no relative path, no
// "file:" or ":memory:"); the default folder and file only when they are the
// owner's alone (0700, 0600).
std::string location_fault(const std::string& location);
// Whether a location names a PostgreSQL database (postgresql://..., postgres://...).
bool is_postgres(const std::string& location);
// Whether it names the school's server (https://..., http://...), which the
// tutors write to through its API, their pupil signed in by QUORVIK_CLASS.
bool is_school_server(const std::string& location);
// The location to show a person: a password in it replaced by ***.
std::string shown_location(const std::string& location);

// The environment's value of name, empty when it is not set.
std::string environment(const char* name);

// How a store is opened.
enum class Opening {
    CREATE,    // the tutors: a missing file and its folder are made (0700, 0600)
    EXISTING,  // the report: a missing file is a fault, not a new store
};

}  // namespace records
