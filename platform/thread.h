#pragma once
// A worker thread in the manner the forms expect: created suspended, started
// by Resume, able to pause at safe points of its own choosing and to run code
// on the user-interface thread with Synchronize. Built on QThread; the object
// belongs to the thread that created it.
//
// Its owner deletes it through TThread::Deleter (for instance as the deleter
// of a std::unique_ptr), which ends Execute and waits for it before anything
// of the object goes: a derived class owes its destructor nothing.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class TThread {
public:
    using Clock = std::chrono::steady_clock;

    // Ends Execute at its next safe point, dropping a pending Synchronize
    // without running it, waits until it has returned, then deletes the
    // thread. On the thread that created it.
    struct Deleter {
        void operator()(TThread* thread) const;
    };

    // What becomes of an exception that ends Execute: handed to this handler
    // on the user-interface thread. The application installs one.
    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    static void SetExceptionHandler(ExceptionHandler handler);

    explicit TThread(bool createSuspended);
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Runs on the thread that created the object once Execute has returned,
    // however it ended; not when the owner ended it through the Deleter. It
    // may delete the thread.
    std::function<void()> OnTerminate;

    // Starts the thread the first time; afterwards lifts a Suspend.
    void Resume();
    // Asks the thread to wait at its next safe point.
    void Suspend();

protected:
    // Only through the Deleter, once Execute has returned.
    virtual ~TThread();

    // The thread's work. What it raises ends the thread and goes to the
    // exception handler.
    virtual void Execute() = 0;
    // A safe point: waits while suspended and until `notBefore`; a Suspend,
    // Resume or the end wakes it at once. False once the thread is to end.
    bool WaitWhileSuspended(Clock::time_point notBefore = {});
    // Runs `method` on the user-interface thread and waits until it has run,
    // or until the thread is to end, in which case it never runs. An
    // exception `method` raises comes back out of Synchronize.
    void Synchronize(std::function<void()> method);

private:
    class Runner;
    struct Control;

    void Run();
    // Asks Execute to end at its next safe point and waits until it has.
    void EndExecute();

    std::shared_ptr<Control> control_;  // shared with queued Synchronize calls
    std::unique_ptr<Runner> runner_;
};
