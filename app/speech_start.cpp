// Speech natively: QUORVIK_SPEAK=1 loads the speech module, espeak-ng behind it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/speech_start.h"
#include "core/words.h"
#include "host/module.h"
#include "speech/speech.h"

namespace {

bool asked_for() {
    const char* setting = std::getenv("QUORVIK_SPEAK");
    return setting && std::string(setting) == "1";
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

// The module stays loaded to the program's end, whether a voice came of it or
// not: espeak-ng's idle thread lives in it.
void start_speech_if_asked(Voice& voice) {
    if (!asked_for() || voice.enabled()) return;
    std::string why_not;
    LoadedModule module = load_module(SPEECH_MODULE, SPEECH_MODULE_ENTRY, _("speech module"), why_not);
    if (module.entry) {
        char reason[512] = "";
        auto open_device = reinterpret_cast<OpenSpeechDevice>(module.entry);
        voice.set_device(std::unique_ptr<SpeechDevice>(
            open_device(locale_name().c_str(), catalogue_language().c_str(), reason, sizeof reason)));
        if (!voice.enabled()) why_not = reason;
    }
    // Said before the screen is taken, so it stands in the terminal after the program.
    if (!voice.enabled())
        std::fprintf(stderr, _("Quorvik Plus cannot read the lessons aloud: %s.\nSpeech is off.\n"), why_not.c_str());
}
