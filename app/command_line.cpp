#include "app/command_line.h"

#include <cstdio>
#include <string_view>

#include "core/version.h"

namespace {

constexpr char usage[] = "使い方: soremina [オプション]...\n";

constexpr char help[] =
    "半導体のキャリア密度、フェルミ準位とバンドギャップの温度依存性を計算し、\n"
    "グラフと表に示します。\n"
    "\n"
    "      --unpaced   1 フレームに 1 温度ずつではなく、計算できる速さで実行します\n"
    "      --help      この使い方を表示して終了します\n"
    "      --version   バージョンを表示して終了します\n"
    "\n"
    "Qt のオプション (-platform、-display、-style、-qwindowgeometry など) も使えます。\n";

// How a Qt option takes its value.
enum class QtValue {
    None,          // a switch
    Next,          // the next argument
    NextOrJoined,  // the next argument, or joined by "=" as in -style=fusion
};

struct QtOption {
    std::string_view name;
    QtValue value;
};

// The options that QGuiApplication, QApplication and the X11 platform take
// out of the command line themselves.
constexpr QtOption qtOptions[] = {
    {"platform", QtValue::Next},
    {"platformpluginpath", QtValue::Next},
    {"platformtheme", QtValue::Next},
    {"plugin", QtValue::Next},
    {"qwindowgeometry", QtValue::Next},
    {"qwindowicon", QtValue::Next},
    {"qwindowtitle", QtValue::Next},
    {"session", QtValue::Next},
    {"style", QtValue::NextOrJoined},
    {"stylesheet", QtValue::NextOrJoined},
    {"reverse", QtValue::None},
    {"widgetcount", QtValue::None},
    {"testability", QtValue::None},
    {"nograb", QtValue::None},
    {"dograb", QtValue::None},
    {"display", QtValue::Next},
    {"name", QtValue::Next},
    {"visual", QtValue::Next},
    {"geometry", QtValue::Next},
    {"title", QtValue::Next},
    {"icon", QtValue::Next},
};

// How many of the arguments after `argument` belong to it when it is one of
// Qt's options, which Qt reads with one dash or two; none when it is not one.
std::optional<int> QtOptionValues(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    if (!argument.starts_with('-'))
        return std::nullopt;
    argument.remove_prefix(1);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    for (const QtOption& option : qtOptions) {
        if (option.name != name)
            continue;
        if (equals == std::string_view::npos)
            return option.value == QtValue::None ? 0 : 1;
        if (option.value == QtValue::NextOrJoined)
            return 0;
    }
    return std::nullopt;
}

int Refuse(const char* problem, std::string_view argument)
{
    std::fprintf(stderr, "soremina: %s '%.*s'\n", problem, static_cast<int>(argument.size()), argument.data());
    std::fputs(usage, stderr);
    std::fputs("詳しくは 'soremina --help' を実行してください。\n", stderr);
    return 2;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    bool wantsHelp = false;
    bool wantsVersion = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            // The end of the options: the program takes no other arguments.
            if (i + 1 < argc)
                return Refuse("余分な引数", argv[i + 1]);
            break;
        }
        if (argument == "--help") {
            wantsHelp = true;
        } else if (argument == "--version") {
            wantsVersion = true;
        } else if (argument == "--unpaced") {
            // Read by the entry point.
        } else if (const std::optional<int> values = QtOptionValues(argument)) {
            if (i + *values >= argc)
                return Refuse("値が必要なオプション", argument);
            i += *values;
        } else {
            return Refuse(argument.starts_with('-') ? "不明なオプション" : "余分な引数", argument);
        }
    }
    if (wantsHelp) {
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return 0;
    }
    if (wantsVersion) {
        std::puts("soremina " SOREMINA_VERSION);
        return 0;
    }
    return std::nullopt;
}
