#include "core/usage_text.h"

namespace {

// The guide, line by line. The leading blanks belong to the text: \u3000 is
// the full-width (ideographic) space, and line 4 starts with two ASCII blanks.
constexpr const char* UsageLines[] = {
    "半導体の種類",
    "\u3000温度依存性を知りたい半導体を選択します。",
    "\u3000基本設定はＳｉです。",
    "  詳細の設定は各材料事の特性値を変更することができます。",
    "\u3000",
    "ドーパント",
    "\u3000半導体に添加する不純物をそれぞれ入力してください。",
    "\u3000添加しない場合はそのままにしてください。",
    "",
    "実行",
    "\u3000本プログラムを実行します。",
    "",
    "\u3000\u3000",
};

}  // namespace

std::string UsageText()
{
    std::string text;
    for (const char* line : UsageLines) {
        if (line != UsageLines[0])
            text += '\n';
        text += line;
    }
    return text;
}
