// quorvik-report's records commands: the table per pupil (or its CSV, or the
// class report as a PDF), enter (a paper worksheet's answers), forget, import.
#include "core/standard_input.h"
#include "core/text.h"
#include "core/words.h"
#include "report/records_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <istream>
#include <map>
#include <sstream>
#include <memory>
#include <optional>

#include "core/number_reading.h"
#include "operations/operations.h"
#include "pupil/history.h"
#include "pupil/lists.h"
#include "pupil/sheet.h"
#include "records/store.h"
#include "report/alerts.h"
#include "report/answers_csv.h"
#include "report/commands.h"
#include "report/figures.h"
#include "report/problem_skills.h"
#include "report/pupil_fold.h"
#include "report/pupil_errors.h"
#include "skills/path.h"

namespace report {

namespace {

// YYYY-MM-DD, a real day.
bool is_date(const std::string& text) {
    int year, month, day;
    char end;
    // Ten characters and exactly three values read: the %c takes a fourth if anything follows the
    // day, so "2026-3-005" reads day 00, then 5, and is refused.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3) return false;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Returns null when the store does not open, with the message given and status set. On success
// status is left as it was, so callers start it at DONE.
std::unique_ptr<records::Records> open_records(const std::string& location, records::Opening opening, int& status) {
    std::string why_not;
    auto store = records::open_store(location, opening, why_not);
    if (!store) status = fail(format_text(_("the records in %s cannot be read: %s"), records::shown_location(location).c_str(),
                                  why_not.c_str()),
                      FAILED);
    return store;
}

// The table of one pupil.
std::string pupil_table(const PupilFigures& f, const std::vector<Alert>& alerts) {
    // Each line is built here and copied to out before the next overwrites it. snprintf cuts a
    // text too long for the 160 bytes rather than running over, which a long translation could
    // reach.
    char line[160];
    // What the teacher is to act on first, under the name.
    std::string out = f.pupil + "\n" + alert_table_lines(alerts);
    std::snprintf(line, sizeof line, "  %-28s %6d\n", _("problems done"), f.problems);
    out += line;
    std::snprintf(line, sizeof line, "  %-28s %6d %%\n", _("right at the first try"), f.percent_right_first_try());
    out += line;
    std::snprintf(line, sizeof line, "  %-28s %6d\n", _("lessons asked for"), f.lessons);
    out += line;
    std::snprintf(line, sizeof line, "  %-28s %6.1f\n", _("median seconds per problem"), f.median_seconds);
    out += line;
    if (!f.skills.empty()) {
        std::snprintf(line, sizeof line, "  %-28s %s\n", _("skill"), _("right first try/tried"));
        out += line;
        // Goes by skill_order and not by the map, whose order is alphabetical; a skill without a
        // tally gets no line.
        for (std::string_view named : skill_order()) {
            const std::string skill(named);
            auto tally = f.skills.find(skill);
            if (tally == f.skills.end()) continue;
            std::snprintf(line, sizeof line, "  %-28s %6d/%d\n", translated(skill.c_str()), tally->second.right_first_try,
                          tally->second.tried);
            out += line;
        }
    }
    return out;
}

const char* const TABLE_HELP = N_(
    "Usage: quorvik-report [--pupil NAME]... [--since DATE] [--tutor TUTOR] [--csv | -o FILE.pdf]\n"
    "                      [--force] [--records WHERE]\n"
    "\n"
    "A table for each pupil: problems done, right at the first try, lessons asked\n"
    "for, the median seconds a problem took, and each skill's problems right at the\n"
    "first try out of those tried. --pupil keeps to that pupil (CLASS/NAME for one\n"
    "of a class) and may be given more than once, for several (a class's, say).\n"
    "--csv prints one row per answer instead (RFC 4180, with a header row); -o\n"
    "writes the class report, one page a pupil with a chart of each skill week by\n"
    "week, into FILE.pdf whole or not at all (a file already there is kept unless\n"
    "--force). DATE is YYYY-MM-DD; TUTOR is addition, subtraction, multiplication\n"
    "or division. The records are those QUORVIK_RECORDS names, else\n"
    "$XDG_DATA_HOME/quorvik-plus/records.sqlite, unless --records names them.\n"
    "\n"
    "Exit status: 0 done, 1 the records could not be read or the report written,\n"
    "2 a bad argument.\n");

const char* const ENTER_HELP = N_(
    "Usage: quorvik-report enter TUTOR TEST_NUMBER --pupil NAME [--records WHERE]\n"
    "                            [--level N] [--generator N] [--skill ID]\n"
    "                            [--for-error ID | --for-pupil NAME]\n"
    "\n"
    "Shows the 20 problems of the worksheet of TUTOR and TEST_NUMBER one by one; type\n"
    "the answer the pupil wrote on paper and RETURN (division: the quotient, R and the\n"
    "remainder, \"12 R 3\"); an empty line skips a problem left blank. Each answer is\n"
    "recorded as typed, with the source \"paper\".\n"
    "\n"
    "TEST_NUMBER is read as the tutors read it: a leading 0 octal (0100 is 64), 0x\n"
    "hexadecimal, the low 16 bits of a larger one (65535 is -1); 0 and below as typed.\n"
    "\n"
    "A sheet of a level, a skill or an error (quorvik-worksheet --level, --skill,\n"
    "--for-error, --for-pupil) is entered with the options its foot names; --for-pupil\n"
    "NAME places the pupil as the worksheet does, from the records as they are now,\n"
    "and the answers are NAME's unless --pupil names another.\n"
    "\n"
    "Exit status: 0 done, 1 the records could not be written, 2 a bad argument.\n");

const char* const ALERTS_HELP = N_(
    "Usage: quorvik-report alerts [--pupil NAME]... [--tutor TUTOR] [--csv] [--records WHERE]\n"
    "\n"
    "One line a pupil and alert, tab-separated: PUPIL, KIND, SKILL, SINCE (the day).\n"
    "KIND is stuck (the pupil was stuck on the skill in a drill, and has not mastered\n"
    "it since), error (a systematic error its answers show now, in the skill where it\n"
    "shows) or overdue (a review more than 3 days past due). --csv gives the same for\n"
    "a spreadsheet (RFC 4180). Nothing when no pupil needs help.\n"
    "\n"
    "Exit status: 0 done, 1 the records could not be read, 2 a bad argument.\n");

const char* const FORGET_HELP = N_(
    "Usage: quorvik-report forget --pupil NAME [--records WHERE]\n"
    "\n"
    "Deletes every record of the pupil, answers and worksheets, and says how many.\n"
    "\n"
    "Exit status: 0 done, 1 the records could not be changed, 2 a bad argument.\n");

const char* const IMPORT_HELP = N_(
    "Usage: quorvik-report import FILE [--records WHERE]\n"
    "\n"
    "Adds the answers of FILE, an export of records (the web edition's \"Export\n"
    "records\", or quorvik-report --csv), to the records; answers already there are\n"
    "not added again.\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be read or is not an export, or the\n"
    "records could not be written, 2 a bad argument.\n");

const char* const SETUP_HELP = N_(
    "Usage: quorvik-report setup [--records WHERE]\n"
    "\n"
    "Makes the records, or brings them up to the latest version, with the owner's\n"
    "rights. On a PostgreSQL server it also makes two roles and grants them what\n"
    "they need: quorvik_tutors, for the tutors (answers written and read, nothing\n"
    "changed in the schema, nothing deleted), and quorvik_teachers, for this report.\n"
    "Run it once, and again after an upgrade of Quorvik Plus.\n"
    "\n"
    "Exit status: 0 done, 1 the records could not be set up, 2 a bad argument.\n");

// One problem of a paper worksheet and its answer as the drill checks it.
struct PaperProblem {
    int top, bottom;
    std::string question;  // "491 + 41 = "
};

// Makes the prompts that enter_command prints after the question number. The problems have to come
// in the order of the printed sheet, or the answers typed would land on the wrong questions.
std::vector<PaperProblem> worksheet_problems(const operations::Operation& operation, std::int16_t test_number,
                                             const pupil::SheetKind& sheet) {
    std::vector<PaperProblem> problems;
    for (pupil::Problem p : pupil::sheet_problems(operation, test_number, sheet)) {
        problems.push_back({p.top, p.bottom,
                            std::to_string(p.top) + " " + operation.line_sign + " " + std::to_string(p.bottom) + " = "});
    }
    return problems;
}

// Whether the answer on paper is right, read as the drill reads a typed
// answer: the sum, difference or product in full, or the quotient and the remainder.
bool right_on_paper(const operations::Operation& operation, const PaperProblem& p, const std::string& answer,
                    const std::string& remainder) {
    // Text that decimal_answer does not take as a number counts as a wrong answer; the caller
    // still records the row.
    std::optional<std::int32_t> typed = decimal_answer(answer);
    if (!typed) return false;
    long result = operation.result(static_cast<std::int16_t>(p.top), static_cast<std::int16_t>(p.bottom));
    if (!has_remainder(operation)) return *typed == result;
    // The zero divisor is turned away before the % below, which is undefined for it. With 37 / 3
    // the result is 12 and the remainder 1: "12 R 1" is right and a bare "12" is not. For 36 / 3 a
    // bare "12" is right, as nothing is left over.
    if (p.bottom == 0) return false;
    if (remainder.empty()) return *typed == result && p.top % p.bottom == 0;
    std::optional<std::int32_t> typed_remainder = decimal_answer(remainder);
    return typed_remainder && *typed == result && *typed_remainder == p.top % p.bottom;
}

// The \r goes too, as a line ending in CR LF leaves one after getline. A line of blanks comes back
// empty, which enter_command takes as a problem skipped.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t')) text.pop_back();
    std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first);
}

// "12 R 3", "12 r 3", "12 3": the quotient and the remainder apart.
void split_quotient(const std::string& line, std::string& quotient, std::string& remainder) {
    std::istringstream in(line);
    std::string word;
    quotient.clear();
    remainder.clear();
    in >> quotient;
    // A lone R is a separator and is dropped; further words are joined with a space, so "12 3 4"
    // gives the remainder "3 4".
    while (in >> word)
        if (word != "R" && word != "r") remainder += (remainder.empty() ? "" : " ") + word;
    // An R written against the quotient: "12R3" is split at the R into 12 and 3, and "12R 3" gives
    // the same, its part after the R being empty.
    if (std::size_t r = quotient.find_first_of("Rr"); r != std::string::npos) {
        remainder = quotient.substr(r + 1) + remainder;
        quotient = quotient.substr(0, r);
    }
}

// "1 answer", "3 answers": a count in the form its number asks for.
std::string counted(int n, const char* one, const char* many) {
    return format_text(translated(one, many, static_cast<unsigned long>(n)), n);
}

// A pupil asked for by a name alone: a pupil of that name without a class,
// else the one pupil of a class of that name (CLASS/NAME); two of them are
// ambiguous, and the teacher names the class. False with the status said.
bool resolve_pupil(records::Records& store, std::optional<std::string>& pupil, int& status) {
    // A name with a slash already names its class, and an unset one stands for the whole store;
    // both pass without a look at the labels.
    if (!pupil || pupil->find('/') != std::string::npos) return true;
    std::vector<std::string> labels, in_classes;
    if (!store.pupils(labels)) {
        status = fail(format_text(_("the records cannot be read: %s"), store.why_not().c_str()), FAILED);
        return false;
    }
    // A label equal to the name wins over those in a class, even after some were gathered. The
    // test on the first slash admits only labels with a single one: in "3b/anna" it stands at 7 -
    // 4 - 1 = 2.
    for (const std::string& label : labels) {
        if (label == *pupil) return true;
        if (label.size() > pupil->size() && label.ends_with("/" + *pupil) &&
            label.find('/') == label.size() - pupil->size() - 1)
            in_classes.push_back(label);
    }
    // Only a single match rewrites the name. With none, the name stays as asked and the call
    // succeeds, leaving the outcome to the caller's query.
    if (in_classes.size() == 1) pupil = in_classes[0];
    if (in_classes.size() < 2) return true;
    std::string named;
    for (const std::string& label : in_classes) named += (named.empty() ? "" : ", ") + label;
    status = bad_arguments(format_text(_("there is a %s in more than one class (%s): --pupil CLASS/NAME"), pupil->c_str(), named.c_str()));
    return false;
}

// The pupils asked for, each as the store names it; one unset for any pupil
// when none is asked for. False with the status said.
bool pupils_asked(records::Records& store, const RecordsOptions& options, std::vector<std::optional<std::string>>& asked,
                  int& status) {
    // One unset entry, not an empty list, stands for everyone, so callers loop the same way in
    // both cases and run one query with no pupil in it. Names are resolved in place.
    asked.assign(options.pupils.begin(), options.pupils.end());
    if (asked.empty()) asked.emplace_back();
    for (std::optional<std::string>& pupil : asked)
        if (!resolve_pupil(store, pupil, status)) return false;
    return true;
}

// A row as it may be shown: no control character of a name or of what was
// typed reaches a table, a CSV or a PDF (a CSV keeps line breaks: it quotes them).
void make_shown(records::Answer& row, bool line_breaks = false) {
    for (std::string* text : {&row.pupil, &row.answer_typed, &row.remainder_typed, &row.drill}) {
        // Most texts have nothing to change: left as they are.
        bool plain = std::all_of(text->begin(), text->end(), [](char c) {
            // The cast matters where char is signed: a byte from 0x80 up would be negative there
            // and fail the first test. 0xC2 is the UTF-8 lead byte of the control characters
            // U+0080 to U+009F; it also begins printable signs such as U+00A3, so it only sends
            // the text on to shown_text.
            auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte != 0x7F && byte != 0xC2;
        });
        if (!plain) *text = shown_text(*text, std::string::npos, line_breaks);
    }
}

// The rows read that no tutor could have posed, left out: how many, once.
void say_left_out(const records::Records& store) {
    // Goes to standard error, so that the table or CSV on standard output stays whole. Callers ask
    // after the reading, when the count is complete.
    if (int skipped = store.skipped_rows())
        std::fprintf(stderr, P_("quorvik-report: %d row of the records is left out: no tutor can pose it\n",
                                "quorvik-report: %d rows of the records are left out: no tutor can pose them\n",
                                static_cast<unsigned long>(skipped)),
                     skipped);
}

}  // namespace

