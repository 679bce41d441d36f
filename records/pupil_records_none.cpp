// Where there is no records module (the web edition), records are off.
#include "records/pupil_records.h"

namespace records {

std::unique_ptr<shell::DrillEvents> start_records_if_asked() { return nullptr; }

}  // namespace records
