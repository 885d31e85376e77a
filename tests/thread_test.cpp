#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/exceptions.h"
#include "gui_helpers.h"
#include "platform/thread.h"

namespace {

// Hands `count` numbers to the user-interface thread, one Synchronize each;
// `onCall` runs with each number on that thread before it is kept.
class CountingThread : public TThread {
public:
    CountingThread(int count, std::vector<int>& received, std::function<void(int)> onCall = {})
        : TThread(true), count_(count), received_(received), onCall_(std::move(onCall))
    {
    }

    std::atomic<bool> aboutToSynchronize = false;

protected:
    void Execute() override
    {
        for (int i = 0; i < count_ && WaitWhileSuspended(); ++i) {
            aboutToSynchronize = true;
            Synchronize([this, i] {
                if (onCall_)
                    onCall_(i);
                received_.push_back(i);
            });
        }
    }

private:
    const int count_;
    std::vector<int>& received_;
    const std::function<void(int)> onCall_;
};

using Owned = std::unique_ptr<CountingThread, TThread::Deleter>;

std::vector<int> UpTo(int count)
{
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(i);
    return numbers;
}

TEST(TThread, SynchronizeRunsEveryCallInOrderAndTheEndIsToldOnTheCreator)
{
    std::vector<int> received;
    Owned thread(new CountingThread(500, received));
    QThread* toldOn = nullptr;
    // Its owner may delete it as it is told of the end.
    thread->OnTerminate = [&] {
        toldOn = QThread::currentThread();
        thread.reset();
    };
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return thread == nullptr; }));
    EXPECT_EQ(toldOn, QThread::currentThread());
    EXPECT_EQ(received, UpTo(500));
}

TEST(TThread, DeletingEndsTheThreadAndDropsAPendingSynchronize)
{
    std::vector<int> received;
    Owned thread(new CountingThread(1'000'000, received));
    bool told = false;
    thread->OnTerminate = [&] { told = true; };
    thread->Resume();
    // No events are processed here, so the first call is about to be
    // queued, or queued and waiting.
    while (!thread->aboutToSynchronize)
        std::this_thread::yield();
    thread.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(told);

    // While the calls flow, deleting waits for the one in progress and
    // lets none come after.
    thread.reset(new CountingThread(1'000'000, received));
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= 10; }));
    thread.reset();
    const auto atDelete = received.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), atDelete);
}

// Hands one call to the user-interface thread.
class OneCallThread : public TThread {
public:
    explicit OneCallThread(std::function<void()> call) : TThread(true), call_(std::move(call)) {}

protected:
    void Execute() override { Synchronize(call_); }

private:
    const std::function<void()> call_;
};

// Ended while the call it handed over runs on the user-interface thread,
// the worker waits for that call to end, which may use what the worker
// owns. The thread is owned on a thread of its own, so that this one runs
// the call meanwhile; the call outlasts the end by time the worker would
// use to go on.
TEST(TThread, EndingWhileACallRunsWaitsForTheCallToEnd)
{
    std::atomic<bool> running = false;
    std::atomic<bool> ending = false;
    std::atomic<bool> callEnded = false;
    bool callEndedBeforeTheThread = false;
    std::thread owner([&] {
        std::unique_ptr<OneCallThread, TThread::Deleter> thread(new OneCallThread([&] {
            running = true;
            while (!ending)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            callEnded = true;
        }));
        thread->Resume();
        while (!running)
            std::this_thread::yield();
        ending = true;
        thread.reset();
        callEndedBeforeTheThread = callEnded;
    });
    EXPECT_TRUE(WaitUntil([&] { return callEnded.load(); }));
    owner.join();
    EXPECT_TRUE(callEndedBeforeTheThread);
}

TEST(TThread, ASuspendedThreadWaitsAtItsNextSafePoint)
{
    std::vector<int> received;
    bool suspended = false;
    std::vector<int> callsWhileSuspended;
    Owned thread;
    // Suspended from within the tenth call, so the worker is at no safe
    // point in between: the next call may only come after Resume.
    thread.reset(new CountingThread(100, received, [&](int i) {
        if (suspended)
            callsWhileSuspended.push_back(i);
        if (i == 9) {
            thread->Suspend();
            suspended = true;
        }
    }));
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return suspended; }));
    EXPECT_FALSE(WaitUntil([&] { return received.size() > 10; }, 20));
    suspended = false;
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 100; }));
    EXPECT_EQ(received, UpTo(100));
    EXPECT_TRUE(callsWhileSuspended.empty());
}

// Waits at a safe point an hour away: only a wake-up ends it in time.
class WaitingThread : public TThread {
public:
    WaitingThread() : TThread(true) {}
    std::atomic<bool> waiting = false;

protected:
    void Execute() override
    {
        waiting = true;
        WaitWhileSuspended(Clock::now() + std::chrono::hours(1));
    }
};

TEST(TThread, DeletingWakesAThreadWaitingForItsNextStart)
{
    for (bool suspended : {false, true}) {
        std::unique_ptr<WaitingThread, TThread::Deleter> thread(new WaitingThread);
        thread->Resume();
        ASSERT_TRUE(WaitUntil([&] { return thread->waiting.load(); }));
        if (suspended)
            thread->Suspend();
        thread.reset();  // would hang for the hour
    }
}

// Raises from Execute itself or from a call it synchronizes.
class FailingThread : public TThread {
public:
    explicit FailingThread(bool inSynchronize) : TThread(true), inSynchronize_(inSynchronize) {}

protected:
    void Execute() override
    {
        const auto fail = [] { throw EConvertError("'x' は浮動小数点数ではありません"); };
        if (inSynchronize_)
            Synchronize(fail);
        else
            fail();
    }

private:
    const bool inSynchronize_;
};

TEST(TThread, AnExceptionInExecuteIsShownByTheExceptionDisplayAndTheEndIsStillTold)
{
    for (bool inSynchronize : {false, true}) {
        std::unique_ptr<FailingThread, TThread::Deleter> thread(new FailingThread(inSynchronize));
        QThread* toldOn = nullptr;
        thread->OnTerminate = [&] { toldOn = QThread::currentThread(); };
        bool answered = false;
        const SeenMessageBox seen = AnswerMessageBox(
            [&] {
                thread->Resume();
                WaitUntil([&] { return answered; }, 10000);
            },
            [&](QMessageBox& box) {
                answered = true;
                PressOk(box);
            });
        EXPECT_EQ(seen.title, QStringLiteral("ソレミナ")) << inSynchronize;
        EXPECT_EQ(seen.text, QStringLiteral("'x' は浮動小数点数ではありません."));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        ASSERT_TRUE(WaitUntil([&] { return toldOn != nullptr; }));
        EXPECT_EQ(toldOn, QThread::currentThread());
    }
}

}  // namespace
