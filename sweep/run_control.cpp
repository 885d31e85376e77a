#include "sweep/run_control.h"

RunControl::RunControl(RunOptions options) : options_(options)
{
}

RunControl::~RunControl() = default;

void RunControl::Start(const ModelParameters& params, NeutralityModel model, std::chrono::nanoseconds frameInterval)
{
    if (state_ != RunState::Idle)
        return;
    const std::chrono::nanoseconds minInterval = options_.paced ? frameInterval : std::chrono::nanoseconds(0);
    worker_.reset(new RunThread(true, params, model, *this, options_.temperatureStep, minInterval));
    // The run is over once its worker has returned, also when it ended
    // without publishing its end (an error went to the exception display).
    worker_->OnTerminate = [this] { EndRun(); };
    Enter(RunState::Running);
    worker_->Resume();
}

void RunControl::Pause()
{
    if (state_ != RunState::Running)
        return;
    worker_->Suspend();
    Enter(RunState::Paused);
}

void RunControl::Resume()
{
    if (state_ != RunState::Paused)
        return;
    worker_->Resume();
    Enter(RunState::Running);
}

void RunControl::Stop()
{
    if (state_ != RunState::Idle)
        EndRun();
}

void RunControl::EndRun()
{
    worker_.reset();
    Enter(RunState::Idle);
}

void RunControl::PublishPoint(int ordinal, const SweepPoint& point)
{
    emit pointPublished(ordinal, point);
}

void RunControl::PublishEnd(const ModelParameters& params)
{
    // Idle follows as the worker returns, right after this.
    emit runEnded(params);
}

void RunControl::Enter(RunState state)
{
    state_ = state;
    emit stateChanged(state);
}
