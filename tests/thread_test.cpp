#include <gtest/gtest.h>

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

#include "gui_helpers.h"
#include "platform/thread.h"

namespace {

// Hands `count` numbers to the user-interface thread, one Synchronize each.
class CountingThread : public TThread {
public:
    CountingThread(int count, std::vector<int>& received, std::atomic<int>& synchronized)
        : TThread(true), count_(count), received_(received), synchronized_(synchronized)
    {
    }

protected:
    void Execute() override
    {
        for (int i = 0; i < count_ && WaitWhileSuspended(); ++i) {
            Synchronize([this, i] { received_.push_back(i); });
            ++synchronized_;
        }
    }

private:
    const int count_;
    std::vector<int>& received_;
    std::atomic<int>& synchronized_;
};

TEST(TThread, SynchronizeRunsEveryCallOnTheUserInterfaceThreadInOrder)
{
    std::vector<int> received;
    std::atomic<int> synchronized = 0;
    auto* thread = new CountingThread(500, received, synchronized);
    thread->FreeOnTerminate = true;
    thread->Resume();
    ASSERT_TRUE(WaitUntil([&] { return synchronized == 500; }));
    TThread::WaitForAll();  // it may have freed itself already
    ASSERT_EQ(received.size(), 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(received[i], i);
}

TEST(TThread, TerminateDropsAPendingSynchronizeAndEndsTheThread)
{
    std::vector<int> received;
    std::atomic<int> synchronized = 0;
    auto* thread = new CountingThread(500, received, synchronized);
    thread->FreeOnTerminate = true;
    thread->Resume();
    // No events are processed here, so the first call stays pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    thread->TerminateAndWait();
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
}

TEST(TThread, ASuspendedThreadWaitsAtItsNextSafePoint)
{
    std::vector<int> received;
    std::atomic<int> synchronized = 0;
    CountingThread thread(100, received, synchronized);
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
    thread.WaitFor();
}

}  // namespace
