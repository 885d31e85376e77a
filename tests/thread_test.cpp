#include <gtest/gtest.h>

#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "core/exceptions.h"
#include "gui_helpers.h"
#include "platform/thread.h"

namespace {

// Hands `count` numbers to the user-interface thread, one Synchronize each,
// and tells on which thread it was deleted.
class CountingThread : public TThread {
public:
    CountingThread(int count, std::vector<int>& received, QThread*& deletedOn)
        : TThread(true), count_(count), received_(received), deletedOn_(deletedOn)
    {
    }
    ~CountingThread() override
    {
        EndExecute();
        deletedOn_ = QThread::currentThread();
    }

protected:
    void Execute() override
    {
        for (int i = 0; i < count_ && WaitWhileSuspended(); ++i)
            Synchronize([this, i] { received_.push_back(i); });
    }

private:
    const int count_;
    std::vector<int>& received_;
    QThread*& deletedOn_;
};

std::vector<int> UpTo(int count)
{
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(i);
    return numbers;
}

TEST(TThread, SynchronizeRunsEveryCallInOrderAndTheThreadIsFreedOnItsCreator)
{
    std::vector<int> received;
    QThread* deletedOn = nullptr;
    auto* thread = new CountingThread(500, received, deletedOn);
    thread->FreeOnTerminate = true;
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return deletedOn != nullptr; }));
    EXPECT_EQ(deletedOn, QThread::currentThread());
    EXPECT_EQ(received, UpTo(500));
}

TEST(TThread, TerminateDropsAPendingSynchronizeAndFreesTheThread)
{
    std::vector<int> received;
    QThread* deletedOn = nullptr;
    auto* thread = new CountingThread(500, received, deletedOn);
    thread->FreeOnTerminate = true;
    thread->Resume();
    // No events are processed here, so the first call stays pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    thread->TerminateAndWait();
    EXPECT_EQ(deletedOn, QThread::currentThread());
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
}

TEST(TThread, DeletingARunningThreadEndsItAndWaits)
{
    std::vector<int> received;
    QThread* deletedOn = nullptr;
    auto* thread = new CountingThread(1'000'000, received, deletedOn);
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= 10; }));
    delete thread;
    const auto atDelete = received.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), atDelete);
}

TEST(TThread, ASuspendedThreadWaitsAtItsNextSafePoint)
{
    std::vector<int> received;
    QThread* deletedOn = nullptr;
    CountingThread thread(100, received, deletedOn);
    thread.Resume();
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= 10; }));
    thread.Suspend();
    const auto atSuspend = received.size();
    QTest::qWait(50);
    // At most the call in progress lands, then nothing.
    const auto settled = received.size();
    EXPECT_LE(settled, atSuspend + 1);
    QTest::qWait(50);
    EXPECT_EQ(received.size(), settled);
    thread.Resume();
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 100; }));
    EXPECT_EQ(received, UpTo(100));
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

TEST(TThread, TerminatingWakesAThreadWaitingForItsNextStart)
{
    for (bool suspended : {false, true}) {
        WaitingThread thread;
        thread.Resume();
        ASSERT_TRUE(WaitUntil([&] { return thread.waiting.load(); }));
        if (suspended)
            thread.Suspend();
        thread.TerminateAndWait();  // would hang for the hour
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
        auto* thread = new FailingThread(inSynchronize);
        thread->FreeOnTerminate = true;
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
