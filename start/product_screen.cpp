/*
 * Draws the shared title on rows 2 and 3; callers place their own text from row 5 down.
 */
#include "start/product_screen.h"

#include "core/virtual_screen.h"

void draw_title(VirtualScreen& screen) {
    screen.set_video_mode(PRODUCT_VIDEO_MODE);
    screen.set_text_color(PRODUCT_COLOR);
    screen.set_text_position(2, 27);
    screen.out_text("Quorvik Plus(TM)");
    screen.set_text_position(3, 27);
    screen.out_text("Velquist Software");
}
