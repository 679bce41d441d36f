/*
 * Passes each call to the device if one is set; texts are copied because a string_view need not be
 * null-terminated.
 */
#include "speech/speech.h"

#include <string>

void Voice::speak(std::string_view text) {
    if (device_) device_->say(std::string(text).c_str());
}

void Voice::stop() {
    if (device_) device_->stop();
}

void Voice::describe(std::string_view text) {
    if (device_) device_->describe(std::string(text).c_str());
}

void Voice::lesson_offered() {
    if (device_) device_->lesson_offered();
}
