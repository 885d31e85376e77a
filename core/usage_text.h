#pragma once
// The usage guide's text, lines joined by LF. UTF-8.
#include <string>

std::string UsageText();
