/*
 * Builds PostgreSQL locations from a database, a user and a socket folder, and runs the statements
 * and scripts that put a store behind them. The shared cluster's folder is read from the
 * environment at each call. A cluster or pooler that cannot be had shows as an empty location or
 * folder, while a failed statement, schema or lock is thrown as a runtime_error. Each destructor
 * undoes only what its constructor recorded as made.
 */
#include "support/record_stores.h"

#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "records/store.h"

namespace {

std::string cluster_folder() {
    const char* folder = std::getenv("QUORVIK_TEST_POSTGRES");
    return folder ? folder : "";
}

// The socket file PostgreSQL keeps in its folder stands for a running server; no connection is
// tried. An empty folder is turned down first, or the path looked at would be in the root
// directory.
bool cluster_running(const std::string& folder) {
    struct stat status {};
    return !folder.empty() && stat((folder + "/.s.PGSQL.5432").c_str(), &status) == 0;
}

std::string location_of(const std::string& database, const std::string& user = "quorvik",
                        const std::string& folder = cluster_folder()) {
    return "postgresql:///" + database + "?host=" + folder + "&user=" + user;
}

// The schema made in the database, as its owner: what the tutors find once
// the store is set up.
void make_schema(const std::string& location) {
    std::string why_not;
    if (!records::open_store(location, records::Opening::CREATE, why_not))
        throw std::runtime_error("the tests' PostgreSQL database: " + why_not);
}

}  // namespace

// A statement on the cluster's maintenance database.
void administer_postgres(const std::string& statement) {
    PGconn* connection = PQconnectdb(location_of("quorvik").c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish frees it; a failed
        // connection has to be finished too.
        std::string why = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("the tests' PostgreSQL cluster: " + why);
    }
    PGresult* result = PQexec(connection, statement.c_str());
    bool done = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    std::string why = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(connection);
    if (!done) throw std::runtime_error("the tests' PostgreSQL cluster: " + why);
}

TestStore::TestStore(StoreKind kind, bool with_schema) : kind_(kind) {
    if (kind == StoreKind::SQLITE) {
        location_ = (folder_ / "records.sqlite").string();
        return;
    }
    if (!cluster_running(cluster_folder())) {
        skip_reason_ = "the tests' PostgreSQL cluster is not running (QUORVIK_TEST_POSTGRES)";
        return;
    }
    // The process id keeps test programs running side by side apart, the counter the stores of one
    // program: process 4711 makes records_4711_0, then records_4711_1.
    static std::atomic<int> made{0};
    database_ = "records_" + std::to_string(getpid()) + "_" + std::to_string(made++);
    administer_postgres("CREATE DATABASE " + database_);
    location_ = location_of(database_);
    if (with_schema) make_schema(location_);
}

std::string TestStore::location_as(const std::string& user) const { return location_of(database_, user); }

TestStore::~TestStore() {
    if (database_.empty()) return;
    try {
        // FORCE ends connections still open to the database, which would make the drop fail. A
        // failure is swallowed, since an exception leaving a destructor ends the program.
        administer_postgres("DROP DATABASE " + database_ + " WITH (FORCE)");
    } catch (...) {
    }
}

std::string TestStore::location_through(const std::string& socket_folder) const {
    return location_of(database_, "quorvik", socket_folder);
}

std::string refused_postgres_location() { return location_of("quorvik", "nobody_at_all"); }

std::string unreachable_postgres_location(const std::string& folder) {
    return "postgresql:///quorvik?host=" + folder + "&user=quorvik";
}

std::string store_name(StoreKind kind) { return kind == StoreKind::SQLITE ? "SQLite" : "PostgreSQL"; }

namespace {

// A script of tests/records/ run on the folder: whether it did it.
bool folder_script(const char* script, const std::string& action, const TemporaryDirectory& folder,
                   const std::string& more = "") {
    // The shell splits this line and nothing is quoted, so the folder must hold no blanks, and
    // `more` has to begin with its own space.
    std::string command = std::string(QUORVIK_TESTS_DIR) + "/records/" + script + " " + action + " " +
                          folder.string() + more + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

bool cluster_script(const char* action, const TemporaryDirectory& folder, const std::string& more = "") {
    return folder_script("postgres_cluster.sh", action, folder, more);
}

}  // namespace

// The folder itself is the cluster's, right under the temporary folder, so
// that the server's user (nobody, under root) can reach it.
OwnCluster::OwnCluster(int connections) {
    // A count of 0 passes no argument. The location is set only once the socket is there, and
    // stop() takes an empty one as nothing to stop.
    if (cluster_script("start", folder_, connections ? " " + std::to_string(connections) : "") &&
        cluster_running(folder_.string())) {
        location_ = location_of("quorvik", "quorvik", folder_.string());
        make_schema(location_);
    }
}

void OwnCluster::stop() {
    if (location_.empty()) return;
    cluster_script("stop", folder_);
    location_.clear();
}

void OwnCluster::pause() { cluster_script("pause", folder_); }
void OwnCluster::resume() { cluster_script("resume", folder_); }

Bouncer::Bouncer(const std::string& cluster_folder) {
    // The pooler is looked for under the same socket name as a server, so the same check serves.
    if (folder_script("pgbouncer.sh", "start", folder_, " " + cluster_folder) && cluster_running(folder_.string()))
        socket_folder_ = folder_.string();
}

Bouncer::~Bouncer() {
    if (!socket_folder_.empty()) folder_script("pgbouncer.sh", "stop", folder_);
}

std::string postgres_socket_folder() {
    return cluster_running(cluster_folder()) ? cluster_folder() : "";
}

HeldTable::HeldTable(const std::string& location, const std::string& table) {
    connection_ = PQconnectdb(location.c_str());
    // PQexec gives the result of the last command in the string, so success means the lock was
    // granted; the transaction stays open to keep it.
    PGresult* result = PQexec(connection_, ("BEGIN; LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE").c_str());
    bool held = PQresultStatus(result) == PGRES_COMMAND_OK;
    std::string why = PQerrorMessage(connection_);
    PQclear(result);
    if (!held) {
        PQfinish(connection_);
        throw std::runtime_error("holding " + table + ": " + why);
    }
}

// Closing the connection makes the server roll the open transaction back, which frees the table.
HeldTable::~HeldTable() { PQfinish(connection_); }
