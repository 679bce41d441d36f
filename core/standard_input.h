// The program's standard input as a stream for the commands that read lines
// from it. It reads through the C library's stdin a character at a time, as a
// synchronised std::cin does, so two of them one after the other lose nothing
// between them, and no library carries <iostream>'s start-up of its own.
#pragma once

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <istream>

class StandardInput {
public:
    std::istream& stream() { return stream_; }

private:
    __gnu_cxx::stdio_sync_filebuf<char> buffer_{stdin};
    std::istream stream_{&buffer_};
};
