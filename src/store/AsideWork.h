#pragma once

// Work that must not hold up the thread that asks for it, a window's above
// all: writing a file may wait seconds for the disk or for another
// instance's lock. The work is done in the order given, on a thread of its
// own, and what follows it (taking in the result) runs back on the asking
// thread, from its event loop or when Finish is called. Made with Aside
// false, the same calls do everything at once, for a caller with no event
// loop (the command line) or with nothing to keep responsive.

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TAsideWork {
public:
    enum TWhere { AtOnce, Aside };
    explicit TAsideWork(TWhere where) : where_(where) {}
    TAsideWork(const TAsideWork&) = delete;
    TAsideWork& operator=(const TAsideWork&) = delete;
    // Finishes the work given.
    ~TAsideWork();

    // work runs away from here, after all work given before it; then runs
    // here. The then part may give more work.
    void Run(std::function<void()> work, std::function<void()> then = {});
    // Waits for all the work given, and for more that its then parts give,
    // and runs the then parts not yet run.
    void Finish();

private:
    void Work();
    void RunThenParts();

    TWhere where_;
    QObject here_; // the asking thread's, to which the then parts are posted
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> work_; // waiting, or under way (front)
    std::deque<std::function<void()>> thenParts_;
    bool stopping_ = false;
};
