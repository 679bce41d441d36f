// The teacher's page's own routes, rows of the API's one table (routes.cpp):
// the teacher's classes with their codes, links and the links' QR codes, the
// pupils added and forgotten, a class's report as quorvik-report prints it,
// and the skills. A teacher's session, and only that teacher's classes.
#include <qrencode.h>

#include <memory>

#include "report/pupil_errors.h"
#include "report/records_commands.h"
#include "server/api.h"
#include "skills/skills.h"
#include "core/words.h"

namespace server {

namespace {

using nlohmann::json;
using records::School;

constexpr std::size_t LONGEST_NAME = 64;
constexpr std::size_t MOST_NAMES = 1000;

Response store_fault() { return error_response(503, _("the records cannot be reached; try again")); }

// The class of that code when it is the caller's; else what to answer. A
// code of nobody's is answered as another teacher's, so that codes cannot be
// found out by trying.
std::optional<Response> teachers_class(School& school, const Caller& caller, const std::string& code,
                                       records::SchoolClass& found) {
    std::optional<records::SchoolClass> known;
    if (!school.class_by_code(class_code_as_kept(code), known)) return store_fault();
    if (!known || known->teacher_id != caller.who->teacher_id) return error_response(403, _("not a class of yours"));
    found = *known;
    return std::nullopt;
}

// The link the teacher hands out: the server's own origin with the class's code.
std::string class_link(const Api& api, const Request& request, const std::string& code) {
    std::string origin = api.options().public_url;
    if (origin.empty()) origin = std::string(request.tls ? "https://" : "http://") + request.header("Host").value_or("");
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin + "/?class=" + code;
}

// A name as a class keeps it: some text, no control characters, not too long.
bool good_name(const json& name) {
    if (!name.is_string()) return false;
    const std::string& text = name.get_ref<const std::string&>();
    if (text.empty() || text.size() > LONGEST_NAME || text.front() == ' ' || text.back() == ' ') return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '/') return false;
    return true;
}

// The body, an object with exactly the one key; none with the field at fault.
std::optional<json> object_with(const std::string& body, const char* key, std::string& field) {
    json sent = json::parse(body, nullptr, false);
    if (sent.is_discarded() || !sent.is_object()) return std::nullopt;
    for (const auto& [name, value] : sent.items())
        if (name != key) {
            field = name;
            return std::nullopt;
        }
    if (!sent.contains(key)) {
        field = key;
        return std::nullopt;
    }
    return sent;
}

Response bad_body(const std::string& field) {
    return field.empty() ? error_response(400, _("the body is not a JSON object"))
                         : error_response(400, _("a missing or unknown key, or a value of the wrong type"), field);
}

Response classes(Api& api, const Request& request, School& school, const Caller& caller,
                 const std::vector<std::string>&) {
    std::vector<records::SchoolClass> theirs;
    if (!school.teacher_classes(caller.who->teacher_id, theirs)) return store_fault();
    json body = json::array();
    for (const records::SchoolClass& one : theirs) {
        std::vector<std::string> names;
        if (!school.class_pupils(one.id, names)) return store_fault();
        body.push_back({{"name", one.name}, {"code", one.code}, {"link", class_link(api, request, one.code)},
                        {"pupils", names}});
    }
    return json_response(200, body);
}

// The QR code of the class's link, drawn as SVG: one square a module, a quiet zone of four around.
Response class_qr(Api& api, const Request& request, School& school, const Caller& caller,
                  const std::vector<std::string>& parts) {
    records::SchoolClass found;
    if (auto refused = teachers_class(school, caller, parts[0], found)) return *refused;
    std::string link = class_link(api, request, class_code_as_kept(parts[0]));
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString(link.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                   QRcode_free);
    if (!code) return error_response(500, _("the QR code could not be made"));
    const int QUIET = 4, side = code->width + 2 * QUIET;
    std::string squares;
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                squares += "M" + std::to_string(x + QUIET) + " " + std::to_string(y + QUIET) + "h1v1h-1z";
    Response response;
    response.type = "image/svg+xml";
    response.body = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(side) + " " +
                    std::to_string(side) + "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" "
                    "fill=\"#fff\"/><path fill=\"#000\" d=\"" + squares + "\"/></svg>\n";
    return response;
}

// {"pupils": [NAME, ...]}: added to the class, those already in it left as they are.
Response add_pupils(Api&, const Request& request, School& school, const Caller& caller,
                    const std::vector<std::string>& parts) {
    std::string field;
    std::optional<json> sent = object_with(request.body, "pupils", field);
    if (!sent) return bad_body(field);
    const json& names = (*sent)["pupils"];
    if (!names.is_array() || names.empty() || names.size() > MOST_NAMES) return bad_body("pupils");
    std::vector<std::string> adding;
    for (const json& name : names) {
        if (!good_name(name)) return bad_body("pupils");
        adding.push_back(name.get<std::string>());
    }
    records::SchoolClass found;
    if (auto refused = teachers_class(school, caller, parts[0], found)) return *refused;
    int added = 0;
    if (!school.add_pupils(found.id, adding, added)) return store_fault();
    return json_response(200, {{"added", added}});
}

// {"pupil": NAME}: the pupil, its answers and sessions deleted.
Response forget_pupil(Api&, const Request& request, School& school, const Caller& caller,
                      const std::vector<std::string>& parts) {
    std::string field;
    std::optional<json> sent = object_with(request.body, "pupil", field);
    if (!sent) return bad_body(field);
    if (!(*sent)["pupil"].is_string()) return bad_body("pupil");
    records::SchoolClass found;
    if (auto refused = teachers_class(school, caller, parts[0], found)) return *refused;
    std::int64_t pupil = 0;
    if (!school.class_pupil(found.id, (*sent)["pupil"], pupil)) return store_fault();
    if (!pupil) return error_response(404, _("no pupil of that name in the class"));
    records::Forgotten forgotten;
    if (!school.forget_pupil(pupil, forgotten)) return store_fault();
    return json_response(200, {{"answers", forgotten.answers}});
}

// The class's report as quorvik-report prints it, and its named errors.
Response class_report(Api&, const Request&, School& school, const Caller& caller,
                      const std::vector<std::string>& parts) {
    records::SchoolClass found;
    if (auto refused = teachers_class(school, caller, parts[0], found)) return *refused;
    const std::string in_class = found.name + "/";
    std::vector<records::Answer> rows;
    if (!school.teachers_answers(caller.who->teacher_id, [&](records::Answer&& answer) {
            if (answer.pupil.starts_with(in_class)) rows.push_back(std::move(answer));
        }))
        return store_fault();
    report::ClassErrors named;
    for (const records::Answer& row : rows)
        if (!named.contains(row.pupil)) named[row.pupil] = report::named_errors(rows, row.pupil);
    std::erase_if(named, [](const auto& pupil) { return pupil.second.empty(); });
    std::string errors = report::class_error_lines(named);
    return json_response(200, {{"table", report::class_table(rows)}, {"errors", errors}});
}

// The path through the skills, as quorvik-report skills lists it.
Response skill_list(Api&, const Request&, School&, const Caller&, const std::vector<std::string>&) {
    json body = json::array();
    for (const skills::Skill& skill : skills::all_skills())
        body.push_back({{"operation", operations::operation(skill.operation).name},
                        {"step", skills::path_position(skill) + 1}, {"skill", skill.id}, {"level", skill.level},
                        {"name", translated(skill.name)}});
    return json_response(200, body);
}

}  // namespace

std::vector<Route> teacher_page_routes() {
    return {
        {"GET", "/api/teacher/classes", Needs::TEACHER, classes},
        {"GET", "/api/class/{}/qr.svg", Needs::TEACHER, class_qr},
        {"POST", "/api/class/{}/pupils", Needs::TEACHER, add_pupils},
        {"POST", "/api/class/{}/forget", Needs::TEACHER, forget_pupil},
        {"GET", "/api/class/{}/report", Needs::TEACHER, class_report},
        {"GET", "/api/skills", Needs::TEACHER, skill_list},
    };
}

}  // namespace server
