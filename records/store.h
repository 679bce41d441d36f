// Opening a store: SQLite or PostgreSQL by its location, made or migrated to
// the schema's latest version on the way.
#pragma once

#include <memory>
#include <string>

#include "records/records.h"

namespace records {

// Null on a fault, with why_not saying what it is.
std::unique_ptr<Records> open_store(const std::string& location, Opening opening, std::string& why_not);

class Connection;
// The store on a connection just opened (none: a fault already said in why_not).
std::unique_ptr<Records> store_on(std::unique_ptr<Connection> connection, std::string& why_not);
// The tables made, or brought up to the latest version, in one transaction;
// false with why_not on a fault.
bool migrated(Connection& connection, std::string& why_not);

}  // namespace records