// Opens the store on its own and gathers the stuck rows per pupil, for the caller to look up while
// the answers are read afterwards. The query's since is not passed on. On false, status says why,
// and stuck may already hold some pupils' rows.
bool recorded_stuck(const RecordsOptions& asked, std::map<std::string, std::vector<records::Stuck>>& stuck, int& status) {
    auto store = open_records(asked.location, records::Opening::EXISTING, status);
    if (!store) return false;
    std::vector<std::optional<std::string>> pupils;
    if (!pupils_asked(*store, asked, pupils, status)) return false;
    for (const std::optional<std::string>& pupil : pupils) {
        std::vector<records::Stuck> rows;
        if (!store->stuck({pupil, std::nullopt, asked.query.tutor}, rows)) {
            status = fail(format_text(_("the records cannot be read: %s"), store->why_not().c_str()), FAILED);
            return false;
        }
        // Named as the answers' rows are shown.
        for (records::Stuck& row : rows) stuck[shown_text(row.pupil)].push_back(std::move(row));
    }
    return true;
}

bool recorded_answers(const RecordsOptions& asked, std::vector<records::Answer>& rows, int& status) {
    auto store = open_records(asked.location, records::Opening::EXISTING, status);
    if (!store) return false;
    // A copy, because resolve_pupil may rewrite the name to CLASS/NAME and the caller's options
    // are const. The pupil is taken from query.pupil, which read_records_options fills only for
    // exactly one --pupil.
    RecordsOptions options = asked;
    if (!resolve_pupil(*store, options.query.pupil, status)) return false;
    if (!store->answers(options.query, rows)) {
        status = fail(format_text(_("the records cannot be read: %s"), store->why_not().c_str()), FAILED);
        return false;
    }
    for (records::Answer& row : rows) make_shown(row);
    say_left_out(*store);
    return true;
}

