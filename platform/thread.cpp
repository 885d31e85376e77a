#include "platform/thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

struct TThread::Control {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool suspended = false;
    bool terminated = false;
};

class TThread::Runner : public QThread {
public:
    explicit Runner(TThread& owner) : owner_(owner) {}

protected:
    void run() override { owner_.Run(); }

private:
    TThread& owner_;
};

namespace {

TThread::ExceptionHandler& InstalledHandler()
{
    static TThread::ExceptionHandler handler;
    return handler;
}

// Hands the error, as it was raised, to the installed handler on the
// user-interface thread.
void HandOver(std::exception_ptr raised)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [raised] {
            if (const TThread::ExceptionHandler& handler = InstalledHandler())
                handler(raised);
        },
        Qt::QueuedConnection);
}

}  // namespace

void TThread::SetExceptionHandler(ExceptionHandler handler)
{
    InstalledHandler() = std::move(handler);
}

void TThread::Deleter::operator()(TThread* thread) const
{
    thread->EndExecute();
    delete thread;
}

TThread::TThread(bool createSuspended) : control_(std::make_shared<Control>()), runner_(std::make_unique<Runner>(*this))
{
    // Starting from the constructor would run Execute on a half-built object.
    if (!createSuspended)
        throw std::invalid_argument("TThread must be created suspended and started with Resume");
    // The runner object lives on the creating thread, so its end is handled
    // there, after the thread has ended; deleting the runner drops this call
    // when it is still queued.
    QObject::connect(runner_.get(), &QThread::finished, runner_.get(), [this] {
        // A copy, since the call may delete this thread and its OnTerminate.
        if (const std::function<void()> told = OnTerminate)
            told();
    });
}

TThread::~TThread() = default;

void TThread::Resume()
{
    std::unique_lock lock(control_->mutex);
    if (!control_->started) {
        control_->started = true;
        lock.unlock();
        runner_->start();
        return;
    }
    control_->suspended = false;
    control_->changed.notify_all();
}

void TThread::Suspend()
{
    std::lock_guard lock(control_->mutex);
    control_->suspended = true;
    control_->changed.notify_all();
}

void TThread::EndExecute()
{
    {
        std::lock_guard lock(control_->mutex);
        control_->terminated = true;
        control_->changed.notify_all();
    }
    runner_->wait();
}

void TThread::Run()
{
    // Nothing may escape into QThread, which would end the program.
    try {
        Execute();
    } catch (...) {
        HandOver(std::current_exception());
    }
}

bool TThread::WaitWhileSuspended(Clock::time_point notBefore)
{
    std::unique_lock lock(control_->mutex);
    for (;;) {
        if (control_->terminated)
            return false;
        if (control_->suspended)
            control_->changed.wait(lock);
        else if (Clock::now() < notBefore)
            control_->changed.wait_until(lock, notBefore);
        else
            return true;
    }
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
        std::exception_ptr error;

        void RunOnUserInterfaceThread()
        {
            {
                std::lock_guard lock(control->mutex);
                if (control->terminated)
                    return;
                running = true;
            }
            std::exception_ptr raised;
            try {
                method();
            } catch (...) {
                raised = std::current_exception();
            }
            std::lock_guard lock(control->mutex);
            error = raised;
            running = false;
            done = true;
            control->changed.notify_all();
        }
    };

    auto call = std::make_shared<Call>();
    call->control = control_;
    call->method = std::move(method);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [call] { call->RunOnUserInterfaceThread(); }, Qt::QueuedConnection);
    std::unique_lock lock(control_->mutex);
    control_->changed.wait(lock, [&] { return call->done || (control_->terminated && !call->running); });
    if (call->error)
        std::rethrow_exception(call->error);
}
