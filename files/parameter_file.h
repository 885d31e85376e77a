#pragma once
// The parameter text file: the parameter log's lines, each ended by CR LF, in
// code page 932; read back as white-space-separated numbers.

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <vector>

#include "platform/bounded_file.h"

// The most a parameter field holds: QLineEdit's longest text.
constexpr qint64 LongestFieldText = 32767;
// The most of a file that is read, more than the largest file the program
// writes: eleven field texts of the most a field holds, each character two
// bytes at most in code page 932, and a line of a temperature and a Fermi
// level for each of the 100 temperatures, each line with its CR LF.
constexpr qint64 ParameterFileReadLimit = 11 * (LongestFieldText * 2 + 2) + 100 * (64 + 2);

// Creates or replaces `fileName` as WriteWholeFile does, with its errors.
void WriteParameterFile(const QString& fileName, const QStringList& lines);

// The first eleven numbers of `fileName` and the twelfth when there is one.
// Reads only the file's beginning, never blocks on a FIFO or device. Throws
// EFOpenError when the file cannot be opened, and Exception naming the file
// when it does not begin with eleven numbers.
std::vector<double> ReadParameterNumbers(const QString& fileName);
