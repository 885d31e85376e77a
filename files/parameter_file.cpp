#include "files/parameter_file.h"

#include <QFile>
#include <QtGlobal>

#include "platform/cp932.h"
#include "core/exceptions.h"

void WriteParameterFile(const QString& fileName, const QStringList& lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("ファイル %1 を作成できません").arg(fileName).toStdString());
    QByteArray content;
    for (const QString& line : lines)
        content += ToCp932(line) + "\r\n";
    if (file.write(content) != content.size())
        throw Exception(QStringLiteral("ファイル %1 に書き込めません").arg(fileName).toStdString());
}
