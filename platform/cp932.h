#pragma once
// Code page 932 (Japanese Shift-JIS as Windows writes it): the byte form of
// text wherever text leaves the program or is judged byte by byte.

#include <QByteArray>
#include <QString>

QByteArray ToCp932(const QString& text);
QString FromCp932(const QByteArray& bytes);
