// The regions and the slope tool on the page against the desktop program:
// every point's region and the bands' names, and the slope labels of a
// range, equal the desktop's; the range chosen by two taps in the
// 傾きを求める mode, by a Shift-drag or typed into the dialog fits the same
// points; the lines go with their curves.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openPage, runWith, siteInBrowser } from './browser.mjs';
import { desktopRegions, desktopSlopeLabels } from './desktop.mjs';

const session = siteInBrowser();
const open = (viewport) => openPage(session.browser, `${session.server.url}?unpaced`, viewport);
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

const nType = ['39', '1E16', '45', '10000000000', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'];
const pTypeGermanium = ['0', '1e10', '10', '5.5e15', '0.22', '0.29', '4', '0.7437', '4.774', '235', '2'];
const undoped = ['', '', '', '', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'];

const slopeLabels = (page) => page.evaluate(() => globalThis.soremina.slopes.labels());

// The page's pixel of the carrier chart at x = 1000/T, halfway up the plot.
function pixelAt(page, x) {
  return page.evaluate((x) => {
    const g = globalThis.soremina.charts.Chart1.layout();
    return { x: g.rect.left + g.xOf(x), y: g.rect.top + g.plot.top + g.plot.height / 2 };
  }, x);
}

describe('the regions', () => {
  for (const [name, texts] of [['n-type silicon', nType], ['p-type germanium', pTypeGermanium], ['undoped silicon', undoped]]) {
    test(`every point's region and the bands of ${name} equal the desktop's`, async () => {
      const page = await open();
      await runWith(page, texts);
      await page.keyboard.down('Control');
      await page.keyboard.press('b');
      await page.keyboard.up('Control');
      const mine = await page.evaluate(() => {
        const regions = globalThis.soremina.regions;
        return { regions: regions.pointRegions, bands: regions.bands().map((band) => band.name), pressed: document.getElementById('Regions1').getAttribute('aria-pressed') };
      });
      assert.equal(mine.pressed, 'true');
      assert.deepEqual({ regions: mine.regions, bands: mine.bands }, desktopRegions(texts));
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe('the slope tool', () => {
  const ranges = [[nType, 22, 55], [nType, 12, 55], [undoped, 8.7, 36], [pTypeGermanium, 6.07, 30]];
  test('the labels of a range typed into the dialog equal the desktop\'s', async () => {
    const page = await open();
    for (const [texts, from, to] of ranges) {
      await runWith(page, texts);
      await page.click('summary[accesskey=g]');
      await page.click('#Slope1');
      await page.$eval('#SlopeFrom', (field, text) => { field.value = text; }, String(from));
      await page.$eval('#SlopeTo', (field, text) => { field.value = text; }, String(to));
      await page.click('#SlopeDialog button[value=fit]');
      assert.deepEqual(await slopeLabels(page), desktopSlopeLabels(texts, from, to), `${from}–${to}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a text that is no number keeps the dialog open with a message', async () => {
    const page = await open();
    await runWith(page, nType);
    await page.click('summary[accesskey=g]');
    await page.click('#Slope1');
    await page.$eval('#SlopeFrom', (field) => { field.value = 'abc'; });
    await page.click('#SlopeDialog button[value=fit]');
    assert.equal(await page.$eval('#SlopeDialog', (dialog) => dialog.open), true);
    assert.equal(await page.$eval('#SlopeMessage', (p) => p.textContent), '1000/T の範囲を数値で入力してください');
    await page.close();
  });

  test('two taps in the 傾きを求める mode fit the range between them, on a phone', async () => {
    const page = await open(phone);
    await runWith(page, nType);
    await page.tap('#SlopeMode');
    assert.equal(await page.$eval('#SlopeHint', (hint) => hint.hidden), false);
    for (const x of [22, 55]) {
      const at = await pixelAt(page, x);
      await page.touchscreen.tap(at.x, at.y);
      await new Promise((resolve) => setTimeout(resolve, 400));  // not a double tap
    }
    assert.deepEqual(await slopeLabels(page), desktopSlopeLabels(nType, 22, 55));
    assert.equal(await page.$eval('#SlopeMode', (button) => button.getAttribute('aria-pressed')), 'false');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a Shift-drag fits, a click removes the lines, and the lines go with their curves', async () => {
    const page = await open();
    await runWith(page, nType);
    await page.keyboard.down('Control');
    await page.keyboard.press('r');  // kept: its two curves are fitted too
    await page.keyboard.up('Control');
    const [from, to] = [await pixelAt(page, 22), await pixelAt(page, 55)];
    const shiftDrag = async () => {
      await page.keyboard.down('Shift');
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 5 });
      await page.mouse.up();
      await page.keyboard.up('Shift');
    };
    await shiftDrag();
    const live = desktopSlopeLabels(nType, 22, 55);
    assert.deepEqual(await slopeLabels(page), [...live, ...live]);
    assert.equal(await page.evaluate(() => globalThis.soremina.charts.Chart1.view), null, 'no zoom');
    await page.mouse.click(from.x, from.y);
    assert.deepEqual(await slopeLabels(page), []);

    await shiftDrag();
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('r');  // 比較を消す: the kept run's lines go
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    assert.deepEqual(await slopeLabels(page), live);
    await runWith(page, nType);  // a new run: the live curves' lines go
    assert.deepEqual(await slopeLabels(page), []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