// Takes the options common to the records commands and leaves the other arguments in rest, in
// their order, for the command to judge. The first bad value stops it with status set. The
// location starts from records_location, so --records wins wherever it stands, and the last one
// given counts.
bool read_records_options(const std::vector<std::string>& arguments, RecordsOptions& options, int& status) {
    options.location = records::records_location();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        bool takes_value = option == "--records" || option == "--pupil" || option == "--since" || option == "--tutor";
        if (!takes_value) {
            options.rest.push_back(option);
            continue;
        }
        if (i + 1 == arguments.size()) {
            status = bad_arguments(format_text(_("%s needs a value"), option.c_str()));
            return false;
        }
        // The value is the next argument whatever it looks like, so "--pupil --csv" asks for a
        // pupil named --csv.
        const std::string& value = arguments[++i];
        if (option == "--records") {
            options.location = value;
        } else if (option == "--pupil") {
            options.pupils.push_back(value);
        } else if (option == "--since") {
            if (!is_date(value)) {
                status = bad_arguments(format_text(_("--since takes a date as YYYY-MM-DD, not \"%s\""), value.c_str()));
                return false;
            }
            options.query.since = value;
        } else {
            if (!operations::find(value)) {
                status = bad_arguments(format_text(_("no tutor named %s (addition, subtraction, multiplication or division)"), value.c_str()));
                return false;
            }
            options.query.tutor = value;
        }
    }
    // Sorted and without repeats, so "--pupil anna --pupil anna" counts as one pupil and sets
    // query.pupil. With two different names query.pupil stays unset, and forget_command, which
    // needs exactly one, refuses.
    std::sort(options.pupils.begin(), options.pupils.end());
    options.pupils.erase(std::unique(options.pupils.begin(), options.pupils.end()), options.pupils.end());
    if (options.pupils.size() == 1) options.query.pupil = options.pupils[0];
    return true;
}

