// The page in a real browser against the desktop program: the same report,
// log, parameter file and CSV for the same field texts; a desktop-made file
// opens and runs; a bad field shows the desktop's message and starts
// nothing; pause holds the points; the page reloads and runs offline; the
// one-file page runs from file://; the energy levels page shows the
// desktop's values and levels, follows the run and is chosen by slider,
// wheel or a click on a chart. Each model of the 計算 menu gives the
// desktop's results, marks its degenerate points and names itself.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { downloaded, launchBrowser, nextFrame, openPage, serveSite, serviceWorkerInControl, site } from './browser.mjs';
import { desktopCp932, desktopCsv, desktopEnergyLevels, desktopEntered, desktopRun } from './desktop.mjs';

// The field texts in log order: Edit1 to Edit4, Edit7 to Edit12, Edit13.
const parameterSets = [
  { name: 'n-type silicon, the default dopants', texts: ['39', '1E16', '45', '10000000000', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'] },
  { name: 'p-type germanium typed in lower case', texts: ['0', '1e10', '10', '5.5e15', '0.22', '0.29', '4', '0.7437', '4.774', '235', '2'] },
  { name: 'intrinsic GaAs with empty dopant fields', texts: ['', '', '', '', '0.067', '0.47', '1', '1.519', '5.405', '204', '3'] },
  { name: 'odd number texts and a code outside ASCII', texts: ['.5', '2.5E+17', '.', '1e+', '0.33', '0.55', '6', '1.12', '4.73', '636', '材料①～−¥‖—€😀ｱ'] },
];

const dir = mkdtempSync(join(tmpdir(), 'soremina-web-'));
let browser;
let server;

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function setFields(page, texts) {
  await page.evaluate((texts) => {
    ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13']
      .forEach((id, i) => (document.getElementById(id).value = texts[i]));
  }, texts);
}

function waitForRunEnd(page) {
  return page.waitForFunction(() => document.body.dataset.runState === 'Idle' && document.getElementById('StatusBar1').textContent === '終了しました');
}

// What the page holds after its run: the grid's cells, the log, and the
// bytes of the parameter file and of the CSV it would download.
function results(page) {
  return page.evaluate(() => {
    const bytes = (array) => Array.from(array);
    const page = globalThis.soremina;
    return { cells: page.cells, log: page.log, parameterFile: bytes(page.parameterFileBytes()), csv: bytes(page.csvBytes()) };
  }).then((r) => ({ ...r, parameterFile: Buffer.from(r.parameterFile), csv: Buffer.from(r.csv) }));
}

// Saves through ファイル > 保存 under `name` with the file type `kind`
// (1 text, 3 CSV) and gives the downloaded file's bytes.
function saveThroughMenu(page, name, kind, extension) {
  return downloaded(page, `${name}${extension}`, async () => {
    await page.click('summary[accesskey=f]');
    await page.click('#Save1');
    await page.click('#SaveName', { clickCount: 3 });
    await page.keyboard.type(name);
    await page.select('#SaveKind', kind);
    await page.click('#SaveDialog1 button[value=save]');
  });
}

async function runInPage(page, texts) {
  await setFields(page, texts);
  await page.click('#Button2');
  await waitForRunEnd(page);
  return results(page);
}

describe('a run in the page gives the desktop program\'s texts', () => {
  for (const { name, texts } of parameterSets) {
    test(name, async () => {
      const page = await openPage(browser, `${server.url}?unpaced`);
      const mine = await runInPage(page, texts);
      const desktop = desktopRun(texts);
      assert.deepEqual(mine.cells, desktop.cells);
      assert.deepEqual(mine.log, desktop.log);
      assert.ok(mine.parameterFile.equals(desktop.parameterFile), 'the saved parameter file, byte for byte');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the CSV download equals the desktop export\'s CSV file', async () => {
    const page = await openPage(browser, `${server.url}?unpaced`);
    const { texts } = parameterSets[0];
    await runInPage(page, texts);
    const downloaded = await saveThroughMenu(page, 'report', '3', '.csv');
    const desktop = desktopRun(texts, { csv: true });
    assert.equal(downloaded.toString('latin1'), desktop.csv.toString('latin1'));
    await page.close();
  });
});

test('a parameter file the desktop saved opens, fills the fields and runs', async () => {
  const desktop = desktopRun(parameterSets[1].texts);
  const file = join(dir, 'germanium.txt');
  writeFileSync(file, desktop.parameterFile);
  const page = await openPage(browser, `${server.url}?unpaced`);
  const input = await page.$('#OpenDialog1');
  await input.uploadFile(file);
  await waitForRunEnd(page);
  const fields = await page.evaluate(() =>
    ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13', 'ComboBox1']
      .map((id) => document.getElementById(id).value));
  assert.deepEqual(fields, ['0', '10000000000', '10', '5.5E15', '0.22', '0.29', '4', '0.7437', '4.774', '235', '2', ' Ge']);
  const reopened = desktopRun(fields.slice(0, 11));
  const mine = await results(page);
  assert.deepEqual(mine.cells, reopened.cells);
  assert.ok((await saveThroughMenu(page, 'germanium', '1', '.txt')).equals(reopened.parameterFile));
  await page.close();
});

test('a bad field shows the desktop\'s message and starts nothing', async () => {
  const page = await openPage(browser, `${server.url}?unpaced`);
  await runInPage(page, parameterSets[0].texts);
  const before = await results(page);
  const bad = [...parameterSets[1].texts];
  bad[7] = '1,17';
  await setFields(page, bad);
  await page.click('#Button2');
  await page.waitForSelector('#MessageBox[open]');
  const message = await page.$eval('#MessageText', (p) => p.textContent);
  assert.equal(message, desktopRun(bad).error);
  assert.equal(await page.evaluate(() => document.body.dataset.runState), 'Idle');
  assert.deepEqual(await results(page), before);
  await page.close();
});

test('pause holds the points, resume goes on to 1000 K', async () => {
  const page = await openPage(browser, server.url);
  await page.click('#Button2');
  await page.waitForFunction(() => globalThis.soremina.log.length >= 11 + 5);
  await page.click('#Button3');
  const held = await page.evaluate(() => globalThis.soremina.log.length);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await page.evaluate(() => globalThis.soremina.log.length), held);
  assert.equal(await page.evaluate(() => document.body.dataset.runState), 'Paused');
  await page.click('#Button5');
  await waitForRunEnd(page);
  const log = await page.evaluate(() => globalThis.soremina.log);
  assert.equal(log.length, 111);
  assert.deepEqual(log.slice(11).map((line) => line.split('   ')[0]), Array.from({ length: 100 }, (_, i) => String(10 * (i + 1))));
  await page.close();
});

test('after the first visit the page reloads and runs with the server gone', async () => {
  const own = await serveSite();
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `${own.url}?unpaced`);
  await serviceWorkerInControl(page);
  await own.close();
  await page.reload();
  await page.waitForSelector('body[data-ready=true]');
  const { log } = await runInPage(page, parameterSets[0].texts);
  assert.equal(log.length, 111);
  await context.close();
});

test('the one-file page runs from file://', async () => {
  const page = await openPage(browser, `file://${join(site, 'soremina.html')}?unpaced`);
  const mine = await runInPage(page, parameterSets[2].texts);
  assert.deepEqual(mine.log, desktopRun(parameterSets[2].texts).log);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Texts as typed, pasted and dropped into the dopant fields: the filter
// sees typed keys only; line breaks stay in a pasted or dropped text.
const enteredTexts = [
  '0123456789.E+-e,/ ｱ', '-5', '1E16', '１２', '1,5', '  39 ', '9'.repeat(400), 'abc', '', '3\n9', '😀',
];

describe('typing, pasting and dropping into a field give the desktop\'s texts and run', () => {
  const ways = {
    typed: (page) => (text) => page.keyboard.type(text),
    pasted: (page) => async (text) => {
      await page.evaluate((text) => navigator.clipboard.writeText(text), text);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyV', { commands: ['Paste'] });
      await page.keyboard.up('Control');
    },
    // A drag from another program, let go in the field.
    dropped: (page) => async (text, field) => {
      const cdp = await page.createCDPSession();
      const box = await field.boundingBox();
      const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
      for (const type of ['dragEnter', 'dragOver', 'drop'])
        await cdp.send('Input.dispatchDragEvent', { type, x: box.x + box.width / 2, y: box.y + box.height / 2, data });
      await cdp.detach();
    },
  };
  let page;
  before(async () => {
    await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-sanitized-write']);
    page = await openPage(browser, `${server.url}?unpaced`, { width: 320, height: 640 });
    await page.click('#TabSheet4');
  });
  after(() => page.close());

  for (const text of enteredTexts) {
    test(JSON.stringify(text.length > 20 ? `${text.slice(0, 20)}…` : text), async () => {
      const desktop = desktopEntered(text);
      for (const [way, enter] of Object.entries(ways)) {
        const mine = [];
        for (const id of ['Edit1', 'Edit2', 'Edit3', 'Edit4']) {
          const field = await page.$(`#${id}`);
          await field.evaluate((field) => { field.value = ''; field.scrollIntoView(); field.focus(); });
          await enter(page)(text, field);
          mine.push(await field.evaluate((field) => field.value));
        }
        assert.deepEqual(mine, desktop[way], way);
      }
      assert.deepEqual(desktop.pasted, Array(4).fill(text), 'a paste goes in whole');
      // The pasted texts run, or are refused with the desktop's message, which
      // wraps within its dialog.
      const texts = await page.evaluate(() => globalThis.soremina.fieldTexts());
      const outcome = desktopRun(texts);
      await page.click('#Button2');
      const shown = await page.waitForFunction(() => document.getElementById('MessageBox').open
        || (document.body.dataset.runState === 'Idle' && document.getElementById('StatusBar1').textContent === '終了しました'));
      if (outcome.error !== undefined) {
        const message = await page.$eval('#MessageBox', (box) => ({
          text: box.querySelector('#MessageText').textContent, right: box.getBoundingClientRect().right,
          cut: box.scrollWidth > box.clientWidth,
        }));
        assert.equal(message.text, outcome.error);
        assert.ok(!message.cut && message.right <= 320, JSON.stringify(message));
        await page.keyboard.press('Escape');
      } else {
        assert.deepEqual(await page.evaluate(() => globalThis.soremina.log), outcome.log);
      }
      await shown.dispose();
    });
  }
});

describe('the material box', () => {
  // Edit10, Edit11, Edit12, Edit7, Edit8, Edit9, Edit13 and the caption.
  const germanium = ['0.7437', '4.774', '235', '0.22', '0.29', '4', '2', ' Geの性質'];
  const galliumArsenide = ['1.519', '5.405', '204', '0.067', '0.47', '1', '3', ' GaAsの性質'];
  const shown = (page) => page.evaluate(() =>
    ['Edit10', 'Edit11', 'Edit12', 'Edit7', 'Edit8', 'Edit9', 'Edit13']
      .map((id) => document.getElementById(id).value).concat(document.getElementById('GroupBox1Caption').textContent));
  const typeMaterial = async (page, name) => {
    await page.click('#ComboBox1', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.keyboard.type(name);
  };

  test('a typed name chooses its material whatever the blanks around and the case', async () => {
    const page = await openPage(browser, server.url);
    assert.equal(await page.$eval('#CheckBox1', (box) => box.disabled), true);
    for (const [typed, expected] of [[' Ge', germanium], ['gaas ', galliumArsenide], ['GE', germanium], ['Ga As', germanium], ['GaAs', galliumArsenide]]) {
      await typeMaterial(page, typed);
      assert.deepEqual(await shown(page), expected, typed);
    }
    assert.equal(await page.$eval('#CheckBox1', (box) => box.disabled), false);
    await page.close();
  });

  test('a name that is no material is pointed out on 実行 and neither fills nor runs', async () => {
    const page = await openPage(browser, `${server.url}?unpaced`);
    await typeMaterial(page, ' Ge');
    await typeMaterial(page, 'xyz');
    assert.deepEqual(await shown(page), germanium);
    await page.click('#Button2');
    await page.waitForSelector('#MessageBox[open]');
    assert.equal(await page.$eval('#MessageText', (p) => p.textContent),
      '材料「xyz」は一覧にありません。Si、Ge、GaAs のどれかを選ぶか入力してください。');
    assert.equal(await page.evaluate(() => document.body.dataset.runState), 'Idle');
    assert.deepEqual(await page.evaluate(() => globalThis.soremina.log), ['Memo1']);
    await page.click('#MessageBox button');
    await typeMaterial(page, 'gaas');
    await page.click('#Button2');
    await waitForRunEnd(page);
    assert.equal((await page.evaluate(() => globalThis.soremina.log))[10], '3');
    await page.close();
  });
});

test('the saved files hold every character of code page 932 in the desktop\'s bytes', async () => {
  const page = await openPage(browser, server.url);
  // Each character the code page decodes to, on a line of its own (LF is
  // no byte of a double-byte code).
  const { characters, bytes } = await page.evaluate(() => {
    const decoder = new TextDecoder('shift_jis');
    const found = new Set();
    for (let lead = 0x81; lead <= 0xfc; ++lead)
      for (let trail = 0x40; trail <= 0xfc; ++trail) {
        const text = decoder.decode(Uint8Array.of(lead, trail));
        if ([...text].length === 1 && text !== '\ufffd') found.add(text);
      }
    for (let byte = 0xa1; byte <= 0xdf; ++byte) found.add(decoder.decode(Uint8Array.of(byte)));
    const characters = [...found];
    globalThis.soremina.log = characters;
    return { characters, bytes: Array.from(globalThis.soremina.parameterFileBytes()) };
  });
  assert.ok(characters.length > 7000 && characters.includes('ⅰ') && characters.includes('纊') && characters.includes('￤'));
  const lines = (buffer) => buffer.toString('latin1').split('\r\n').slice(0, -1);
  const mine = lines(Buffer.from(bytes));
  const desktop = lines(desktopCp932(characters.map((c) => `${c}\r\n`).join('')));
  const hex = (text) => Buffer.from(text, 'latin1').toString('hex');
  const differing = characters.flatMap((c, i) => (mine[i] === desktop[i] ? [] : [`${c} ${hex(mine[i])} ≠ ${hex(desktop[i])}`]));
  assert.deepEqual(differing, []);
  await page.close();
});

test('a CSV field with a quote, a comma or a blank is written as the desktop export writes it', async () => {
  const rows = [['say "hi"', 'a,b', ' lead', 'trail ', 'plain'], ['5"', 'x"y,z', '', '""', 'ｱ;;'], ['', '', 'end', '', '']];
  const page = await openPage(browser, server.url);
  const bytes = await page.evaluate((rows) => {
    rows.forEach((row, r) => row.forEach((text, c) => globalThis.soremina.setCell(c, r, text)));
    return Array.from(globalThis.soremina.csvBytes());
  }, rows);
  assert.equal(Buffer.from(bytes).toString('latin1'), desktopCsv(rows).toString('latin1'));
  await page.close();
});

test('the charts: titles by the toggles, decade labels, kept runs, PNG and SVG', async () => {
  const page = await openPage(browser, `${server.url}?unpaced`);
  await runInPage(page, parameterSets[0].texts);
  await page.click('#CheckBox4');
  await page.keyboard.down('Control');
  await page.keyboard.press('r');
  await page.keyboard.up('Control');
  const { svg, png, size } = await page.evaluate(async () => {
    const chart = globalThis.soremina.charts.Chart1;
    const blob = await chart.pngBlob();
    const bitmap = await createImageBitmap(blob);
    const rect = chart.canvas.getBoundingClientRect();
    return { svg: chart.svgText(), png: [bitmap.width, bitmap.height], size: [Math.round(rect.width * 2), Math.round(rect.height * 2)] };
  });
  for (const text of ['n形半導体における電子濃度の温度依存性', 'n(T) (cm^-3)', '1000/T (K)', '>1e+16<', 'Si Nd=1E16 Na=1E10'])
    assert.ok(svg.includes(text), text);
  assert.deepEqual(png, size);
  await page.close();
});

// Downloads through the グラフ menu's item `id` and gives the file's text.
async function downloadThroughMenu(page, id, name) {
  const bytes = await downloaded(page, name, async () => {
    await page.click('summary[accesskey=g]');
    await page.click(`#${id}`);
  });
  return bytes.toString('utf8');
}

// The texts of an SVG image in the order drawn.
function svgTexts(svg) {
  const entities = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"' };
  return [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1].replace(/&\w+;/g, (e) => entities[e]).trim());
}


describe('the energy levels page', () => {
  // The values read out (the list beside the picture) and the levels'
  // names its image draws after them, once the next frame has drawn.
  const shownLevels = async (page) => {
    await nextFrame(page);
    const { values, svg } = await page.evaluate(() => ({
      values: [...document.querySelectorAll('#EnergyValues li')].map((item) => item.textContent),
      svg: globalThis.soremina.energy.svgText(),
    }));
    const drawn = svgTexts(svg);
    return { values, names: values.length ? drawn.slice(drawn.lastIndexOf(values.at(-1)) + 1) : [], drawn };
  };
  const temperatures = [10, 300, 1000];

  for (const { name, texts } of parameterSets.slice(0, 2)) {
    test(`the values and levels at ${temperatures.join(', ')} K are the desktop's: ${name}`, async () => {
      const page = await openPage(browser, `${server.url}?unpaced`);
      await runInPage(page, texts);
      await page.click('#TabSheet7');
      const mine = [];
      for (const T of temperatures) {
        await page.evaluate((x) => globalThis.soremina.energy.chooseAt(x), 1000 / T);
        const { values, names } = await shownLevels(page);
        mine.push({ values, names });
      }
      assert.deepEqual(mine, desktopEnergyLevels(texts, temperatures));
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('it follows the run until the slider, a key, the wheel or a click on a chart chooses; images of it', async () => {
    const page = await openPage(browser, server.url);
    // The slider catches up with the run at the next frame.
    const slider = async () => {
      await nextFrame(page);
      return page.$eval('#TrackBar1', (s) => ({
        value: Number(s.value), max: Number(s.max), disabled: s.disabled, text: s.getAttribute('aria-valuetext'),
        label: s.labels[0].textContent,
      }));
    };
    await page.click('#TabSheet7');
    assert.equal(await page.$eval('#EnergyLevels', (c) => c.getAttribute('aria-label')), 'エネルギー準位の図');
    assert.deepEqual(await slider(), { value: 0, max: 0, disabled: true, text: null, label: '温度' });
    // Before a run the bare axis, as on the desktop.
    const empty = await shownLevels(page);
    assert.deepEqual(empty.values, []);
    assert.deepEqual(empty.drawn.slice(0, 3), ['エネルギー (eV)', '-0.1', '0.0']);
    assert.ok(!empty.drawn.includes('EF'));

    await page.click('#Button2');
    await page.waitForFunction(() => globalThis.soremina.log.length >= 11 + 5);
    await page.click('#Button3');
    const published = await page.evaluate(() => globalThis.soremina.log.length - 11);
    assert.deepEqual(await slider(), { value: published - 1, max: published - 1, disabled: false, text: `T = ${published * 10} K`, label: '温度' });

    await page.focus('#TrackBar1');
    await page.keyboard.press('ArrowLeft');
    const box = await (await page.$('#TrackBar1')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel({ deltaY: 100 });
    await page.click('#Button5');
    await waitForRunEnd(page);
    const chosen = `T = ${(published - 2) * 10} K`;
    assert.deepEqual(await slider(), { value: published - 3, max: 99, disabled: false, text: chosen, label: '温度' });
    assert.equal((await shownLevels(page)).values[0], chosen);

    // A click on a chart's point chooses its temperature; the chart stays.
    await page.click('#TabSheet2');
    const chart = await (await page.$('#Chart2')).boundingBox();
    await page.mouse.click(chart.x + chart.width * 0.5, chart.y + chart.height * 0.5);
    const read = await page.evaluate(() => {
      const chart = globalThis.soremina.charts.Chart2;
      return chart.readoutLines(chart.pointerX).heading[0];
    });
    assert.equal((await slider()).text, read);
    assert.equal(await page.$eval('#TabSheet2', (tab) => tab.getAttribute('aria-selected')), 'true');

    // The image commands act on the page; 全体表示 does not.
    await page.click('#TabSheet7');
    assert.deepEqual(await page.$$eval('#SavePng, #SaveSvg, #FullView', (items) => items.map((item) => item.disabled)), [false, false, true]);
    const svg = await downloadThroughMenu(page, 'SaveSvg', 'EnergyLevels.svg');
    const { values, names } = await shownLevels(page);
    for (const text of [read, ...values, ...names, 'エネルギー (eV)']) assert.ok(svgTexts(svg).includes(text), text);
    const [png, size] = await page.evaluate(async () => {
      const energy = globalThis.soremina.energy;
      const bitmap = await createImageBitmap(await energy.pngBlob());
      const rect = energy.canvas.getBoundingClientRect();
      return [[bitmap.width, bitmap.height], [Math.round(rect.width * 2), Math.round(rect.height * 2)]];
    });
    assert.deepEqual(png, size);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('no page scrolls sideways', () => {
  const screens = [
    { name: 'laptop', viewport: { width: 1280, height: 800 } },
    { name: '10-inch tablet in landscape', viewport: { width: 1280, height: 800, isMobile: true, hasTouch: true } },
    { name: 'phone in portrait', viewport: { width: 360, height: 740, isMobile: true, hasTouch: true } },
  ];
  for (const { name, viewport } of screens) {
    test(name, async () => {
      const page = await openPage(browser, `${server.url}?unpaced`, viewport);
      await runInPage(page, parameterSets[0].texts);
      for (const tab of ['TabSheet1', 'TabSheet2', 'TabSheet3', 'TabSheet6', 'TabSheet7', 'TabSheet4']) {
        await page.click(`#${tab}`);
        const [scroll, width] = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
        assert.ok(scroll <= width, `${tab}: ${scroll} > ${width}`);
      }
      await page.close();
    });
  }
});

test('a dragged rectangle zooms, the right button scrolls, a drag back shows all; a tap reads the curves', async () => {
  const page = await openPage(browser, `${server.url}?unpaced`, { width: 800, height: 900, hasTouch: true });
  await runInPage(page, parameterSets[0].texts);
  const box = await (await page.$('#Chart1')).boundingBox();
  const at = (fx, fy) => [box.x + box.width * fx, box.y + box.height * fy];
  const view = () => page.evaluate(() => globalThis.soremina.charts.Chart1.currentView());
  const full = await view();
  const drag = async (from, to) => {
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, { steps: 5 });
    await page.mouse.up();
  };
  await drag(at(0.3, 0.3), at(0.6, 0.6));
  const zoomed = await view();
  assert.ok(zoomed.x.lower > full.x.lower && zoomed.x.upper < full.x.upper);
  assert.ok(zoomed.y.lower > full.y.lower && zoomed.y.upper < full.y.upper);
  await page.mouse.move(...at(0.5, 0.5));
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(...at(0.6, 0.5), { steps: 3 });
  await page.mouse.up({ button: 'right' });
  const scrolled = await view();
  assert.ok(scrolled.x.lower < zoomed.x.lower, 'dragged right, the view goes left');
  assert.ok(Math.abs((scrolled.x.upper - scrolled.x.lower) - (zoomed.x.upper - zoomed.x.lower)) < 1e-9);
  await drag(at(0.6, 0.6), at(0.3, 0.3));
  assert.deepEqual(await view(), full);

  await page.touchscreen.tap(...at(0.5, 0.5));
  const readout = await page.evaluate(() => globalThis.soremina.charts.Chart1.readout());
  assert.match(readout.heading[0], /^T = \d+ K$/);
  assert.match(readout.lines[0], /^n = [\d.]+E1\d cm\^-3$/);
  await page.close();
});

test('比較用に残す is refused during a run and while paused, and keeps a finished run once', async () => {
  const page = await openPage(browser, server.url);
  const keepByKey = async () => {
    await page.keyboard.down('Control');
    await page.keyboard.press('r');
    await page.keyboard.up('Control');
  };
  const kept = () => page.evaluate(() => globalThis.soremina.charts.Chart1.kept.length);
  const keepOff = () => page.$eval('#KeepRun', (item) => item.disabled);
  await page.click('#Button2');
  await page.waitForFunction(() => globalThis.soremina.log.length >= 11 + 5);
  assert.equal(await keepOff(), true);
  await keepByKey();
  await page.click('#Button3');
  assert.equal(await keepOff(), true);
  await keepByKey();
  assert.equal(await kept(), 0);
  await page.click('#Button5');
  await waitForRunEnd(page);
  assert.equal(await keepOff(), false);
  await keepByKey();
  await keepByKey();
  assert.equal(await kept(), 1);
  assert.equal(await keepOff(), true);
  await page.close();
});

test('index.html opened from a disk says it needs a web server and names soremina.html', async () => {
  const page = await browser.newPage();
  await page.goto(`file://${join(site, 'index.html')}`);
  await page.waitForSelector('#MessageBox[open]');
  const message = await page.$eval('#MessageText', (p) => p.textContent);
  assert.match(message, /ウェブサーバー/);
  assert.match(message, /soremina\.html/);
  assert.equal(await page.$eval('#StatusBar1', (bar) => bar.textContent), message);
  await page.close();
});

describe('a run by link', () => {
  const fields = (page) => page.evaluate(() =>
    ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13', 'ComboBox1']
      .map((id) => document.getElementById(id).value));

  test('リンクをコピー gives a link that fills the fields, chooses the model and runs to the typed run\'s report', async () => {
    const cases = [[' Ge', parameterSets[1].texts, models[0]], [' Si', parameterSets[3].texts, models[1]], [' GaAs', parameterSets[2].texts, models[2]]];
    for (const [material, texts, [item, model]] of cases) {
      const page = await openPage(browser, `${server.url}?unpaced`);
      await chooseModel(page, item);
      await page.click('#ComboBox1', { clickCount: 3 });
      await page.keyboard.type(material);
      const typed = await runInPage(page, texts);
      const typedFields = await fields(page);
      await page.click('summary[accesskey=g]');
      await page.click('#CopyLink');
      const link = await page.evaluate(() => location.href);
      assert.ok(link.includes(`#v=1&model=${model}&material=`), link);
      const opened = await openPage(browser, link);
      await waitForRunEnd(opened);
      assert.deepEqual(await fields(opened), typedFields, material);
      assert.deepEqual(await checkedModels(opened), [item]);
      const mine = await results(opened);
      assert.deepEqual(mine.cells, typed.cells);
      assert.deepEqual(mine.log, typed.log);
      assert.ok(mine.parameterFile.equals(typed.parameterFile));
      await page.close();
      await opened.close();
    }
  });

  test('a malformed link shows a Japanese message and leaves the defaults', async () => {
    const fresh = await openPage(browser, `${server.url}?unpaced`);
    const defaults = await fields(fresh);
    await fresh.close();
    const good = 'v=1&model=search&material=Si&Ed=39&Nd=1E16&Ea=45&Na=1E10&me=0.33&mh=0.55&Mc=6&Eg0=1.17&alpha=4.73&beta=636&code=1';
    const cases = [
      ['another version', good.replace('v=1', 'v=9'), /版/],
      ['a field missing', good.replace('&Mc=6', ''), /Mc/],
      ['an unknown model', good.replace('model=search', 'model=x'), /モデル/],
      ['a field the core refuses', good.replace('Eg0=1.17', 'Eg0=1%2C17'), /1,17/],
      ['a material not in the list', good.replace('material=Si', 'material=Xe'), /Xe/],
      ['no form at all', '%%%', /項目/],
    ];
    for (const [name, fragment, detail] of cases) {
      const page = await openPage(browser, `${server.url}?unpaced#${fragment}`);
      await page.waitForSelector('#MessageBox[open]');
      const message = await page.$eval('#MessageText', (p) => p.textContent);
      assert.match(message, /このリンクからは実行できません/, name);
      assert.match(message, detail, name);
      assert.deepEqual(await fields(page), defaults, name);
      assert.deepEqual(await page.evaluate(() => [document.body.dataset.runState, globalThis.soremina.log]), ['Idle', ['Memo1']], name);
      await page.close();
    }
  });
});

describe('menus', () => {
  test('every menu opens within a 320 px window, labels as one text', async () => {
    const page = await openPage(browser, server.url, { width: 320, height: 640, isMobile: true, hasTouch: true });
    for (const key of ['f', 'e', 'g', 'c', 'h']) {
      await page.click(`summary[accesskey=${key}]`);
      const [left, right, spread] = await page.$eval(`summary[accesskey=${key}]`, (title) => {
        const box = title.parentElement.querySelector('.items').getBoundingClientRect();
        // The label's first and last character sit on one line, close together.
        const button = title.parentElement.querySelector('.items button');
        const range = document.createRange();
        range.selectNodeContents(button.firstChild);
        const label = range.getBoundingClientRect();
        const u = button.querySelector('u')?.getBoundingClientRect() ?? { left: label.right };
        return [box.left, box.right, u.left - label.right];
      });
      assert.ok(left >= 0 && right <= 320, `${key}: ${left}…${right}`);
      assert.ok(spread >= 0 && spread < 20, `${key}: a gap of ${spread} px in the label`);
      await page.click(`summary[accesskey=${key}]`);
    }
    await page.close();
  });

  test('arrow keys, Home and End move through the items; Escape returns to the title', async () => {
    const page = await openPage(browser, server.url);
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute('accesskey'));
    await page.focus('summary[accesskey=f]');
    // The ファイル menu's last item, whatever commands it has.
    const last = await page.$eval('summary[accesskey=f] + .items > :last-child', (item) => item.id);
    const steps = [['ArrowDown', 'Open1'], ['ArrowDown', 'Save1'], ['End', last], ['ArrowDown', 'Open1'], ['ArrowUp', last],
      ['Home', 'Open1'], ['ArrowRight', 'N5'], ['ArrowLeft', 'Open1'], ['ArrowLeft', 'Tutorial1'], ['Escape', 'h']];
    for (const [key, expected] of steps) {
      await page.keyboard.press(key);
      assert.equal(await focused(), expected, key);
    }
    assert.equal(await page.evaluate(() => document.querySelectorAll('details.menu[open]').length), 0);
    await page.close();
  });
});

test('使い方 and バージョン情報 are modal, read-only, within a 320 px window, and close by Escape or their button', async () => {
  const page = await openPage(browser, server.url, { width: 320, height: 640, isMobile: true, hasTouch: true });
  for (const [item, dialog] of [['#Tutorial1', '#Form3'], ['#About1', '#Form2']]) {
    for (const close of ['Escape', 'button']) {
      await page.click('summary[accesskey=h]');
      await page.click(item);
      const state = await page.$eval(dialog, (box) => {
        const rect = box.getBoundingClientRect();
        const editable = [...box.querySelectorAll('textarea, input, [contenteditable]')].length;
        return { modal: box.matches(':modal'), editable, left: rect.left, right: rect.right, bottom: rect.bottom };
      });
      assert.deepEqual([state.modal, state.editable], [true, 0], item);
      assert.ok(state.left >= 0 && state.right <= 320 && state.bottom <= 640, `${item}: ${JSON.stringify(state)}`);
      if (close === 'Escape') await page.keyboard.press('Escape');
      else await page.click(`${dialog} button[value=ok]`);
      assert.equal(await page.$eval(dialog, (box) => box.open), false, `${item} by ${close}`);
    }
  }
  const help = await page.$eval('#Form3', (box) => box.textContent);
  for (const control of ['入力欄', '貼り付け', '詳細の設定', 'デフォルト値', '一時停止', 'グラフ', 'ドラッグ', '全体表示', '読み取り', 'エネルギー準位',
    '比較用に残す', '比較を消す', 'ファイル > 開く', 'CSV形式(*.csv)', 'コードページ 932', 'PNG', 'SVG', 'リンクをコピー',
    'ネットワークがなくても', 'soremina.html', '画像をコピー', '印刷', 'PDF', '拡大表示', 'グラフの説明'])
    assert.ok(help.includes(control), control);
  await page.close();
});

describe('the charts by touch and by keyboard', () => {
  const view = (page, chart = 'Chart1') => page.evaluate((id) => globalThis.soremina.charts[id].currentView(), chart);
  const width = (range) => range.upper - range.lower;

  test('one finger zooms and then scrolls, a pinch zooms about its centre, a double tap shows all; beside a chart the page scrolls', async () => {
    const page = await openPage(browser, `${server.url}?unpaced`, { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await runInPage(page, parameterSets[0].texts);
    await page.click('#TabSheet2');
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const swipe = async (from, to) => {
      await touch('touchStart', [from]);
      for (let i = 1; i <= 6; ++i) await touch('touchMove', [[from[0] + (to[0] - from[0]) * i / 6, from[1] + (to[1] - from[1]) * i / 6]]);
      await touch('touchEnd', []);
    };
    const box = await (await page.$('#Chart2')).boundingBox();
    const at = (fx, fy) => [box.x + box.width * fx, box.y + box.height * fy];
    const full = await view(page, 'Chart2');
    const scrolled = () => page.evaluate(() => window.scrollY);
    assert.equal(await scrolled(), 0);

    await swipe(at(0.3, 0.3), at(0.7, 0.7));
    const zoomed = await view(page, 'Chart2');
    assert.ok(zoomed.x.lower > full.x.lower && zoomed.x.upper < full.x.upper, 'a finger drag zooms');
    await swipe(at(0.5, 0.5), at(0.7, 0.5));
    const moved = await view(page, 'Chart2');
    assert.ok(moved.x.lower < zoomed.x.lower, 'a finger drag over a zoomed view scrolls it');
    assert.ok(Math.abs(width(moved.x) - width(zoomed.x)) < 1e-9);
    assert.equal(await scrolled(), 0, 'a drag on a chart leaves the page where it is');

    // Double tap, then a pinch of the full view: the values under its centre stay there.
    for (let i = 0; i < 2; ++i) { await touch('touchStart', [at(0.5, 0.5)]); await touch('touchEnd', []); }
    assert.deepEqual(await view(page, 'Chart2'), full, 'a double tap shows all');
    const centre = at(0.55, 0.45);
    const valuesAt = () => page.evaluate(([x, y]) => {
      const chart = globalThis.soremina.charts.Chart2;
      const rect = chart.canvas.getBoundingClientRect();
      const g = chart.layout();
      return [g.xAt(x - rect.left), g.yAt(y - rect.top)];
    }, centre);
    const before = await valuesAt();
    const spread = (d) => [[centre[0] - d, centre[1] - d], [centre[0] + d, centre[1] + d]];
    await touch('touchStart', spread(20));
    for (const d of [30, 40, 50, 60]) await touch('touchMove', spread(d));
    await touch('touchEnd', []);
    const pinched = await view(page, 'Chart2');
    assert.ok(Math.abs(width(pinched.x) / width(full.x) - 1 / 3) < 1e-4, `three times closer: ${JSON.stringify(pinched)}`);
    const after = await valuesAt();
    for (const [i, axis] of ['x', 'y'].entries()) assert.ok(Math.abs(after[i] - before[i]) < 1e-4 * width(full[axis]), `${after[i]} ≠ ${before[i]}`);

    // A finger on the input column moves the page (the carrier chart's page is the taller).
    await page.click('#TabSheet1');
    const left = await (await page.$('.left')).boundingBox();
    const y = left.y + left.height - 20;
    await swipe([200, y], [200, y - 300]);
    await page.waitForFunction(() => window.scrollY > 0);
    await page.close();
  });

  test('by keyboard alone: fill, run, pause and resume, read a chart\'s points, zoom and return, the data table, save', async () => {
    const page = await openPage(browser, server.url, { width: 1366, height: 768 });
    const focused = () => page.evaluate(() => document.activeElement.id);
    const tabTo = async (id) => {
      for (let i = 0; i < 80 && (await focused()) !== id; ++i) await page.keyboard.press('Tab');
      assert.equal(await focused(), id);
    };
    const press = async (key) => page.keyboard.press(key);
    await tabTo('TabSheet5');
    await press('ArrowLeft');
    await tabTo('Edit2');
    await page.keyboard.down('Control'); await press('a'); await page.keyboard.up('Control');
    await page.keyboard.type('1E16');
    await tabTo('Button2');
    await press('Enter');
    await page.waitForFunction(() => globalThis.soremina.log.length >= 11 + 5);
    assert.equal(await focused(), 'Button3');
    await press('Enter');
    assert.equal(await page.evaluate(() => document.body.dataset.runState), 'Paused');
    assert.equal(await focused(), 'Button5');
    await press('Enter');
    await waitForRunEnd(page);
    const cells = await page.evaluate(() => globalThis.soremina.cells);
    assert.equal(cells[1][0], '1E16');

    // The arrows read point after point; the live region says what the box shows.
    await tabTo('Chart1');
    const announced = () => page.$eval('#ChartAnnounce', (p) => p.textContent);
    const shown = () => page.evaluate(() => {
      const chart = globalThis.soremina.charts.Chart1;
      const readout = chart.readout();
      const chosen = readout.points.findIndex((p) => p.index === chart.cursorPoint().index);
      return [...readout.heading, readout.lines[chosen]].join('、');
    });
    const reads = [];
    for (const key of ['End', 'Home', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'ArrowLeft']) {
      await press(key);
      assert.equal(await announced(), await shown(), key);
      reads.push(await announced());
    }
    assert.match(reads[0], /^T = 10 K、1000\/T = 100 K\^-1、n = /);
    assert.match(reads[1], /^T = 1000 K、1000\/T = 1 K\^-1、n = [\d.]+E1\d cm\^-3$/);
    assert.match(reads[2], /^T = 990 K、.*、n = /);
    assert.match(reads[3], /^T = 990 K、.*、p = /, 'down to the lower curve');
    assert.equal(reads[4], reads[3], 'no curve below p');
    assert.equal(reads[5], reads[2], 'up to n again');
    assert.equal(reads[6], reads[1]);

    // + and Enter zoom about the cursor; Shift with an arrow scrolls; − and Backspace show all.
    const full = await view(page);
    const cursorX = await page.evaluate(() => globalThis.soremina.charts.Chart1.cursor.x);
    await press('+');
    await press('Enter');
    const zoomed = await view(page);
    assert.ok(Math.abs(width(zoomed.x) / width(full.x) - 1 / 4) < 1e-9);
    assert.ok(zoomed.x.lower <= cursorX && cursorX <= zoomed.x.upper);
    await page.keyboard.down('Shift'); await press('ArrowLeft'); await page.keyboard.up('Shift');
    assert.ok((await view(page)).x.lower < zoomed.x.lower);
    await press('-');
    assert.deepEqual(await view(page), full);
    await press('+');
    await press('Backspace');
    assert.deepEqual(await view(page), full);

    // T shows the data; the 300 K row holds the report's texts; Escape closes and returns to the chart.
    await press('t');
    assert.equal(await page.$eval('#DataTable', (d) => d.matches(':modal')), true);
    const table = await page.$eval('#DataTable table', (t) => ({
      caption: t.caption.textContent,
      headers: [...t.tHead.rows[0].cells].map((c) => c.textContent),
      rows: [...t.tBodies[0].rows].map((r) => [...r.cells].map((c) => c.textContent)),
    }));
    assert.equal(table.caption, 'n形半導体における電子濃度と正孔濃度の温度依存性');
    assert.deepEqual(table.headers, ['T (K)', '1000/T (K^-1)', 'n (cm^-3)', 'p (cm^-3)']);
    assert.equal(table.rows.length, 100);
    const reportRow = cells.find((row) => row[0] === '300');
    const tableRow = table.rows.find((row) => row[0] === '300');
    assert.deepEqual([tableRow[0], ...tableRow.slice(2)], reportRow.slice(0, 3));
    assert.deepEqual(table.rows.map((row) => row[0]), cells.slice(16, 116).map((row) => row[0]));
    await press('Escape');
    assert.equal(await page.$eval('#DataTable', (d) => d.open), false);
    assert.equal(await focused(), 'Chart1');
    await tabTo('ShowTable');
    await press('Enter');
    assert.equal(await page.$eval('#DataTable', (d) => d.open), true);
    await press('Escape');

    // Ctrl+S, a name and Enter download the parameter file.
    const file = await downloaded(page, 'by-keys.txt', async () => {
      await page.keyboard.down('Control'); await press('s'); await page.keyboard.up('Control');
      assert.equal(await focused(), 'SaveName');
      await page.keyboard.down('Control'); await press('a'); await page.keyboard.up('Control');
      await page.keyboard.type('by-keys');
      await press('Enter');
    });
    assert.equal(file.toString('latin1').split('\r\n')[1], '1E16');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The field texts in log order of the parameter sets the models are
// compared on.
const silicon = ['0.33', '0.55', '6', '1.170', '4.73', '636', '1'];
const modelSets = [
  { name: 'the defaults', texts: parameterSets[0].texts },
  { name: 'Si Nd 1E19', texts: ['39', '1E19', '45', '10000000000', ...silicon] },
  { name: 'compensated Si, Nd = Na = 1E16', texts: ['39', '1E16', '45', '1E16', ...silicon] },
  { name: 'GaAs Nd 1E17', texts: ['6', '1E17', '28', '1E10', '0.067', '0.47', '1', '1.519', '5.405', '204', '3'] },
  { name: 'p-type Ge Na 3E18', texts: ['10', '1E10', '11', '3E18', '0.22', '0.29', '4', '0.7437', '4.774', '235', '2'] },
];
// The 計算 menu's items with the desktop tool's model keys.
const models = [['StandardSearch1', 'search'], ['ExactBoltzmann1', 'boltzmann'], ['ExactFermiDirac1', 'fermi-dirac']];

async function chooseModel(page, item) {
  await page.click('summary[accesskey=c]');
  await page.click(`#${item}`);
}

function checkedModels(page) {
  return page.$$eval('[role=radio][aria-checked=true]', (items) => items.map((item) => item.id));
}

describe('each model of the 計算 menu gives the desktop\'s report, log and parameter file', () => {
  // One page runs them all, as a user would one after another.
  let page;
  before(async () => { page = await openPage(browser, `${server.url}?unpaced`); });
  after(() => page?.close());
  for (const { name, texts } of modelSets) {
    for (const [item, model] of models) {
      test(`${name}, ${model}`, async () => {
        await chooseModel(page, item);
        const mine = await runInPage(page, texts);
        const desktop = desktopRun(texts, { model });
        assert.deepEqual(mine.cells, desktop.cells);
        assert.deepEqual(mine.log, desktop.log);
        assert.ok(mine.parameterFile.equals(desktop.parameterFile), 'the saved parameter file, byte for byte');
        assert.deepEqual(page.errors, []);
      });
    }
  }
});

describe('the models on the charts', () => {
  // Si Nd 1E19 at 300 K: n degenerate, p not.
  const x300 = 1000 / 300;
  const chartState = (page) => page.evaluate((x) => {
    const { Chart1, Chart2 } = globalThis.soremina.charts;
    return {
      names: Chart1.kept.map((run) => run.name),
      notes: [Chart1, Chart2].map((chart) => chart.model?.modelNote),
      places: [Chart1, Chart2].map((chart) => chart.notePlace),
      nMarked: Chart1.series[0].marks.xs.includes(x),
      pMarked: Chart1.series[1].marks.xs.includes(x),
      EFMarked: Chart2.series[0].marks.xs.includes(x),
      carrierReadout: Chart1.readoutLines(x).lines,
      keptMarks: Chart2.kept.map((run) => run.curves[0].marks.xs.length),
    };
  }, x300);

  test('a run takes the model chosen at its start; marks, readout, note and kept name follow it', async () => {
    const page = await openPage(browser, server.url);
    assert.deepEqual(await checkedModels(page), ['StandardSearch1'], '標準の探索 at every start');
    await setFields(page, modelSets[1].texts);
    await chooseModel(page, 'ExactFermiDirac1');
    await page.click('#Button2');
    await chooseModel(page, 'StandardSearch1');
    assert.deepEqual(await checkedModels(page), ['StandardSearch1']);
    await waitForRunEnd(page);
    assert.deepEqual((await results(page)).cells, desktopRun(modelSets[1].texts, { model: 'fermi-dirac' }).cells);
    await page.keyboard.down('Control');
    await page.keyboard.press('r');
    await page.keyboard.up('Control');
    const fermiDirac = await chartState(page);
    assert.deepEqual(fermiDirac.names, ['Si Nd=1E19 Na=1E10 FD']);
    assert.deepEqual(fermiDirac.notes, ['計算: 厳密解（フェルミ・ディラック統計）', '計算: 厳密解（フェルミ・ディラック統計）']);
    assert.equal(`計算: ${await page.$eval('#ExactFermiDirac1', (item) => item.textContent)}`, fermiDirac.notes[0], 'the menu names the model as the charts do');
    assert.ok(fermiDirac.places.every((place) => ['TopRight', 'TopLeft', 'BottomRight', 'BottomLeft', 'Outside'].includes(place)));
    assert.deepEqual([fermiDirac.nMarked, fermiDirac.pMarked, fermiDirac.EFMarked], [true, false, true]);
    // The live n, then the kept n, each marked; p of neither.
    assert.deepEqual(fermiDirac.carrierReadout.map((line) => line.endsWith(' 縮退')), [true, false, true, false]);
    assert.ok(fermiDirac.keptMarks[0] > 0);

    await chooseModel(page, 'ExactBoltzmann1');
    await page.click('#Button2');
    await waitForRunEnd(page);
    const boltzmann = await chartState(page);
    assert.deepEqual(boltzmann.notes, ['計算: 厳密解（ボルツマン統計）', '計算: 厳密解（ボルツマン統計）']);
    assert.deepEqual(boltzmann.carrierReadout.map((line) => line.split(' ').slice(-1)[0]),
      ['縮退（ボルツマン統計の適用範囲外）', fermiDirac.carrierReadout[1].split(' ').slice(-1)[0], '縮退', fermiDirac.carrierReadout[3].split(' ').slice(-1)[0]]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

test('parameters the exact model cannot balance end the run with the desktop\'s message', async () => {
  const page = await openPage(browser, `${server.url}?unpaced`);
  await chooseModel(page, 'ExactFermiDirac1');
  // n-type, as the desktop's test: EF lies near Ec. Edit7 is the electron
  // mass, Edit10 Eg(0).
  const cases = [['electron mass 0', 4, '0'], ['n and p overflow', 7, '-1E300'], ['level unresolved', 7, '1E12']];
  for (const [name, field, text] of cases) {
    const texts = [...modelSets[0].texts];
    texts[field] = text;
    await setFields(page, texts);
    await page.click('#Button2');
    await page.waitForSelector('#MessageBox[open]');
    assert.equal(await page.$eval('#MessageText', (p) => p.textContent), '10 K でこのパラメータの電荷中性を計算できません.', name);
    assert.deepEqual(await page.evaluate(() => [document.body.dataset.runState, globalThis.soremina.charts.Chart1.series[0].xs.length]), ['Idle', 0], name);
    await page.$eval('#MessageBox', (box) => box.close());
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
