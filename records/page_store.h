// The web edition's store, kept by the page in the browser.
#pragma once

#include <memory>
#include <string>

#include "records/records.h"

namespace records {

// The page's store when its records are asked for (?pupil=NAME or
// ?records=1), with the pupil it names, if any; none when they are not asked
// for or the browser's store cannot be opened (the page says why).
std::unique_ptr<Records> open_page_store_if_asked(std::string& pupil);

}  // namespace records
