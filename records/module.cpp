// The records module: SQLite and PostgreSQL's client come with it and with it
// only, so a tutor with records off maps neither.
#include <cstdio>
#include <string>

#include "records/module_entry.h"
#include "records/store.h"

extern "C" __attribute__((visibility("default"))) records::Records* quorvik_open_records(const char* location,
                                                                                      int opening, char* why_not,
                                                                                      std::size_t why_not_size) {
    std::string reason;
    try {
        std::unique_ptr<records::Records> store =
            records::open_store(location, static_cast<records::Opening>(opening), reason);
        if (store) return store.release();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    std::snprintf(why_not, why_not_size, "%s", reason.c_str());
    return nullptr;
}
