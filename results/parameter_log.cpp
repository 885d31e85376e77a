/*
 * Collects appended lines and adds them to the text box in one appendPlainText call per frame. A
 * single-shot timer drives this, and AppendLine starts it only when it is idle. Clear stops the
 * timer and drops both the box's text and the waiting lines.
 */
#include "results/parameter_log.h"

#include "controls/frame_interval.h"

ParameterLog::ParameterLog(QWidget* parent) : QPlainTextEdit(parent)
{
    nextFrame_.setSingleShot(true);
    connect(&nextFrame_, &QTimer::timeout, this, [this] {
        appendPlainText(waiting_.join(QLatin1Char('\n')));
        waiting_.clear();
        // The box now holds text, so Lines reads it from here on.
        boxHoldsLines_ = true;
    });
}

void ParameterLog::Clear()
{
    nextFrame_.stop();
    waiting_.clear();
    clear();
    boxHoldsLines_ = false;
}

void ParameterLog::AppendLine(const QString& line)
{
    waiting_.append(line);
    if (!nextFrame_.isActive())
        nextFrame_.start(std::chrono::duration_cast<std::chrono::milliseconds>(FrameInterval(*this)));
}

QStringList ParameterLog::Lines() const
{
    // Right after Clear, the empty box contributes no line.
    if (!boxHoldsLines_)
        return waiting_;
    return toPlainText().split(QLatin1Char('\n')) + waiting_;
}
