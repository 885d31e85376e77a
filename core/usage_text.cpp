#include "core/usage_text.h"

#include <cstddef>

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

// The guide to the charts' tools: the regions' rules, the slope tool and
// the measured-data format.
constexpr const char* ChartGuideLines[] = {
    "エネルギー準位",
    "\u3000選んだ温度のバンド図（Ec、Ev、ドナー準位 Ed、アクセプタ準位 Ea、真性準位 Ei、フェルミ準位 EF）と",
    "\u3000n、p、ni = √(n·p)、イオン化率、領域を示します。温度はスライダー（矢印キー、ホイール）か、",
    "\u3000グラフの点のクリックで選びます。実行中は選ぶまで最新の点に従います。",
    "",
    "領域を表示（Ctrl+B）",
    "\u3000温度依存性のグラフに三つの領域を色分けして示します。各点について次の順に判定します。",
    "\u3000真性領域：ni ≧ |Nd − Na|（不純物を添加しない場合、または Nd = Na の場合は全温度）",
    "\u3000不完全電離領域：多い方の不純物のイオン化率（Nd+/Nd または Na-/Na）が 90 % 未満",
    "\u3000飽和領域：そのほか",
    "",
    "傾きから活性化エネルギー",
    "\u3000対数目盛のグラフで Shift を押しながら左右にドラッグすると、その 1000/T の範囲の点について",
    "\u3000表示中の各曲線（計算、比較用、測定データ）の ln(値) と 1/T の最小二乗直線を引き、",
    "\u3000Ea = −k·d ln(値)/d(1/T) を eV で示します。点が二つ以上ある曲線だけに引きます。",
    "\u3000Esc キーかドラッグなしのクリックで消えます。",
    "",
    "測定データを重ねる（Ctrl+Shift+M）",
    "\u30001 行目に列名、2 行目から数値をカンマ、タブまたは空白で区切って書いたテキストファイル",
    "\u3000（UTF-8 または Shift-JIS、10000 行まで）。列名は T または 温度（K、必須）と、",
    "\u3000n または 電子濃度（cm^-3）、p または 正孔濃度（cm^-3）、EF または フェルミ準位（eV）の",
    "\u3000一つ以上です。列名の後に \"(K)\" のような単位を書けます。例：",
    "\u3000\u3000温度 (K),電子濃度 (cm^-3),フェルミ準位 (eV)",
    "\u3000\u3000300,1.0E16,0.92",
    "\u3000点で表示し、三つまで重ねられます。「比較を消す」で消えます。",
    "",
    "拡大表示（F11）",
    "\u3000表示中のグラフを別のウィンドウに大きく表示します。F11 で全画面、Esc で閉じます。",
};

// The lines joined by LF.
template <std::size_t Count>
std::string JoinedLines(const char* const (&lines)[Count])
{
    std::string text;
    for (std::size_t i = 0; i < Count; ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace

std::string UsageText()
{
    return JoinedLines(UsageLines);
}

std::string ChartGuideText()
{
    return JoinedLines(ChartGuideLines);
}
