// The two stores the records tests run against: an SQLite file in a folder of
// the test's own, and a database of its own on the tests' PostgreSQL cluster
// (started by postgres_cluster.sh for the whole run; QUORVIK_TEST_POSTGRES
// names its folder).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "support/temporary_directory.h"

struct pg_conn;  // libpq's connection

enum class StoreKind { SQLITE, POSTGRES };

class TestStore {
public:
    // Made: a PostgreSQL database with the schema in it, as `quorvik-report
    // setup` leaves it (the tutors make none); else an empty one.
    explicit TestStore(StoreKind kind, bool with_schema = true);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // Empty when the store cannot be had (no cluster): the test is then skipped.
    const std::string& location() const { return location_; }
    std::string skip_reason() const { return skip_reason_; }
    const TemporaryDirectory& folder() const { return folder_; }
    // PostgreSQL: the database's name, and its location reached through
    // another socket folder (a stand-in for the server's).
    const std::string& database() const { return database_; }
    std::string location_through(const std::string& socket_folder) const;
    // PostgreSQL: the database reached as another user.
    std::string location_as(const std::string& user) const;

private:
    StoreKind kind_;
    TemporaryDirectory folder_;
    std::string database_;
    std::string location_;
    std::string skip_reason_;
};

// A database location on the cluster that the server refuses (no such user),
// and one on a socket where no server listens.
std::string refused_postgres_location();
std::string unreachable_postgres_location(const std::string& folder);

std::string store_name(StoreKind kind);

// A PostgreSQL cluster of one test's own (postgres_cluster.sh in a folder of
// its own), for a test that stops it, or one that takes only `connections`
// connections at once, its database's schema made; location() empty where
// none can be started.
class OwnCluster {
public:
    explicit OwnCluster(int connections = 0);
    ~OwnCluster() { stop(); }
    OwnCluster(const OwnCluster&) = delete;
    OwnCluster& operator=(const OwnCluster&) = delete;

    const std::string& location() const { return location_; }
    void stop();
    // Stopped at once, as a crash stops it, and started again on the same socket.
    void pause();
    void resume();

private:
    TemporaryDirectory folder_;
    std::string location_;
};

// PgBouncer in transaction mode in front of a cluster's socket folder
// (pgbouncer.sh); folder() is where its own socket is, empty where PgBouncer
// is not installed.
class Bouncer {
public:
    explicit Bouncer(const std::string& cluster_folder);
    ~Bouncer();
    Bouncer(const Bouncer&) = delete;
    Bouncer& operator=(const Bouncer&) = delete;

    const std::string& folder() const { return socket_folder_; }

private:
    TemporaryDirectory folder_;
    std::string socket_folder_;
};

// A statement on the tests' cluster, as its owner; throws when it fails.
void administer_postgres(const std::string& statement);

// The tests' cluster's folder, where its socket is; empty when it is not running.
std::string postgres_socket_folder();

// A table of a PostgreSQL store locked by a transaction of the test's own for
// as long as this lives: every statement on it waits, unanswered.
class HeldTable {
public:
    HeldTable(const std::string& location, const std::string& table);
    ~HeldTable();
    HeldTable(const HeldTable&) = delete;
    HeldTable& operator=(const HeldTable&) = delete;

private:
    pg_conn* connection_ = nullptr;
};

// LSAN_OPTIONS for a program that draws with cairo: fontconfig keeps what it
// matched to the end, as for the worksheets (worksheet/font_leaks.supp).
inline std::string font_leak_options() {
    return "suppressions=" + std::string(QUORVIK_TESTS_DIR) + "/worksheet/font_leaks.supp:print_suppressions=0";
}
inline void PrintTo(StoreKind kind, std::ostream* out) { *out << store_name(kind); }
