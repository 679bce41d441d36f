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

// The store at the location, through its module; null with the fault said on standard error.
std::unique_ptr<Records> open_through_module(const std::string& location) {
    // A file-size limit reached is then a fault of the store, not the end of the lesson.
    std::signal(SIGXFSZ, SIG_IGN);
    // The school's server's address is its module's to judge; a store's is the records'.
    std::string why_not = records::is_school_server(location) ? "" : records::location_fault(location);
    LoadedModule module = !why_not.empty()
                              ? LoadedModule{}
                              : load_module(records_module_for(location), RECORDS_MODULE_ENTRY, _("records module"), why_not);
    Records* store = nullptr;
    if (module.entry) {
        char reason[512] = "";
        auto open = reinterpret_cast<OpenRecordsStore>(module.entry);
        store = open(location.c_str(), static_cast<int>(records::Opening::CREATE), reason, sizeof reason);
        if (!store) why_not = reason;
    }
    if (!store) {
        // Said before the screen is taken, so it stands in the terminal after the program.
        std::fprintf(stderr, _("Quorvik Plus keeps no records in %s: %s.\nRecords are off.\n"),
                     records::shown_location(location).c_str(), why_not.c_str());
        return nullptr;
    }
    // The module stays loaded to the program's end: the store lives in it.
    return std::unique_ptr<Records>(store);
}

}  // namespace

std::unique_ptr<RecordsFollower> start_records_if_asked() {
    std::string pupil = records::environment("QUORVIK_PUPIL");
    if (pupil.empty() && records::environment("QUORVIK_RECORDS").empty()) return nullptr;
    std::unique_ptr<Records> store = open_through_module(records::records_location());
    if (!store) return nullptr;
    return follow_pupil(std::move(store), pupil);
}

void record_printed_if_asked(const std::string& tutor, int test_number, const std::string& how) {
    std::string pupil = records::environment("QUORVIK_PUPIL");
    if (pupil.empty()) return;
    std::unique_ptr<Records> store = open_through_module(records::records_location());
    if (store && (!store->add_pupil(pupil) || !store->record_worksheet({pupil, tutor, test_number, how, records::utc_now()})))
        std::fprintf(stderr, _("Quorvik Plus: %s\n"), records_off(store->why_not()).c_str());
}

}  // namespace shell
