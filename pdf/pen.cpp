/*
 * Draws text, lines and boxes on a cairo context that the pen points to but does not own. Font and
 * ink are kept in the context, not in the pen, so copies of a pen share them. Measuring and
 * wrapping go by the font set last: set it before calling width, extents or wrapped.
 */
#include "pdf/pen.h"

namespace pdf {

namespace {

constexpr const char* FONT = "DejaVu Sans";

}  // namespace

void Pen::font(double size, bool bold) const {
    cairo_select_font_face(cr_, FONT, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

TextExtents Pen::extents(std::string_view text) const {
    // cairo wants a string ending in a zero, which a string_view need not have.
    std::string written(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, written.c_str(), &extents);
    return {extents.x_bearing, extents.y_bearing, extents.width, extents.height, extents.x_advance};
}

void Pen::text(double x, double baseline, std::string_view text) const {
    std::string written(text);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, written.c_str());
}

void Pen::text(double x, double baseline, double size, std::string_view words, bool bold) const {
    font(size, bold);
    text(x, baseline, words);
}

void Pen::ink(Ink ink) const { cairo_set_source_rgb(cr_, ink.red, ink.green, ink.blue); }

void Pen::line(double x0, double y0, double x1, double y1, double thickness) const {
    cairo_set_line_width(cr_, thickness);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
}

// The stroke is centred on the edge: a thickness of 2 reaches 1 outside the box and 1 inside.
void Pen::frame(double left, double top, double width, double height, double thickness) const {
    cairo_set_line_width(cr_, thickness);
    cairo_rectangle(cr_, left, top, width, height);
    cairo_stroke(cr_);
}

void Pen::fill(double left, double top, double width, double height) const {
    cairo_rectangle(cr_, left, top, width, height);
    cairo_fill(cr_);
}

// Fills each line with as many words as fit, measuring the whole line again with each word added.
// Blanks in a row count as one, and text of blanks alone gives no lines.
std::vector<std::string> Pen::wrapped(std::string_view words, double width) const {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string_view::npos) end = words.size();
        std::string_view word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is taken unmeasured, so a word that is too wide never leaves an
        // empty line before it. The parameter hides the method width, hence this->.
        if (!line.empty() && this->width(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace pdf
