// The native programs' records: the store opened through its module (SQLite,
// PostgreSQL or the school's server), where QUORVIK_RECORDS says or in the
// default file.
#include <csignal>
#include <cstdio>
#include <string>

#include "core/text.h"
#include "core/words.h"
#include "host/module.h"
#include "records/module_entry.h"
#include "records/records.h"
#include "shell/pupil_records.h"

namespace shell {

using records::Records;

namespace {

// The store at the location, through its module; null with why_not.
std::unique_ptr<Records> open_module_store(const std::string& location, records::Opening opening, std::string& why_not) {
    // The school's server's address is its module's to judge; a store's is the records'.
    why_not = records::is_school_server(location) ? "" : records::location_fault(location);
    if (!why_not.empty()) return nullptr;
    LoadedModule module = load_module(records_module_for(location), RECORDS_MODULE_ENTRY, _("records module"), why_not);
    Records* store = nullptr;
    if (module.entry) {
        char reason[512] = "";
        auto open = reinterpret_cast<OpenRecordsStore>(module.entry);
        store = open(location.c_str(), static_cast<int>(opening), reason, sizeof reason);
        if (!store) why_not = reason;
    }
    // The module stays loaded to the program's end: the store lives in it.
    return std::unique_ptr<Records>(store);
}

// The store at the location, through its module; null with the fault said on standard error.
std::unique_ptr<Records> open_through_module(const std::string& location) {
    // A file-size limit reached is then a fault of the store, not the end of the lesson.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string why_not;
    std::unique_ptr<Records> store = open_module_store(location, records::Opening::CREATE, why_not);
    if (!store) {
        // Said before the screen is taken, so it stands in the terminal after the program.
        std::fprintf(stderr, _("Quorvik Plus keeps no records in %s: %s.\nRecords are off.\n"),
                     records::shown_location(location).c_str(), why_not.c_str());
        return nullptr;
    }
    return store;
}

}  // namespace

// QUORVIK_PUPIL's name as the records keep it; a name with a control
// character refused on standard error, and records off.
static bool named_pupil(std::string& pupil) {
    std::string why_not;
    if (records::pupil_name(records::environment("QUORVIK_PUPIL"), pupil, why_not)) return true;
    std::fprintf(stderr, _("Quorvik Plus: QUORVIK_PUPIL is refused (a name cannot hold a control character); records are off.\n"));
    return false;
}

std::unique_ptr<RecordsFollower> start_records_if_asked() {
    std::string pupil;
    if (!named_pupil(pupil)) return nullptr;
    if (pupil.empty() && records::environment("QUORVIK_RECORDS").empty()) return nullptr;
    std::unique_ptr<Records> store = open_through_module(records::records_location());
    if (!store) return nullptr;
    return follow_pupil(std::move(store), pupil);
}

std::optional<std::vector<pupil::PastAnswer>> recorded_answers_of(const std::string& pupil, const std::string& tutor,
                                                                  std::string& why_not) {
    std::string location = records::records_location();
    std::unique_ptr<Records> store = open_module_store(location, records::Opening::EXISTING, why_not);
    std::vector<records::Answer> rows;
    if (store && store->answers(records::Query{pupil, std::nullopt, tutor}, rows)) return pupil::past_answers(rows);
    why_not = format_text(_("the records in %s cannot be read: %s"), records::shown_location(location).c_str(),
                          (store ? store->why_not() : why_not).c_str());
    return std::nullopt;
}

void record_printed_if_asked(const std::string& tutor, int test_number, const std::string& how) {
    std::string pupil;
    if (!named_pupil(pupil) || pupil.empty()) return;
    std::unique_ptr<Records> store = open_through_module(records::records_location());
    if (store && (!store->add_pupil(pupil) || !store->record_worksheet({pupil, tutor, test_number, how, records::utc_now()})))
        std::fprintf(stderr, _("Quorvik Plus: %s\n"), records_off(store->why_not()).c_str());
}

}  // namespace shell
