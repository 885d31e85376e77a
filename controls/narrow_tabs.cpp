#include "controls/narrow_tabs.h"

#include <QProxyStyle>
#include <QTabBar>

namespace {

class NarrowTabsStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // The room beside a tab's text, both sides together.
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

void NarrowTabs(QTabBar& bar)
{
    // The bar owns its style.
    auto* style = new NarrowTabsStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}
