// The school's server as a tutor's store: the pupil signed in by the class's
// code, each answer written and the pupil's history read through the
// server's API, as the page does, so that a lab's machines need no rights
// on the database. Built into its own records module with libcurl, which a
// tutor maps only when its records are on such a server.
#pragma once

#include <memory>
#include <string>

#include "records/records.h"

namespace records {

// The server at location (https://..., or http:// on this machine), for the
// class of that code; null with why_not when the location is not one, the
// server does not answer or knows no such class. The pupil is signed in by
// add_pupil, and signed out when the store closes.
std::unique_ptr<Records> open_school_server(const std::string& location, const std::string& class_code,
                                            std::string& why_not);

}  // namespace records
