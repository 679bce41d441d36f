/*
 * Draws a PDF through a cairo surface that writes either into bytes_ or into a file. Both
 * constructors end in begin, which makes the context the pen draws with. finish comes last: it
 * destroys that context, so the pen must not be used after it, and the bytes are complete only
 * then.
 */
#include "pdf/document.h"

#include <cairo-pdf.h>

namespace pdf {

namespace {

// The closure is the document's bytes_; cairo hands the PDF over in pieces, each added at the end.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Document::Document(Paper paper, const std::string& title)
    : paper_(paper), surface_(cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, paper.width, paper.height)) {
    begin(title);
}

Document::Document(const std::string& path, Paper paper, const std::string& title)
    : paper_(paper), surface_(cairo_pdf_surface_create(path.c_str(), paper.width, paper.height)) {
    begin(title);
}

void Document::begin(const std::string& title) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Quorvik Plus");
    cr_ = cairo_create(surface_);
    pen_ = Pen(cr_);
}

Document::~Document() {
    // Null once finish has run, which has then destroyed the context already.
    if (cr_) cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Document::end_page() { cairo_show_page(cr_); }

bool Document::finish(std::string& why_not) {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    // Read after the surface is finished, so that a failure in the last writing counts too.
    cairo_status_t status = cairo_surface_status(surface_);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    why_not = cairo_status_to_string(status);
    return false;
}

}  // namespace pdf
