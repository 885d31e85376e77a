#pragma once
// Run control: Idle, Running and Paused, the run, pause and resume buttons
// that share one place (exactly one visible), and the run in progress.

#include "core/carrier_model.h"

class QPushButton;
class RunThread;
class SweepPublisher;

enum class RunState { Idle, Running, Paused };

class RunControl {
public:
    RunControl(QPushButton& runButton, QPushButton& pauseButton, QPushButton& resumeButton);
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;
    ~RunControl();

    RunState State() const { return state_; }

    // In Idle: starts a worker that publishes to `publisher`.
    void Start(const ModelParameters& params, SweepPublisher& publisher);
    void Pause();
    void Resume();
    // The run has published its end; its worker is no longer ours to touch.
    void Finished();
    // Ends a run in progress or paused at its next safe point and waits for
    // it; nothing it would still publish appears.
    void Stop();
    // The window became active: in Idle only the run button shows.
    void Activated();

private:
    void Show(QPushButton& shown);

    QPushButton& runButton_;
    QPushButton& pauseButton_;
    QPushButton& resumeButton_;
    RunState state_ = RunState::Idle;
    RunThread* run_ = nullptr;  // only in Running and Paused
};
