#include "worksheet/page.h"

#include "core/text.h"
#include "core/words.h"
#include "pdf/document.h"
#include "pdf/pages.h"
#include "pdf/pen.h"
#include "shell/lists.h"
#include "shell/worksheet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace worksheet {

namespace {

// A printer clips a few millimetres at each edge; 15 mm leaves room on any of them.
constexpr double MARGIN = 42.0;
constexpr double TITLE_SIZE = 20.0;
constexpr double LABEL_SIZE = 12.0;
constexpr double NUMBER_SIZE = 11.0;
constexpr double LARGEST_FIGURES = 22.0;
constexpr double RULE_WIDTH = 1.2;
// Between two problems side by side, in ems of the figures.
constexpr double GUTTER = 0.8;
// A problem's height in lines of figures: the problem, its answer, and room.
constexpr double LINES_HIGH = 6.0;
// Where the lines of a column problem stand, in figure sizes below its top:
// the two numbers' baselines, the rule, the first written row under it, each
// further row, the second rule before a sum of partial products, and the room
// left under the last row.
constexpr double TOP_LINE = 1.3;
constexpr double BOTTOM_LINE = 2.6;
constexpr double RULE_LINE = 3.0;
constexpr double FIRST_WRITTEN_ROW = 4.25;
constexpr double WRITTEN_ROW = 1.3;
constexpr double SECOND_RULE = 0.4;
constexpr double ROOM_UNDER = 1.0;
// On a sheet of two pages, the room a row gets beyond its working, at most.
constexpr double MOST_SPARE_LINES = 1.5;
constexpr int COLUMNS = 4;
constexpr int ROWS = 5;
// The figures of the key stand out in red from the problems.
constexpr pdf::Ink ANSWER_INK{0.75, 0, 0};
// What the sheet is, small and grey below the problems, inside what printers clip.
constexpr double FOOT_SIZE = 8, FOOT_LINE = 24;
constexpr pdf::Ink FOOT_INK{0.4, 0.4, 0.4};

// The paper's pen, with the size of the figures and the width of a place column.
struct Pen : pdf::Pen {
    double figure_size = 0;
    double place = 0;  // the width of one digit: one place column

    void figures() const { font(figure_size); }
    // The width of a text in the figures' font, in ems.
    double ems(const std::string& text) const {
        font(1000);
        return width(text) / 1000;
    }

    // Digits are all one width, so a number set against its ones column's
    // right edge puts every digit in its own place column.
    void number(double ones_right, double baseline, int value) const {
        std::string digits = std::to_string(value);
        text(ones_right - width(digits), baseline, digits);
    }
    void line(double x0, double y0, double x1, double y1, double thickness = RULE_WIDTH) const {
        pdf::Pen::line(x0, y0, x1, y1, thickness);
    }
    // A problem's number, "7.", smaller than its figures.
    void label(double x, double baseline, int number) const {
        font(std::min(NUMBER_SIZE, 0.6 * figure_size));
        text(x, baseline, std::to_string(number) + ".");
    }
    void ink() const { pdf::Pen::ink(pdf::BLACK); }
    void answer_ink() const { pdf::Pen::ink(ANSWER_INK); }
};

int digit_count(int value) { return static_cast<int>(std::to_string(value).size()); }

std::string practice_name(const WorksheetDocument& document) {
    return document.sheet.error ? std::string(diagnosis::error_name(*document.sheet.error)) : std::string();
}

// The rows a child writes under the rule: in long multiplication one partial
// product per digit of the bottom number and, with more than one, their sum;
// otherwise the answer alone.
int written_rows(const WorksheetProblem& p, bool partial_products) {
    int digits = digit_count(p.bottom);
    return partial_products && digits > 1 ? digits + 1 : 1;
}

// The baseline of the last written row, the answer's, in figure sizes below the problem's top.
double last_row_line(int rows) { return FIRST_WRITTEN_ROW + (rows - 1) * WRITTEN_ROW + (rows > 1 ? SECOND_RULE : 0); }

struct Cell {
    double left, top, width, height;
};

// Column problems: the top number over the bottom one, the sign before the
// bottom number, the rule under both, the answer under the rule. The place
// columns are as many as the largest answer of the tutor needs.
struct ColumnLayout {
    int places;
    // The sign's column, the place columns and a little room after the ones.
    double ems_wide(const Pen& pen) const { return (places + 1.4) * pen.ems("0"); }

