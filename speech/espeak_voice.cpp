#include "speech/espeak_voice.h"
#include "core/words.h"

#include <espeak-ng/speak_lib.h>

#include <cctype>

namespace {

struct Synthesis {
    TakeSamples take;
    void* context;
};

// espeak-ng's retrieval callback: a piece of sound, or none at the end.
int take_piece(short* samples, int count, espeak_EVENT* events) {
    auto* synthesis = static_cast<Synthesis*>(events->user_data);
    if (!samples || count <= 0) return 0;
    return synthesis->take(samples, count, synthesis->context) ? 0 : 1;
}

}  // namespace

std::string speech_language(const std::string& locale, const std::string& catalogue) {
    if (!catalogue.empty() && catalogue.compare(0, 2, "en") != 0) {
        std::string language;
        for (char c : catalogue.substr(0, catalogue.find_first_of(".@")))
            language += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return language;
    }
    if (locale.size() < 2 || locale.compare(0, 2, "en") != 0) return "en";
    std::string language = "en";
    if (locale.size() >= 5 && locale[2] == '_') {
        language += '-';
        for (char c : locale.substr(3, 2)) language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

int open_espeak(const std::string& locale, std::string& why_not, const std::string& catalogue) {
    // Started once and never ended: espeak-ng's own end waits forever on its
    // idle thread, so it stays ready until the program ends.
    static int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, 0);  // pieces of 50 ms: a stop is heard at once
    if (rate <= 0) {
        why_not = _("espeak-ng finds no voice data (espeak-ng-data)");
        return 0;
    }
    std::string language = speech_language(locale, catalogue);
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        wanted.languages = "en";
        if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
            why_not = _("espeak-ng has no English voice");
            return 0;
        }
    }
    espeak_SetSynthCallback(take_piece);
    return rate;
}

void synthesize(const std::string& text, TakeSamples take, void* context) {
    Synthesis synthesis{take, context};
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &synthesis);
}