// Streams the rows through "row" and calls "done" when a pupil's rows end, so the caller need
// gather only one pupil at a time. This needs each pupil's rows to come together. On a read
// failure false comes back without the last "done", though earlier ones may have run, so callers
// give up what they gathered.
bool each_pupils_answers(const RecordsOptions& options, const std::function<void(const records::Answer&)>& row,
                         const std::function<void(const std::string&)>& done, int& status) {
    auto store = open_records(options.location, records::Opening::EXISTING, status);
    if (!store) return false;
    std::optional<std::string> reading;
    auto each = [&](records::Answer&& answer) {
        make_shown(answer);
        // An unset "reading" differs from any name, so the first row opens a pupil without a
        // "done". From then on a change of name closes the one before: rows of anna, anna, ben
        // give done(anna) at the third row and done(ben) after the loop.
        if (reading != answer.pupil) {
            if (reading) done(*reading);
            reading = answer.pupil;
        }
        row(answer);
    };
    records::Query query = options.query;
    // The whole store in the pupils' order, or each pupil asked for through its own index.
    std::vector<std::optional<std::string>> asked;
    if (!pupils_asked(*store, options, asked, status)) return false;
    // Without this order a pupil's rows could come in pieces, and each piece would be closed as a
    // pupil of its own.
    if (options.pupils.empty()) query.order = records::Order::BY_PUPIL;
    for (const std::optional<std::string>& pupil : asked) {
        query.pupil = pupil;
        if (!store->each_answer(query, each)) {
            status = fail(format_text(_("the records cannot be read: %s"), store->why_not().c_str()), FAILED);
            return false;
        }
    }
    if (reading) done(*reading);
    say_left_out(*store);
    return true;
}

