#pragma once
// A chart for the projector: the chart lent to a window of its own while the
// window is open, resizable and full-screen, its fonts and lines scaled with
// the window's size; it goes on drawing the run, reading, keeping and
// fitting as on its page. Escape or closing the window returns it to its
// page as it was.

#include <QPointer>
#include <QRect>
#include <QWidget>

class TChart;

class ProjectorWindow : public QWidget {
public:
    // A window of its own over `owner`, deleted as it closes or with
    // `owner`.
    ProjectorWindow(TChart& chart, QWidget* owner);
    ~ProjectorWindow() override;

    TChart* Chart() const { return chart_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<TChart> chart_;
    QPointer<QWidget> page_;
    QRect place_;  // on its page
};
