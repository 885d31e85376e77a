#include "platform/thread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

struct TThread::Control {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool suspended = false;
    bool terminated = false;
    bool finished = false;
};

namespace {

// Handles of every thread started and not yet joined. A thread never joins
// itself, and one that frees itself has no object left to hold its handle.
struct StartedThreads {
    std::mutex mutex;
    std::vector<std::pair<std::shared_ptr<void>, std::thread>> threads;
};

StartedThreads& Started()
{
    static StartedThreads started;
    return started;
}

}  // namespace

TThread::TThread(bool createSuspended) : control_(std::make_shared<Control>())
{
    // Starting from the constructor would run Execute on a half-built object.
    if (!createSuspended)
        throw std::invalid_argument("TThread must be created suspended and started with Resume");
}

TThread::~TThread() = default;

void TThread::Resume()
{
    std::unique_lock lock(control_->mutex);
    if (!control_->started) {
        control_->started = true;
        lock.unlock();
        Start();
        return;
    }
    control_->suspended = false;
    control_->changed.notify_all();
}

void TThread::Suspend()
{
    std::lock_guard lock(control_->mutex);
    control_->suspended = true;
}

void TThread::WaitFor()
{
    std::unique_lock lock(control_->mutex);
    control_->changed.wait(lock, [&] { return control_->finished; });
}

void TThread::TerminateAndWait()
{
    const std::shared_ptr<Control> control = control_;  // outlives a self-freeing object
    std::unique_lock lock(control->mutex);
    control->terminated = true;
    control->changed.notify_all();
    control->changed.wait(lock, [&] { return control->finished; });
}

bool TThread::Terminated() const
{
    std::lock_guard lock(control_->mutex);
    return control_->terminated;
}

bool TThread::WaitWhileSuspended()
{
    std::unique_lock lock(control_->mutex);
    control_->changed.wait(lock, [&] { return !control_->suspended || control_->terminated; });
    return !control_->terminated;
}

void TThread::Start()
{
    StartedThreads& started = Started();
    std::lock_guard lock(started.mutex);
    // Join the threads that have ended since the last start.
    std::erase_if(started.threads, [](auto& entry) {
        auto control = std::static_pointer_cast<Control>(entry.first);
        std::unique_lock controlLock(control->mutex);
        if (!control->finished)
            return false;
        controlLock.unlock();
        entry.second.join();
        return true;
    });
    started.threads.emplace_back(control_, std::thread([this] { Run(); }));
}

void TThread::Run()
{
    const std::shared_ptr<Control> control = control_;
    Execute();
    if (FreeOnTerminate)
        delete this;
    std::lock_guard lock(control->mutex);
    control->finished = true;
    control->changed.notify_all();
}

void TThread::WaitForAll()
{
    StartedThreads& started = Started();
    std::lock_guard lock(started.mutex);
    for (auto& entry : started.threads)
        entry.second.join();
    started.threads.clear();
}

void TThread::Synchronize(std::function<void()> method)
{
    // Shared by this waiting worker and the call queued to the event loop,
    // so that either side may be the last to let go of it.
    struct Call {
        std::shared_ptr<Control> control;
        std::function<void()> method;
        bool running = false;
        bool done = false;

        void RunOnUserInterfaceThread()
        {
            {
                std::lock_guard lock(control->mutex);
                if (control->terminated)
                    return;
                running = true;
            }
            struct MarkDone {
                Call& call;
                ~MarkDone()
                {
                    std::lock_guard lock(call.control->mutex);
                    call.running = false;
                    call.done = true;
                    call.control->changed.notify_all();
                }
            } markDone{*this};
            method();
        }
    };

    auto call = std::make_shared<Call>(Call{control_, std::move(method)});
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [call] { call->RunOnUserInterfaceThread(); }, Qt::QueuedConnection);
    std::unique_lock lock(control_->mutex);
    control_->changed.wait(lock, [&] { return call->done || (control_->terminated && !call->running); });
}
