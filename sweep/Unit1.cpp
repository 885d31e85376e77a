/*
 * Runs the sweep on the worker thread. For each temperature it waits out any suspension and the
 * pacing interval, solves neutrality with state_ carried over from the last point, and hands the
 * numbered point over through Synchronize; the end is published last.
 */
#include "sweep/Unit1.h"

#include "core/sweep_temperatures.h"

RunThread::RunThread(bool createSuspended, const ModelParameters& params, NeutralityModel model,
                     SweepPublisher& publisher, double temperatureStep, std::chrono::nanoseconds minInterval)
    : TThread(createSuspended), params_(params), model_(model), publisher_(publisher), temperatureStep_(temperatureStep),
      minInterval_(minInterval)
{
}

void RunThread::Execute()
{
    // Each point is shown before the next temperature starts, so a pause
    // lets at most the step in progress appear.
    Clock::time_point started{};
    for (SweepTemperatures temperatures(temperatureStep_); !temperatures.Done(); temperatures.Advance()) {
        const double T = temperatures.Current();
        // started begins at the clock's epoch, so the first temperature is not held back; a false
        // return ends the run without publishing its end.
        if (!WaitWhileSuspended(started + minInterval_))
            return;
        started = Clock::now();
        const SweepPoint point = SolveNeutrality(model_, params_, T, state_);
        ++ordinal_;
        Synchronize([this, point, ordinal = ordinal_] { publisher_.PublishPoint(ordinal, point); });
    }
    Synchronize([this] { publisher_.PublishEnd(params_); });
}
