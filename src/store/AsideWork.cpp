/*
 * Runs work on one thread, started by the first Run that needs it, and hands the then parts back
 * to the asking thread. Run queues the work, Work takes it from the front, and RunThenParts
 * empties the second queue, reached through a posted event or from Finish, whichever comes first.
 * One mutex guards both queues and the stop flag.
 */
#include "store/AsideWork.h"

#include <utility>

TAsideWork::~TAsideWork() {
    Finish();
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void TAsideWork::Run(std::function<void()> work, std::function<void()> then) {
    if (where_ == AtOnce) {
        work();
        if (then)
            then();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        work_.push_back([this, work = std::move(work), then = std::move(then)] {
            work();
            {
                const std::lock_guard lock(mutex_);
                // A missing then part is queued as a function that does nothing, since calling an
                // empty std::function throws.
                thenParts_.push_back(then ? then : [] {});
            }
            // Posted to an object of the asking thread's: should the object
            // be gone first (Finish ran the part), nothing is delivered.
            const auto runThenParts = [this] { RunThenParts(); };
            QMetaObject::invokeMethod(&here_, runThenParts, Qt::QueuedConnection);
        });
    }
    changed_.notify_all();
    if (!thread_.joinable())
        thread_ = std::thread([this] { Work(); });
}

void TAsideWork::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty())
            return;
        const std::function<void()> next = work_.front();
        lock.unlock();
        next();
        lock.lock();
        // Taken off only now, when its then part is already queued: Finish reads an empty work_ as
        // all work done.
        work_.pop_front();
        changed_.notify_all();
    }
}

void TAsideWork::RunThenParts() {
    for (;;) {
        std::function<void()> then;
        {
            const std::lock_guard lock(mutex_);
            if (thenParts_.empty())
                return;
            then = std::move(thenParts_.front());
            thenParts_.pop_front();
        }
        // Called with the lock released, because a then part may call Run, which takes the same
        // mutex.
        then();
    }
}

void TAsideWork::Finish() {
    if (where_ == AtOnce)
        return;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return work_.empty(); });
            if (thenParts_.empty())
                return;
        }
        // A then part may give more work, which is waited for in turn.
        RunThenParts();
    }
}
