#include "records/statements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "records/names.h"

namespace records::sql {

namespace {

// Version 1: pupils by name, one row per answer typed, one per worksheet printed.
constexpr const char* VERSION_1[] = {
    "CREATE TABLE pupils ("
    " id {ID},"
    " name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE answers ("
    " id {ID},"
    " pupil_id INTEGER NOT NULL REFERENCES pupils (id),"
    " tutor TEXT NOT NULL,"
    " test_number INTEGER NOT NULL,"
    " top_number INTEGER NOT NULL,"
    " bottom_number INTEGER NOT NULL,"
    " question_number INTEGER NOT NULL,"
    " attempt INTEGER NOT NULL,"
    " answer_typed TEXT NOT NULL,"
    " remainder_typed TEXT NOT NULL,"
    " right_answer INTEGER NOT NULL,"
    " lesson INTEGER NOT NULL,"
    " lessons_before INTEGER NOT NULL,"
    " lesson_pauses INTEGER NOT NULL,"
    " lesson_finished INTEGER NOT NULL,"
    " seconds DOUBLE PRECISION NOT NULL,"
    " answered_at TEXT NOT NULL,"
    " source TEXT NOT NULL,"
    " extra INTEGER NOT NULL,"
    " drill TEXT NOT NULL)",
    "CREATE INDEX answers_by_pupil ON answers (pupil_id, answered_at)",
    "CREATE TABLE worksheets ("
    " id {ID},"
    " pupil_id INTEGER NOT NULL REFERENCES pupils (id),"
    " tutor TEXT NOT NULL,"
    " test_number INTEGER NOT NULL,"
    " how TEXT NOT NULL,"
    " printed_at TEXT NOT NULL)",
};

// Version 2: the report reads a class's answers in the order they were given.
constexpr const char* VERSION_2[] = {
    "CREATE INDEX answers_in_time ON answers (answered_at, id)",
};

// Version 3: the school's server. Teachers and their classes; a pupil is a
// class and a name within it (a pupil of the tutors without a class keeps a
// name of its own), so the names are unique within a class, or among the
// pupils without one; an answer may carry the id its client gave it, kept
// once; the sessions signed in, and the failed sign-ins that slow the next.
// SQLite cannot drop the old uniqueness of a name: its table is made again,
// the answers' references to it checked once the rows are back.
constexpr const char* VERSION_3[] = {
    "CREATE TABLE teachers ("
    " id {ID},"
    " name TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL)",
    "CREATE TABLE classes ("
    " id {ID},"
    " name TEXT NOT NULL UNIQUE,"
    " code TEXT NOT NULL UNIQUE,"
    " teacher_id BIGINT NOT NULL REFERENCES teachers (id))",
    "{SQLITE}PRAGMA defer_foreign_keys=ON",
    "{SQLITE}CREATE TABLE pupils_before AS SELECT id, name FROM pupils",
    "{SQLITE}DROP TABLE pupils",
    "{SQLITE}CREATE TABLE pupils ("
    " id {ID},"
    " class_id BIGINT REFERENCES classes (id),"
    " name TEXT NOT NULL)",
    "{SQLITE}INSERT INTO pupils (id, name) SELECT id, name FROM pupils_before",
    "{SQLITE}DROP TABLE pupils_before",
    "{POSTGRES}ALTER TABLE pupils ADD COLUMN class_id BIGINT REFERENCES classes (id)",
    "{POSTGRES}ALTER TABLE pupils DROP CONSTRAINT pupils_name_key",
    "CREATE UNIQUE INDEX pupils_without_class ON pupils (name) WHERE class_id IS NULL",
    "CREATE UNIQUE INDEX pupils_in_class ON pupils (class_id, name) WHERE class_id IS NOT NULL",
    "ALTER TABLE answers ADD COLUMN client_id TEXT",
    "CREATE UNIQUE INDEX answers_by_client_id ON answers (pupil_id, client_id) WHERE client_id IS NOT NULL",
    "CREATE TABLE sessions ("
    " id {ID},"
    " token_hash TEXT NOT NULL UNIQUE,"
    " pupil_id BIGINT REFERENCES pupils (id),"
    " teacher_id BIGINT REFERENCES teachers (id),"
    " expires_at TEXT NOT NULL)",
    "CREATE TABLE failed_sign_ins ("
    " id {ID},"
    " who TEXT NOT NULL,"
    " failed_at TEXT NOT NULL)",
    "CREATE INDEX failed_sign_ins_by_who ON failed_sign_ins (who, failed_at)",
    "CREATE TABLE sign_in_holds ("
    " who TEXT NOT NULL PRIMARY KEY,"
    " until_at TEXT NOT NULL)",
};

// Version 4: an import asks of each row whether it is there already; rows
// answered at one time by the thousand are told apart through an index of
// their own, not read one by one.
constexpr const char* VERSION_4[] = {
    "CREATE INDEX answers_same ON answers (drill, question_number, attempt, answered_at, pupil_id)",
};

// Version 5: the cells of a problem worked on the board, each as it was tried.
constexpr const char* VERSION_5[] = {
    "ALTER TABLE answers ADD COLUMN steps TEXT NOT NULL DEFAULT ''",
};

// Version 6: the drills in which a pupil was found stuck on a skill, for
// the path (the second time) and for the teacher.
constexpr const char* VERSION_6[] = {
    "CREATE TABLE stuck ("
    " id {ID},"
    " pupil_id BIGINT NOT NULL REFERENCES pupils (id),"
    " tutor TEXT NOT NULL,"
    " skill TEXT NOT NULL,"
    " stuck_at TEXT NOT NULL,"
    " drill TEXT NOT NULL)",
    "CREATE INDEX stuck_by_pupil ON stuck (pupil_id, stuck_at)",
};

// Version 7: one pupil per name as a teacher means it. Each pupil keeps its
// name as first written and gets the name as names are compared (folded,
// see names.h), unique within a class or among the pupils without one;
// pupils whose names fold alike are made one (fold_pupils_names).
constexpr const char* VERSION_7[] = {
    "ALTER TABLE pupils ADD COLUMN folded_name TEXT",
    "DROP INDEX pupils_without_class",
    "DROP INDEX pupils_in_class",
};
constexpr const char* VERSION_7_THEN[] = {
    "CREATE UNIQUE INDEX pupils_folded_without_class ON pupils (folded_name) WHERE class_id IS NULL",
    "CREATE UNIQUE INDEX pupils_folded_in_class ON pupils (class_id, folded_name) WHERE class_id IS NOT NULL",
};

constexpr Migration MIGRATIONS[] = {{1, VERSION_1}, {2, VERSION_2}, {3, VERSION_3}, {4, VERSION_4}, {5, VERSION_5},
                                     {6, VERSION_6}, {7, VERSION_7, fold_pupils_names, VERSION_7_THEN}};

const char* const SQLITE_BEGIN_MIGRATION[] = {"BEGIN IMMEDIATE"};
// Two tutors making the tables at once would collide: the second waits for the lock.
const char* const POSTGRES_BEGIN_MIGRATION[] = {"BEGIN", "SELECT pg_advisory_xact_lock(4931127)"};

std::string text(const Value& value) { return value.value_or(""); }
std::string text(Value&& value) { return value ? std::move(*value) : std::string(); }
int number(const Value& value) {
    int n = 0;
    if (value) std::from_chars(value->data(), value->data() + value->size(), n);
    return n;
}
bool flag(const Value& value) { return number(value) != 0; }
// A number as the stores give it back ("12.345", "5", "1e-05"), read with a
// point whatever the locale, and without the C library's general conversion.
double decimal(const Value& value) {
    if (!value) return 0;
    const char* at = value->data();
    const char* end = at + value->size();
    bool negative = at != end && *at == '-';
    if (negative) ++at;
    // The digits as one whole number, then one division: the nearest double, as
    // a full conversion would give, for the store's few digits.
    unsigned long long digits = 0;
    int exponent = 0;
    bool point = false;
    for (; at != end && ((*at >= '0' && *at <= '9') || (*at == '.' && !point)); ++at) {
        if (*at == '.') {
            point = true;
        } else if (digits < 100000000000000000ULL) {
            digits = digits * 10 + static_cast<unsigned>(*at - '0');
            exponent -= point;
        } else {
            exponent += !point;
        }
    }
    if (at != end && (*at == 'e' || *at == 'E')) {
        int written = 0;
        if (++at != end && *at == '+') ++at;
        std::from_chars(at, end, written);
        exponent += written;
    }
    // Ten to the power, exact up to 10^22 (the store's numbers have three places).
    double power = 1;
    for (int k = std::min(std::abs(exponent), 400); k > 0; --k) power *= 10;
    double d = static_cast<double>(digits);
    d = exponent < 0 ? d / power : d * power;
    return negative ? -d : d;
}

}  // namespace

std::span<const Migration> migrations() { return MIGRATIONS; }
int latest_version() { return migrations().back().version; }

const char* id_column(Dialect dialect) {
    return dialect == Dialect::SQLITE ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
}

std::vector<const char*> begin_migration(Dialect dialect) {
    if (dialect == Dialect::SQLITE) return {std::begin(SQLITE_BEGIN_MIGRATION), std::end(SQLITE_BEGIN_MIGRATION)};
    return {std::begin(POSTGRES_BEGIN_MIGRATION), std::end(POSTGRES_BEGIN_MIGRATION)};
}

const char* const BEGIN = "BEGIN";
const char* const COMMIT = "COMMIT";
const char* const ROLLBACK = "ROLLBACK";

const char* version_table_there(Dialect dialect) {
    return dialect == Dialect::SQLITE ? "SELECT count(*) FROM sqlite_master WHERE name = 'quorvik_records'"
                                      : "SELECT CASE WHEN to_regclass('quorvik_records') IS NULL THEN 0 ELSE 1 END";
}

const char* const MAKE_ROLES =
    "DO $$ BEGIN"
    " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'quorvik_tutors') THEN CREATE ROLE quorvik_tutors LOGIN; END IF;"
    " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'quorvik_teachers') THEN CREATE ROLE quorvik_teachers LOGIN;"
    " END IF; END $$";
const char* const ROLES_THERE =
    "SELECT count(*) FROM pg_roles WHERE rolname IN ('quorvik_tutors', 'quorvik_teachers')";

namespace {

// The tutors write a pupil's answers and the drills it was stuck in, read them
// back for the path and the coach, and mark how a lesson they asked for went;
// nothing else is changed, nothing deleted, no table made. The teacher's report reads, enters paper
// answers, imports and forgets.
constexpr const char* ROLE_GRANTS[] = {
    "REVOKE CREATE ON SCHEMA public FROM PUBLIC",
    "DO $$ BEGIN EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database()); END $$",
    "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM quorvik_tutors, quorvik_teachers",
    "GRANT USAGE ON SCHEMA public TO quorvik_tutors, quorvik_teachers",
    "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO quorvik_tutors, quorvik_teachers",
    "GRANT SELECT ON quorvik_records TO quorvik_tutors, quorvik_teachers",
    "GRANT SELECT, INSERT ON pupils, answers, worksheets, stuck TO quorvik_tutors",
    "GRANT UPDATE (lesson_pauses, lesson_finished) ON answers TO quorvik_tutors",
    "GRANT SELECT (id, name) ON classes TO quorvik_tutors, quorvik_teachers",
    "GRANT SELECT, INSERT, DELETE ON pupils, answers, worksheets, stuck TO quorvik_teachers",
    "GRANT DELETE ON sessions TO quorvik_teachers",
};

}  // namespace

std::span<const char* const> role_grants() { return ROLE_GRANTS; }

const char* const VERSION_TABLE = "CREATE TABLE IF NOT EXISTS quorvik_records (version INTEGER NOT NULL)";
const char* const READ_VERSION = "SELECT version FROM quorvik_records";
const char* const FIRST_VERSION = "INSERT INTO quorvik_records (version) VALUES ($1)";
const char* const SET_VERSION = "UPDATE quorvik_records SET version = $1";
const char* const SQLITE_VERSION_TABLES = "SELECT count(*) FROM sqlite_master WHERE name = 'quorvik_records'";
const char* const SQLITE_TABLES = "SELECT count(*) FROM sqlite_master";

const char* const ADD_PUPIL =
    "INSERT INTO pupils (name, folded_name) VALUES ($1, $2) ON CONFLICT (folded_name) WHERE class_id IS NULL DO NOTHING";
// A pupil of a class is named CLASS/NAME, one without a class by the name alone.
const char* const PUPILS =
    "SELECT CASE WHEN c.name IS NULL THEN p.name ELSE c.name || '/' || p.name END AS label"
    " FROM pupils p LEFT JOIN classes c ON c.id = p.class_id ORDER BY label";

const char* const ADD_ANSWER =
    "INSERT INTO answers (pupil_id, tutor, test_number, top_number, bottom_number, question_number, attempt,"
    " answer_typed, remainder_typed, right_answer, lesson, lessons_before, lesson_pauses, lesson_finished,"
    " seconds, answered_at, source, extra, drill, steps)"
    " VALUES ((SELECT id FROM pupils WHERE folded_name = $1 AND class_id IS NULL), $2, $3, $4, $5, $6, $7, $8, $9, $10,"
    " $11, $12, $13, $14,"
    " $15, $16, $17, $18, $19, $20)"
    " RETURNING id";

const char* const ANSWER_THERE =
    "SELECT count(*) FROM answers a JOIN pupils p ON p.id = a.pupil_id"
    " WHERE p.folded_name = $1 AND p.class_id IS NULL AND a.drill = $2 AND a.question_number = $3 AND a.top_number = $4"
    " AND a.bottom_number = $5 AND a.attempt = $6 AND a.lesson = $7 AND a.answered_at = $8";

const char* const LESSON_OUTCOME = "UPDATE answers SET lesson_pauses = $2, lesson_finished = $3 WHERE id = $1";

const char* const ADD_WORKSHEET =
    "INSERT INTO worksheets (pupil_id, tutor, test_number, how, printed_at)"
    " VALUES ((SELECT id FROM pupils WHERE folded_name = $1 AND class_id IS NULL), $2, $3, $4, $5)";

const char* const ADD_STUCK =
    "INSERT INTO stuck (pupil_id, tutor, skill, stuck_at, drill)"
    " VALUES ((SELECT id FROM pupils WHERE folded_name = $1 AND class_id IS NULL), $2, $3, $4, $5)";

namespace {

// The columns a query's filters compare: the time, the tutor (the pupil's
// name is compared as pupil_condition says).
struct Filtered {
    const char* select;
    const char* time;
    const char* tutor;
    const char* order;
    const char* by_pupil;  // the order of Order::BY_PUPIL
};

// A pupil of a class is named CLASS/NAME, one without a class by the name alone.
#define PUPIL_LABEL "CASE WHEN c.name IS NULL THEN p.name ELSE c.name || '/' || p.name END"

Statement asked(const Filtered& f, const Query& query) {
    Statement statement{f.select, {}};
    auto value = [&statement](const std::string& v) {
        statement.values.push_back(v);
        return "$" + std::to_string(statement.values.size());
    };
    auto where = [&statement](const std::string& condition) {
        statement.text += (statement.text.find(" WHERE ") == std::string::npos ? " WHERE " : " AND ") + condition;
    };
    if (query.pupil) {
        // A name without a class; a name with a slash may also be CLASS/NAME.
        std::string name = value(folded_name(*query.pupil));
        std::string condition = "(p.folded_name = " + name + " AND p.class_id IS NULL)";
        if (std::size_t slash = query.pupil->find('/'); slash != std::string::npos) {
            std::string class_name = value(query.pupil->substr(0, slash));
            std::string in_class = value(folded_name(query.pupil->substr(slash + 1)));
            condition = "(" + condition + " OR (c.name = " + class_name + " AND p.folded_name = " + in_class + "))";
        }
        where(condition);
    }
    if (query.since) where(f.time + value(*query.since));
    if (query.tutor) where(f.tutor + value(*query.tutor));
    statement.text += query.order == Order::BY_PUPIL ? f.by_pupil : f.order;
    return statement;
}

}  // namespace

Statement answers_asked(const Query& query) {
    return asked({"SELECT " PUPIL_LABEL ", a.tutor, a.test_number, a.top_number, a.bottom_number, a.question_number,"
                  " a.attempt, a.answer_typed, a.remainder_typed, a.right_answer, a.lesson, a.lessons_before,"
                  " a.lesson_pauses, a.lesson_finished, a.seconds, a.answered_at, a.source, a.extra, a.drill,"
                  " a.steps FROM answers a JOIN pupils p ON p.id = a.pupil_id LEFT JOIN classes c ON c.id = p.class_id",
                  "a.answered_at >= ", "a.tutor = ", " ORDER BY a.answered_at, a.id",
                  // The pupil's index gives this order as it is read: nothing is sorted.
                  " ORDER BY a.pupil_id, a.answered_at, a.id"},
                 query);
}

Statement worksheets_asked(const Query& query) {
    return asked({"SELECT " PUPIL_LABEL ", w.tutor, w.test_number, w.how, w.printed_at"
                  " FROM worksheets w JOIN pupils p ON p.id = w.pupil_id LEFT JOIN classes c ON c.id = p.class_id",
                  "w.printed_at >= ", "w.tutor = ", " ORDER BY w.printed_at, w.id",
                  " ORDER BY w.pupil_id, w.printed_at, w.id"},
                 query);
}

Statement stuck_asked(const Query& query) {
    return asked({"SELECT " PUPIL_LABEL ", s.tutor, s.skill, s.stuck_at, s.drill"
                  " FROM stuck s JOIN pupils p ON p.id = s.pupil_id LEFT JOIN classes c ON c.id = p.class_id",
                  "s.stuck_at >= ", "s.tutor = ", " ORDER BY s.stuck_at, s.id",
                  " ORDER BY s.pupil_id, s.stuck_at, s.id"},
                 query);
}

Stuck stuck_from(const Row& r) {
    return Stuck{.pupil = text(r[0]), .tutor = text(r[1]), .skill = text(r[2]), .stuck_at = text(r[3]),
                 .drill = text(r[4])};
}

const char* const FORGET_ANSWERS =
    "DELETE FROM answers WHERE pupil_id IN (SELECT id FROM pupils WHERE folded_name = $1 AND class_id IS NULL)"
    " RETURNING id";
const char* const FORGET_WORKSHEETS =
    "DELETE FROM worksheets WHERE pupil_id IN (SELECT id FROM pupils WHERE folded_name = $1 AND class_id IS NULL)"
    " RETURNING id";
const char* const FORGET_STUCK =
    "DELETE FROM stuck WHERE pupil_id IN (SELECT id FROM pupils WHERE folded_name = $1 AND class_id IS NULL)";
const char* const FORGET_PUPIL = "DELETE FROM pupils WHERE folded_name = $1 AND class_id IS NULL";
const char* const PUPILS_TO_FOLD = "SELECT id, class_id, name FROM pupils ORDER BY id";
const char* const SET_FOLDED_NAME = "UPDATE pupils SET name = $2, folded_name = $3 WHERE id = $1";
const char* const MERGE_ANSWERS =
    "UPDATE answers SET pupil_id = $1 WHERE pupil_id = $2 AND (client_id IS NULL OR client_id NOT IN"
    " (SELECT client_id FROM answers WHERE pupil_id = $1 AND client_id IS NOT NULL))";
const char* const DROP_MERGED_ANSWERS = "DELETE FROM answers WHERE pupil_id = $1";
const char* const MERGE_WORKSHEETS = "UPDATE worksheets SET pupil_id = $1 WHERE pupil_id = $2";
const char* const MERGE_STUCK = "UPDATE stuck SET pupil_id = $1 WHERE pupil_id = $2";
const char* const MERGE_SESSIONS = "UPDATE sessions SET pupil_id = $1 WHERE pupil_id = $2";
const char* const SQLITE_ERASE_DELETED = "PRAGMA secure_delete=ON";
const char* const SQLITE_EMPTY_LOG = "PRAGMA wal_checkpoint(TRUNCATE)";
const char* const PUPIL_OF_CLASS =
    "SELECT p.id FROM pupils p JOIN classes c ON c.id = p.class_id WHERE c.name = $1 AND p.folded_name = $2";

std::vector<Value> answer_values(const Answer& a) {
    auto n = [](long long v) { return Value(std::to_string(v)); };
    // To the millisecond, and whatever the locale's decimal sign, the store's is a point.
    long long milliseconds = static_cast<long long>(std::fabs(a.seconds) * 1000 + 0.5);
    std::string seconds = (a.seconds < 0 && milliseconds ? "-" : "") + std::to_string(milliseconds / 1000) + ".";
    seconds += std::to_string(1000 + milliseconds % 1000).substr(1);
    return {a.pupil,         a.tutor,           n(a.test_number),  n(a.top),         n(a.bottom),
            n(a.question_number), n(a.attempt), a.answer_typed,    a.remainder_typed, n(a.right),
            n(a.lesson),     n(a.lessons_before), n(a.lesson_pauses), n(a.lesson_finished), Value(seconds),
            a.answered_at,   a.source,          n(a.extra),        a.drill, a.steps};
}

Answer answer_from(const Row& r) { return answer_from(Row(r)); }

Answer answer_from(Row&& r) {
    return Answer{
        .pupil = text(std::move(r[0])),
        .tutor = text(std::move(r[1])),
        .test_number = number(r[2]),
        .top = number(r[3]),
        .bottom = number(r[4]),
        .question_number = number(r[5]),
        .attempt = number(r[6]),
        .answer_typed = text(std::move(r[7])),
        .remainder_typed = text(std::move(r[8])),
        .right = flag(r[9]),
        .lesson = flag(r[10]),
        .lessons_before = number(r[11]),
        .lesson_pauses = number(r[12]),
        .lesson_finished = flag(r[13]),
        .seconds = decimal(r[14]),
        .answered_at = text(std::move(r[15])),
        .source = text(std::move(r[16])),
        .extra = flag(r[17]),
        .drill = text(std::move(r[18])),
        .steps = text(std::move(r[19])),
    };
}

}  // namespace records::sql

