#pragma once
// A measured-data file as the chart menu opens it: its bytes as UTF-8 where
// they are valid UTF-8, else as code page 932 (Excel's Japanese CSV), read
// by the measured-data reader.

#include <QString>

#include "core/measured_data.h"

// Throws Exception when the file cannot be read, EMeasuredData when its
// text is not measured data.
MeasuredData ReadMeasuredFile(const QString& path);
