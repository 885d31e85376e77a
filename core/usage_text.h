#pragma once
// The usage guide's texts, lines joined by LF. UTF-8.
#include <string>

// The program's usage.
std::string UsageText();
// The charts' tools: the energy levels, the regions, the slope tool, the
// measured-data format and the projector window.
std::string ChartGuideText();
