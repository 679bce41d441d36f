/*
 * Carries calls from the C++ program to the JavaScript of the page around it. Each page_ function
 * but page_now hands plain pointers and numbers to its js_ partner, which turns them into
 * JavaScript values and calls the page. Module.page must therefore be set before the first such
 * call, except for the program's end, which goes to Module.ended.
 */
#include "host/web_page.h"

#include <emscripten.h>

// The page passes itself to every program's module as Module.page.

EM_JS(void, js_show_picture, (const std::uint8_t* rgba, int width, int height), {
    Module.page.showPicture(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

// UTF8ToString copies up to the first zero byte, so the pointer need only last for the call.
EM_JS(void, js_set_frame, (const char* frame), { Module.page.setFrame(UTF8ToString(frame)); });

// The await suspends the C++ caller while the browser goes on handling events, without which no
// key could arrive. This needs a build that can suspend, such as one with Asyncify.
EM_ASYNC_JS(int, js_wait_key, (int milliseconds), { return await Module.page.waitKey(milliseconds); });

EM_JS(void, js_print, (const char* text, int length), {
    // Bytes as the printer got them: Latin-1, one character each.
    let job = "";
    for (let i = 0; i < length; ++i) job += String.fromCharCode(HEAPU8[text + i]);
    Module.page.print(job);
});

EM_ASYNC_JS(int, js_run_program, (const char* name), { return await Module.page.runProgram(UTF8ToString(name)); });

EM_JS(void, js_speak, (const char* text), { Module.page.speak(UTF8ToString(text)); });

EM_JS(void, js_stop_speaking, (), { Module.page.stopSpeaking(); });

EM_JS(void, js_describe, (const char* text), { Module.page.describe(UTF8ToString(text)); });

EM_JS(void, js_lesson_offered, (), { Module.page.lessonOffered(); });

EM_JS(void, js_catalogue, (const char* language), { Module.page.catalogue(UTF8ToString(language)); });

EM_JS(void, js_program_ended, (int status), { Module.ended(status); });

// The slice above copies the pixels, so the caller may reuse its buffer at once; 640 x 350 pixels
// make 896000 bytes.
void page_show_picture(const std::uint8_t* rgba, int width, int height) { js_show_picture(rgba, width, height); }

void page_set_frame(const std::string& frame) { js_set_frame(frame.c_str()); }

int page_wait_key(int milliseconds) { return js_wait_key(milliseconds); }

// The length goes along because a print job may hold zero bytes, which would end a C string early.
void page_print(const std::string& text) { js_print(text.data(), static_cast<int>(text.size())); }

bool page_run_program(const std::string& name) { return js_run_program(name.c_str()) != 0; }

void page_speak(const std::string& text) { js_speak(text.c_str()); }

void page_catalogue(const std::string& language) { js_catalogue(language.c_str()); }

void page_stop_speaking() { js_stop_speaking(); }

void page_describe(const std::string& text) { js_describe(text.c_str()); }

void page_lesson_offered() { js_lesson_offered(); }

void page_program_ended(int status) { js_program_ended(status); }

double page_now() { return emscripten_get_now(); }
