// What a tutor works with beside its screen: the keyboard that reads what the
// child types, the voice that reads the lessons aloud, and the printer that
// takes the worksheets.
#pragma once

class Keyboard;
class Printer;
class Voice;

namespace shell {

struct Console {
    Keyboard& input;
    Voice& voice;
    Printer& printer;
};

}  // namespace shell
