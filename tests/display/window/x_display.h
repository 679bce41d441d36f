// A private X server for the window tests: Xvfb started on a free display
// for this test program, screenshots of a window, keys and the close button
// through the server as a learner would use them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Starts Xvfb once for the test program and points DISPLAY at it; false
// (with the reason) when none can be started. It is stopped at exit.
bool start_private_display(std::string& why_not);
// A second server, once, with a school laptop's 1366 x 768 screen: its DISPLAY
// name (DISPLAY itself stays the first's), or "" with the reason.
std::string start_laptop_display(std::string& why_not);

struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The window's content as the X server holds it.
bool capture_window(unsigned long window, Screenshot& shot);
// The top-level window whose title starts with the prefix, 0 when none (yet).
unsigned long find_window(const std::string& title_prefix);
// The window's class (WM_CLASS), "" when it has none.
std::string window_class(unsigned long window);
// The width and height of the window's icon (_NET_WM_ICON), 0 × 0 when it has none.
std::pair<int, int> window_icon_size(unsigned long window);
// Types the text into the window through the XTEST extension ('\n' is RETURN).
void type_into(unsigned long window, const std::string& text);
// What a window manager sends when the close button is pressed.
void ask_to_close(unsigned long window);
