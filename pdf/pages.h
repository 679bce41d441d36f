// Page breaks: rows of a sheet onto its pages, and lines set down pages that
// go on to the next one when a piece does not fit.
#pragma once

#include <functional>
#include <vector>

#include "pdf/document.h"

namespace pdf {

// The heights of rows, page by page: rows go onto a page while they fit, and
// share what is left of it; on a document of more than one page, at most
// most_spare each.
std::vector<std::vector<double>> rows_by_page(const std::vector<double>& needed, double page_height, double most_spare);

// Pieces set down the pages: y is the baseline drawn next. A piece that
// does not fit above the bottom goes on a new page, from the top, after the
// heading that page is given.
class PageFlow {
public:
    PageFlow(Document& document, double top, double bottom, std::function<void(PageFlow&)> heading)
        : y(top), document_(document), top_(top), bottom_(bottom), heading_(std::move(heading)) {}

    double y;
    void make_room(double height);
    const Pen& pen() const { return document_.pen(); }

private:
    Document& document_;
    double top_, bottom_;
    std::function<void(PageFlow&)> heading_;
};

}  // namespace pdf
