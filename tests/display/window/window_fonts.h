// The console fonts the window draws with, for the tests that read its
// pixels back: a test fails without them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/picture/console_font.h"

inline ConsoleFont font_or_fail(const char* name) {
    ConsoleFont font;
    std::string why_not;
    EXPECT_TRUE(load_console_font(std::string(CONSOLE_FONT_DIRECTORY) + "/" + name, font, why_not)) << why_not;
    return font;
}
