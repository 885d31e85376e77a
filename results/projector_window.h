#pragma once
// A chart or the energy levels page for the projector: lent to a window of
// its own while the window is open, resizable and full-screen, its fonts and
// lines scaled with the window's size; it goes on drawing the run, reading,
// keeping and fitting as on its page. Escape or closing the window returns
// it to its page as it was.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class EnergyLevelsPage;
class TChart;

class ProjectorWindow : public QWidget {
public:
    // A window of its own over `owner`, deleted as it closes or with
    // `owner`.
    ProjectorWindow(TChart& chart, QWidget* owner);
    ProjectorWindow(EnergyLevelsPage& page, QWidget* owner);
    ~ProjectorWindow() override;

    // The chart shown; none for the energy levels page.
    TChart* Chart() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProjectorWindow(QWidget& view, const QString& title, std::function<void(double)> scale, QWidget* owner);

    QPointer<QWidget> view_;
    std::function<void(double)> scale_;  // of the view's fonts and lines
    QPointer<QWidget> page_;
    QRect place_;  // on its page
};
