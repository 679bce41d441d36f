// The teacher's page's own routes, rows of the API's one table (routes.cpp).
#include "server/api.h"

namespace server {

std::vector<Route> teacher_page_routes() { return {}; }

}  // namespace server
