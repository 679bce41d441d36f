#include "start/product_screen.h"

#include "core/virtual_screen.h"

void draw_title() {
    set_video_mode(PRODUCT_VIDEO_MODE);
    set_text_color(PRODUCT_COLOR);
    set_text_position(2, 27);
    out_text("Quorvik Plus(TM)");
    set_text_position(3, 27);
    out_text("Velquist Software");
}
