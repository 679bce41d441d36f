/*
 * Draws the two title lines from column 27 on rows 2 and 3; callers put their own text from row 5
 * down.
 */
#include "start/product_screen.h"

#include "core/virtual_screen.h"
#include "core/words.h"

void draw_title(VirtualScreen& screen) {
    screen.set_video_mode(PRODUCT_VIDEO_MODE);
    screen.set_text_color(PRODUCT_COLOR);
    screen.set_text_position(2, 27);
    screen.out_text(_("Quorvik Plus(TM)"));
    screen.set_text_position(3, 27);
    screen.out_text(_("Velquist Software"));
}