    void draw(const Pen& pen, const Cell& cell, int number, const WorksheetProblem& p, bool answers,
              const char* sign, int rows) const {
        double ones_right = cell.left + cell.width - 0.4 * pen.place;
        double top_line = cell.top + TOP_LINE * pen.figure_size;
        double bottom_line = cell.top + BOTTOM_LINE * pen.figure_size;
        double rule = cell.top + RULE_LINE * pen.figure_size;
        double answer_line = cell.top + last_row_line(rows) * pen.figure_size;
        double sign_column = ones_right - (places + 1) * pen.place;

        pen.ink();
        pen.label(cell.left, top_line, number);
        pen.figures();
        pen.number(ones_right, top_line, p.top);
        pen.text(sign_column + (pen.place - pen.width(sign)) / 2, bottom_line, sign);
        pen.number(ones_right, bottom_line, p.bottom);
        pen.line(sign_column, rule, ones_right + 0.15 * pen.place, rule);
        if (answers) {
            pen.answer_ink();
            pen.number(ones_right, answer_line, p.answer);
        }
    }
};

// Division: the divisor, ")" and the bracket's top line over the dividend;
// the quotient above the bracket in the dividend's place columns and the
// remainder beside it as the lesson writes it, "R=".
struct DivisionLayout {
    static constexpr int DIVIDEND_PLACES = 3;
    static constexpr int DIVISOR_PLACES = 2;
    static constexpr double REMAINDER_SCALE = 0.75;
    // A ")" a little taller than the figures reaches the bracket's line
    // with room above the dividend's digits.
    static constexpr double PAREN_SCALE = 1.2;
    static std::string remainder_text(int remainder) { return "R=" + std::to_string(remainder); }

    // Divisor, ")", dividend and the widest "R=98", in ems of the figures.
    static double ems_wide(const Pen& pen) {
        return (DIVISOR_PLACES + DIVIDEND_PLACES + 1.2) * pen.ems("0") + PAREN_SCALE * pen.ems(")") +
               REMAINDER_SCALE * pen.ems(remainder_text(98));
    }

