#pragma once
// The Japanese that Qt itself draws: its own translations for the standard
// dialogs, context menus and buttons, and the texts shown for errors that
// come from the C++ runtime rather than from this program.

#include <QString>

#include <exception>

class QCoreApplication;

// Installs Qt's Japanese translations on `application` and makes Japanese
// (Japan) the default QLocale, whatever the system's locale. The C locale,
// which the number texts read, is left alone.
void UseJapaneseInterface(QCoreApplication& application);

// The message the exception display shows for `error`: the program's own
// errors carry a Japanese message; errors of the runtime get one of ours.
QString ErrorMessage(const std::exception& error);
