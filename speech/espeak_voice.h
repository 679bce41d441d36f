// espeak-ng synthesizing into memory, a piece of sound at a time: the voice
// of the speech module, and what its tests listen to.
#pragma once

#include <string>

// 16-bit mono samples at the sample rate open_espeak gave, handed over as they
// are made; returning false stops the synthesis.
using TakeSamples = bool (*)(const short* samples, int count, void* context);

// espeak-ng ready to synthesize into memory with the default voice of the
// locale's language (English where the locale's is not: the texts are English);
// the sample rate, or 0 with the reason in why_not. espeak-ng is started
// once and stays until the program ends.
int open_espeak(const std::string& locale, std::string& why_not);
// Synthesizes the text, handing each piece to take; returns when it is said or stopped.
void synthesize(const std::string& text, TakeSamples take, void* context);

// The espeak-ng language for a locale: "en_GB.UTF-8" gives "en-gb", "de_DE" and "C" give "en".
std::string speech_language(const std::string& locale);