    void draw(const Pen& pen, const Cell& cell, int number, const WorksheetProblem& p, bool answers) const {
        pen.font(PAREN_SCALE * pen.figure_size);
        pdf::TextExtents paren = pen.extents(")");
        pen.figures();
        double remainder_width = REMAINDER_SCALE * pen.width(remainder_text(98));
        double ones_right = cell.left + cell.width - remainder_width - 0.7 * pen.place;
        double dividend_left = ones_right - DIVIDEND_PLACES * pen.place;
        double paren_left = dividend_left - 0.3 * pen.place - paren.x_advance;
        double divisor_right = paren_left - 0.2 * pen.place;

        double quotient_line = cell.top + 1.3 * pen.figure_size;
        double bracket = quotient_line + 0.35 * pen.figure_size;
        double dividend_line = bracket - paren.y_bearing;

        pen.ink();
        pen.label(cell.left, quotient_line, number);
        pen.figures();
        pen.number(divisor_right, dividend_line, p.bottom);
        pen.number(ones_right, dividend_line, p.top);
        pen.font(PAREN_SCALE * pen.figure_size);
        pen.text(paren_left, dividend_line, ")");
        pen.line(paren_left + paren.x_bearing + 0.5 * paren.width, bracket, ones_right + 0.3 * pen.place, bracket);
        if (answers) {
            pen.answer_ink();
            pen.figures();
            pen.number(ones_right, quotient_line, p.answer);
            pen.font(REMAINDER_SCALE * pen.figure_size);
            pen.text(ones_right + 0.5 * pen.place, quotient_line, remainder_text(p.remainder));
        }
    }
};

bool is_division(const WorksheetDocument& document) { return document.operation->board == operations::BoardKind::DIVISION; }

// The place columns under the rule: as many as the largest answer has
// (999 + 999 four, 999 - 0 three, 999 X 999 six), and always one left of
// the operands' highest place, so the sign never touches a digit.
int answer_places(const Operation& operation) {
    int largest = shell::OPERAND_LIMIT - 1;
    return std::max({digit_count(operation_result(operation, largest, largest)),
                     digit_count(operation_result(operation, largest, 0)),
                     digit_count(largest) + 1});
}

// Title and test number, then the child's name and date, or on the key the
// teacher's mark. Returns where the problems may begin.
double draw_heading(const Pen& pen, const WorksheetDocument& document, bool key) {
    double left = MARGIN, right = document.paper.width - MARGIN;
    double baseline = MARGIN + TITLE_SIZE;
    std::string title = format_text(key ? _("%s answer key") : _("%s worksheet"), translated(document.operation->title));
    std::string test = format_text(_("Test number %d"), document.test_number);
    const pupil::SheetKind& sheet = document.sheet;
    if (sheet.level || sheet.skill) test += format_text(_(", level %d"), sheet.problems_level());
    if (sheet.skill) test += format_text(_(", %s"), translated(sheet.skill->name));
    // The teacher's page names the error; the child's says only that it is practice.
    if (sheet.error)
        test += key ? format_text(_(", practice for %s"), practice_name(document).c_str()) : std::string(_(", practice"));
    // On a small sheet the title gets smaller rather than run into the test number.
    pen.font(TITLE_SIZE, true);
    double wanted = pen.width(title + "    " + test);
    pen.font(TITLE_SIZE * std::min(1.0, (right - left) / wanted), true);
    pen.ink();
    pen.text(left, baseline, title);
    pen.text(right - pen.width(test), baseline, test);

    double second = baseline + 2.2 * LABEL_SIZE + 6;
    if (key) {
        pen.font(LABEL_SIZE, true);
        std::string mark = _("TEACHER'S PAGE: ANSWERS");
        double box_width = pen.width(mark) + 2 * LABEL_SIZE;
        pen.frame(left, second - 1.3 * LABEL_SIZE, box_width, 1.9 * LABEL_SIZE, RULE_WIDTH);
        pen.text(left + LABEL_SIZE, second, mark);
    } else {
        pen.font(LABEL_SIZE);
        double date_left = left + 0.62 * (right - left);
        std::string name = _("Name"), date = _("Date");
        pen.text(left, second, name);
        pen.line(left + pen.width(name + " ") + 4, second + 2, date_left - 2 * LABEL_SIZE, second + 2, 0.8);
        pen.text(date_left, second, date);
        pen.line(date_left + pen.width(date + " ") + 4, second + 2, right, second + 2, 0.8);
    }
    return second + 1.5 * LABEL_SIZE;
}

// What the sheet is, at the foot of each page, as quorvik-report enter takes
// it; nothing on the test number's own sheet.
void draw_foot(const Pen& pen, const WorksheetDocument& document) {
    std::vector<std::string> arguments = pupil::sheet_arguments(document.sheet);
    if (arguments.empty()) return;
    std::string sheet = std::string(document.operation->name) + " " + std::to_string(document.test_number);
    for (const std::string& argument : arguments) sheet += " " + argument;
    pen.font(FOOT_SIZE);
    pen.pdf::Pen::ink(FOOT_INK);
    pen.text(MARGIN, document.paper.height - FOOT_LINE, format_text(_("For quorvik-report enter: %s"), sheet.c_str()));
    pen.ink();
}

bool works_partial_products(const WorksheetDocument& document) {
    return document.operation->id == operations::Id::MULTIPLICATION;
}

// The worksheet, or its key, on as many pages as its rows need: one, or
// for long multiplication's working two.
void draw_sheet(pdf::Document& pdf, const WorksheetDocument& document, bool key) {
    Pen pen{pdf.pen()};
    double top = draw_heading(pen, document, key);
    Cell grid{MARGIN, top, document.paper.width - 2 * MARGIN, document.paper.height - MARGIN - top};
    double cell_width = grid.width / COLUMNS;

    bool division = is_division(document);
    bool partial_products = works_partial_products(document);
    ColumnLayout columns{division ? 0 : answer_places(*document.operation)};
    double ems = (division ? DivisionLayout::ems_wide(pen) : columns.ems_wide(pen)) + GUTTER;
    pen.figure_size = std::min({LARGEST_FIGURES, cell_width / ems, grid.height / ROWS / LINES_HIGH});
    pen.figures();
    pen.place = pen.width("0");

    int count = static_cast<int>(document.problems.size());
    std::vector<double> needed;
    for (int first = 0; first < count; first += COLUMNS) {
        double lines = LINES_HIGH;
        for (int j = first; j < std::min(first + COLUMNS, count); ++j) {
            int rows = written_rows(document.problems[static_cast<std::size_t>(j)], partial_products);
            if (rows > 1) lines = std::max(lines, last_row_line(rows) + ROOM_UNDER);
        }
        needed.push_back(lines * pen.figure_size);
    }

    int j = 0;
    for (const std::vector<double>& page : pdf::rows_by_page(needed, grid.height, MOST_SPARE_LINES * pen.figure_size)) {
        if (j > 0) draw_heading(pen, document, key);
        double row_top = grid.top;
        for (double height : page) {
            for (int column = 0; column < COLUMNS && j < count; ++column, ++j) {
                Cell cell{grid.left + column * cell_width, row_top, cell_width - GUTTER * pen.figure_size, height};
                const WorksheetProblem& problem = document.problems[static_cast<std::size_t>(j)];
                if (division)
                    DivisionLayout{}.draw(pen, cell, j + 1, problem, key);
                else
                    columns.draw(pen, cell, j + 1, problem, key, document.operation->sign,
                                 written_rows(problem, partial_products));
            }
            row_top += height;
        }
        draw_foot(pen, document);
        pdf.end_page();
    }
}

}  // namespace

std::string worksheet_title(const WorksheetDocument& document) {
    std::string title = shell::worksheet_title(*document.operation, document.test_number);
    return document.sheet.error ? title + format_text(_(", practice for %s"), practice_name(document).c_str()) : title;
}

std::string draw_worksheet_pdf(const WorksheetDocument& document) {
    pdf::Document pdf(document.paper, worksheet_title(document));
    draw_sheet(pdf, document, false);
    if (document.answers) draw_sheet(pdf, document, true);
    std::string why_not;
    return pdf.finish(why_not) ? pdf.bytes() : std::string();
}

}  // namespace worksheet
