#pragma once
// The usage guide's texts, lines joined by LF. UTF-8.
#include <string>

// The program's usage.
std::string UsageText();
// The charts: reading and moving them, every command of the chart and
// calculation menus, the degeneracy marks, the energy levels page, the
// regions, the slope tool and the measured-data format.
std::string ChartGuideText();
