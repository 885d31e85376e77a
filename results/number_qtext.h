#pragma once
// The number texts as the windows show them.

#include <QString>

#include "core/number_text.h"

inline QString NumberText(double value)
{
    return QString::fromStdString(GeneralFloatText(value));
}

inline QString IntegerNumberText(int value)
{
    return QString::fromStdString(IntegerText(value));
}
