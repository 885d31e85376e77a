// The pictures handed out and shown large: images name the live curves as
// the desktop's do, 画像をコピー puts the PNG on the clipboard, 印刷 and the
// browser's own print give the picture shown alone on one page, 拡大表示
// fills the screen with the fonts and lines scaled by the core's rule and
// Escape gives it back, and the usage dialog shows the desktop's chart guide.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, runWith, siteInBrowser } from './browser.mjs';
import { desktopChartGuide, desktopImageTexts } from './desktop.mjs';

const nTypeSilicon = ['39', '1E16', '45', '10000000000', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'];

const session = siteInBrowser();

async function openAfterRun(viewport) {
  const page = await openPage(session.browser, `${session.server.url}?unpaced`, viewport);
  await runWith(page, nTypeSilicon);
  return page;
}

const fromMenu = async (page, id) => {
  await page.click('summary[accesskey=g]');
  await page.click(`#${id}`);
};

// The texts of an SVG image in the order drawn, as written.
const svgTexts = (svg) => [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1].trim());
const liveNames = (texts) => texts.filter((text) => /^\S+\(T\) \S+ Nd=/.test(text));

test('each chart\'s image names the live curves as the desktop\'s does, the holes dashed; the copy is that PNG', async () => {
  const page = await openAfterRun();
  const desktop = desktopImageTexts(nTypeSilicon);
  const images = await page.evaluate(() => ['Chart1', 'Chart2', 'Chart3'].map((id) => globalThis.soremina.charts[id].svgText()));
  images.forEach((svg, i) => {
    const expected = liveNames(desktop[i]);
    assert.ok(expected.length > 0, `Chart${i + 1}: the desktop names its live curves`);
    assert.deepEqual(liveNames(svgTexts(svg)), expected, `Chart${i + 1}`);
  });
  assert.deepEqual(liveNames(desktop[0]), ['n(T) Si Nd=1E16 Na=1E10', 'p(T) Si Nd=1E16 Na=1E10']);
  assert.match(images[0], /stroke="#008000" stroke-width="1.5" stroke-dasharray/);

  // The hidden holes go unnamed.
  await page.click('#CheckBox4');
  const shown = await page.evaluate(() => globalThis.soremina.charts.Chart1.svgText());
  assert.deepEqual(liveNames(svgTexts(shown)), ['n(T) Si Nd=1E16 Na=1E10']);

  await session.browser.defaultBrowserContext().overridePermissions(session.server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await fromMenu(page, 'CopyImage');
  await page.waitForFunction(() => document.getElementById('StatusBar1').textContent === '画像をコピーしました');
  const copied = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    const bitmap = await createImageBitmap(await item.getType('image/png'));
    const rect = document.getElementById('Chart1').getBoundingClientRect();
    return { types: item.types, size: [bitmap.width, bitmap.height], expected: [Math.round(rect.width * 2), Math.round(rect.height * 2)] };
  });
  assert.deepEqual(copied.types, ['image/png']);
  assert.deepEqual(copied.size, copied.expected);
  await page.close();
});

test('画像をコピー where the browser refuses says so', async () => {
  const page = await openAfterRun();
  await page.evaluate(() => { navigator.clipboard.write = () => Promise.reject(new DOMException('denied', 'NotAllowedError')); });
  await fromMenu(page, 'CopyImage');
  await page.waitForSelector('#MessageBox[open]');
  assert.match(await page.$eval('#MessageText', (p) => p.textContent), /画像をコピーできませんでした/);
  await page.close();
});

// The pages of a PDF file.
const pdfPages = (pdf) => Buffer.from(pdf).toString('latin1').match(/\/Type\s*\/Page\b/g)?.length ?? 0;

// What print media shows of the page's top-level parts besides the picture.
const printedBesidesPicture = (page) => page.evaluate(() => [...document.body.children]
  .filter((element) => element.id !== 'PrintPicture' && getComputedStyle(element).display !== 'none').map((element) => element.tagName));

