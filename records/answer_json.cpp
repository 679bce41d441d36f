#include "records/answer_json.h"

#include <cmath>

namespace records {

nlohmann::json answer_json(const std::string& id, const Answer& a) {
    using nlohmann::json;
    auto text = [](const std::string& s) { return s.empty() ? json(nullptr) : json(s); };
    return json{{"id", id},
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
                {"seconds", std::round(a.seconds * 1000) / 1000},
                {"answered_at", a.answered_at},
                {"source", a.source},
                {"extra", a.extra ? 1 : 0},
                {"drill", text(a.drill)}};
}

}  // namespace records
