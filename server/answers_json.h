// A pupil's answers as the API takes and gives them: JSON objects with the
// columns of quorvik-report --csv as keys (the pupil aside) and an id the
// client chose.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/school.h"

namespace server {

// One answer sent that the store cannot keep: its id, and the field at fault.
struct Refused {
    std::string id;
    std::string field;
};

// A body's answers, each kept or refused; a body that is not an array of
// answer objects (a missing or unknown key, a value of the wrong type) is
// none, with `field` naming what is wrong.
struct Sent {
    std::vector<records::ClientAnswer> kept;
    std::vector<Refused> refused;
};
std::optional<Sent> read_answers(const std::string& body, std::string& error, std::string& field);

nlohmann::json answer_json(const records::ClientAnswer& answer);

}  // namespace server
