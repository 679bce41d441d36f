// The web edition's store: kept by the page in the browser (web/records.js,
// IndexedDB). The pupil's earlier answers come back for the coach and the
// path; the rest of the records is quorvik-report's, from the page's "Export records".
#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "records/page_store.h"
#include "records/records.h"
#include "core/words.h"

namespace records {

namespace {

// Counts the closing zero, so a reason of up to 511 bytes fits; stringToUTF8 cuts a longer one.
constexpr int REASON_SIZE = 512;

// The page's records are asked for by ?pupil=NAME or ?records=1.
EM_JS(int, js_records_asked, (), { return Module.page.records && Module.page.records.asked() ? 1 : 0; });

// The size is in UTF-8 bytes, not characters, with one more for the closing zero: "Zoë" gives 5.
// It reads the page's records unchecked, so js_records_asked must have said yes first.
EM_JS(int, js_records_pupil_size, (), { return lengthBytesUTF8(Module.page.records.pupil()) + 1; });

EM_JS(void, js_records_pupil, (char* name, int size), { stringToUTF8(Module.page.records.pupil(), name, size); });

// Each call waits for the browser's transaction: a positive number (a row's
// key) when done, 0 when not, with why in the reason.
EM_ASYNC_JS(int, js_records_do, (const char* operation, const char* fields, char* reason, int size), {
    const [done, why] = await Module.page.records.perform(UTF8ToString(operation), UTF8ToString(fields));
    stringToUTF8(why, reason, size);
    return done;
});

// The rows the last "answers" found, read field by field.
EM_JS(int, js_records_found, (), { return Module.page.records.found().length; });

// A double, so that seconds keep their fraction; found_number cuts it to an int for the counts,
// and true and false come as 1 and 0 for found_flag.
EM_JS(double, js_records_found_number, (int row, const char* field), {
    return Number(Module.page.records.found()[row][UTF8ToString(field)]);
});

// A null or absent field counts as "", size 1. The expression must stay the same as in
// js_records_found_text, or the buffer sized here would not fit the text written there.
EM_JS(int, js_records_found_text_size, (int row, const char* field), {
    return lengthBytesUTF8(String(Module.page.records.found()[row][UTF8ToString(field)] ?? "")) + 1;
});

EM_JS(void, js_records_found_text, (int row, const char* field, char* text, int size), {
    stringToUTF8(String(Module.page.records.found()[row][UTF8ToString(field)] ?? ""), text, size);
});

// The string is made one byte longer than the text because stringToUTF8 writes a closing zero; the
// last resize takes that byte off again.
std::string found_text(int row, const char* field) {
    std::string text(static_cast<std::size_t>(js_records_found_text_size(row, field)), '\0');
    js_records_found_text(row, field, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

int found_number(int row, const char* field) { return static_cast<int>(js_records_found_number(row, field)); }

bool found_flag(int row, const char* field) { return js_records_found_number(row, field) != 0; }

// The field names must match those answer_fields writes, since a row is read back under the names
// it was kept by. The typed answer and remainder go by "answer" and "remainder" there.
Answer found_answer(int row) {
    Answer a;
    a.pupil = found_text(row, "pupil");
    a.tutor = found_text(row, "tutor");
    a.test_number = found_number(row, "test_number");
    a.top = found_number(row, "top");
    a.bottom = found_number(row, "bottom");
    a.question_number = found_number(row, "question_number");
    a.attempt = found_number(row, "attempt");
    a.answer_typed = found_text(row, "answer");
    a.remainder_typed = found_text(row, "remainder");
    a.right = found_flag(row, "right");
    a.lesson = found_flag(row, "lesson");
    a.lessons_before = found_number(row, "lessons_before");
    a.lesson_pauses = found_number(row, "lesson_pauses");
    a.lesson_finished = found_flag(row, "lesson_finished");
    a.seconds = js_records_found_number(row, "seconds");
    a.answered_at = found_text(row, "answered_at");
    a.source = found_text(row, "source");
    a.extra = found_flag(row, "extra");
    a.drill = found_text(row, "drill");
    a.steps = found_text(row, "steps");
    return a;
}

bool is_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // How many bytes must follow this one, from its leading bits; 4 marks a byte that cannot
        // begin a character. 0xC3 shifted right by 5 is 6, so one byte follows.
        std::size_t more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        // The last following byte must lie inside the text. "José" in Latin-1 ends in 0xE9, which
        // asks for two more bytes at index 3 of 4, so the text is not UTF-8.
        if (more == 4 || (more > 0 && i + more >= text.size())) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += more + 1;
    }
    return true;
}

// A JSON string of the text. The page types each key as its code below 256
// (Latin-1), so a name typed at "Who is learning today?" comes as Latin-1; a
// name from the page's address comes as UTF-8, and stays as it is.
std::string json_text(const std::string& text) {
    // Decided once for the whole text, not byte by byte. Plain ASCII passes as UTF-8 and comes out
    // the same either way.
    bool latin1 = !is_utf8(text);
    std::string out = "\"";
    for (unsigned char c : text) {
        if (latin1 && c >= 0x80) {
            // A Latin-1 code is also its Unicode code point, so two UTF-8 bytes hold it: 0xE9 (é)
            // becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string json_number(double value) {
    char text[32];
    // Fixed notation with six decimals: 12.5 becomes 12.500000, never an exponent.
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

const char* json_flag(bool value) { return value ? "true" : "false"; }

// The row's fields under the names of the exported file's columns.
std::string answer_fields(const Answer& a) {
    // Texts go through json_text, which adds their quotes; numbers and flags go bare, so the page
    // gets them as JSON numbers and booleans. A field added here needs its line in found_answer
    // too, or it is lost on reading back.
    return "{\"pupil\":" + json_text(a.pupil) + ",\"tutor\":" + json_text(a.tutor) +
           ",\"test_number\":" + std::to_string(a.test_number) +
           ",\"question_number\":" + std::to_string(a.question_number) + ",\"top\":" + std::to_string(a.top) +
           ",\"bottom\":" + std::to_string(a.bottom) + ",\"attempt\":" + std::to_string(a.attempt) +
           ",\"answer\":" + json_text(a.answer_typed) + ",\"remainder\":" + json_text(a.remainder_typed) +
           ",\"right\":" + json_flag(a.right) + ",\"lesson\":" + json_flag(a.lesson) +
           ",\"lessons_before\":" + std::to_string(a.lessons_before) +
           ",\"lesson_pauses\":" + std::to_string(a.lesson_pauses) +
           ",\"lesson_finished\":" + json_flag(a.lesson_finished) + ",\"seconds\":" + json_number(a.seconds) +
           ",\"answered_at\":" + json_text(a.answered_at) + ",\"source\":" + json_text(a.source) +
           ",\"extra\":" + json_flag(a.extra) + ",\"drill\":" + json_text(a.drill) +
           ",\"steps\":" + json_text(a.steps) + "}";
}

std::string stuck_fields(const Stuck& s) {
    return "{\"pupil\":" + json_text(s.pupil) + ",\"tutor\":" + json_text(s.tutor) + ",\"skill\":" + json_text(s.skill) +
           ",\"stuck_at\":" + json_text(s.stuck_at) + ",\"drill\":" + json_text(s.drill) + "}";
}

// A query's conditions, null for those it leaves unset.
std::string query_fields(const Query& query) {
    // Each condition begins with a comma, so that they can be joined without counting; the first
    // one's is cut off below. A query for Ana alone gives
    // {"pupil":"Ana","since":null,"tutor":null}.
    auto condition = [](const char* name, const std::optional<std::string>& value) {
        return std::string(",\"") + name + "\":" + (value ? json_text(*value) : "null");
    };
    return "{" + condition("pupil", query.pupil).substr(1) + condition("since", query.since) +
           condition("tutor", query.tutor) + "}";
}

// Turns each call into a named operation with its fields as JSON, run by the page through perform.
// Reads take a second step: once the operation succeeds, its rows are fetched from the page's
// found list.
class PageStore : public Records {
public:
    // "" when the browser's store is open, else why not.
    std::string open() {
        std::int64_t done = 0;
        return perform("open", "{}", done) ? "" : why_not_;
    }

    bool add_pupil(const std::string& name) override {
        std::int64_t done = 0;
        return perform("add_pupil", "{\"name\":" + json_text(name) + "}", done);
    }

    bool record_answer(const Answer& answer, std::int64_t& id) override {
        // The row's key comes back in id, and record_lesson_outcome later names the row by it.
        return perform("record_answer", answer_fields(answer), id);
    }

    bool record_lesson_outcome(std::int64_t id, int pauses, bool finished) override {
        std::int64_t done = 0;
        return perform("record_lesson_outcome",
                       "{\"id\":" + std::to_string(id) + ",\"lesson_pauses\":" + std::to_string(pauses) +
                           ",\"lesson_finished\":" + json_flag(finished) + "}",
                       done);
    }

    bool record_worksheet(const Worksheet& w) override {
        std::int64_t done = 0;
        return perform("record_worksheet",
                       "{\"pupil\":" + json_text(w.pupil) + ",\"tutor\":" + json_text(w.tutor) +
                           ",\"test_number\":" + std::to_string(w.test_number) + ",\"how\":" + json_text(w.how) +
                           ",\"printed_at\":" + json_text(w.printed_at) + "}",
                       done);
    }

    bool record_stuck(const Stuck& s) override {
        std::int64_t done = 0;
        return perform("record_stuck", stuck_fields(s), done);
    }

    // The pupil's earlier stuck drills, for the path.
    bool stuck(const Query& query, std::vector<Stuck>& rows) override {
        std::int64_t done = 0;
        if (!perform("stuck", query_fields(query), done)) return false;
        // Cleared only after the operation succeeded, so a failed read leaves the caller's rows as
        // they were.
        rows.clear();
        // These rows come through the same found list as the answers, so they are copied out at
        // once, before another operation runs.
        for (int row = 0, count = js_records_found(); row < count; ++row)
            rows.push_back(Stuck{found_text(row, "pupil"), found_text(row, "tutor"), found_text(row, "skill"),
                                 found_text(row, "stuck_at"), found_text(row, "drill")});
        return true;
    }

    // The pupil's earlier answers, for the coach and the path.
    bool answers(const Query& query, std::vector<Answer>& rows) override {
        std::int64_t done = 0;
        if (!perform("answers", query_fields(query), done)) return false;
        rows.clear();
        for (int row = 0, count = js_records_found(); row < count; ++row) {
            Answer answer = found_answer(row);
            // A row with a fault is left out and counted, so that one bad row does not cost the
            // pupil all the others.
            if (row_fault(answer) == RowFault::NONE)
                rows.push_back(std::move(answer));
            else
                ++skipped_rows_;
        }
        return true;
    }

    // The rest is quorvik-report's, after the page's records are exported.
    bool worksheets(const Query&, std::vector<Worksheet>&) override { return exported_only(); }
    bool pupils(std::vector<std::string>&) override { return exported_only(); }
    bool forget_pupil(const std::string&, Forgotten&) override { return exported_only(); }
    bool import_each(const std::function<NextRow(Answer&)>&, int&) override { return exported_only(); }

    const std::string& why_not() const override { return why_not_; }

private:
    bool perform(const char* operation, const std::string& fields, std::int64_t& done) {
        char reason[REASON_SIZE] = "";
        // The call suspends until the browser's promise settles; fields and reason stay alive
        // meanwhile, as this frame is still waiting.
        int result = js_records_do(operation, fields.c_str(), reason, REASON_SIZE);
        // Set on failure too, so a caller's id is meaningful only when true is returned.
        done = result;
        // Replaced after every operation, whether it succeeded or not.
        why_not_ = reason;
        return result > 0;
    }

    // Sets the reason and fails without touching the caller's output arguments.
    bool exported_only() {
        why_not_ = _("the page's records are read from their export, by quorvik-report");
        return false;
    }

    std::string why_not_;
};

}  // namespace

std::unique_ptr<Records> open_page_store_if_asked(std::string& pupil) {
    // This must come first: the calls for the pupil's name use the page's records without checking
    // that they exist.
    if (!js_records_asked()) return nullptr;
    // Sized with room for the closing zero, which is dropped after the copy. The name is set
    // before the store is opened, so the caller has it even when null is returned.
    pupil.assign(static_cast<std::size_t>(js_records_pupil_size()), '\0');
    js_records_pupil(pupil.data(), static_cast<int>(pupil.size()));
    pupil.resize(pupil.size() - 1);
    auto store = std::make_unique<PageStore>();
    // The page says why, once, beside the screen.
    if (!store->open().empty()) return nullptr;
    return store;
}

}  // namespace records
