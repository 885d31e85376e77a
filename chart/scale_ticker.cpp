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
        // the chart's.
        const bool across = axis_.orientation() == Qt::Horizontal;
        int length = across ? axis_.axisRect()->width() : axis_.axisRect()->height();
        if (length <= 0)
            length = (across ? axis_.parentPlot()->width() : axis_.parentPlot()->height()) * 3 / 4;
        // Labels up an axis one line high each; along one as wide as "1000"
        // with a blank either side.
        const QFontMetrics metrics(axis_.tickLabelFont());
        const int room = across ? metrics.horizontalAdvance(QStringLiteral(" 1000 ")) : metrics.height();
        return std::max(2, length / room + 1);
    }

    const QCPAxis& axis_;
    MakeTicks makeTicks_;
};

}  // namespace

QSharedPointer<QCPAxisTicker> ScaleTicker(const QCPAxis& axis, MakeTicks makeTicks)
{
    return QSharedPointer<QCPAxisTicker>(new Ticker(axis, makeTicks));
}