namespace {

// The answers asked for written as CSV as they are read, in the order they
// were given (each pupil's in turn for a set of pupils).
int csv_of_answers(const RecordsOptions& options) {
    int status = DONE;
    auto store = open_records(options.location, records::Opening::EXISTING, status);
    if (!store) return status;
    std::string out = csv_header();
    bool written = true;
    // Once a write fails no more are tried, but the text is still dropped, so memory does not grow
    // while the rest is read; the failure is told at the end.
    auto flush = [&] {
        written = written && std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
        out.clear();
    };
    records::Query query = options.query;
    std::vector<std::optional<std::string>> asked;
    if (!pupils_asked(*store, options, asked, status)) return status;
    for (const std::optional<std::string>& pupil : asked) {
        query.pupil = pupil;
        bool read = store->each_answer(query, [&](records::Answer&& answer) {
            make_shown(answer, true);
            out += csv_row(answer);
            // Written out in blocks of about 64 KiB (1 << 16 is 65536 bytes), so the text of a
            // long export is not held in memory.
            if (out.size() >= 1 << 16) flush();
        });
        if (!read) {
            // The rows read before the failure go out ahead of the message, so that they are not
            // lost in the buffer.
            flush();
            std::fflush(stdout);
            return fail(format_text(_("the records cannot be read: %s"), store->why_not().c_str()), FAILED);
        }
    }
    say_left_out(*store);
    if (!written) return fail(_("the report could not be written"), FAILED);
    return printed(out);
}

}  // namespace

// Makes its tables from rows already in memory. They are grouped by pupil first, so pupils may
// come in any mix, though each one's own rows have to be in the order given. No stuck drills are
// passed, so alerts drawn from them do not appear.
std::string class_table(const std::vector<records::Answer>& rows) {
    std::map<std::string, std::vector<const records::Answer*>> rows_of;
    for (const records::Answer& row : rows) rows_of[row.pupil].push_back(&row);
    std::string out;
    for (const auto& [pupil, own] : rows_of) {
        PupilFold fold;
        for (const records::Answer* row : own) fold.add(*row);
        out += (out.empty() ? "" : "\n") + pupil_table(fold.figures.figures(pupil), fold.path.alerts(pupil, {})) +
               fold.path.lines() + named_error_lines(fold.errors.named(pupil));
    }
    return out;
}

// Chooses between three outputs: CSV streamed as it is read, the PDF from gathered pages, or the
// tables as text. Tables and pages are kept until the whole reading has succeeded, so a failure on
// the way leaves nothing half printed.
int table_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, TABLE_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    bool csv = false, force = false;
    std::string pdf;
    for (std::size_t i = 0; i < options.rest.size(); ++i) {
        if (options.rest[i] == "--csv") {
            csv = true;
        } else if (options.rest[i] == "--force") {
            force = true;
        } else if (options.rest[i] == "-o" && i + 1 < options.rest.size()) {
            pdf = options.rest[++i];
        } else if (options.rest[i] == "-o") {
            return bad_arguments(_("-o needs the name of the PDF file"));
        } else {
            return bad_arguments(format_text(_("unknown option %s"), options.rest[i].c_str()));
        }
    }
    if (csv && !pdf.empty()) return bad_arguments(_("--csv and -o are one or the other"));
    if (csv) return csv_of_answers(options);
    std::map<std::string, std::vector<records::Stuck>> stuck;
    if (!recorded_stuck(options, stuck, status)) return status;
    PupilFold fold;
    std::vector<PupilPage> pages;
    // Each pupil's table, by name.
    std::vector<std::pair<std::string, std::string>> tables;
    auto done = [&](const std::string& pupil) {
        // operator[] gives an empty list for a pupil without stuck drills. It has to be set before
        // page is called, which works the alerts out from it.
        fold.stuck = stuck[pupil];
        PupilPage page = fold.page(pupil);
        if (!pdf.empty())
            pages.push_back(std::move(page));
        else
            tables.emplace_back(pupil, pupil_table(page.figures, page.alerts) + fold.path.lines() +
                                           named_error_lines(page.errors));
        // The next pupil starts from an empty fold; otherwise its figures and errors would include
        // the pupil just finished.
        fold = {};
    };
    if (!each_pupils_answers(options, [&](const records::Answer& row) { fold.add(row); }, done, status)) return status;
    if (!pdf.empty()) {
        // Pages may arrive in another order: "--pupil anna --pupil ben" reads anna first, but when
        // the two turn out to be 4a/anna and 3b/ben, ben's page belongs in front.
        std::sort(pages.begin(), pages.end(),
                  [](const PupilPage& a, const PupilPage& b) { return a.figures.pupil < b.figures.pupil; });
        std::string why_not;
        if (!write_class_report(pdf, pages, force, why_not)) return fail(why_not, FAILED);
        return DONE;
    }
    std::sort(tables.begin(), tables.end());
    std::string out;
    for (const auto& [pupil, table] : tables) out += (out.empty() ? "" : "\n") + table;
    std::string whom;
    for (const std::string& pupil : options.pupils) whom += (whom.empty() ? "" : ", ") + shown_text(pupil);
    if (out.empty())
        out = whom.empty() ? std::string(_("No answers are recorded.\n"))
                           : format_text(_("No answers are recorded for %s.\n"), whom.c_str());
    return printed(out);
}

