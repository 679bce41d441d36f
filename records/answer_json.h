// An answer as the school's server's API carries it: a JSON object with the
// columns of quorvik-report --csv as keys (the pupil aside: the session names
// the pupil) and the id its client gave it. The server gives it so, and the
// native tutors send it so.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "records/records.h"

namespace records {

// The typed texts as strings ("017" stays "017"), an empty one null; every
// other column a number, the seconds to the millisecond as the store keeps them.
nlohmann::json answer_json(const std::string& id, const Answer& answer);

}  // namespace records
