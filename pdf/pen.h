// One pen for paper: a PDF's pages drawn with cairo in DejaVu Sans (embedded),
// text set at its baseline, lines, boxes and ink; words wrapped to a width.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

struct Ink {
    double red, green, blue;
};
inline constexpr Ink BLACK{0, 0, 0};

// How a text lies from the point it is set at (cairo's text extents).
struct TextExtents {
    double x_bearing, y_bearing, width, height, x_advance;
};

class Pen {
public:
    explicit Pen(cairo_t* cr) : cr_(cr) {}

    // The font every text after it is set in, until the next.
    void font(double size, bool bold = false) const;
    // How far a text in the font reaches across: where the next text would begin.
    double width(std::string_view text) const { return extents(text).x_advance; }
    TextExtents extents(std::string_view text) const;
    void text(double x, double baseline, std::string_view text) const;
    // The text in the font and size given, and that font kept.
    void text(double x, double baseline, double size, std::string_view text, bool bold = false) const;

    void ink(Ink ink) const;
    void line(double x0, double y0, double x1, double y1, double thickness) const;
    void frame(double left, double top, double width, double height, double thickness) const;
    void fill(double left, double top, double width, double height) const;

    // The words as lines of the font no wider than width, split at blanks; a
    // word wider than that has a line to itself.
    std::vector<std::string> wrapped(std::string_view words, double width) const;

private:
    cairo_t* cr_;
};

}  // namespace pdf
