/*
 * Converts UTF-8 text to code page 932 and writes it whole.
 */
#include "files/transport_file.h"

#include "platform/cp932.h"
#include "platform/whole_file.h"

void WriteTransportFile(const QString& fileName, const std::string& text)
{
    WriteWholeFile(fileName, ToCp932(QString::fromStdString(text)));
}
