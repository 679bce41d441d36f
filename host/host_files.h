// The host's files, as the layers above need them.
#pragma once

#include <string>
#include <string_view>

#include "core/descriptor.h"

// The bytes as the whole file, made anew (0666 less the umask), or added at its
// end (made 0644 when missing). False, with errno, when they did not all reach it.
bool replace_file(const std::string& path, std::string_view bytes);
bool append_to_file(const std::string& path, std::string_view bytes);

bool is_directory(const std::string& path);
