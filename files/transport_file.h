#pragma once
// The transport CSV as the desktop saves it: in code page 932 as the
// parameter file and the export, so that a spreadsheet program on a
// Japanese system opens it as it opens those.

#include <QString>

#include <string>

// Writes `text` (UTF-8) to `fileName` whole. Throws Exception as
// WriteWholeFile does when the file cannot be created or written.
void WriteTransportFile(const QString& fileName, const std::string& text);
