#pragma once
// A worker thread in the manner the forms expect: created suspended, started
// by Resume, optionally freeing itself when Execute returns, able to pause at
// safe points of its own choosing and to run code on the user-interface
// thread with Synchronize.

#include <functional>
#include <memory>
#include <thread>

class TThread {
public:
    explicit TThread(bool createSuspended);
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    virtual ~TThread();

    // Delete the object when Execute has returned. Set before Resume.
    bool FreeOnTerminate = false;

    // Starts the thread the first time; afterwards lifts a Suspend.
    void Resume();
    // Asks the thread to wait at its next safe point (see WaitWhileSuspended).
    void Suspend();
    // Blocks until Execute has returned. Not for a thread that frees itself,
    // which may be gone before the call.
    void WaitFor();
    // Asks Execute to end at its next safe point, dropping a pending
    // Synchronize without running it, and waits until Execute has returned.
    // Safe with FreeOnTerminate while the object still exists at the call;
    // it may be gone when the call returns.
    void TerminateAndWait();

    // Waits until every thread started has ended and joins them; call once
    // the event loop has ended, after terminating what still runs.
    static void WaitForAll();

protected:
    virtual void Execute() = 0;
    bool Terminated() const;
    // A safe point: waits while suspended; false once terminated.
    bool WaitWhileSuspended();
    // Runs `method` on the user-interface thread and waits until it has run,
    // or until the thread is terminated, in which case it never runs.
    void Synchronize(std::function<void()> method);

private:
    struct Control;
    void Start();
    void Run();

    std::shared_ptr<Control> control_;
    std::thread thread_;
};
