#pragma once
// Run control: Idle, Running and Paused, and the run in progress. It owns the
// worker, receives what it publishes and hands it on as signals, in order, on
// the user-interface thread; it ends the run itself.

#include <QObject>

#include <chrono>
#include <memory>

#include "core/carrier_model.h"
#include "core/sweep_temperatures.h"
#include "sweep/Unit1.h"

enum class RunState { Idle, Running, Paused };

struct RunOptions {
    // At most one temperature per display frame, so a run can be watched.
    bool paced = true;
    // The program always steps by 10 K; a finer step serves benchmarks.
    double temperatureStep = SweepTemperatureStep;
};

class RunControl : public QObject, private SweepPublisher {
    Q_OBJECT

public:
    explicit RunControl(RunOptions options);
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;
    // Ends a run in progress or paused; nothing it would still publish appears.
    ~RunControl() override;

    RunState State() const { return state_; }

    // In Idle: starts a worker with `params` and `model`. A paced run starts
    // each temperature no sooner than `frameInterval` after the one before.
    void Start(const ModelParameters& params, NeutralityModel model, std::chrono::nanoseconds frameInterval);
    void Pause();
    void Resume();
    // Ends a run in progress or paused at its next safe point and waits for
    // it; nothing it would still publish appears.
    void Stop();

signals:
    // One temperature's point; ordinal 1 is 10 K.
    void pointPublished(int ordinal, const SweepPoint& point);
    // After the last point, with the run's parameters; the state is still
    // Running and turns Idle as the worker returns, right after.
    void runEnded(const ModelParameters& params);
    void stateChanged(RunState state);

private:
    void PublishPoint(int ordinal, const SweepPoint& point) override;
    void PublishEnd(const ModelParameters& params) override;
    void Enter(RunState state);
    // Ends and deletes the worker, the one place it goes, and turns Idle.
    void EndRun();

    const RunOptions options_;
    RunState state_ = RunState::Idle;
    // The worker of the run in progress or paused; deleting it ends it first.
    std::unique_ptr<RunThread, TThread::Deleter> worker_;
};
