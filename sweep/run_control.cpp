#include "sweep/run_control.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <chrono>

RunControl::RunControl(RunOptions options) : options_(options)
{
}

RunControl::~RunControl()
{
    if (run_)
        run_->TerminateAndWait();
}

void RunControl::Start(const ModelParameters& params)
{
    if (state_ != RunState::Idle)
        return;
    run_ = new RunThread(true, params, *this, Pace());
    run_->FreeOnTerminate = true;
    // A worker that ended without publishing its end (an error it showed)
    // must not be left behind as the run in progress.
    run_->OnTerminate = [this, run = run_] {
        if (run_ != run)
            return;
        run_ = nullptr;
        Enter(RunState::Idle);
    };
    Enter(RunState::Running);
    run_->Resume();
}

SweepPace RunControl::Pace() const
{
    SweepPace pace{.temperatureStep = options_.temperatureStep};
    if (options_.paced) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double refreshRate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
        pace.interval = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1 / refreshRate));
    }
    return pace;
}

void RunControl::Pause()
{
    if (state_ != RunState::Running)
        return;
    run_->Suspend();
    Enter(RunState::Paused);
}

void RunControl::Resume()
{
    if (state_ != RunState::Paused)
        return;
    run_->Resume();
    Enter(RunState::Running);
}

void RunControl::Stop()
{
    if (state_ == RunState::Idle)
        return;
    run_->TerminateAndWait();  // frees it
    run_ = nullptr;
    Enter(RunState::Idle);
}

void RunControl::PublishPoint(int ordinal, const SweepPoint& point)
{
    emit pointPublished(ordinal, point);
}

void RunControl::PublishEnd(const ModelParameters& params)
{
    // The worker only returns from here on, and frees itself.
    run_ = nullptr;
    emit runEnded(params);
    Enter(RunState::Idle);
}

void RunControl::Enter(RunState state)
{
    state_ = state;
    emit stateChanged(state);
}

void ShowRunButton(RunState state, QPushButton& runButton, QPushButton& pauseButton, QPushButton& resumeButton)
{
    QPushButton& shown = state == RunState::Idle ? runButton : state == RunState::Running ? pauseButton : resumeButton;
    bool hadFocus = false;
    for (QPushButton* button : {&runButton, &pauseButton, &resumeButton}) {
        if (button == &shown)
            continue;
        hadFocus = hadFocus || button->window()->focusWidget() == button;
        button->hide();
    }
    shown.show();
    if (hadFocus)
        shown.setFocus();
}
