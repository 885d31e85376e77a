// The usage dialog: the program's usage in its memo, and the button
// グラフの説明 that shows the chart guide in the memo's place, then 基本の説明
// that shows the usage again, as the desktop's dialog does; both texts from
// the core.
export function connectUsage(core, { memo, guide, button }) {
  memo.textContent = core.usageText();
  guide.textContent = core.chartGuideText();
  button.addEventListener('click', () => {
    const showGuide = guide.hidden;
    memo.hidden = showGuide;
    guide.hidden = !showGuide;
    button.textContent = showGuide ? '基本の説明' : 'グラフの説明';
  });
}
