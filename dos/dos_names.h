// DOS matches file names without regard to case; the host does not. A name
// typed as "PRTCR.DAT" must find the file created as "prtcr.dat". Whole DOS
// paths, drive letters included, are resolved by host_path (drives.h).
#pragma once

#include <string>
#include <string_view>

// The entry of a host directory that `name` names without regard to case: of
// several, the first in byte order, so that every spelling finds the same
// file; the name itself when there is none (a file about to be created).
std::string matching_entry(const std::string& directory, std::string_view name);
