// The web edition's records: kept by the page in the browser (IndexedDB),
// each answer as a row of the export that quorvik-report import reads.
#pragma once

#include <memory>
#include <string>

#include "records/records.h"

namespace records {

// The page's setting NAME (?pupil=Ana, ?records=1), "" when it has none.
std::string page_setting(const char* name);
// The page's store; null when the page keeps none (its records.js missing).
std::unique_ptr<Records> open_page_records(std::string& why_not);

}  // namespace records
