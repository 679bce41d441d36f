// The school's server in the store: teachers and their classes, the pupils of
// a class, the sessions signed in, the failed sign-ins that slow the next,
// and the answers a client sent, each with the id the client gave it. On the
// same connection and schema as the pupils' records; every value bound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/records.h"

namespace records {

class Connection;

struct Teacher {
    std::int64_t id = 0;
    std::string password_hash;
};

struct SchoolClass {
    std::int64_t id = 0;
    std::string name;
    std::int64_t teacher_id = 0;
    std::string code;
};

// Whose a session is: a pupil's or a teacher's (the other 0).
struct Signed {
    std::int64_t pupil_id = 0;
    std::int64_t teacher_id = 0;
    std::string pupil_name, class_code, teacher_name;
};

// An answer as a client sent it, with the id the client chose.
struct ClientAnswer {
    std::string id;
    Answer answer;
};

// A teacher's pupil: its id and its class's name.
struct ClassPupil {
    std::int64_t id = 0;
    std::string class_name;
};

// Every operation says whether it was done, why_not() telling why not; a
// fault of the connection leaves lost() true, and the school is then opened again.
class School {
public:
    explicit School(std::unique_ptr<Connection> connection);
    ~School();

    // The store at location (an SQLite file, made when missing, or PostgreSQL)
    // made or brought to the latest version; null with why_not on a fault.
    static std::unique_ptr<School> open(const std::string& location, std::string& why_not);

    // added: false when there is one of that name already.
    bool add_teacher(const std::string& name, const std::string& password_hash, bool& added);
    bool teacher(const std::string& name, std::optional<Teacher>& found);
    // added: false when the name or the code is taken, or there is no such teacher.
    bool add_class(const std::string& name, const std::string& code, const std::string& teacher, bool& added);
    bool class_by_code(const std::string& code, std::optional<SchoolClass>& found);
    // The teacher's classes, in the order of their names.
    bool teacher_classes(std::int64_t teacher_id, std::vector<SchoolClass>& classes);
    bool class_pupils(std::int64_t class_id, std::vector<std::string>& names);
    bool class_pupil(std::int64_t class_id, const std::string& name, std::int64_t& id);  // 0: none
    // In one transaction; added counts the names that were not there.
    bool add_pupils(std::int64_t class_id, const std::vector<std::string>& names, int& added);
    // The pupil, its answers and sessions; forgotten.answers counts the answers.
    bool forget_pupil(std::int64_t pupil_id, Forgotten& forgotten);
    // The pupils of that name in the teacher's classes.
    bool teachers_pupils(std::int64_t teacher_id, const std::string& name, std::vector<ClassPupil>& pupils);

    bool add_session(const std::string& token_hash, const Signed& who, const std::string& expires_at);
    bool session(const std::string& token_hash, std::optional<Signed>& found);
    bool end_session(const std::string& token_hash);

    // All in one transaction, committed when this returns true; an answer
    // whose id the pupil sent before is not kept again.
    bool keep_answers(std::int64_t pupil_id, const std::vector<ClientAnswer>& answers);
    // The answers of several pupils, as they arrived together, the same way.
    struct Batch {
        std::int64_t pupil_id = 0;
        const std::vector<ClientAnswer>* answers = nullptr;
    };
    bool keep_answers_of(const std::vector<Batch>& batches);
    bool pupil_answers(std::int64_t pupil_id, std::vector<ClientAnswer>& answers);
    // The answers of the teacher's classes' pupils, each pupil named CLASS/NAME.
    bool teachers_answers(std::int64_t teacher_id, const std::function<void(Answer&&)>& each);

    // Whether sign-ins for who are held until later.
    bool held(const std::string& who, bool& is_held);
    // A failed sign-in for who counted; when it makes limit within the last
    // `window` seconds, sign-ins for who are held for `hold` seconds.
    bool count_failure(const std::string& who, int limit, int window, int hold);

    // Every answer older than the date (or time) deleted, and the sessions and
    // failed sign-ins that are over; how many answers.
    bool forget_before(const std::string& before, int& answers);

    bool lost() const;
    const std::string& why_not() const { return why_not_; }

private:
    bool run(const char* statement, const std::vector<std::optional<std::string>>& values,
             std::vector<std::vector<std::optional<std::string>>>* rows = nullptr);
    template <typename Body>
    bool in_transaction(Body body);

    std::unique_ptr<Connection> db_;
    std::string why_not_;
    bool lost_ = false;
};

// A time `seconds` from now, as the store keeps times.
std::string utc_in(std::int64_t seconds);

}  // namespace records
