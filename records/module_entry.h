// The records module's one entry point, as the tutors look it up.
#pragma once

#include <cstddef>

#include "records/records.h"

// One module a store: the location says which (see is_postgres).
inline constexpr const char* SQLITE_RECORDS_MODULE = "quorvik-records-sqlite.so";
inline constexpr const char* POSTGRES_RECORDS_MODULE = "quorvik-records-postgresql.so";
inline constexpr const char* RECORDS_MODULE_ENTRY = "quorvik_open_records";

// A store at location, opened as opening (an Opening) says; null with why_not
// filled on a fault.
using OpenRecordsStore = records::Records* (*)(const char* location, int opening, char* why_not,
                                               std::size_t why_not_size);
