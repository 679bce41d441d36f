/*
 * Writes each answer to the page as a CSV row and keeps a copy in memory, because a lesson's
 * outcome arrives later and the page takes whole rows only. Opening hands the page its header
 * first, and the id the page returns for a row links the later outcome to it. Reads succeed with
 * nothing found, while forgetting and importing are refused with a reason.
 */
#include "records/page_records.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "records/answers_csv.h"

// The page's records.js holds the rows; these are its calls.
EM_JS(char*, quorvik_page_setting, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    return allocateUTF8(value);
});
EM_JS(int, quorvik_page_keeps_records, (const char* header), {
    if (!window.quorvikRecords) return 0;
    window.quorvikRecords.header = UTF8ToString(header);
    return 1;
});
// The id travels as a double, JavaScript's own number type, which holds whole numbers exactly up
// to 2^53. The page's object is not checked here: open_page_records has done so before a store
// exists.
EM_JS(double, quorvik_page_keep, (double id, const char* row), {
    return window.quorvikRecords.keep(id, UTF8ToString(row));
});

namespace records {

namespace {

class PageRecords : public Records {
public:
    bool add_pupil(const std::string&) override { return true; }
    bool record_answer(const Answer& answer, std::int64_t& id) override {
        // An id of 0 goes with a new row, and the number that comes back becomes its id.
        id = static_cast<std::int64_t>(quorvik_page_keep(0, csv_row(answer).c_str()));
        kept_[id] = answer;
        return true;
    }
    bool record_lesson_outcome(std::int64_t id, int pauses, bool finished) override {
        auto row = kept_.find(id);
        // An id this run did not record has no row to send again, so its outcome is passed over
        // and still counts as done.
        if (row == kept_.end()) return true;
        row->second.lesson_pauses = pauses;
        row->second.lesson_finished = finished;
        // The whole row goes out again under its old id, now with the outcome in it.
        quorvik_page_keep(static_cast<double>(id), csv_row(row->second).c_str());
        return true;
    }
    // The page prints its worksheets itself, and reads no records back.
    bool record_worksheet(const Worksheet&) override { return true; }
    bool answers(const Query&, std::vector<Answer>& rows) override {
        rows.clear();
        return true;
    }
    bool worksheets(const Query&, std::vector<Worksheet>& rows) override {
        rows.clear();
        return true;
    }
    bool pupils(std::vector<std::string>& names) override {
        names.clear();
        return true;
    }
    bool forget_pupil(const std::string&, Forgotten&) override { return refused(); }
    bool import(const std::vector<Answer>&, int&) override { return refused(); }
    const std::string& why_not() const override { return why_not_; }

private:
    bool refused() {
        why_not_ = "the page keeps its records for export only";
        return false;
    }
    std::map<std::int64_t, Answer> kept_;  // this run's rows, for a lesson's outcome
    std::string why_not_;
};

}  // namespace

std::string page_setting(const char* name) {
    char* value = quorvik_page_setting(name);
    std::string setting = value;
    // allocateUTF8 takes the text from malloc, so it is freed here, after the copy into the
    // string.
    std::free(value);
    return setting;
}

std::unique_ptr<Records> open_page_records(std::string& why_not) {
    // The header without its line end: the page puts it before the rows it exports.
    std::string header = csv_header();
    if (!quorvik_page_keeps_records(header.c_str())) {
        why_not = "this page keeps no records";
        return nullptr;
    }
    return std::make_unique<PageRecords>();
}

}  // namespace records
