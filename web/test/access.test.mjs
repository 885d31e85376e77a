// The page for every hand and screen: axe-core finds no violation in any
// state a user reaches, on a laptop and on a phone; every control is a
// target of 24 × 24 CSS pixels at least; curves stand out from the plot;
// the report reads at 14 px on a phone without a cut column; a long message
// wraps within its dialog.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { keptPalette, plotBackground } from '../page/chart.js';
import { measuredPalette } from '../page/measured.js';
import { openPage, root, siteInBrowser } from './browser.mjs';
import { desktopMadeExercise } from './desktop.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core');
const laptop = { width: 1366, height: 768 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const smallestPhone = { width: 320, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const minimumTarget = 24;

const session = siteInBrowser();
const open = (viewport) => openPage(session.browser, `${session.server.url}?unpaced`, viewport);

async function run(page) {
  await page.click('#Button2');
  await page.waitForFunction(() => document.body.dataset.runState === 'Idle' && document.getElementById('StatusBar1').textContent === '終了しました');
}

// Runs with `text` in the acceptor density field, which any text reaches,
// and waits for the message it gives.
async function runWithAcceptorDensity(page, text) {
  await page.$eval('#Edit4', (field, text) => { field.value = text; }, text);
  await page.click('#Button2');
  await page.waitForSelector('#MessageBox[open]');
}

async function chooseGermaniumDetails(page) {
  await page.click('#ComboBox1', { clickCount: 3 });
  await page.keyboard.type(' Ge');
  await page.click('#CheckBox1');
}

const fromMenu = (key, item) => async (page) => {
  await page.click(`summary[accesskey=${key}]`);
  await page.click(item);
};
async function readChartByKeys(page) {
  await page.focus('#Chart1');
  await page.keyboard.press('ArrowRight');
}

async function openMeasured(page) {
  const input = await page.$('#OpenDialog2');
  await input.uploadFile(join(root, 'docs', 'examples', 'simulated_Si_Nd1E16_model_5pct_noise.csv'));
  await page.waitForFunction(() => globalThis.soremina.measured.count === 1);
}

async function enterFullScreen(page) {
  await fromMenu('g', '#Projector')(page);
  await page.waitForFunction(() => document.fullscreenElement !== null);
}
async function leaveFullScreen(page) {
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null);
}

const setDonorHigh = (page, text) => page.$eval('#ExerciseDonorHigh', (field, text) => { field.value = text; }, text);

// 演習を作る saving with no number as the donor's upper density.
async function refuseExerciseNumber(page) {
  await fromMenu('f', '#MakeExercise1')(page);
  await setDonorHigh(page, '1,5');
  await page.click('#ExerciseSave');
  await page.waitForFunction(() => document.getElementById('ExerciseMessage').textContent !== '');
}

// A per-student exercise of two questions, opened by its file input up to
// the student number's dialog.
async function openExercise(page) {
  const file = join(mkdtempSync(join(tmpdir(), 'soremina-access-')), 'exercise.soremina-exercise');
  writeFileSync(file, desktopMadeExercise({
    title: '演習', materialCode: 1, donor: { element: 'P', levelMeV: 45, densityLow: 1e15, densityHigh: 1e16 },
    acceptor: { element: '', levelMeV: 0, densityLow: 0, densityHigh: 0 }, columns: [0], firstT: 20, lastT: 800,
    stepT: 10, noisePercent: 0, seed: 1, perStudent: true,
    questions: [{ kind: 0, tolerancePercent: 0, explanation: '' }, { kind: 1, tolerancePercent: 20, explanation: '傾きから' }],
  }).file);
  await (await page.$('#OpenDialog3')).uploadFile(file);
  await page.waitForSelector('#StudentDialog[open]');
}
async function giveStudentNumber(page) {
  await page.type('#StudentNumber', '1');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#AnswerPanel:not([hidden])');
}

const toggleMenu = (key) => (page) => page.click(`summary[accesskey=${key}]`);
const pressEscape = (page) => page.keyboard.press('Escape');

// The states a user reaches, in the order one page goes through them; each
// `leave` returns to the state before.
const states = [
  { name: 'at load', enter: async () => {} },
  { name: 'after a run', enter: run },
  { name: 'a chart read by keys', enter: readChartByKeys, leave: pressEscape },
  { name: 'the data table', enter: (page) => page.click('#ShowTable'), leave: pressEscape },
  { name: 'measured data drawn', enter: openMeasured, leave: fromMenu('g', '#ClearKept') },
  { name: 'the energy levels', enter: (page) => page.click('#TabSheet7'), leave: (page) => page.click('#TabSheet1') },
  { name: 'the transport charts, |R_H| with 3π/8', enter: async (page) => { await page.click('#TabSheet8'); await page.click('#TransportChoice2'); await page.click('#AcousticHallFactor'); },
    leave: async (page) => { await page.click('#AcousticHallFactor'); await page.click('#TransportChoice1'); await page.click('#TabSheet1'); } },
  { name: 'the report', enter: (page) => page.click('#TabSheet6'), leave: (page) => page.click('#TabSheet1') },
  { name: 'the dopant fields', enter: (page) => page.click('#TabSheet4'), leave: (page) => page.click('#TabSheet5') },
  { name: 'the material details', enter: chooseGermaniumDetails, leave: (page) => page.click('#CheckBox1') },
  ...['f', 'e', 'g', 'c', 'h'].map((key) => ({ name: `the menu ${key} open`, enter: toggleMenu(key), leave: toggleMenu(key) })),
  { name: '使い方', enter: fromMenu('h', '#Tutorial1'), leave: pressEscape },
  { name: 'the chart guide', enter: async (page) => { await fromMenu('h', '#Tutorial1')(page); await page.click('#ChartGuideButton'); },
    leave: async (page) => { await page.click('#ChartGuideButton'); await pressEscape(page); } },
  { name: 'a chart full screen', enter: enterFullScreen, leave: leaveFullScreen },
  { name: 'the energy levels full screen', enter: async (page) => { await page.click('#TabSheet7'); await enterFullScreen(page); },
    leave: async (page) => { await leaveFullScreen(page); await page.click('#TabSheet1'); } },
  { name: 'バージョン情報', enter: fromMenu('h', '#About1'), leave: pressEscape },
  { name: 'the save dialog', enter: fromMenu('f', '#Save1'), leave: pressEscape },
  { name: 'the regions shown', enter: fromMenu('g', '#Regions1'), leave: fromMenu('g', '#Regions1') },
  { name: 'the 傾きを求める mode', enter: (page) => page.click('#SlopeMode'), leave: (page) => page.click('#SlopeMode') },
  { name: 'the 傾きを求める dialog', enter: fromMenu('g', '#Slope1'), leave: pressEscape },
  { name: 'the ドーパントを選ぶ dialog', enter: fromMenu('e', '#ChooseDopant1'), leave: pressEscape },
  { name: 'the student number dialog', enter: openExercise, leave: giveStudentNumber },
  { name: 'the answer panel checked', enter: async (page) => { await page.type('#Answer2', '45'); await page.click('#CheckAnswers'); } },
  { name: 'the 演習を作る form', enter: fromMenu('f', '#MakeExercise1'), leave: pressEscape },
  { name: 'the 演習を作る form refusing a number', enter: refuseExerciseNumber,
    leave: async (page) => { await setDonorHigh(page, '1E16'); await pressEscape(page); } },
  { name: 'the message dialog', enter: (page) => runWithAcceptorDensity(page, '1,5'), leave: (page) => page.click('#MessageBox button') },
];

// The controls a finger reaches in the shown part of the page (a modal
// dialog's when one is open) smaller than the minimum target.
function smallTargets(page, minimum) {
  return page.evaluate((minimum) => {
    const scope = document.querySelector('dialog[open]') ?? document;
    return [...scope.querySelectorAll('summary, button, input, select, [tabindex="0"]')]
      .filter((control) => control.checkVisibility())
      .map((control) => ({ control, box: control.getBoundingClientRect() }))
      .filter(({ box }) => box.width < minimum || box.height < minimum)
      .map(({ control, box }) => `${control.id || control.outerHTML.slice(0, 60)}: ${box.width}×${box.height}`);
  }, minimum);
}

function violations(page) {
  return page.evaluate(async () => {
    const { violations } = await globalThis.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

for (const [screen, viewport] of [['laptop', laptop], ['phone', phone]]) {
  describe(`on a ${screen}, axe-core finds nothing and every target is large enough`, () => {
    let page;
    before(async () => {
      page = await open(viewport);
      await page.addScriptTag({ path: axePath });
    });
    after(() => page.close());

    for (const { name, enter, leave } of states) {
      test(name, async () => {
        await enter(page);
        assert.deepEqual(await violations(page), []);
        assert.deepEqual(await smallTargets(page, minimumTarget), []);
        await leave?.(page);
      });
    }
  });
}

// WCAG's contrast ratio of two colours given as CSS colour texts.
function contrast(a, b) {
  const luminance = (color) => {
    const [r, g, b] = color.startsWith('#')
      ? [1, 3, 5].map((i) => parseInt(color.slice(i, i + 2), 16))
      : color.match(/\d+/g).slice(0, 3).map(Number);
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

test('every curve, kept run, measured set and legend mark stands out from its background by 3:1', async () => {
  const page = await open();
  const live = await page.evaluate(() => Object.values(globalThis.soremina.charts).flatMap((chart) => chart.series.map((s) => s.color)));
  // Each legend mark's colour and the first opaque background behind it.
  const marks = await page.$$eval('.series-legend .check > [aria-hidden]', (swatches) => swatches.map((swatch) => {
    let behind = swatch;
    while (getComputedStyle(behind).backgroundColor === 'rgba(0, 0, 0, 0)') behind = behind.parentElement;
    return [getComputedStyle(swatch).color, getComputedStyle(behind).backgroundColor];
  }));
  await page.close();
  const pairs = [...[...live, ...keptPalette, ...measuredPalette].map((color) => [color, plotBackground]), ...marks];
  const faint = pairs.filter(([color, background]) => contrast(color, background) < 3);
  assert.deepEqual(faint, []);
  assert.equal(marks.length, 2);
});

test('on a phone the readout box leaves the left axis\'s labels as they were', async () => {
  const page = await open(phone);
  await run(page);
  await page.$eval('#Chart1', (canvas) => canvas.scrollIntoView());
  // The pixels left of the plot, once every chart has drawn.
  const axisPixels = () => page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const chart = globalThis.soremina.charts.Chart1;
    const { width, height } = chart.canvas.getBoundingClientRect();
    const scale = chart.canvas.width / width;
    const { plot } = chart.geometry(width, height, chart.currentView());
    const pixels = chart.canvas.getContext('2d').getImageData(0, 0, Math.floor(plot.left * scale) - 2, chart.canvas.height).data;
    return { pixels: Array.from(pixels).join(), reading: chart.readout() !== null };
  });
  const unread = await axisPixels();
  const box = await (await page.$('#Chart1')).boundingBox();
  for (const fraction of [0.3, 0.5, 0.7, 0.9]) {
    await new Promise((resolve) => setTimeout(resolve, 400));  // taps apart, no double tap
    await page.touchscreen.tap(box.x + box.width * fraction, box.y + box.height / 2);
    assert.deepEqual(await axisPixels(), { pixels: unread.pixels, reading: true }, `a tap at ${fraction}`);
  }
  await page.close();
});

describe('the report on a phone', () => {
  const phoneOnItsSide = { ...phone, width: phone.height, height: phone.width };
  for (const [name, viewport] of [['390 px', phone], ['320 px', smallestPhone], ['on its side', phoneOnItsSide]]) {
    test(`${name}: text of 14 px, no column cut, no sideways scroll`, async () => {
      const page = await open(viewport);
      await run(page);
      await page.click('#TabSheet6');
      const report = await page.$eval('.grid-frame', (frame) => {
        const box = frame.getBoundingClientRect();
        const cells = [...frame.querySelectorAll('td')].filter((cell) => cell.textContent !== '' && cell.checkVisibility());
        return {
          cells: cells.length,
          small: cells.filter((cell) => parseFloat(getComputedStyle(cell).fontSize) < 14).length,
          cut: cells.filter((cell) => {
            const text = cell.getBoundingClientRect();
            return text.left < box.left || text.right > box.right || cell.scrollWidth > cell.clientWidth;
          }).map((cell) => cell.textContent),
          frameScrolls: frame.scrollWidth > frame.clientWidth || frame.scrollHeight > frame.clientHeight,
          pageScrollsSideways: document.documentElement.scrollWidth > innerWidth,
        };
      });
      assert.deepEqual(report, { cells: report.cells, small: 0, cut: [], frameScrolls: false, pageScrollsSideways: false });
      assert.ok(report.cells > 500, `${report.cells} cells`);
      await page.close();
    });
  }

  test('on a laptop the report stays a grid of five columns', async () => {
    const page = await open(laptop);
    await run(page);
    await page.click('#TabSheet6');
    const lefts = await page.$$eval('#StringGrid1 tr:nth-child(17) td', (cells) => cells.map((cell) => cell.getBoundingClientRect().left));
    assert.equal(new Set(lefts).size, 5);
    await page.close();
  });
});

test('a message wraps within its dialog at 320 px', async () => {
  const page = await open(smallestPhone);
  for (const text of ['9'.repeat(400), '1,5']) {
    await runWithAcceptorDensity(page, text);
    const fit = await page.$eval('#MessageBox', (dialog) => {
      const box = dialog.getBoundingClientRect();
      const message = document.getElementById('MessageText').getBoundingClientRect();
      return { inside: box.left >= 0 && box.right <= innerWidth && message.left >= box.left && message.right <= box.right,
        scrollsSideways: dialog.scrollWidth > dialog.clientWidth };
    });
    assert.deepEqual(fit, { inside: true, scrollsSideways: false }, text.slice(0, 10));
    await page.click('#MessageBox button');
  }
  await page.close();
});
