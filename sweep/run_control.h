#pragma once
// Run control: Idle, Running and Paused, and the run in progress. It owns the
// worker, receives what it publishes and hands it on as signals, in order, on
// the user-interface thread; it ends the run itself.

#include <QObject>

#include "core/carrier_model.h"
#include "sweep/Unit1.h"

class QPushButton;

enum class RunState { Idle, Running, Paused };

struct RunOptions {
    // At most one temperature per display frame, so a run can be watched.
    bool paced = true;
    // The program always steps by 10 K; a finer step serves benchmarks.
    double temperatureStep = 10;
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

    // In Idle: starts a worker with `params`.
    void Start(const ModelParameters& params);
    void Pause();
    void Resume();
    // Ends a run in progress or paused at its next safe point and waits for
    // it; nothing it would still publish appears.
    void Stop();

signals:
    // One temperature's point; ordinal 1 is 10 K.
    void pointPublished(int ordinal, const SweepPoint& point);
    // After the last point, with the run's parameters; the state is still
    // Running and turns Idle right after.
    void runEnded(const ModelParameters& params);
    void stateChanged(RunState state);

private:
    void PublishPoint(int ordinal, const SweepPoint& point) override;
    void PublishEnd(const ModelParameters& params) override;
    void Enter(RunState state);
    // The pace of a new run, read from the screen on this thread.
    SweepPace Pace() const;

    const RunOptions options_;
    RunState state_ = RunState::Idle;
    RunThread* run_ = nullptr;  // only in Running and Paused
};

// The run, pause and resume buttons share one place: shows the one for
// `state` and hides the others. The button pressed from the keyboard hands
// its focus to the one that takes its place.
void ShowRunButton(RunState state, QPushButton& runButton, QPushButton& pauseButton, QPushButton& resumeButton);
