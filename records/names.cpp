#include "records/names.h"

#include <utf8proc.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "records/connection.h"
#include "records/records.h"
#include "records/statements.h"

namespace records {

std::string folded_name(std::string_view name) {
    std::string kept, why_not;
    if (!pupil_name(name, kept, why_not)) kept = std::string(name);
    utf8proc_uint8_t* folded = nullptr;
    // Folding a case can give a decomposed letter ("İ" folds to "i" and a
    // dot above): composed again after it.
    utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(kept.data()), static_cast<utf8proc_ssize_t>(kept.size()),
                     &folded, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (length < 0) return kept;
    std::string compared(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
    std::free(folded);
    return compared;
}

}  // namespace records

namespace records {

bool fold_pupils_names(Connection& db, std::string& why_not) {
    auto run = [&](const char* statement, const std::vector<Value>& values, std::vector<Row>* rows = nullptr) {
        if (db.run(statement, values, rows)) return true;
        why_not = db.why_not();
        return false;
    };
    std::vector<Row> pupils;
    if (!run(sql::PUPILS_TO_FOLD, {}, &pupils)) return false;
    // The first pupil of each folded name in a class, by the order they came.
    std::map<std::pair<std::string, std::string>, Value> first;
    for (const Row& pupil : pupils) {
        const Value& id = pupil[0];
        std::string name = pupil[2].value_or(""), kept, why;
        if (!pupil_name(name, kept, why) || kept.empty()) kept = name;
        auto [found, is_first] = first.try_emplace({pupil[1].value_or(""), folded_name(kept)}, id);
        if (is_first) {
            if (!run(sql::SET_FOLDED_NAME, {id, kept, found->first.second})) return false;
            continue;
        }
        const Value& into = found->second;
        if (!run(sql::MERGE_ANSWERS, {into, id}) || !run(sql::DROP_MERGED_ANSWERS, {id}) ||
            !run(sql::MERGE_WORKSHEETS, {into, id}) || !run(sql::MERGE_STUCK, {into, id}) ||
            !run(sql::MERGE_SESSIONS, {into, id}) ||
            !run(sql::FORGET_PUPIL_BY_ID, {id}))
            return false;
    }
    return true;
}

}  // namespace records
