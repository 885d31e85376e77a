#pragma once
// A tab bar whose tabs leave less room beside their texts than the style's,
// so that more tabs fit side by side in the bar without scroll arrows.

class QTabBar;

void NarrowTabs(QTabBar& bar);