// Runs in two halves: the arguments are checked first, then the store is opened with CREATE, so a
// mistyped option makes no records file. After that each answer is recorded as soon as it is
// typed, and ending the input early keeps those already given.
int enter_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, ENTER_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    // What the sheet is, as the worksheet was told it; the rest TUTOR TEST_NUMBER.
    pupil::SheetAsked asked;
    std::string for_pupil;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < options.rest.size(); ++i) {
        const std::string& option = options.rest[i];
        // Points at the text an option fills, or is null for an operand; a later value of the same
        // option replaces the earlier one.
        std::string* value = option == "--level"       ? &asked.level
                             : option == "--generator" ? &asked.generator
                             : option == "--skill"     ? &asked.skill
                             : option == "--for-error" ? &asked.error
                             : option == "--for-pupil" ? &for_pupil
                                                       : nullptr;
        if (!value) {
            operands.push_back(option);
        } else if (i + 1 == options.rest.size() || options.rest[i + 1].empty()) {
            return bad_arguments(format_text(_("%s needs a value"), option.c_str()));
        } else {
            *value = options.rest[++i];
        }
    }
    asked.for_pupil = !for_pupil.empty();
    if (asked.for_pupil && !asked.error.empty()) return bad_arguments(_("--for-error and --for-pupil are one or the other"));
    if (asked.for_pupil && !options.query.pupil) options.query.pupil = for_pupil;
    if (operands.size() != 2) return bad_arguments(_("enter takes TUTOR TEST_NUMBER --pupil NAME"));
    const std::string& tutor = operands[0];
    const operations::Operation* operation = operations::find(tutor);
    if (!operation)
        return bad_arguments(
            format_text(_("no tutor named %s (addition, subtraction, multiplication or division)"), tutor.c_str()));
    auto read = read_test_number(operands[1]);
    if (!read)
        return bad_arguments(
            format_text(_("the test number \"%s\" is not a number as the tutors read one"), operands[1].c_str()));
    std::string wrong;
    // Refuses a sheet that cannot be asked for, with the reason in "wrong". For --for-pupil the
    // kind found here is replaced once the store is open.
    std::optional<pupil::SheetKind> kind = pupil::asked_sheet(*operation, asked, wrong);
    if (!kind) return bad_arguments(wrong);
    long test_number = *read;
    if (!options.query.pupil || options.query.pupil->empty()) return bad_arguments(_("enter needs --pupil NAME"));
    const std::string& pupil = *options.query.pupil;
    if (std::string note = test_number_note(operands[1], *read); !note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    auto store = open_records(options.location, records::Opening::CREATE, status);
    if (!store) return status;
    if (asked.for_pupil) {
        // Placed as quorvik-worksheet --for-pupil places the pupil, from the same records.
        std::optional<std::string> placed = for_pupil;
        std::vector<records::Answer> rows;
        if (!resolve_pupil(*store, placed, status)) return status;
        // Read for this tutor with no start date, since the place on the path is worked out from
        // the whole history.
        if (!store->answers(records::Query{placed, std::nullopt, tutor}, rows))
            return fail(format_text(_("the records cannot be read: %s"), store->why_not().c_str()), FAILED);
        std::string not_shown;
        *kind = pupil::sheet_for_pupil(operation->id, pupil::past_answers(rows), std::time(nullptr), not_shown);
    }
    // A store that cannot be written stops the command here, before the teacher has typed
    // anything.
    if (!store->add_pupil(pupil))
        return fail(format_text(_("the records cannot be written: %s"), store->why_not().c_str()), FAILED);
    // One label for the whole sitting, put on each answer below as its drill. FiguresFold tells
    // problems apart by drill, question number and operands, so the time in the label keeps the
    // same sheet entered again later from merging with the first.
    std::string sheet = "paper " + records::utc_now() + " " + tutor + " " + std::to_string(test_number);
    std::printf(_("The answers %s wrote on the worksheet of %s, test number %ld.\n"
                  "Type each answer and RETURN%s; an empty line skips a problem left blank.\n"),
                pupil.c_str(), tutor.c_str(), test_number, has_remainder(*operation) ? " (\"12 R 3\")" : "");
    int recorded = 0, right = 0, question = 0;
    StandardInput input;
    for (const PaperProblem& problem : worksheet_problems(*operation, static_cast<std::int16_t>(test_number), *kind)) {
        // Counted before a blank line can skip the rest, so the numbers stay those of the paper
        // sheet: leaving question 3 blank records 1, 2 and 4.
        ++question;
        std::printf("%2d. %s", question, problem.question.c_str());
        std::fflush(stdout);
        std::string line;
        // The end of the input is an ordinary way to stop: the prompt's line is ended and the
        // summary below still printed.
        if (!std::getline(input.stream(), line)) {
            std::printf("\n");
            break;
        }
        line = trimmed(line);
        // Nothing is recorded for a blank, so it counts neither as wrong nor among the answers
        // recorded.
        if (line.empty()) continue;
        records::Answer answer;
        answer.pupil = pupil;
        answer.tutor = tutor;
        answer.test_number = static_cast<int>(test_number);
        answer.top = problem.top;
        answer.bottom = problem.bottom;
        answer.question_number = question;
        answer.attempt = 1;
        if (has_remainder(*operation))
            split_quotient(line, answer.answer_typed, answer.remainder_typed);
        else
            answer.answer_typed = line;
        answer.right = right_on_paper(*operation, problem, answer.answer_typed, answer.remainder_typed);
        answer.answered_at = records::utc_now();
        answer.source = "paper";
        answer.drill = sheet;
        std::int64_t id = 0;
        if (!store->record_answer(answer, id))
            return fail(format_text(_("the records cannot be written: %s (%s were recorded)"), store->why_not().c_str(),
                                    counted(recorded, NP_("%d answer", "%d answers")).c_str()),
                        FAILED);
        ++recorded;
        right += answer.right;
    }
    std::printf(_("Recorded %s of %s's, %d right.\n"), counted(recorded, NP_("%d answer", "%d answers")).c_str(),
                pupil.c_str(), right);
    // Output is buffered, so a full disk may show only at this flush; the answers are recorded by
    // then even if it fails.
    return std::fflush(stdout) == 0 ? DONE : FAILED;
}

