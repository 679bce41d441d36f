// Every statement the records run, in one place; values are always $1, $2, ...
#pragma once

#include <span>
#include <string>
#include <vector>

#include "records/connection.h"

namespace records::sql {

// The schema's versions, from 1: each migration takes a store from the one before.
struct Migration {
    int version;
    // "{ID}" stands for the dialect's row id; one that begins "{SQLITE}" or
    // "{POSTGRES}" is run on that dialect alone.
    std::span<const char* const> statements;
    // What SQL alone cannot do, run after the statements; then the rest.
    bool (*step)(Connection& db, std::string& why_not) = nullptr;
    std::span<const char* const> then = {};
};
std::span<const Migration> migrations();
int latest_version();
// The row id column of each dialect, for "{ID}".
const char* id_column(Dialect dialect);

// Begins the transaction in which a store is made or migrated, one tutor at a time.
std::vector<const char*> begin_migration(Dialect dialect);
extern const char* const BEGIN;
extern const char* const COMMIT;
extern const char* const ROLLBACK;

extern const char* const VERSION_TABLE;
extern const char* const READ_VERSION;
extern const char* const FIRST_VERSION;
extern const char* const SET_VERSION;
// Whether the version table is there -> 1 or 0.
const char* version_table_there(Dialect dialect);
// PostgreSQL: the two roles, for the tutors and for the teacher's report,
// made when missing (roles are the server's, not one database's), and what
// each may do in this database, given again after every migration while the
// roles are there.
extern const char* const MAKE_ROLES;
extern const char* const ROLES_THERE;  // -> how many of the two there are
std::span<const char* const> role_grants();
// SQLite: whether a file is ours (it has the version table) or someone else's database.
extern const char* const SQLITE_VERSION_TABLES;
extern const char* const SQLITE_TABLES;

extern const char* const ADD_PUPIL;
extern const char* const PUPILS;
// Values: the Answer's fields in the order of answer_values().
extern const char* const ADD_ANSWER;
// Values: pupil, drill, question number, top, bottom, attempt, lesson, answered at.
extern const char* const ANSWER_THERE;
extern const char* const LESSON_OUTCOME;
extern const char* const ADD_WORKSHEET;
// Values: pupil, tutor, skill, stuck at, drill.
extern const char* const ADD_STUCK;
// A statement with the values it binds.
struct Statement {
    std::string text;
    std::vector<Value> values;
};
// The answers a query asks for, in the order they were given, and the
// worksheets: a condition for each filter the query sets and none for the
// others, so that a planner takes the pupil's index for one pupil's rows.
Statement answers_asked(const Query& query);
Statement worksheets_asked(const Query& query);
Statement stuck_asked(const Query& query);
Stuck stuck_from(const Row& row);
// Values: a pupil's name, of a pupil without a class.
extern const char* const FORGET_ANSWERS;
extern const char* const FORGET_WORKSHEETS;
extern const char* const FORGET_STUCK;
extern const char* const FORGET_PUPIL;
// SQLite: what is deleted is overwritten, and the log then emptied into the
// file and cut to nothing -> busy (1 when a reader kept it), pages in the log, pages moved.
extern const char* const SQLITE_ERASE_DELETED;
extern const char* const SQLITE_EMPTY_LOG;
// Folding the names of a store of version 6: each pupil, its id, class id and
// name; its name kept and folded; the answers, worksheets and sessions of a
// pupil of the same folded name in the same class (the later one) moved to
// the first, the answers it has twice by the client's id dropped.
extern const char* const PUPILS_TO_FOLD;
extern const char* const SET_FOLDED_NAME;      // id, name, folded name
extern const char* const MERGE_ANSWERS;        // into id, from id
extern const char* const MERGE_WORKSHEETS;     // into id, from id
extern const char* const MERGE_STUCK;          // into id, from id
extern const char* const MERGE_SESSIONS;       // into id, from id
extern const char* const DROP_MERGED_ANSWERS;  // from id
// Values: a class's name, the pupil's name in it -> the pupil's id.
extern const char* const PUPIL_OF_CLASS;

// An answer as the values of ADD_ANSWER, and back from a row of answers_asked().
std::vector<Value> answer_values(const Answer& answer);
Answer answer_from(const Row& row);
// The same, its texts taken from the row.
Answer answer_from(Row&& row);

}  // namespace records::sql

// The school's server: teachers, classes, their pupils, sessions, failed
// sign-ins, and the answers a client sent with ids of its own.
namespace records::sql {

extern const char* const ADD_TEACHER;          // name, password hash
extern const char* const TEACHER;              // name -> id, password hash
extern const char* const ADD_CLASS;            // name, code, teacher's name
extern const char* const CLASS_BY_CODE;        // code -> id, name, teacher id
extern const char* const TEACHER_CLASSES;      // teacher id -> id, name, code of each class
extern const char* const CLASS_PUPILS;         // class id -> names
extern const char* const ADD_CLASS_PUPIL;      // class id, name
extern const char* const CLASS_PUPIL;          // class id, name -> id
extern const char* const TEACHERS_PUPILS;      // teacher id, name -> id, class name
extern const char* const FORGET_PUPIL_ANSWERS;   // pupil id
extern const char* const FORGET_PUPIL_WORKSHEETS;  // pupil id
extern const char* const FORGET_PUPIL_STUCK;       // pupil id
extern const char* const FORGET_PUPIL_SESSIONS;  // pupil id
extern const char* const FORGET_PUPIL_BY_ID;     // pupil id
extern const char* const ADD_SESSION;          // token hash, pupil id, teacher id, expires at
extern const char* const SESSION;              // token hash, now -> pupil id, teacher id, their names
extern const char* const END_SESSION;          // token hash
extern const char* const END_OLD_SESSIONS;     // now
// So many answers in one statement (an answer once kept by its client's id
// is not kept again), each the Answer's fields as answer_values() gives them,
// with the pupil's id in place of its name and the client's id after them.
inline constexpr std::size_t CLIENT_ANSWER_VALUES = 21;
std::string add_client_answers(std::size_t rows);
extern const char* const PUPIL_ANSWERS;        // pupil id -> ANSWERS' columns, then the id
extern const char* const TEACHERS_ANSWERS;     // teacher id -> ANSWERS' columns
extern const char* const HELD;                 // who, now -> a row when held
extern const char* const ADD_FAILED_SIGN_IN;   // who, at
extern const char* const FAILED_SIGN_INS;      // who, since -> count
extern const char* const HOLD;                 // who, until
extern const char* const FORGET_OLD_FAILURES;  // before
extern const char* const FORGET_ANSWERS_BEFORE;  // before -> ids
extern const char* const FORGET_STUCK_BEFORE;    // before

}  // namespace records::sql
