/*
 * Turns a paper choice into a paper; only SYSTEM leaves the switch and asks the system.
 */
#include "worksheet/paper.h"

namespace worksheet {

pdf::Paper choose_paper(PaperChoice choice) {
    switch (choice) {
        case PaperChoice::A4: return pdf::A4;
        case PaperChoice::LETTER: return pdf::LETTER;
        case PaperChoice::SYSTEM: break;
    }
    return pdf::system_paper();
}

}  // namespace worksheet
