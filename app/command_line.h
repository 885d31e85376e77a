#pragma once
// The program's own command-line options, read before the application object
// exists, so that --help and --version need no display. Qt's options (for
// example -platform, -display, -style, -qwindowgeometry) are accepted and
// left in place for the application object, which takes them out itself.

#include <optional>

// Answers --help and --version on standard output and refuses a mistaken
// command line with a short usage on standard error: the exit code then, or
// none when the program is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv);
