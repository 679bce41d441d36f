// A records module: SQLite's, PostgreSQL's client's or the HTTP client's (for
// the school's server) comes with it and with it only, so a tutor with records
// off maps none, and one keeping them maps only the store it writes to.
// RECORDS_POSTGRES or RECORDS_SCHOOL says which this one is.
#include <chrono>
#include <cstdio>
#include <string>

#include "records/connection.h"
#include "records/module_entry.h"
#include "records/patience.h"
#include "records/school_server_store.h"
#include "records/store.h"
#include "core/words.h"

namespace {

std::unique_ptr<records::Records> open_store_here(const char* location, records::Opening opening, std::string& why_not) {
#if defined(RECORDS_SCHOOL)
    (void)opening;
    return records::open_school_server(location, records::environment("QUORVIK_CLASS"), why_not);
#elif defined(RECORDS_POSTGRES)
    (void)opening;
    // Said before the tutor takes the screen, as records going off are.
    auto waiting = [] {
        std::fprintf(stderr, _("Quorvik Plus: the records server is full; waiting up to %d seconds for room...\n"),
                     static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(records::Patience{}.total).count()));
    };
    // The tutors never change the schema: `quorvik-report setup` does, with the owner's rights.
    return records::store_as_it_is(records::open_postgres(location, why_not, waiting), why_not);
#else
    return records::store_on(records::open_sqlite_for_one_pupil(location, opening, why_not), why_not);
#endif
}

}  // namespace

extern "C" __attribute__((visibility("default"))) records::Records* quorvik_open_records(const char* location,
                                                                                      int opening, char* why_not,
                                                                                      std::size_t why_not_size) {
    std::string reason;
    try {
        std::unique_ptr<records::Records> store =
            open_store_here(location, static_cast<records::Opening>(opening), reason);
        if (store) return store.release();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    std::snprintf(why_not, why_not_size, "%s", reason.c_str());
    return nullptr;
}
