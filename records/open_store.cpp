// Both stores, for quorvik-report and the tests: the location says which.
#include "records/connection.h"
#include "records/statements.h"
#include "records/store.h"
#include "records/transaction.h"

#include <cstdlib>

namespace records {

// Runs in a fixed order: open the store, make the server's roles, migrate, grant, read the
// version. The first step that fails ends it with false, and version is then left as the caller
// had it.
bool set_up(const std::string& location, int& version, std::string& why_not) {
    why_not = location_fault(location);
    if (!why_not.empty()) return false;
    bool server = is_postgres(location);
    std::unique_ptr<Connection> db = server ? open_postgres(location, why_not) : open_sqlite(location, Opening::CREATE, why_not);
    if (!db) return false;
    // The roles first, so that the migration gives them what it makes.
    if (server && !db->run(sql::MAKE_ROLES, {})) {
        why_not = db->why_not();
        return false;
    }
    if (!migrated(*db, why_not)) return false;
    std::vector<Row> rows;
    // The first callable runs single statements and the second does the grants. Either one's false
    // must come with why_not filled from the connection.
    bool granted = all_or_none(*db, why_not, [&](const char* statement) {
        if (db->run(statement, {})) return true;
        why_not = db->why_not();
        return false;
    }, [&] {
        if (!server) return true;
        for (const char* grant : sql::role_grants())
            if (!db->run(grant, {})) {
                why_not = db->why_not();
                return false;
            }
        return true;
    });
    if (!granted || !db->run(sql::READ_VERSION, {}, &rows) || rows.empty()) {
        // When the grants failed, why_not already holds their reason, so the connection's word is
        // taken only for a failed read.
        if (granted) why_not = db->why_not();
        return false;
    }
    // A null version reads as "0", so it gives 0.
    version = std::atoi(rows[0][0].value_or("0").c_str());
    return true;
}

std::unique_ptr<Records> open_store(const std::string& location, Opening opening, std::string& why_not) {
    why_not = location_fault(location);
    if (!why_not.empty()) return nullptr;
    // The opening matters to a SQLite file alone; a server is opened the same way whatever it
    // says.
    return store_on(is_postgres(location) ? open_postgres(location, why_not) : open_sqlite(location, opening, why_not),
                    why_not);
}

}  // namespace records
