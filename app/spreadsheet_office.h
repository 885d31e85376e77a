#pragma once
// The spreadsheet application the export reaches as "Excel.Application":
// LibreOffice Calc, with a busy indication over the window while it works.

#include <QString>

#include <chrono>

#include "platform/automation.h"
#include "platform/calc_application.h"

// Registered while this object lives. The office profile it keeps goes when
// the last application of it does.
class SpreadsheetOffice {
public:
    explicit SpreadsheetOffice(const QString& program = FindOfficeProgram(),
                               std::chrono::milliseconds timeout = CalcOffice::DefaultTimeout,
                               FreeSpaceQuery freeSpace = FreeBytesAt);

private:
    AutomationClassRegistration registration_;
};
