// The records module's one entry point, as the tutors look it up.
#pragma once

#include <cstddef>
#include <string>

#include "records/records.h"

// One module a store: the location says which (see is_postgres, is_school_server).
inline constexpr const char* SQLITE_RECORDS_MODULE = "quorvik-records-sqlite.so";
inline constexpr const char* POSTGRES_RECORDS_MODULE = "quorvik-records-postgresql.so";
inline constexpr const char* SCHOOL_RECORDS_MODULE = "quorvik-records-school.so";

inline const char* records_module_for(const std::string& location) {
    return records::is_postgres(location)        ? POSTGRES_RECORDS_MODULE
           : records::is_school_server(location) ? SCHOOL_RECORDS_MODULE
                                                 : SQLITE_RECORDS_MODULE;
}
inline constexpr const char* RECORDS_MODULE_ENTRY = "quorvik_open_records";

// A store at location, opened as opening (an Opening) says; null with why_not
// filled on a fault.
using OpenRecordsStore = records::Records* (*)(const char* location, int opening, char* why_not,
                                               std::size_t why_not_size);
