#include "server/committer.h"

#include "server/api.h"

namespace server {

Committer::Committer(Stores& stores) : stores_(stores), writer_([this] { write(); }) {}

Committer::~Committer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    arrived_.notify_all();
    writer_.join();
}

bool Committer::keep(std::int64_t pupil_id, const std::vector<records::ClientAnswer>& answers) {
    Waiting waiting{{pupil_id, &answers}};
    std::unique_lock lock(mutex_);
    queue_.push_back(&waiting);
    arrived_.notify_one();
    committed_.wait(lock, [&] { return waiting.done; });
    return waiting.kept;
}

bool Committer::keep(const std::vector<records::School::Batch>& batches) {
    std::string why_not;
    std::unique_ptr<records::School> school = stores_.take(why_not);
    bool kept = school && school->keep_answers_of(batches);
    stores_.give_back(std::move(school));
    return kept;
}

void Committer::write() {
    for (;;) {
        std::vector<Waiting*> taken;
        {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            taken.swap(queue_);
        }
        // What arrived while the last commit was on its way goes in one transaction.
        std::vector<records::School::Batch> batches;
        for (Waiting* waiting : taken) batches.push_back(waiting->batch);
        std::vector<bool> kept(taken.size(), keep(batches));
        // One that the store refuses never holds back the others: each is tried alone.
        if (taken.size() > 1 && !kept[0])
            for (std::size_t i = 0; i < taken.size(); ++i) kept[i] = keep({batches[i]});
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < taken.size(); ++i) {
                taken[i]->done = true;
                taken[i]->kept = kept[i];
            }
        }
        committed_.notify_all();
    }
}

}  // namespace server
