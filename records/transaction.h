// A transaction over a connection, for the stores and the school alike.
#pragma once

#include <string>
#include <vector>

#include "records/connection.h"
#include "records/statements.h"

namespace records {

// The body's statements all done, or none of them. `run` runs one statement
// and keeps why it failed in `why_not`; a failed body's reason outlives the
// rollback's.
template <typename Run, typename Body>
bool all_or_none(Connection& db, std::string& why_not, Run run, Body body,
                 const std::vector<const char*>& begin = {sql::BEGIN}) {
    for (const char* statement : begin)
        if (!run(statement)) return false;
    if (!body()) {
        std::string why = why_not;
        db.run(sql::ROLLBACK, {});
        why_not = why;
        return false;
    }
    return run(sql::COMMIT);
}

}  // namespace records
