// Writing to an open file descriptor, for the frames and the host's files alike.
#pragma once

#include <string_view>

// Writes every byte, again after an interrupted or short write; false when
// the file takes no more.
bool write_all(int fd, std::string_view bytes);
