// What a program in the web edition asks of the page it runs in. The page
// (web/index.html) holds the canvas, the keys typed, the printed worksheets
// and the programs of the product, one module each.
#pragma once

#include <cstdint>
#include <string>

#include "core/key.h"

// Shows a picture of width x height pixels, four bytes each (red, green, blue, opaque).
void page_show_picture(const std::uint8_t* rgba, int width, int height);
// The frame the program now waits at, for window.quorvik.frame().
void page_set_frame(const std::string& frame);
// The next key typed, waiting for at most milliseconds; Key::NONE when none came.
int page_wait_key(int milliseconds);
// One printer job: kept for window.quorvik.printed() and handed to the print dialog.
void page_print(const std::string& text);
// Runs the product's program of that name in the page and waits until it ends;
// false when the page has no such program.
bool page_run_program(const std::string& name);
// The program has ended: the page goes on with whatever started it.
void page_program_ended(int status);
// Said by the browser's voice when the switch beside the canvas is on; whatever
// was being said stops first.
void page_speak(const std::string& text);
void page_stop_speaking();
// The language of the catalogue the program's sentences come from, "" for
// English: the page's voice speaks it.
void page_catalogue(const std::string& language);
// For the page's screen as text only: not said.
void page_describe(const std::string& text);
// The answer read next may be 9999, the lesson: the page's "Show me" asks for it.
void page_lesson_offered();
// Milliseconds since the page opened.
double page_now();
