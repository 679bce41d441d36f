/*
 * Forwards each call to the one device owned here, copying the text first: a string_view need not
 * end in the null byte a const char* reader needs.
 */
#include "speech/speech.h"

#include <string>

namespace {
std::unique_ptr<SpeechDevice> voice;
}  // namespace

void speak(std::string_view text) {
    if (voice) voice->say(std::string(text).c_str());
}

void stop_speaking() {
    if (voice) voice->stop();
}

void describe(std::string_view text) {
    if (voice) voice->describe(std::string(text).c_str());
}

bool speaking_enabled() { return voice != nullptr; }

void set_speech_device(std::unique_ptr<SpeechDevice> device) { voice = std::move(device); }

void end_speech() { voice.reset(); }
