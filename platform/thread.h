#pragma once
// A worker thread in the manner the forms expect: created suspended, started
// by Resume, optionally freed when Execute returns, able to pause at safe
// points of its own choosing and to run code on the user-interface thread
// with Synchronize. Built on QThread; the object belongs to the thread that
// created it and is deleted there.

#include <chrono>
#include <functional>
#include <memory>

class QThread;

class TThread {
public:
    using Clock = std::chrono::steady_clock;

    explicit TThread(bool createSuspended);
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // Ends Execute at its next safe point and waits for it to return. A
    // derived class is gone by then: one that may be deleted while its
    // Execute runs calls EndExecute in its own destructor.
    virtual ~TThread();

    // Delete the object, on the thread that created it, once Execute has
    // returned. Set before Resume.
    bool FreeOnTerminate = false;
    // Runs on the thread that created the object once Execute has returned,
    // however it ended, before a thread that frees itself is deleted; not
    // after TerminateAndWait.
    std::function<void()> OnTerminate;

    // Starts the thread the first time; afterwards lifts a Suspend.
    void Resume();
    // Asks the thread to wait at its next safe point.
    void Suspend();
    // On the creating thread: asks Execute to end at its next safe point,
    // dropping a pending Synchronize without running it, and waits until it
    // has returned. A thread that frees itself is deleted by the call.
    void TerminateAndWait();

protected:
    // Asks Execute to end at its next safe point, dropping a pending
    // Synchronize without running it, and waits until it has returned.
    void EndExecute();
    // The thread's work. What it raises ends the thread and is shown by the
    // exception display on the user-interface thread.
    virtual void Execute() = 0;
    // A safe point: waits while suspended and until `notBefore`; a Suspend,
    // Resume or terminate wakes it at once. False once terminated.
    bool WaitWhileSuspended(Clock::time_point notBefore = {});
    // Runs `method` on the user-interface thread and waits until it has run,
    // or until the thread is terminated, in which case it never runs. An
    // exception `method` raises comes back out of Synchronize.
    void Synchronize(std::function<void()> method);

private:
    class Runner;
    struct Control;

    void Run();

    std::shared_ptr<Control> control_;  // shared with queued Synchronize calls
    std::unique_ptr<Runner> runner_;
};