// Needs no figures, so a PathFold alone is filled, and emptied again after each pupil. The stuck
// drills are read beforehand because "done" looks them up.
int alerts_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, ALERTS_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    // Alerts are worked out from the pupil's whole history, which a start date would cut short.
    if (options.query.since) return bad_arguments(_("alerts: --since is not taken; alerts are of now"));
    bool csv = false;
    for (const std::string& option : options.rest) {
        if (option != "--csv") return bad_arguments(format_text(_("alerts: unexpected argument %s"), option.c_str()));
        csv = true;
    }
    std::map<std::string, std::vector<records::Stuck>> stuck;
    if (!recorded_stuck(options, stuck, status)) return status;
    std::vector<Alert> alerts;
    PathFold path;
    auto done = [&](const std::string& pupil) {
        std::vector<Alert> more = path.alerts(pupil, stuck[pupil]);
        alerts.insert(alerts.end(), more.begin(), more.end());
        path = {};
    };
    if (!each_pupils_answers(options, [&](const records::Answer& row) { path.add(row, pupil::past_answer(row)); }, done, status))
        return status;
    // Stable, so a pupil's alerts stay in the operations' order in which PathFold::alerts gathered
    // them.
    std::stable_sort(alerts.begin(), alerts.end(), [](const Alert& a, const Alert& b) { return a.pupil < b.pupil; });
    return printed(csv ? alerts_csv(alerts) : alert_lines(alerts));
}

int forget_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, FORGET_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    if (!options.rest.empty()) return bad_arguments(format_text(_("forget: unexpected argument %s"), options.rest[0].c_str()));
    // query.pupil is set for exactly one --pupil, so two different names are refused here as well
    // as none. A date or a tutor is refused too, since the deletion takes in the whole pupil and
    // could not honour them.
    if (!options.query.pupil || options.query.since || options.query.tutor) return bad_arguments(_("forget takes --pupil NAME"));
    auto store = open_records(options.location, records::Opening::EXISTING, status);
    // The order matters: a store that did not open must not be resolved against. A name found in
    // two classes also stops here, before anything is deleted, and status already holds the
    // result.
    if (!store || !resolve_pupil(*store, options.query.pupil, status)) return status;
    records::Forgotten forgotten;
    if (!store->forget_pupil(*options.query.pupil, forgotten))
        return fail(format_text(_("the records cannot be changed: %s"), store->why_not().c_str()), FAILED);
    std::string said = format_text(_("Forgot %s: %s and %s deleted.\n"), shown_text(*options.query.pupil).c_str(),
                                   counted(forgotten.answers, NP_("%d answer", "%d answers")).c_str(),
                                   counted(forgotten.worksheets, NP_("%d worksheet", "%d worksheets")).c_str());
    if (forgotten.erased_when_tutors_close)
        said += _("A tutor has the records open: the erasing is complete when the tutors using them close.\n");
    return printed(said);
}

