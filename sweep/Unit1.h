#pragma once
// The worker of one run: sweeps the temperature from 10 K to 1000 K and hands
// each point to the user-interface thread the moment it is found.

#include <chrono>

#include "core/carrier_model.h"
#include "platform/thread.h"

// Where a run's results go. Called on the user-interface thread, in the order
// the run produces them.
class SweepPublisher {
public:
    virtual void PublishPoint(int ordinal, const SweepPoint& point) = 0;
    // After the last temperature, with the run's own parameters.
    virtual void PublishEnd(const ModelParameters& params) = 0;

protected:
    ~SweepPublisher() = default;
};

// How a run steps through the temperatures and how fast it may go.
struct SweepPace {
    // The program always steps by 10 K; a finer step serves benchmarks.
    double temperatureStep = 10;
    // The least time from the start of one temperature to the start of the
    // next; zero runs unpaced.
    std::chrono::nanoseconds interval{0};
};

class RunThread : public TThread {
public:
    RunThread(bool createSuspended, const ModelParameters& params, SweepPublisher& publisher, SweepPace pace);

protected:
    void Execute() override;

private:
    const ModelParameters params_;
    CarrierState state_{};
    int ordinal_ = 0;  // 1 for 10 K up to 100 for 1000 K
    SweepPublisher& publisher_;
    const SweepPace pace_;
};
