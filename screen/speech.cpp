#include "screen/speech.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/module.h"

namespace {

std::unique_ptr<SpeechDevice> voice;
LoadedModule speech_module;

bool asked_for() {
    const char* speak_setting = std::getenv("QUORVIK_SPEAK");
    return speak_setting && std::string(speak_setting) == "1";
}

// The locale the lessons are read in: LC_ALL, else LC_MESSAGES, else LANG.
std::string locale_name() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

void start_speech_if_asked() {
    if (!asked_for() || voice) return;
    std::string why_not;
    speech_module = load_module(SPEECH_MODULE, SPEECH_MODULE_ENTRY, "speech module", why_not);
    if (speech_module.entry) {
        char reason[512] = "";
        auto open_device = reinterpret_cast<OpenSpeechDevice>(speech_module.entry);
        voice.reset(open_device(locale_name().c_str(), reason, sizeof reason));
        if (!voice) why_not = reason;
    }
    // Said before the screen is taken, so it stands in the terminal after the program.
    if (!voice) std::fprintf(stderr, "Quorvik Plus cannot read the lessons aloud: %s.\nSpeech is off.\n", why_not.c_str());
}

void speak(std::string_view text) {
    if (voice) voice->say(std::string(text).c_str());
}

void stop_speaking() {
    if (voice) voice->stop();
}

bool speaking_enabled() { return voice != nullptr; }

void set_speech_device(std::unique_ptr<SpeechDevice> device) { voice = std::move(device); }

// The module stays loaded, whether a voice came of it or not: espeak-ng's idle
// thread lives in it until the program ends.
void end_speech() { voice.reset(); }
