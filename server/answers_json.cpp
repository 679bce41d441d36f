/*
 * Turns a JSON array of answers into records and one record back into JSON. read_answers() first
 * checks the shape of an answer against the FIELDS table, and a fault there gives up the whole
 * body. Then good_id() and out_of_range() judge the values, and a fault there refuses that one
 * answer while the others go on. out_of_range() reads its keys without testing for them, so it has
 * to run after the shape check. answer_json() writes the same keys that read_answers() asks for.
 */
#include "server/answers_json.h"

#include <chrono>
#include <cmath>

#include "operations/operations.h"
#include "core/words.h"

namespace server {

namespace {

using nlohmann::json;

// TEXT takes a string or null, the other three any JSON number at first. A FLAG is therefore sent
// as 0 or 1: a JSON true is a value of the wrong type.
enum class Kind { TEXT, WHOLE, FLAG, DECIMAL };

// The range is inclusive and is read by whole(), for WHOLE and FLAG. TEXT and DECIMAL are bounded
// by the constants below instead.
struct Field {
    const char* key;
    Kind kind;
    long long low, high;  // a whole number's range
};

// The columns of the report's CSV, but the pupil: the session names it.
const Field FIELDS[] = {
    {"tutor", Kind::TEXT, 0, 0},         {"test_number", Kind::WHOLE, 1, 32000},
    {"question_number", Kind::WHOLE, 0, 10000}, {"top", Kind::WHOLE, 0, 99999},
    {"bottom", Kind::WHOLE, 0, 99999},   {"attempt", Kind::WHOLE, 1, 10000},
    {"answer", Kind::TEXT, 0, 0},        {"remainder", Kind::TEXT, 0, 0},
    {"right", Kind::FLAG, 0, 1},         {"lesson", Kind::FLAG, 0, 1},
    {"lessons_before", Kind::WHOLE, 0, 10000}, {"lesson_pauses", Kind::WHOLE, 0, 10000},
    {"lesson_finished", Kind::FLAG, 0, 1}, {"seconds", Kind::DECIMAL, 0, 0},
    {"answered_at", Kind::TEXT, 0, 0},   {"source", Kind::TEXT, 0, 0},
    {"extra", Kind::FLAG, 0, 1},         {"drill", Kind::TEXT, 0, 0},
};

// Counted in bytes, not characters: an accented letter in UTF-8 takes two of the 64.
constexpr std::size_t LONGEST_TEXT = 64;
constexpr double LONGEST_SECONDS = 24 * 3600;
constexpr std::int64_t AHEAD_SECONDS = 10 * 60;

bool good_id(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The cast matters, as isalnum() is undefined for a negative char.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

std::int64_t seconds_now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The field of an object that cannot be kept, or none.
std::string out_of_range(const json& item, records::Answer& a) {
    // The key must be one of FIELDS, since its row gives the range. The value is compared as a
    // double before the cast, so a huge number is refused and never overflows the int. For "top",
    // 3 and 3.0 pass, while 3.5, -1 and 100000 do not.
    auto whole = [&](const char* key, int& into) {
        const json& value = item.at(key);
        const Field* field = nullptr;
        for (const Field& f : FIELDS)
            if (std::string_view(f.key) == key) field = &f;
        double d = value.get<double>();
        if (d != std::floor(d) || d < static_cast<double>(field->low) || d > static_cast<double>(field->high))
            return false;
        into = static_cast<int>(d);
        return true;
    };
    auto text = [&](const char* key, std::string& into) {
        const json& value = item.at(key);
        into = value.is_null() ? "" : value.get<std::string>();
        // A NUL is no character a child types, and no store keeps it.
        return into.size() <= LONGEST_TEXT && into.find('\0') == std::string::npos;
    };
    int flag = 0;
    // The table limits a flag to 0 and 1, so once whole() has passed it, anything but 1 is 0.
    auto yes_no = [&](const char* key, bool& into) {
        if (!whole(key, flag)) return false;
        into = flag == 1;
        return true;
    };
    if (!text("tutor", a.tutor) || !operations::find(a.tutor)) return "tutor";
    // The first fault ends the check, so the order here decides which field is named: with top at
    // 100000 and attempt at 0, the answer is refused for "top".
    for (auto [key, into] : {std::pair{"test_number", &a.test_number}, {"question_number", &a.question_number},
                             {"top", &a.top}, {"bottom", &a.bottom}, {"attempt", &a.attempt},
                             {"lessons_before", &a.lessons_before}, {"lesson_pauses", &a.lesson_pauses}})
        if (!whole(key, *into)) return key;
    for (auto [key, into] : {std::pair{"right", &a.right}, {"lesson", &a.lesson},
                             {"lesson_finished", &a.lesson_finished}, {"extra", &a.extra}})
        if (!yes_no(key, *into)) return key;
    if (!text("answer", a.answer_typed)) return "answer";
    if (!text("remainder", a.remainder_typed)) return "remainder";
    if (!text("drill", a.drill)) return "drill";
    a.seconds = item.at("seconds").get<double>();
    // Written as a negated range so that a NaN, which fails every comparison, would be refused
    // too.
    if (!(a.seconds >= 0 && a.seconds <= LONGEST_SECONDS)) return "seconds";
    if (!text("answered_at", a.answered_at)) return "answered_at";
    // A result of 0 is refused, and so is a time more than 600 seconds ahead of this server's
    // clock, which leaves room for a client whose clock runs a little fast.
    std::int64_t at = records::seconds_since_1970(a.answered_at);
    if (at == 0 || at > seconds_now() + AHEAD_SECONDS) return "answered_at";
    if (!text("source", a.source) || (a.source != "drill" && a.source != "paper")) return "source";
    return "";
}

}  // namespace

std::optional<Sent> read_answers(const std::string& body, std::string& error, std::string& field) {
    // With exceptions switched off, a body that does not parse comes back as a discarded value.
    json sent = json::parse(body, nullptr, false);
    if (sent.is_discarded()) {
        error = _("the body is not JSON");
        return std::nullopt;
    }
    if (!sent.is_array()) {
        error = _("the body is not an array of answers");
        return std::nullopt;
    }
    // A return from inside the loop drops what was gathered here, so a shape fault in the last
    // answer also loses the good ones before it.
    Sent answers;
    for (const json& item : sent) {
        if (!item.is_object()) {
            error = _("the body is not an array of answers");
            return std::nullopt;
        }
        for (const auto& [key, value] : item.items()) {
            bool known = key == "id";
            for (const Field& f : FIELDS) known = known || key == f.key;
            if (!known) {
                error = _("an unknown key");
                field = key;
                return std::nullopt;
            }
        }
        if (!item.contains("id") || !item["id"].is_string()) {
            error = item.contains("id") ? _("a value of the wrong type") : _("a missing key");
            field = "id";
            return std::nullopt;
        }
        for (const Field& f : FIELDS) {
            if (!item.contains(f.key)) {
                error = _("a missing key");
                field = f.key;
                return std::nullopt;
            }
            const json& value = item[f.key];
            bool right_type = f.kind == Kind::TEXT ? value.is_string() || value.is_null() : value.is_number();
            if (!right_type) {
                error = _("a value of the wrong type");
                field = f.key;
                return std::nullopt;
            }
        }
        std::string id = item["id"].get<std::string>();
        if (!good_id(id)) {
            // The id goes back as it was sent, so the client can tell which answer was meant.
            answers.refused.push_back({id, "id"});
            continue;
        }
        records::ClientAnswer kept{id, {}};
        std::string wrong = out_of_range(item, kept.answer);
        if (wrong.empty())
            answers.kept.push_back(std::move(kept));
        else
            answers.refused.push_back({id, wrong});
    }
    // An empty array ends here too, with both lists empty, which is not the same as nullopt.
    return answers;
}

nlohmann::json answer_json(const records::ClientAnswer& kept) {
    const records::Answer& a = kept.answer;
    // An empty text is written as null, and read_answers() turns null into an empty text again.
    auto text = [](const std::string& s) { return s.empty() ? json(nullptr) : json(s); };
    // Seconds to the millisecond, as the store keeps them.
    double seconds = std::round(a.seconds * 1000) / 1000;
    return json{{"id", kept.id},
                {"tutor", a.tutor},
                {"test_number", a.test_number},
                {"question_number", a.question_number},
                {"top", a.top},
                {"bottom", a.bottom},
                {"attempt", a.attempt},
                {"answer", text(a.answer_typed)},
                {"remainder", text(a.remainder_typed)},
                {"right", a.right ? 1 : 0},
                {"lesson", a.lesson ? 1 : 0},
                {"lessons_before", a.lessons_before},
                {"lesson_pauses", a.lesson_pauses},
                {"lesson_finished", a.lesson_finished ? 1 : 0},
                {"seconds", seconds},
                {"answered_at", a.answered_at},
                {"source", a.source},
                {"extra", a.extra ? 1 : 0},
                {"drill", text(a.drill)}};
}

}  // namespace server
