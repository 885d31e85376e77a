#include "sweep/Unit1.h"

RunThread::RunThread(bool createSuspended, const ModelParameters& params, SweepPublisher& publisher)
    : TThread(createSuspended), params_(params), publisher_(publisher)
{
}

void RunThread::Execute()
{
    // Each point is shown before the next temperature starts, so a pause
    // lets at most the step in progress appear.
    for (double T = 10; T <= 1000; T = T + 10) {
        if (!WaitWhileSuspended())
            return;
        const SweepPoint point = FermiSearch(params_, T, state_);
        ++ordinal_;
        Synchronize([this, point, ordinal = ordinal_] { publisher_.PublishPoint(ordinal, point); });
    }
    Synchronize([this] { publisher_.PublishEnd(params_); });
}
