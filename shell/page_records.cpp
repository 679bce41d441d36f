// The web edition's records: the page's store, each answer written there
// before its verdict shows.
#include "records/page_store.h"
#include "shell/pupil_records.h"

namespace shell {

std::unique_ptr<RecordsFollower> start_records_if_asked() {
    std::string pupil;
    std::unique_ptr<records::Records> store = records::open_page_store_if_asked(pupil);
    if (!store) return nullptr;
    return follow_pupil(std::move(store), pupil);
}

}  // namespace shell
