#pragma once
// The parameter text file: the parameter log's lines, each ended by CR LF, in
// code page 932.

#include <QString>
#include <QStringList>

// Creates or replaces `fileName`. Throws Exception
// ("ファイル <name> を作成できません") when the file cannot be created.
void WriteParameterFile(const QString& fileName, const QStringList& lines);
