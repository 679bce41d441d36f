/*
 * Shares rows out over pages and moves a flow of pieces to a new page when the next does not fit.
 */
#include "pdf/pages.h"

#include <algorithm>

namespace pdf {

std::vector<std::vector<double>> rows_by_page(const std::vector<double>& needed, double page_height, double most_spare) {
    std::vector<std::vector<double>> pages;
    for (std::size_t row = 0; row < needed.size();) {
        // The first row goes on untested, so one taller than the page still gets a page and the
        // loop moves on.
        std::vector<double> page{needed[row++]};
        double used = page[0];
        while (row < needed.size() && used + needed[row] <= page_height) {
            used += needed[row];
            page.push_back(needed[row++]);
        }
        double spare = (page_height - used) / static_cast<double>(page.size());
        // Rows of 30, 30 and 30 on a page of 70 with most_spare 4: two share 10, cut from 5 to 4
        // each, and the last gets 4 of its 40.
        if (row < needed.size() || !pages.empty()) spare = std::min(spare, most_spare);
        for (double& height : page) height += std::max(spare, 0.0);
        pages.push_back(page);
    }
    return pages;
}

void PageFlow::make_room(double height) {
    if (y + height <= bottom_) return;
    document_.end_page();
    // Set before the heading is drawn, which may move y further down.
    y = top_;
    heading_(*this);
}

}  // namespace pdf
