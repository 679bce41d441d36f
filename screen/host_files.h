// The host's files, as the layers above need them.
#pragma once

#include <string>
#include <string_view>

// Writes every byte, again after an interrupted or short write; false when
// the file takes no more.
bool write_all(int fd, std::string_view bytes);

bool is_directory(const std::string& path);
