// Starting the voice a program asks for.
#pragma once

// QUORVIK_SPEAK=1: loads the speech module. When no voice can be had (no audio
// device, no module) it says so once on standard error and the program runs
// silent. In the web edition: the browser's voice, whenever the page's
// switch beside the canvas is on.
class Voice;

void start_speech_if_asked(Voice& voice);
