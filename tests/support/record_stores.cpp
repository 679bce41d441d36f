#include "support/record_stores.h"

#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string cluster_folder() {
    const char* folder = std::getenv("QUORVIK_TEST_POSTGRES");
    return folder ? folder : "";
}

bool cluster_running(const std::string& folder) {
    struct stat status {};
    return !folder.empty() && stat((folder + "/.s.PGSQL.5432").c_str(), &status) == 0;
}

std::string location_of(const std::string& database, const std::string& user = "quorvik") {
    return "postgresql:///" + database + "?host=" + cluster_folder() + "&user=" + user;
}

// A statement on the cluster's maintenance database.
void administer(const std::string& statement) {
    PGconn* connection = PQconnectdb(location_of("quorvik").c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        std::string why = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("the tests' PostgreSQL cluster: " + why);
    }
    PGresult* result = PQexec(connection, statement.c_str());
    bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    std::string why = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(connection);
    if (!done) throw std::runtime_error("the tests' PostgreSQL cluster: " + why);
}

}  // namespace

TestStore::TestStore(StoreKind kind) : kind_(kind) {
    if (kind == StoreKind::SQLITE) {
        location_ = (folder_ / "records.sqlite").string();
        return;
    }
    if (!cluster_running(cluster_folder())) {
        skip_reason_ = "the tests' PostgreSQL cluster is not running (QUORVIK_TEST_POSTGRES)";
        return;
    }
    static std::atomic<int> made{0};
    database_ = "records_" + std::to_string(getpid()) + "_" + std::to_string(made++);
    administer("CREATE DATABASE " + database_);
    location_ = location_of(database_);
}

TestStore::~TestStore() {
    if (database_.empty()) return;
    try {
        administer("DROP DATABASE " + database_ + " WITH (FORCE)");
    } catch (...) {
    }
}

std::string refused_postgres_location() { return location_of("quorvik", "nobody_at_all"); }

std::string unreachable_postgres_location(const std::string& folder) {
    return "postgresql:///quorvik?host=" + folder + "&user=quorvik";
}

std::string store_name(StoreKind kind) { return kind == StoreKind::SQLITE ? "SQLite" : "PostgreSQL"; }
