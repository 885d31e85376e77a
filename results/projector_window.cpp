/*
 * Lends a chart or the energy page to a top-level window. The constructor moves the view into the
 * window at twice its page size. Each resize stretches the view and rescales it, and the
 * destructor, which runs on close, resets the scale to 1 and returns the view to its page at its
 * old geometry.
 */
#include "results/projector_window.h"

#include <QKeyEvent>

#include "chart/chart.h"
#include "core/window_place.h"
#include "results/energy_page.h"

ProjectorWindow::ProjectorWindow(TChart& chart, QWidget* owner)
    : ProjectorWindow(chart, chart.Title(), [&chart](double factor) { chart.SetScale(factor); }, owner)
{
}

ProjectorWindow::ProjectorWindow(EnergyLevelsPage& page, QWidget* owner)
    : ProjectorWindow(page, page.Title(), [&page](double factor) { page.SetScale(factor); }, owner)
{
}

ProjectorWindow::ProjectorWindow(QWidget& view, const QString& title, std::function<void(double)> scale, QWidget* owner)
    : QWidget(owner, Qt::Window), view_(&view), scale_(std::move(scale)), page_(view.parentWidget()), place_(view.geometry())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    view.setParent(this);
    view.show();
    // Opens at twice the size the view had on its page.
    resize(place_.size() * 2);
}

ProjectorWindow::~ProjectorWindow()
{
    // If the view or its page is gone, nothing is returned.
    if (!view_ || !page_)
        return;
    scale_(1);
    view_->setParent(page_);
    view_->setGeometry(place_);
    view_->show();
}

TChart* ProjectorWindow::Chart() const
{
    return qobject_cast<TChart*>(view_.data());
}

void ProjectorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!view_)
        return;
    view_->setGeometry(rect());
    scale_(ProjectorScale(width(), height(), place_.width(), place_.height()));
}

void ProjectorWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_F11)
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    else
        QWidget::keyPressEvent(event);
}
