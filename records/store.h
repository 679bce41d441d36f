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
// false with why_not on a fault. Nothing is run on a store already at the
// latest version but the reading of it. Where the schema is not to be
// changed (a tutor's PostgreSQL), a store not at it is a fault that says
// `quorvik-report setup` makes it so.
enum class Schema { MIGRATED, AS_IT_IS };
bool migrated(Connection& connection, std::string& why_not, Schema schema = Schema::MIGRATED);
// The store on a connection just opened, its schema only read.
std::unique_ptr<Records> store_as_it_is(std::unique_ptr<Connection> connection, std::string& why_not);
// `quorvik-report setup`: the store made or migrated and, on PostgreSQL, the
// tutors' and the teacher's roles made with their grants; the schema's version.
bool set_up(const std::string& location, int& version, std::string& why_not);

}  // namespace records
