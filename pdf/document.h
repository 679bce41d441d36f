// A PDF being drawn: pages of one paper, its title and creator in its
// metadata, the font embedded; drawn into bytes, or straight into a file.
#pragma once

#include <cairo.h>

#include <string>

#include "pdf/paper.h"
#include "pdf/pen.h"

namespace pdf {

class Document {
public:
    // Into bytes, handed out by bytes() once finished.
    Document(Paper paper, const std::string& title);
    // Into the file at the path.
    Document(const std::string& path, Paper paper, const std::string& title);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Pen& pen() const { return pen_; }
    const Paper& paper() const { return paper_; }
    // The page drawn so far is done; what is drawn next is on a new one.
    void end_page();
    // Every page done and written: true when all went well, else why_not says why.
    bool finish(std::string& why_not);
    const std::string& bytes() const { return bytes_; }

private:
    void begin(const std::string& title);

    Paper paper_;
    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    Pen pen_{nullptr};
};

}  // namespace pdf