test('印刷 and the browser\'s print give the picture shown alone on one page of a PDF', async () => {
  const page = await openAfterRun();
  await page.evaluate(() => { window.print = () => { globalThis.printed = (globalThis.printed ?? 0) + 1; }; });
  await fromMenu(page, 'PrintImage');
  assert.equal(await page.evaluate(() => globalThis.printed), 1);
  assert.ok(await page.$eval('#PrintPicture', (box) => box.textContent.includes('n(T) Si Nd=1E16 Na=1E10')));
  await page.emulateMediaType('print');
  assert.deepEqual(await printedBesidesPicture(page), []);
  const box = await page.$eval('#PrintPicture svg', (svg) => svg.getBoundingClientRect().width);
  assert.ok(box > 600, `scaled to the paper: ${box}`);
  await page.emulateMediaType(null);
  assert.equal(pdfPages(await page.pdf({ format: 'A4' })), 1, 'the carrier chart');

  // The browser's own print, on every page with a picture: one page each.
  await page.evaluate(() => window.addEventListener('beforeprint', () => { globalThis.announced = (globalThis.announced ?? 0) + 1; }));
  for (const tab of ['TabSheet2', 'TabSheet3', 'TabSheet7']) {
    await page.click(`#${tab}`);
    assert.equal(pdfPages(await page.pdf({ format: 'A4', landscape: tab === 'TabSheet7' })), 1, tab);
  }
  assert.deepEqual(await page.evaluate(() => [globalThis.printed, globalThis.announced]), [1, 3]);
  await page.close();
});

// The scale the core gives for `element` filling the screen from `design`.
const coreScale = (page, element, design) => page.$eval(element, (box, design) => {
  const rect = box.getBoundingClientRect();
  return globalThis.soremina.core.projectorScale(rect.width, rect.height, design.width, design.height);
}, design);
const sizeOf = (page, selector) => page.$eval(selector, (box) => ({ width: box.getBoundingClientRect().width, height: box.getBoundingClientRect().height }));

test('拡大表示 fills the screen with the chart or the energy levels, scaled by the core\'s rule; Escape gives them back', async () => {
  const page = await openAfterRun({ width: 1600, height: 1000 });
  const design = await sizeOf(page, '#Chart1');
  await fromMenu(page, 'Projector');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'Chart1');
  const expected = await coreScale(page, '#Chart1', design);
  assert.ok(expected > 1, `${expected}`);
  await page.waitForFunction((scale) => globalThis.soremina.charts.Chart1.scale === scale, {}, expected);
  // Reading goes on at the scale: the pointer's point is the drawing's.
  const read = await page.evaluate(() => {
    const chart = globalThis.soremina.charts.Chart1;
    const { plot } = chart.layout();
    const rect = chart.canvas.getBoundingClientRect();
    return { x: rect.left + (plot.left + plot.width / 2) * chart.scale, y: rect.top + (plot.top + plot.height / 2) * chart.scale };
  });
  await page.mouse.click(read.x, read.y);
  assert.ok(await page.evaluate(() => globalThis.soremina.charts.Chart1.cursor !== null));
  await page.keyboard.press('Escape');  // where the browser leaves the key to the page
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.equal(await page.evaluate(() => globalThis.soremina.charts.Chart1.scale), 1);

  // The energy levels with their slider, by F11.
  await page.click('#TabSheet7');
  const energyDesign = await sizeOf(page, '#Page7');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'Page7');
  const energyScale = await coreScale(page, '#Page7', energyDesign);
  await page.waitForFunction((scale) => globalThis.soremina.energy.scale === scale, {}, energyScale);
  const slider = await page.$eval('#Page7 .energy-slider', (row) => parseFloat(getComputedStyle(row).fontSize));
  assert.ok(Math.abs(slider - 13 * energyScale) < 0.01, `${slider} for ${energyScale}`);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.equal(await page.evaluate(() => globalThis.soremina.energy.scale), 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('グラフの説明 in 使い方 shows the desktop\'s chart guide in the memo\'s place, 基本の説明 the usage again', async () => {
  const page = await openPage(session.browser, session.server.url);
  await page.click('summary[accesskey=h]');
  await page.click('#Tutorial1');
  await page.click('#ChartGuideButton');
  const shown = await page.evaluate(() => ({
    guide: document.getElementById('ChartGuideMemo').textContent,
    guideShown: document.getElementById('ChartGuideMemo').checkVisibility(),
    memoShown: document.getElementById('UsageMemo').checkVisibility(),
    button: document.getElementById('ChartGuideButton').textContent,
  }));
  assert.deepEqual({ ...shown, guide: undefined }, { guide: undefined, guideShown: true, memoShown: false, button: '基本の説明' });
  assert.equal(shown.guide, desktopChartGuide());
  await page.click('#ChartGuideButton');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('UsageMemo').checkVisibility(), document.getElementById('ChartGuideButton').textContent]),
    [true, 'グラフの説明']);
  await page.close();
});