namespace records::sql {

#define ANSWER_COLUMNS                                                                                              \
    " a.tutor, a.test_number, a.top_number, a.bottom_number, a.question_number, a.attempt, a.answer_typed,"       \
    " a.remainder_typed, a.right_answer, a.lesson, a.lessons_before, a.lesson_pauses, a.lesson_finished,"       \
    " a.seconds, a.answered_at, a.source, a.extra, a.drill, a.steps"

const char* const ADD_TEACHER = "INSERT INTO teachers (name, password_hash) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING"
                                " RETURNING id";
const char* const TEACHER = "SELECT id, password_hash FROM teachers WHERE name = $1";
const char* const ADD_CLASS =
    "INSERT INTO classes (name, code, teacher_id) SELECT $1, $2, id FROM teachers WHERE name = $3"
    " ON CONFLICT DO NOTHING RETURNING id";
const char* const CLASS_BY_CODE = "SELECT id, name, teacher_id FROM classes WHERE code = $1";
const char* const TEACHER_CLASSES = "SELECT id, name, code FROM classes WHERE teacher_id = $1 ORDER BY name";
const char* const CLASS_PUPILS = "SELECT name FROM pupils WHERE class_id = $1 ORDER BY name";
const char* const ADD_CLASS_PUPIL =
    "INSERT INTO pupils (class_id, name, folded_name) VALUES ($1, $2, $3)"
    " ON CONFLICT (class_id, folded_name) WHERE class_id IS NOT NULL DO NOTHING RETURNING id";
const char* const CLASS_PUPIL = "SELECT id FROM pupils WHERE class_id = $1 AND folded_name = $2";
const char* const TEACHERS_PUPILS =
    "SELECT p.id, c.name FROM pupils p JOIN classes c ON c.id = p.class_id WHERE c.teacher_id = $1 AND p.folded_name = $2"
    " ORDER BY c.name";
const char* const FORGET_PUPIL_ANSWERS = "DELETE FROM answers WHERE pupil_id = $1 RETURNING id";
const char* const FORGET_PUPIL_WORKSHEETS = "DELETE FROM worksheets WHERE pupil_id = $1 RETURNING id";
const char* const FORGET_PUPIL_STUCK = "DELETE FROM stuck WHERE pupil_id = $1";
const char* const FORGET_PUPIL_SESSIONS = "DELETE FROM sessions WHERE pupil_id = $1";
const char* const FORGET_PUPIL_BY_ID = "DELETE FROM pupils WHERE id = $1";
const char* const ADD_SESSION =
    "INSERT INTO sessions (token_hash, pupil_id, teacher_id, expires_at) VALUES ($1, $2, $3, $4)";
const char* const SESSION =
    "SELECT s.pupil_id, s.teacher_id, p.name, c.code, t.name FROM sessions s"
    " LEFT JOIN pupils p ON p.id = s.pupil_id LEFT JOIN classes c ON c.id = p.class_id"
    " LEFT JOIN teachers t ON t.id = s.teacher_id WHERE s.token_hash = $1 AND s.expires_at > $2";
const char* const END_SESSION = "DELETE FROM sessions WHERE token_hash = $1";
const char* const END_OLD_SESSIONS = "DELETE FROM sessions WHERE expires_at <= $1";
std::string add_client_answers(std::size_t rows) {
    std::string text =
        "INSERT INTO answers (pupil_id, tutor, test_number, top_number, bottom_number, question_number, attempt,"
        " answer_typed, remainder_typed, right_answer, lesson, lessons_before, lesson_pauses, lesson_finished,"
        " seconds, answered_at, source, extra, drill, steps, client_id) VALUES ";
    for (std::size_t row = 0; row < rows; ++row) {
        text += row ? ", (" : "(";
        for (std::size_t column = 0; column < CLIENT_ANSWER_VALUES; ++column)
            text += (column ? ", $" : "$") + std::to_string(row * CLIENT_ANSWER_VALUES + column + 1);
        text += ')';
    }
    return text + " ON CONFLICT (pupil_id, client_id) WHERE client_id IS NOT NULL DO NOTHING";
}
const char* const PUPIL_ANSWERS =
    "SELECT p.name," ANSWER_COLUMNS ", COALESCE(a.client_id, CAST(a.id AS TEXT))"
    " FROM answers a JOIN pupils p ON p.id = a.pupil_id WHERE a.pupil_id = $1 ORDER BY a.answered_at, a.id";
const char* const TEACHERS_ANSWERS =
    "SELECT c.name || '/' || p.name," ANSWER_COLUMNS
    " FROM answers a JOIN pupils p ON p.id = a.pupil_id JOIN classes c ON c.id = p.class_id"
    " WHERE c.teacher_id = $1 ORDER BY a.answered_at, a.id";
const char* const HELD = "SELECT until_at FROM sign_in_holds WHERE who = $1 AND until_at > $2";
const char* const ADD_FAILED_SIGN_IN = "INSERT INTO failed_sign_ins (who, failed_at) VALUES ($1, $2)";
const char* const FAILED_SIGN_INS = "SELECT count(*) FROM failed_sign_ins WHERE who = $1 AND failed_at > $2";
const char* const HOLD =
    "INSERT INTO sign_in_holds (who, until_at) VALUES ($1, $2) ON CONFLICT (who) DO UPDATE SET until_at = $2";
const char* const FORGET_OLD_FAILURES = "DELETE FROM failed_sign_ins WHERE failed_at < $1";
const char* const FORGET_ANSWERS_BEFORE = "DELETE FROM answers WHERE answered_at < $1 RETURNING id";
const char* const FORGET_STUCK_BEFORE = "DELETE FROM stuck WHERE stuck_at < $1";

#undef ANSWER_COLUMNS

}  // namespace records::sql
