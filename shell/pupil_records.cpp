#include "shell/pupil_records.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/keyboard.h"
#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "records/records.h"
#include "pupil/history.h"
#include "shell/drill.h"
#include "shell/tutor.h"

namespace shell {

using records::Answer;
using records::utc_now;

namespace {

constexpr int SCREEN_COLUMNS = 80;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The message as screen lines, broken at blanks to fit the 80 columns.
std::vector<std::string> screen_lines(const std::string& message) {
    std::vector<std::string> lines;
    std::string rest = message;
    while (rest.size() >= SCREEN_COLUMNS) {
        std::size_t cut = rest.rfind(' ', SCREEN_COLUMNS - 1);
        if (cut == std::string::npos || cut == 0) cut = SCREEN_COLUMNS - 1;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    return lines;
}

// Which problem a drawing belongs to: a problem posed again is the same one.
struct ProblemKey {
    int question_number = -1, top = -1, bottom = -1;
    bool extra = false;
    bool operator==(const ProblemKey&) const = default;
};

class PupilRecords : public RecordsFollower {
public:
    PupilRecords(std::unique_ptr<records::Records> store, std::string pupil)
        : store_(std::move(store)), pupil_(std::move(pupil)) {}

    ~PupilRecords() override {
        // A fault no screen showed is said once the screen is given back.
        if (!unsaid_.empty()) std::fprintf(stderr, _("Quorvik Plus: %s\n"), unsaid_.c_str());
    }

    void tutor_started(TutorScreen& screen) override {
        if (pupil_.empty()) pupil_ = ask_who_is_learning(screen);
        if (store_ && !store_->add_pupil(pupil_)) failed();
    }

    void drill_started(const DrillStart& start) override {
        tutor_ = start.tutor->operation.name;
        test_number_ = start.test_number;
        // Two drills of one run in the same second are still two.
        drill_ = utc_now() + "-" + std::to_string(getpid()) + "-" + std::to_string(++drills_);
    }

    void problem_posed(const PosedProblem& p) override {
        ProblemKey key{p.question_number, p.top, p.bottom, p.extra};
        if (!(key == problem_)) {
            problem_ = key;
            lessons_ = 0;
            answers_ = 0;
        }
        posed_at_ = std::chrono::steady_clock::now();
    }

    std::vector<std::string> answer_given(const GivenAnswer& given) override {
        answers_ = given.attempt;
        Answer answer = row(given.problem, given.attempt, given.seconds);
        answer.answer_typed = given.answer_typed;
        answer.remainder_typed = given.remainder_typed;
        answer.right = given.right;
        answer.steps = given.steps;
        std::int64_t id = 0;
        if (store_ && !store_->record_answer(answer, id)) failed();
        return lines_to_show();
    }

    void lesson_asked(const PosedProblem& problem) override { keep_lesson(problem, std::to_string(TUTOR_REQUEST)); }

    // A lesson the tutor gives before the problem is first drawn: a lesson
    // row of that problem, with nothing typed.
    void lesson_offered(const PosedProblem& problem) override {
        problem_posed(problem);
        keep_lesson(problem, "");
    }

    void lesson_given(const GivenLesson& lesson) override {
        if (store_ && lesson_row_ && !store_->record_lesson_outcome(lesson_row_, lesson.pauses_followed, lesson.finished))
            failed();
    }

    std::string worksheet_printed(const PrintedWorksheet& printed) override {
        records::Worksheet worksheet{pupil_, printed.tutor->operation.name, printed.test_number,
                                     std::string(1, printed.how), utc_now()};
        if (store_ && !store_->record_worksheet(worksheet)) failed();
        std::vector<std::string> lines = lines_to_show();
        return lines.empty() ? "" : lines[0];
    }

    std::string pupil_name() const override { return pupil_; }

    // The pupil's path starts from these.
    std::vector<pupil::PastAnswer> past_answers(const std::string& tutor) override {
        std::vector<pupil::PastAnswer> past;
        if (!store_) return {};
        // Row by row: a long history is kept once, in the little the path and the coach need.
        if (!store_->each_answer(records::Query{pupil_, std::nullopt, tutor},
                                 [&past](Answer&& a) { past.push_back(pupil::past_answer(a)); })) {
            failed();
            return {};
        }
        return past;
    }

    std::vector<pupil::StuckFact> past_stuck(const std::string& tutor) override {
        std::vector<records::Stuck> rows;
        if (!store_) return {};
        if (!store_->stuck(records::Query{pupil_, std::nullopt, tutor}, rows)) {
            failed();
            return {};
        }
        std::vector<pupil::StuckFact> facts;
        for (const records::Stuck& row : rows) facts.push_back({row.skill, records::seconds_since_1970(row.stuck_at)});
        return facts;
    }

    void keep_stuck(const std::string& tutor, const pupil::StuckFact& fact) override {
        if (store_ && !store_->record_stuck({pupil_, tutor, fact.skill, records::utc_time(fact.at), drill_})) failed();
    }

private:
    void keep_lesson(const PosedProblem& problem, std::string typed) {
        Answer asked = row(problem, answers_ + 1, seconds_since(posed_at_));
        asked.answer_typed = std::move(typed);
        asked.lesson = true;
        ++lessons_;
        lesson_row_ = 0;
        if (store_ && !store_->record_answer(asked, lesson_row_)) failed();
    }

    Answer row(const PosedProblem& p, int attempt, double seconds) const {
        Answer answer;
        answer.pupil = pupil_;
        answer.tutor = tutor_;
        answer.test_number = test_number_;
        answer.top = p.top;
        answer.bottom = p.bottom;
        answer.question_number = p.question_number;
        answer.attempt = attempt;
        // Lessons before this row: a lesson row counts the ones before it, not itself.
        answer.lessons_before = lessons_;
        answer.seconds = seconds;
        answer.answered_at = utc_now();
        answer.source = "drill";
        answer.extra = p.extra;
        answer.drill = drill_;
        return answer;
    }

    // A store whose connection went is kept, to be connected again at the
    // next answer; any other fault drops it for the rest of the run, and the
    // lesson goes on.
    void failed() {
        if (store_->tries_again()) return;
        unsaid_ = records_off(store_->why_not());
        store_.reset();
    }

    // The fault, once, in the lines below a verdict.
    std::vector<std::string> lines_to_show() {
        if (unsaid_.empty()) return {};
        std::vector<std::string> lines = screen_lines(unsaid_);
        unsaid_.clear();
        return lines;
    }

    // A name, typed and RETURN; an empty line asks again, and so does a name
    // with a control character, said in one line. Blanks around the name are
    // dropped and those within it made one: " Ana" is Ana, not a pupil of her own.
    static std::string ask_who_is_learning(TutorScreen& screen) {
        std::string name, refused;
        while (name.empty()) {
            screen.clear_screen(CLEAR_WHOLE_SCREEN);
            if (!refused.empty()) screen.write_console(_("A name cannot hold a control character.\n"));
            screen.write_console(_("Who is learning today?\n"));
            Keyboard& keyboard = screen.console().input;
            std::string typed;
            for (int c = keyboard.read_char(); c != '\n'; c = keyboard.read_char()) typed += static_cast<char>(c);
            refused.clear();
            if (!records::pupil_name(typed, name, refused)) name.clear();
        }
        return name;
    }

    std::unique_ptr<records::Records> store_;
    std::string pupil_;
    std::string unsaid_;
    std::string tutor_;
    int test_number_ = 0;
    std::string drill_;
    int drills_ = 0;
    ProblemKey problem_;
    int lessons_ = 0, answers_ = 0;
    std::int64_t lesson_row_ = 0;
    std::chrono::steady_clock::time_point posed_at_;
};

}  // namespace

std::unique_ptr<RecordsFollower> follow_pupil(std::unique_ptr<records::Records> store, std::string pupil) {
    return std::make_unique<PupilRecords>(std::move(store), std::move(pupil));
}

std::string records_off(const std::string& why) { return format_text(_("Records are off: %s."), why.c_str()); }

}  // namespace shell
