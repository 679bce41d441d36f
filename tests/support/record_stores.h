// The two stores the records tests run against: an SQLite file in a folder of
// the test's own, and a database of its own on the tests' PostgreSQL cluster
// (started by postgres_cluster.sh for the whole run; QUORVIK_TEST_POSTGRES
// names its folder).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "support/temporary_directory.h"

enum class StoreKind { SQLITE, POSTGRES };

class TestStore {
public:
    explicit TestStore(StoreKind kind);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // Empty when the store cannot be had (no cluster): the test is then skipped.
    const std::string& location() const { return location_; }
    std::string skip_reason() const { return skip_reason_; }
    const TemporaryDirectory& folder() const { return folder_; }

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

// LSAN_OPTIONS for a program that draws with cairo: fontconfig keeps what it
// matched to the end, as for the worksheets (worksheet/font_leaks.supp).
inline std::string font_leak_options() {
    return "suppressions=" + std::string(QUORVIK_TESTS_DIR) + "/worksheet/font_leaks.supp:print_suppressions=0";
}
inline void PrintTo(StoreKind kind, std::ostream* out) { *out << store_name(kind); }