int setup_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, SETUP_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    // The whole store is set up at once, so options that narrow it are refused rather than
    // ignored.
    if (!options.rest.empty() || options.query.pupil || options.query.since || options.query.tutor)
        return bad_arguments(_("setup takes only --records WHERE"));
    int version = 0;
    std::string why_not;
    std::string shown = records::shown_location(options.location);
    if (!records::set_up(options.location, version, why_not))
        return fail(format_text(_("the records in %s cannot be set up: %s"), shown.c_str(), why_not.c_str()), FAILED);
    if (!records::is_postgres(options.location))
        return printed(format_text(_("The records file %s is set up, at schema version %d (roles are a server's).\n"),
                                   shown.c_str(), version));
    return printed(format_text(_("The records in %s are set up, at schema version %d, with the roles quorvik_tutors "
                                 "for the tutors and quorvik_teachers for the report.\n"),
                               shown.c_str(), version));
}

namespace {

// No export of a class's answers comes near it (a year of a class is some 100 MB).
constexpr off_t LARGEST_EXPORT = off_t{1} << 30;

// The export opened for reading, or null with error saying why: a folder, a
// device, a pipe or a file over 1 GiB is no export (and a FIFO is not waited on).
std::FILE* open_export(const std::string& path, std::string& error) {
    // O_NONBLOCK lets the open return at once on a FIFO with no writer, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC closes the descriptor in a program started
    // by exec.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat about {};
    // fstat looks at the file already opened, not at the name again, so the checks below hold for
    // the very file that is read. errno is turned into text before close, which could change it.
    if (fd < 0 || fstat(fd, &about) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) close(fd);
        return nullptr;
    }
    if (S_ISDIR(about.st_mode))
        error = _("it is a folder, not an export of records");
    else if (!S_ISREG(about.st_mode))
        error = _("it is a device or a pipe, not an export of records");
    else if (about.st_size > LARGEST_EXPORT)
        error = _("it is larger than 1 GiB, more than an export of records can be");
    // Now known to be a regular file, it goes back to blocking reads: F_SETFL with 0 clears
    // O_NONBLOCK and leaves the access mode alone. After fdopen the FILE owns the descriptor, so
    // close is called below only when there is no FILE.
    std::FILE* file = error.empty() && fcntl(fd, F_SETFL, 0) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        // An empty error here means fcntl or fdopen failed, and errno still tells why; the earlier
        // refusals keep their own text.
        if (error.empty()) error = std::strerror(errno);
        close(fd);
    }
    return file;
}

}  // namespace

int import_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, IMPORT_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    if (options.rest.size() != 1 || options.query.pupil || options.query.since || options.query.tutor)
        return bad_arguments(_("import takes one FILE"));
    const std::string& file = options.rest[0];
    std::string error;
    // Closed on each return from here on; a null pointer is not passed to fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(open_export(file, error), std::fclose);
    if (!in) return fail(file + ": " + error, FAILED);
    // The whole file read once before the records are touched, a row at a
    // time: a row no tutor could pose refuses it with nothing added.
    std::size_t rows = 0;
    {
        AnswersCsv csv(in.get());
        if (!csv.header(error)) return fail(file + ": " + error, FAILED);
        records::Answer answer;
        // Goes on until END. "rows" counts only rows read whole, because a FAILED one returns
        // before the increment.
        for (records::NextRow given; (given = csv.next(answer, error)) != records::NextRow::END; ++rows)
            if (given == records::NextRow::FAILED) return fail(file + ": " + error, FAILED);
    }
    auto store = open_records(options.location, records::Opening::CREATE, status);
    if (!store) return status;
    // The first pass has left the file at its end. rewind goes back to the start and clears the
    // end-of-file mark, and a new reader takes the header again before the rows.
    std::rewind(in.get());
    AnswersCsv csv(in.get());
    int imported = 0;
    bool read = csv.header(error);
    // import_each draws the rows by calling back. "read" keeps a fault in the file apart from one
    // in the store, and is checked first below, so that the file's own message is given. If the
    // header fails, the && skips the import altogether.
    bool written = read && store->import_each([&](records::Answer& answer) {
        records::NextRow given = csv.next(answer, error);
        read = given != records::NextRow::FAILED;
        return given;
    }, imported);
    if (!read) return fail(file + ": " + error, FAILED);
    if (!written) return fail(format_text(_("the records cannot be written: %s"), store->why_not().c_str()), FAILED);
    // Of 20 rows counted in the first pass with 15 added, 20 - 15 = 5 are told as already there.
    return printed(format_text(_("Imported %s from %s (%zu already there).\n"),
                               counted(imported, NP_("%d answer", "%d answers")).c_str(), file.c_str(),
                               rows - static_cast<std::size_t>(imported)));
}

}  // namespace report
