#pragma once
// The picture of the About dialog: a small energy-band diagram of a doped
// semiconductor, drawn in code.

#include <QImage>

// 106 × 96 pixels, 24-bit colour.
QImage AboutPicture();
