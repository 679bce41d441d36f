// What the welcome and the start menu share: the product's title screen.
#pragma once

#include "core/virtual_screen.h"
#include "core/words.h"
#include "operations/operations.h"

inline constexpr int PRODUCT_VIDEO_MODE = 16;
inline constexpr int PRODUCT_COLOR = 3;

// The four tutors, in the order they are listed: each by its operation's row
// (its program file, in the product's directory, is the row's name).
struct TutorEntry {
    char key;  // the menu key
    const operations::Operation& operation;
    const char* skill;
};
inline constexpr TutorEntry TUTORS[] = {
    {'A', operations::operation(operations::Id::ADDITION), N_("column addition with carrying")},
    {'S', operations::operation(operations::Id::SUBTRACTION), N_("column subtraction with borrowing")},
    {'M', operations::operation(operations::Id::MULTIPLICATION), N_("long multiplication with partial products")},
    {'D', operations::operation(operations::Id::DIVISION), N_("long division with a remainder")},
};

// A fresh screen in the product's mode and colour, with its title on it.
void draw_title(VirtualScreen& screen);
