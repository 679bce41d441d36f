// DOS matches file names without regard to case; the host does not. A name
// typed as "PRTCR.DAT" must find the file created as "prtcr.dat".
#pragma once

#include <string>
#include <string_view>

// The host path for a DOS file name relative to the current directory (or
// from the root when it begins with a separator). "\" and "/" separate
// directories. Each part names the entry of its directory that matches it
// without regard to case; of several such entries, the first in byte order,
// so that every spelling finds the same file. A part that matches nothing is
// kept as written: the name of a file about to be created.
std::string match_dos_name(std::string_view name);

// The entry of a host directory that `name` names without regard to case: of
// several, the first in byte order; the name itself when there is none.
std::string matching_entry(const std::string& directory, std::string_view name);
