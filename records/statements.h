// Every statement the records run, in one place; values are always $1, $2, ...
#pragma once

#include <string>
#include <vector>

#include "records/connection.h"

namespace records::sql {

// The schema's versions, from 1: each migration takes a store from the one before.
struct Migration {
    int version;
    std::vector<const char*> statements;  // "{ID}" stands for the dialect's row id
};
const std::vector<Migration>& migrations();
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
extern const char* const FORGET_ANSWERS;
extern const char* const FORGET_WORKSHEETS;
extern const char* const FORGET_PUPIL;

// An answer as the values of ADD_ANSWER, and back from a row of answers_asked().
std::vector<Value> answer_values(const Answer& answer);
Answer answer_from(const Row& row);

}  // namespace records::sql
