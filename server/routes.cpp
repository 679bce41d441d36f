// The API's routes: the one table, the pupils' and teachers' rows here, the
// teacher's page's in teacher_page_routes.cpp.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "report/answers_csv.h"
#include "report/records_commands.h"
#include "server/answers_json.h"
#include "server/committer.h"
#include "server/api.h"
#include "core/words.h"

namespace server {

namespace {

using nlohmann::json;
using records::School;

// A body that is a JSON object of text values under exactly these keys; none
// with `field` naming what is wrong.
std::optional<json> object_of_texts(const std::string& body, std::initializer_list<const char*> keys,
                                    std::string& field) {
    // With exceptions turned off, malformed JSON comes back as a discarded value. The field is
    // left untouched here, and bad_body tells a body that is no object from one with a bad key by
    // that.
    json sent = json::parse(body, nullptr, false);
    if (sent.is_discarded() || !sent.is_object()) return std::nullopt;
    for (const auto& [key, value] : sent.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) {
            field = key;
            return std::nullopt;
        }
    }
    // Missing keys and values that are not text share this check; once it has passed, handlers can
    // turn the values into strings without a type error being thrown.
    for (const char* key : keys)
        if (!sent.contains(key) || !sent[key].is_string()) {
            field = key;
            return std::nullopt;
        }
    return sent;
}

Response bad_body(const std::string& field) {
    return field.empty() ? error_response(400, _("the body is not a JSON object"))
                         : error_response(400, _("a missing or unknown key, or a value of the wrong type"), field);
}

// The store failed: the request is answered 503, and its connection closed.
Response store_fault() { return error_response(503, _("the records cannot be reached; try again")); }

Response too_many() { return error_response(429, _("too many failed sign-ins; try again in 10 minutes")); }

// The last step of both sign-ins. The caller fills in either the pupil's or the teacher's id in
// `who`, and `seconds` sets the life of the stored session and of the cookie alike.
Response signed_in(Api& api, const Request& request, School& school, const records::Signed& who, int seconds) {
    std::string token = Passwords::token();
    // The store gets the token's hash while the browser gets the token itself, so sign_out has to
    // hash the cookie to find the session. Storing comes first: if it fails, no cookie is handed
    // out for a session that does not exist.
    if (!school.add_session(Passwords::token_hash(token), who, records::utc_in(seconds))) return store_fault();
    Response response = no_content();
    response.headers.emplace_back("Set-Cookie", api.session_cookie(request, token, seconds));
    return response;
}

// Open to callers with no session, who get the server's name and version; `who` is read only after
// the caller is known to be a pupil or a teacher.
Response hello(Api&, const Request&, School&, const Caller& caller, const std::vector<std::string>&) {
    json body = {{"server", "quorvik-server"}, {"version", QUORVIK_VERSION}};
    if (caller.pupil()) body["pupil"] = {{"name", caller.who->pupil_name}, {"class", caller.who->class_code}};
    if (caller.teacher()) body["teacher"] = caller.who->teacher_name;
    return json_response(200, body);
}

Response class_pupils(Api& api, const Request& request, School& school, const Caller&,
                      const std::vector<std::string>& parts) {
    // The hold can also be reported because the store failed, which lost() tells apart: an outage
    // is answered 503 rather than blamed on failed sign-ins.
    if (api.sign_ins_held(school, request)) return school.lost() ? store_fault() : too_many();
    std::optional<records::SchoolClass> found;
    if (!school.class_by_code(class_code_as_kept(parts[0]), found)) return store_fault();
    if (!found) {
        // A wrong code counts as a failed sign-in, under the same tally as pupil_sign_in uses, so
        // trying codes here runs into the same hold.
        api.failed_sign_in(school, request);
        return error_response(404, _("no class has that code"));
    }
    std::vector<std::string> names;
    if (!school.class_pupils(found->id, names)) return store_fault();
    return json_response(200, names);
}

Response pupil_sign_in(Api& api, const Request& request, School& school, const Caller&,
                       const std::vector<std::string>&) {
    std::string field;
    std::optional<json> sent = object_of_texts(request.body, {"class", "pupil"}, field);
    if (!sent) return bad_body(field);
    if (api.sign_ins_held(school, request)) return school.lost() ? store_fault() : too_many();
    std::optional<records::SchoolClass> found;
    std::int64_t pupil = 0;
    // The pupil is looked up only when the class was found. An unknown class thus leaves `pupil`
    // at 0, just as an unknown name does, and both get the same 401, which does not tell which of
    // the two was wrong.
    if (!school.class_by_code(class_code_as_kept((*sent)["class"]), found) ||
        (found && !school.class_pupil(found->id, (*sent)["pupil"], pupil)))
        return store_fault();
    if (!pupil) {
        api.failed_sign_in(school, request);
        return error_response(401, _("no such pupil in a class of that code"));
    }
    records::Signed who;
    who.pupil_id = pupil;
    return signed_in(api, request, school, who, PUPIL_SESSION_SECONDS);
}

Response teacher_sign_in(Api& api, const Request& request, School& school, const Caller&,
                         const std::vector<std::string>&) {
    std::string field;
    std::optional<json> sent = object_of_texts(request.body, {"teacher", "password"}, field);
    if (!sent) return bad_body(field);
    std::string name = (*sent)["teacher"];
    // The key under which this teacher's failures are counted, "teacher Ana" for the name Ana. The
    // check of the hold and the recording of a failure must use the same text, or the failures
    // would not add up.
    std::string who = "teacher " + name;
    if (api.sign_ins_held(school, request, who)) return school.lost() ? store_fault() : too_many();
    std::optional<records::Teacher> teacher;
    if (!school.teacher(name, teacher)) return store_fault();
    // The password checked aside: argon2id's cost holds up no other request.
    return api.aside([&api, request, who, teacher, password = std::string((*sent)["password"])](School& store) {
        // An unknown name takes as long as a wrong password.
        bool right =
            api.passwords().verify(teacher ? teacher->password_hash : api.nobodys_password_hash(), password);
        if (!teacher || !right) {
            // Recorded through `store`, the School handed to the work set aside, and not through
            // the handler's own `school`, which the lambda does not capture.
            api.failed_sign_in(store, request, who, TEACHER_FAILURES);
            return error_response(401, _("no such teacher, or not that password"));
        }
        records::Signed signed_teacher;
        signed_teacher.teacher_id = teacher->id;
        return signed_in(api, request, store, signed_teacher, TEACHER_SESSION_SECONDS);
    });
}

Response sign_out(Api& api, const Request& request, School& school, const Caller&, const std::vector<std::string>&) {
    // A request without the cookie is no error: it skips the store and gets the same reply. When
    // the store fails the cookie is left in place, so the browser can try again with the session
    // still named.
    if (std::optional<std::string> token = request.cookie(SESSION_COOKIE))
        if (!school.end_session(Passwords::token_hash(*token))) return store_fault();
    Response response = no_content();
    response.headers.emplace_back("Set-Cookie", api.session_cookie(request, "", 0));
    return response;
}

Response post_answers(Api& api, const Request& request, School&, const Caller& caller,
                      const std::vector<std::string>&) {
    std::string error, field;
    std::optional<Sent> sent = read_answers(request.body, error, field);
    if (!sent) return error_response(400, error, field);
    // The ids are copied out before sent->kept is moved into the lambda below; built after the
    // move, the reply would list no answers as kept. Refused answers do not fail the request: each
    // is returned with the field at fault.
    json kept = json::array(), refused = json::array();
    for (const records::ClientAnswer& answer : sent->kept) kept.push_back(answer.id);
    for (const Refused& one : sent->refused) refused.push_back({{"id", one.id}, {"field", one.field}});
    // Committed with the answers that arrived beside them, before the reply.
    Response response;
    // The lambda owns all it needs except the Api, since it runs after this handler has returned.
    // It is mutable so that the answers and the body can be moved on rather than copied.
    response.later = [&api, pupil = caller.who->pupil_id, answers = std::move(sent->kept),
                      body = json{{"kept", std::move(kept)}, {"refused", std::move(refused)}}](
                         std::function<void(Response&&)> reply) mutable {
        // The reply waits for the committer's result, so an id is listed as kept only once its
        // answer was stored; on failure the whole batch is answered 503.
        api.committer().keep(pupil, std::move(answers), [reply = std::move(reply), body = std::move(body)](bool ok) {
            reply(ok ? json_response(200, body) : store_fault());
        });
    };
    return response;
}

Response get_answers(Api&, const Request& request, School& school, const Caller& caller,
                     const std::vector<std::string>&) {
    std::int64_t pupil = caller.who->pupil_id;
    // A pupil gets its own answers and any ?pupil= is ignored. A teacher must name one, and the
    // name is searched among that teacher's own pupils only.
    if (caller.teacher()) {
        std::optional<std::string> name = request.argument("pupil");
        if (!name) return error_response(400, _("which pupil: ?pupil=NAME"), "pupil");
        std::vector<records::ClassPupil> theirs;
        if (!school.teachers_pupils(caller.who->teacher_id, *name, theirs)) return store_fault();
        std::optional<std::string> in_class = request.argument("class");
        // Without ?class= nothing is dropped. With an Ana B in both 3A and 3B, two are left and
        // the request is refused as ambiguous; ?class=3A leaves one, and ?class=4C none, which is
        // answered 403.
        std::erase_if(theirs, [&](const records::ClassPupil& p) { return in_class && p.class_name != *in_class; });
        if (theirs.empty()) return error_response(403, _("no pupil of that name in your classes"));
        if (theirs.size() > 1) return error_response(400, _("a pupil of that name in more than one class: ?class="), "class");
        pupil = theirs[0].id;
    }
    std::vector<records::ClientAnswer> answers;
    if (!school.pupil_answers(pupil, answers)) return store_fault();
    json body = json::array();
    for (const records::ClientAnswer& answer : answers) body.push_back(answer_json(answer));
    return json_response(200, body);
}

Response report_csv(Api&, const Request&, School& school, const Caller& caller, const std::vector<std::string>&) {
    Response response;
    response.type = "text/csv; charset=utf-8";
    response.body = report::csv_header();
    // Rows are appended as the store delivers them. If it fails midway, the half-built body is
    // dropped with this response and a 503 goes out, not a cut-off file.
    if (!school.teachers_answers(caller.who->teacher_id,
                                 [&](records::Answer&& answer) { response.body += report::csv_row(answer); }))
        return store_fault();
    response.headers.emplace_back("Content-Disposition", "attachment; filename=\"quorvik-records.csv\"");
    return response;
}

Response report_pdf(Api&, const Request&, School& school, const Caller& caller, const std::vector<std::string>&) {
    std::vector<records::Answer> rows;
    if (!school.teachers_answers(caller.who->teacher_id,
                                 [&](records::Answer&& answer) { rows.push_back(std::move(answer)); }))
        return store_fault();
    // The report's writer takes a path: a file of this request's own, gone once read.
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/quorvik-report-XXXXXX";
    // mkstemp replaces the X's in `path` itself and creates the file, so two reports made at once
    // get different files. The writer and the reader below then use the changed path.
    int fd = mkstemp(path.data());
    if (fd < 0) return error_response(500, _("the report could not be made"));
    std::string why_not;
    bool written = report::write_class_report(path, rows, true, why_not);
    Response response;
    if (written) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        response.body = bytes.str();
    }
    ::close(fd);
    // Removed before the result is looked at, so that a failed report leaves no file behind
    // either.
    std::remove(path.c_str());
    if (!written) return error_response(500, _("the report could not be made"));
    response.type = "application/pdf";
    response.headers.emplace_back("Content-Disposition", "attachment; filename=\"quorvik-report.pdf\"");
    return response;
}

}  // namespace

// Handlers for pupils, sessions and teachers read caller.who without checking it, so their rows
// must not be loosened to ANYBODY. The braces in a path stand for a part that the handler finds in
// parts[0].
std::vector<Route> core_routes() {
    return {
        {"GET", "/api/hello", Needs::ANYBODY, hello},
        {"GET", "/api/class/{}/pupils", Needs::ANYBODY, class_pupils},
        {"POST", "/api/pupil/sign-in", Needs::ANYBODY, pupil_sign_in},
        {"POST", "/api/teacher/sign-in", Needs::ANYBODY, teacher_sign_in},
        {"POST", "/api/sign-out", Needs::ANYBODY, sign_out},
        {"POST", "/api/answers", Needs::PUPIL, post_answers},
        {"GET", "/api/answers", Needs::SESSION, get_answers},
        {"GET", "/api/report.csv", Needs::TEACHER, report_csv},
        {"GET", "/api/report.pdf", Needs::TEACHER, report_pdf},
    };
}

std::vector<Route> api_routes() {
    std::vector<Route> routes = core_routes();
    for (Route& route : teacher_page_routes()) routes.push_back(route);
    return routes;
}

}  // namespace server
