// espeak-ng synthesizing into memory, a piece of sound at a time: the voice
// of the speech module, and what its tests listen to.
#pragma once

#include <string>

// 16-bit mono samples at the sample rate open_espeak gave, handed over as they
// are made; returning false stops the synthesis.
using TakeSamples = bool (*)(const short* samples, int count, void* context);

// espeak-ng ready to synthesize into memory with the default voice of the
// catalogue's language, or of the locale's English where no catalogue is in
// use (the texts are then English), English where espeak-ng has no such
// voice; the sample rate, or 0 with the reason in why_not. espeak-ng is
// started once and stays until the program ends.
int open_espeak(const std::string& locale, std::string& why_not, const std::string& catalogue = "");
// Synthesizes the text, handing each piece to take; returns when it is said or stopped.
void synthesize(const std::string& text, TakeSamples take, void* context);

// The espeak-ng language the sentences are said in: the catalogue's ("de",
// "pt_BR" gives "pt-br"); without one the locale's English ("en_GB.UTF-8"
// gives "en-gb"; "de_DE" and "C" give "en").
std::string speech_language(const std::string& locale, const std::string& catalogue = "");
