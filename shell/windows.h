// The four windows of the tutor screen, its colours, and the four ways a
// drill or a lesson writes on it: put, highlight, say and pause.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text.h"
#include "core/virtual_screen.h"

namespace shell {

enum class Window { NUMBER, BOARD, SCRATCH_PAD, MESSAGE };

inline constexpr Window NUMBER_WINDOW = Window::NUMBER;
inline constexpr Window BOARD_WINDOW = Window::BOARD;
inline constexpr Window SCRATCH_PAD_WINDOW = Window::SCRATCH_PAD;
inline constexpr Window MESSAGE_WINDOW = Window::MESSAGE;

inline constexpr int NORMAL_TEXT_COLOR = 2;     // green
inline constexpr int HIGHLIGHT_TEXT_COLOR = 5;  // magenta
inline constexpr int BORROW_TEXT_COLOR = 4;     // red
inline constexpr long TUTOR_BACKGROUND = 6;

// The window's rectangle on the screen, in the current tutor's geometry.
TextWindow window_area(Window window);

// Numbers are formatted with "%d" into the text before it is written (format_text).
std::string digit_text(int value);

// Make the window current (the text position goes to its (1, 1)).
void make_current(Window window);
// Put: make the window current, set the position, write the text.
void put(Window window, int row, int column, std::string_view text);
void put(Window window, int row, int column, int number);
// Highlight: the text again in HIGHLIGHT_TEXT_COLOR, then the colour in force before.
void highlight(Window window, int row, int column, std::string_view text);
void highlight(Window window, int row, int column, int number);
// Clear: make the window current and clear it.
void clear_window(Window window);

// Say: clear the message window and write the pieces one after another.
void say(std::initializer_list<std::string_view> pieces);
// Say without clearing: the same, writing over what the window holds.
void say_without_clearing(std::initializer_list<std::string_view> pieces);
// A piece that continues the sentence at the text position.
void say_more(std::string_view piece);
// A piece that starts line 2 or 3 of the message window.
void say_on_line(int line, std::string_view piece);

// Pause (pause_lesson: the plain name is taken by the C library): one character of the line-buffered input, waiting for RETURN only
// when nothing typed is pending.
void pause_lesson();
// How many lesson pauses the program has gone on from: how far a lesson was followed.
int lesson_pauses_taken();

}  // namespace shell
