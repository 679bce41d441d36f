/*
 * Writer threads take turns emptying one shared queue, and each load becomes one transaction on a
 * store borrowed from Stores. The public keep only queues and wakes a writer; write commits and
 * then calls each request's done. The mutex guards the queue and the stopping flag, and is not
 * held during a commit.
 */
#include "server/committer.h"

#include "server/api.h"

namespace server {

Committer::Committer(Stores& stores, unsigned writers) : stores_(stores) {
    // The threads start at once, which works because writers_ is declared last: the mutex and the
    // queue exist already.
    for (unsigned i = 0; i < writers; ++i) writers_.emplace_back([this] { write(); });
}

Committer::~Committer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    arrived_.notify_all();
    // A writer leaves only when the queue is empty, so answers already handed over are still tried
    // and their done called.
    for (std::thread& writer : writers_) writer.join();
}

void Committer::keep(std::int64_t pupil_id, std::vector<records::ClientAnswer> answers,
                     std::function<void(bool)> done) {
    auto waiting = std::make_unique<Waiting>(Waiting{pupil_id, std::move(answers), std::move(done)});
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(waiting));
    }
    arrived_.notify_one();
}

bool Committer::keep(const std::vector<records::School::Batch>& batches) {
    std::string why_not;
    std::unique_ptr<records::School> school = stores_.take(why_not);
    bool kept = school && school->keep_answers_of(batches);
    stores_.give_back(std::move(school));
    return kept;
}

void Committer::write() {
    std::vector<std::unique_ptr<Waiting>> taken;
    std::vector<records::School::Batch> batches;
    for (;;) {
        taken.clear();
        {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            taken.swap(queue_);
        }
        // What arrived while the last commit was on its way goes in one transaction.
        batches.clear();
        // The batches point into taken, which must stay unchanged until the commits below are
        // over.
        for (const auto& waiting : taken) batches.push_back({waiting->pupil_id, &waiting->answers});
        // One result fills the whole vector, so kept[0] speaks for all of them.
        std::vector<bool> kept(taken.size(), keep(batches));
        // One that the store refuses never holds back the others: each is tried alone.
        if (taken.size() > 1 && !kept[0])
            for (std::size_t i = 0; i < taken.size(); ++i) kept[i] = keep({batches[i]});
        for (std::size_t i = 0; i < taken.size(); ++i) taken[i]->done(kept[i]);
    }
}

}  // namespace server
