// Both stores, for quorvik-report and the tests: the location says which.
#include "records/connection.h"
#include "records/store.h"

namespace records {

std::unique_ptr<Records> open_store(const std::string& location, Opening opening, std::string& why_not) {
    why_not = location_fault(location);
    if (!why_not.empty()) return nullptr;
    return store_on(is_postgres(location) ? open_postgres(location, why_not) : open_sqlite(location, opening, why_not),
                    why_not);
}

}  // namespace records
