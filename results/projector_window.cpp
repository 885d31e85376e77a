#include "results/projector_window.h"

#include <QKeyEvent>

#include <algorithm>

#include "chart/chart.h"

ProjectorWindow::ProjectorWindow(TChart& chart, QWidget* owner)
    : QWidget(owner, Qt::Window), chart_(&chart), page_(chart.parentWidget()), place_(chart.geometry())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(chart.Title());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    chart.setParent(this);
    chart.show();
    resize(place_.size() * 2);
}

ProjectorWindow::~ProjectorWindow()
{
    if (!chart_ || !page_)
        return;
    chart_->SetScale(1);
    chart_->setParent(page_);
    chart_->setGeometry(place_);
    chart_->show();
}

void ProjectorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!chart_)
        return;
    chart_->setGeometry(rect());
    chart_->SetScale(std::min(static_cast<double>(width()) / place_.width(),
                              static_cast<double>(height()) / place_.height()));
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
