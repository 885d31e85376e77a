#include "results/band_diagram.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/axis_scale.h"

namespace {

constexpr int axisWidth = 44;   // room left of the lines for the axis labels
constexpr int labelWidth = 34;  // room right of the lines for their names
constexpr int margin = 10;

struct Level {
    const char* name;
    double energy;
    QPen pen;
};

}  // namespace

BandDiagram::BandDiagram(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BandDiagram::Show(const EnergyLevels& levels, bool donors, bool acceptors)
{
    levels_ = levels;
    donors_ = donors;
    acceptors_ = acceptors;
    update();
}

void BandDiagram::Clear()
{
    levels_.reset();
    update();
}

void BandDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QRect plot = rect().adjusted(axisWidth, margin + metrics.height(), -labelWidth, -margin);

    // The gap with a tenth of it to spare either side; 1.2 eV before a run.
    const double gap = levels_ ? levels_->Ec - levels_->Ev : 1.2;
    const double bottom = (levels_ ? levels_->Ev : 0) - gap * 0.1;
    const double top = bottom + gap * 1.2;
    const auto yOf = [&](double energy) {
        return plot.bottom() - (energy - bottom) / (top - bottom) * plot.height();
    };

    painter.setPen(Qt::black);
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    painter.drawText(QRect(0, 0, width(), metrics.height()), Qt::AlignLeft, QStringLiteral("エネルギー (eV)"));
    for (const AxisTick& tick : TenthsTicks({bottom, top}, std::max(2, plot.height() / metrics.height()))) {
        const double y = yOf(tick.value);
        painter.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        if (!tick.label.empty())
            painter.drawText(QRectF(0, y - metrics.height() / 2.0, plot.left() - 6, metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(tick.label));
    }
    if (!levels_)
        return;

    const QPen edge(Qt::black, 2);
    std::vector<Level> lines{{"Ec", levels_->Ec, edge}, {"Ev", levels_->Ev, edge}};
    if (donors_)
        lines.push_back({"Ed", levels_->Ed, QPen(QColor(0, 114, 178), 1.5, Qt::DashLine)});
    if (acceptors_)
        lines.push_back({"Ea", levels_->Ea, QPen(QColor(230, 159, 0), 1.5, Qt::DashLine)});
    lines.push_back({"Ei", levels_->Ei, QPen(Qt::gray, 1, Qt::DotLine)});
    lines.push_back({"EF", levels_->EF, QPen(Qt::red, 2)});
    // EF last, over a level it meets.
    for (const Level& level : lines) {
        const double y = yOf(level.energy);
        painter.setPen(level.pen);
        painter.drawLine(QPointF(plot.left() + 1, y), QPointF(plot.right(), y));
    }
    // The names stand beside their lines, those of close levels pushed
    // apart downwards so that each reads.
    std::stable_sort(lines.begin(), lines.end(), [](const Level& a, const Level& b) { return a.energy > b.energy; });
    double nameFree = plot.top() - metrics.height();
    for (const Level& level : lines) {
        painter.setPen(level.pen.color());
        const double nameY = std::max(yOf(level.energy), nameFree + metrics.height());
        nameFree = nameY;
        painter.drawText(QRectF(plot.right() + 4, nameY - metrics.height() / 2.0, labelWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(level.name));
    }
}
