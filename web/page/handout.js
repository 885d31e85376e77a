// The picture shown (a chart or the energy levels) handed out: copied to the
// clipboard as PNG where the browser lets the page, and printed (or saved as
// PDF by the browser's print) as its SVG image alone on a page, which the
// print stylesheet scales to the paper. The browser's own print command
// prints the same.
export function connectHandout({ shownPicture, container, status, showMessage }) {
  // The picture shown, drawn as the only thing to print; none leaves the
  // page to print as it is.
  const prepare = () => {
    const picture = shownPicture();
    container.replaceChildren();
    if (picture) container.innerHTML = picture.svgText().replace(/^<\?xml[^>]*>\s*/, '');
    document.body.toggleAttribute('data-print-picture', Boolean(picture));
  };
  window.addEventListener('beforeprint', prepare);
  window.addEventListener('afterprint', () => {
    container.replaceChildren();
    document.body.removeAttribute('data-print-picture');
  });

  return {
    print() {
      if (!shownPicture()) return;
      prepare();
      window.print();
    },
    async copy() {
      const picture = shownPicture();
      if (!picture) return;
      try {
        // The image promised as the item is made, which Safari requires.
        await navigator.clipboard.write([new ClipboardItem({ 'image/png': picture.pngBlob() })]);
        status('画像をコピーしました');
      } catch {
        showMessage('このブラウザでは画像をコピーできませんでした。画像として保存 (PNG) をお使いください。');
      }
    },
  };
}
