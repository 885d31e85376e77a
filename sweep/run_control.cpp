#include "sweep/run_control.h"

#include <QPushButton>

#include "sweep/Unit1.h"

RunControl::RunControl(QPushButton& runButton, QPushButton& pauseButton, QPushButton& resumeButton)
    : runButton_(runButton), pauseButton_(pauseButton), resumeButton_(resumeButton)
{
}

RunControl::~RunControl()
{
    Stop();
}

void RunControl::Start(const ModelParameters& params, SweepPublisher& publisher)
{
    if (state_ != RunState::Idle)
        return;
    run_ = new RunThread(true, params, publisher);
    run_->FreeOnTerminate = true;
    state_ = RunState::Running;
    Show(pauseButton_);
    run_->Resume();
}

void RunControl::Pause()
{
    if (state_ != RunState::Running)
        return;
    run_->Suspend();
    state_ = RunState::Paused;
    Show(resumeButton_);
}

void RunControl::Resume()
{
    if (state_ != RunState::Paused)
        return;
    run_->Resume();
    state_ = RunState::Running;
    Show(pauseButton_);
}

void RunControl::Finished()
{
    run_ = nullptr;
    state_ = RunState::Idle;
    Show(runButton_);
}

void RunControl::Stop()
{
    if (state_ == RunState::Idle)
        return;
    run_->TerminateAndWait();
    Finished();
}

void RunControl::Activated()
{
    if (state_ == RunState::Idle)
        Show(runButton_);
}

void RunControl::Show(QPushButton& shown)
{
    // The button pressed from the keyboard hands its focus to the one that
    // takes its place, so the same key pauses and resumes again.
    bool hadFocus = false;
    for (QPushButton* button : {&runButton_, &pauseButton_, &resumeButton_}) {
        if (button == &shown)
            continue;
        hadFocus = hadFocus || button->window()->focusWidget() == button;
        button->hide();
    }
    shown.show();
    if (hadFocus)
        shown.setFocus();
}
