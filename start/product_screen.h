// What the welcome and the start menu share: the product's title screen.
#pragma once

#include "core/virtual_screen.h"
#include "core/words.h"

inline constexpr int PRODUCT_VIDEO_MODE = 16;
inline constexpr int PRODUCT_COLOR = 3;

// The four tutors, in the order they are listed.
struct TutorEntry {
    char key;              // the menu key
    const char* program;   // the program file, in the product's directory
    const char* title;
    const char* skill;
};
inline constexpr TutorEntry TUTORS[] = {
    {'A', "addition", N_("Addition"), N_("column addition with carrying")},
    {'S', "subtraction", N_("Subtraction"), N_("column subtraction with borrowing")},
    {'M', "multiplication", N_("Multiplication"), N_("long multiplication with partial products")},
    {'D', "division", N_("Division"), N_("long division with a remainder")},
};

// A fresh screen in the product's mode and colour, with its title on it.
void draw_title(VirtualScreen& screen);
