#pragma once
// The worker of one run: sweeps the temperature from 10 K to 1000 K and hands
// each point to the user-interface thread the moment it is found.

#include <chrono>

#include "core/carrier_model.h"
#include "core/neutrality_model.h"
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

class RunThread : public TThread {
public:
    // Steps by `temperatureStep` (10 K in the program; a finer step serves
    // benchmarks) and starts a temperature no sooner than `minInterval`
    // after the one before (zero runs unpaced).
    RunThread(bool createSuspended, const ModelParameters& params, NeutralityModel model, SweepPublisher& publisher,
              double temperatureStep, std::chrono::nanoseconds minInterval);

protected:
    void Execute() override;

private:
    const ModelParameters params_;
    const NeutralityModel model_;
    CarrierState state_{};
    int ordinal_ = 0;  // 1 for 10 K up to 100 for 1000 K
    SweepPublisher& publisher_;
    const double temperatureStep_;
    const std::chrono::nanoseconds minInterval_;
};
