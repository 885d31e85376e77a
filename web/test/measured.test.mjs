// Measured data on the page against the desktop program: files in UTF-8
// and in code page 932, opened by the menu's file input, its shortcut or
// dropped onto a chart, draw the desktop's points, colours and legend
// names, a fourth replacing the oldest; the readout and the data table read
// them; 比較を消す removes them; a bad file shows the desktop's message and
// draws nothing.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { chartsDrawn, openPage, root, siteInBrowser } from './browser.mjs';
import { desktopCp932, desktopMeasured } from './desktop.mjs';

const dir = mkdtempSync(join(tmpdir(), 'soremina-measured-'));
const example = join(root, 'docs', 'examples', 'simulated_Si_Nd1E16_model_5pct_noise.csv');

function writeFile(name, bytes) {
  const path = join(dir, name);
  writeFileSync(path, bytes);
  return path;
}

// Japanese names in code page 932, rows out of order and p beside n.
const cp932File = writeFile('ホール測定.csv',
  desktopCp932('"温度 (K)"\t正孔濃度（cm^-3）\t電子濃度\r\n300\t1.5e10\t2e16\r\n100\t3E4\t1.9e16\r\n50\t2\t8e15\r\n'));
const semicolonFile = writeFile('europe.csv', 'T;EF\n77;1,05\n300;0,9\n');
const spaceFile = writeFile('blanks.txt', 'T n\n150 1e16\n250 2e16\n');

const session = siteInBrowser();
const open = () => openPage(session.browser, `${session.server.url}?unpaced`);

// The file chooser that `open` brings up; intercepted first (a round trip
// makes sure), since a chooser that opens before is never seen.
async function chooserOpenedBy(page, open) {
  const choosing = page.waitForFileChooser();
  await page.evaluate(() => 0);
  await open();
  return choosing;
}

async function openThroughMenu(page, path) {
  await page.click('summary[accesskey=g]');
  const chooser = await chooserOpenedBy(page, () => page.click('#Measured1'));
  await chooser.accept([path]);
}

// Drops the file at `path` onto the carrier chart as a drag from the
// desktop would.
async function dropOnChart(page, path) {
  const name = path.split('/').at(-1);
  const bytes = [...readFileSync(path)];
  await page.evaluate((name, bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], name));
    const canvas = document.getElementById('Chart1');
    for (const type of ['dragenter', 'dragover', 'drop'])
      canvas.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, bytes);
}

const legendCount = (page) => page.evaluate(() => globalThis.soremina.charts.Chart1.legend().length);

test('files in UTF-8 and code page 932, by menu and by drop, draw the desktop\'s points; a fourth replaces the oldest', async () => {
  const page = await open();
  const files = [example, cp932File, semicolonFile, spaceFile];
  for (const [i, file] of files.entries()) {
    if (i % 2) await dropOnChart(page, file);
    else await openThroughMenu(page, file);
    await page.waitForFunction((n) => globalThis.soremina.measured.count === n, {}, Math.min(i + 1, 3));
    if (i === 1) assert.deepEqual(await chartsDrawn(page), desktopMeasured(files.slice(0, 2)), 'UTF-8 and code page 932');
  }
  assert.deepEqual(await chartsDrawn(page), desktopMeasured(files));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Ctrl+Shift+M opens a file; the readout and the data table read its points; 比較を消す removes them', async () => {
  const page = await open();
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  const chooser = await chooserOpenedBy(page, () => page.keyboard.press('KeyM'));
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  await chooser.accept([cp932File]);
  await page.waitForFunction(() => globalThis.soremina.measured.count === 1);
  const read = await page.evaluate(() => globalThis.soremina.charts.Chart1.readoutLines(10).lines);
  assert.deepEqual(read, ['p = 3E4 cm^-3', 'n = 1.9E16 cm^-3']);
  await page.click('#ShowTable');
  const headings = await page.$$eval('#DataTable thead th', (cells) => cells.map((cell) => cell.textContent));
  assert.deepEqual(headings.slice(-2), ['p (cm^-3)ホール測定.csv p', 'n (cm^-3)ホール測定.csv n']);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#ClearKept', (button) => button.disabled), false);
  await page.click('summary[accesskey=g]');
  await page.click('#ClearKept');
  assert.equal(await legendCount(page), 0);
  assert.equal(await page.$eval('#ClearKept', (button) => button.disabled), true);
  await page.close();
});

for (const [name, content] of [
  ['a field that is no number', 'T,n\n20,1e12\n30,abc\n'],
  ['UTF-16 text', Buffer.from('\ufeffT,n\n20,1e12\n', 'utf16le')],
  ['a file over the limit', Buffer.alloc(4 * 1024 * 1024 + 1, '\n')],
]) {
  test(`${name} shows the desktop's message and draws nothing`, async () => {
    const path = writeFile('bad.csv', content);
    const page = await open();
    await openThroughMenu(page, path);
    await page.waitForSelector('#MessageBox[open]');
    assert.equal(await page.$eval('#MessageText', (text) => text.textContent), desktopMeasured([path]).message);
    assert.equal(await legendCount(page), 0);
    await page.close();
  });
}
