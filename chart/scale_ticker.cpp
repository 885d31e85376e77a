#include "chart/scale_ticker.h"

#include <qcustomplot.h>

#include <QFontMetrics>

#include <algorithm>

namespace {

class Ticker : public QCPAxisTicker {
public:
    Ticker(const QCPAxis& axis, MakeTicks makeTicks) : axis_(axis), makeTicks_(makeTicks) {}

    void generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override
    {
        ticks.clear();
        if (subTicks)
            subTicks->clear();
        if (tickLabels)
            tickLabels->clear();
        for (const AxisTick& tick : makeTicks_({range.lower, range.upper}, Fitting())) {
            ticks.append(tick.value);
            if (tickLabels)
                tickLabels->append(QString::fromStdString(tick.label));
        }
    }

private:
    int Fitting() const
    {
        // Before its first layout the axis has no length yet: take most of
        // the chart's height.
        int length = axis_.axisRect()->height();
        if (length <= 0)
            length = axis_.parentPlot()->height() * 3 / 4;
        return std::max(2, length / QFontMetrics(axis_.tickLabelFont()).height() + 1);
    }

    const QCPAxis& axis_;
    MakeTicks makeTicks_;
};

}  // namespace

QSharedPointer<QCPAxisTicker> ScaleTicker(const QCPAxis& axis, MakeTicks makeTicks)
{
    return QSharedPointer<QCPAxisTicker>(new Ticker(axis, makeTicks));
}
