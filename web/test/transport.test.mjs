// The transport page against the desktop program: for an n-type and a
// p-type run the points of ρ, |R_H|, μn and μp with either Hall factor, the
// sign change's mark and note, the energy levels page's transport lines and
// the transport CSV file's bytes equal the desktop's, and so do measured ρ,
// R_H and μ_H drawn on them, and a Shift-drag's slope labels and lines;
// the mobilities stand at T along decades where the core places them; the
// buttons show one chart at a time.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { downloaded, nextFrame, openPage, runWith, siteInBrowser } from './browser.mjs';
import { desktopEnergyLevels, desktopMeasured, desktopSlopes, desktopTemperatureAxis, desktopTransport, desktopTransportCsv } from './desktop.mjs';

const session = siteInBrowser();
const open = () => openPage(session.browser, `${session.server.url}?unpaced`);

const nType = ['39', '1E16', '45', '10000000000', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'];
const pType = ['39', '1E10', '45', '1E15', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'];

// The transport charts' live curves as the desktop's reference gives them:
// ρ and |R_H| in rising 1000/T, μn and μp in rising T ([[x, y]]); the Hall
// chart's marks and note.
function shownTransport(page) {
  return page.evaluate(() => {
    const [resistivity, hall, mobility] = globalThis.soremina.transport.charts;
    const points = (series) => series.xs.map((x, i) => [x, series.ys[i]]);
    return {
      rho: points(resistivity.series[0]), RH: points(hall.series[0]),
      muN: points(mobility.series[0]), muP: points(mobility.series[1]),
      marks: hall.series[0].marks.xs.length, note: hall.model.modelNote,
    };
  });
}

// The page's pixel of the transport chart shown at x, halfway up the plot.
function pixelAt(page, x) {
  return page.evaluate((x) => {
    const g = globalThis.soremina.transport.shown().layout();
    return { x: g.rect.left + g.xOf(x), y: g.rect.top + g.plot.top + g.plot.height / 2 };
  }, x);
}

// A mouse drag with Shift held over the transport chart shown from x =
// `from` to `to`.
async function shiftDrag(page, from, to) {
  const [start, end] = [await pixelAt(page, from), await pixelAt(page, to)];
  await page.keyboard.down('Shift');
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 5 });
  await page.mouse.up();
  await page.keyboard.up('Shift');
}

// Saves through ファイル > 輸送特性を CSV で保存 and gives the file's bytes.
function saveTransportCsv(page, name) {
  return downloaded(page, `${name}.csv`, async () => {
    await page.click('summary[accesskey=f]');
    await page.click('#SaveTransport1');
    assert.equal(await page.$eval('#SaveKindChoice', (choice) => choice.hidden), true);
    await page.click('#SaveName', { clickCount: 3 });
    await page.keyboard.type(name);
    await page.click('#SaveDialog1 button[value=save]');
  });
}

describe('the transport page', () => {
  for (const [name, texts] of [['n-type silicon', nType], ['p-type silicon, Na 1E15', pType]]) {
    test(`ρ, |R_H|, μn and μp with r_H 1 and 3π/8, and the energy levels' lines, equal the desktop's: ${name}`, async () => {
      const page = await open();
      await runWith(page, texts);
      await page.click('#TabSheet8');
      const unity = await shownTransport(page);
      await page.click('#AcousticHallFactor');
      const acoustic = await shownTransport(page);
      assert.deepEqual({ unity, acoustic }, desktopTransport(texts));
      await page.click('#TabSheet7');
      const temperatures = [50, 300, 600];
      const values = [];
      for (const T of temperatures) {
        await page.evaluate((x) => globalThis.soremina.energy.chooseAt(x), 1000 / T);
        await nextFrame(page);
        values.push(await page.$$eval('#EnergyValues li', (items) => items.map((item) => item.textContent)));
      }
      assert.deepEqual(values, desktopEnergyLevels(texts, temperatures).map((levels) => levels.values));
      assert.ok(values.every((lines) => lines.some((line) => line.startsWith('R_H = '))));
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('領域を表示 shades the transport charts as the carrier chart; a Shift-drag over ρ fits an activation energy', async () => {
    const page = await open();
    await runWith(page, pType);
    await page.click('#TabSheet8');
    await page.keyboard.down('Control');
    await page.keyboard.press('b');
    await page.keyboard.up('Control');
    const bands = await page.evaluate(() => ({
      carrier: globalThis.soremina.regions.bands().map((band) => band.name),
      transport: globalThis.soremina.transportRegions.map((regions) => regions.bands().map((band) => band.name)),
    }));
    assert.ok(bands.carrier.length > 0);
    assert.deepEqual(bands.transport, [bands.carrier, bands.carrier, bands.carrier]);
    await shiftDrag(page, 22, 40);
    const labels = await page.evaluate(() => globalThis.soremina.transportSlopes[0].labels());
    assert.deepEqual(labels, desktopSlopes(pType, 22, 40, 'ResistivityChart').labels);
    assert.match(labels[0], /^E = [0-9.]+ eV（1000\/T [0-9.]+–[0-9.]+, \d+ 点）$/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('μn and μp stand at T along decades of T where the core places them; read, tabled, kept and shaded along T', async () => {
    const page = await open();
    await runWith(page, nType);
    await page.click('#TabSheet8');
    await page.click('#TransportChoice3');
    await page.keyboard.down('Control');
    await page.keyboard.press('b');
    await page.keyboard.up('Control');
    await page.evaluate(() => globalThis.soremina.keepRun());
    const axis = desktopTemperatureAxis();
    const placed = await page.evaluate((fractions) => {
      const { soremina } = globalThis;
      const chart = soremina.transport.shown();
      const g = chart.layout();
      const { x } = chart.currentView();
      soremina.showTable(chart);
      const rows = [...document.querySelectorAll('#DataTable tbody th')].map((cell) => cell.textContent);
      document.getElementById('DataTable').close();
      const alongT = soremina.transportRegions[2].bands();
      return {
        range: [x.lower, x.upper], xs: chart.series[0].xs, kept: chart.kept[0].curves[0].xs,
        pixels: chart.series[0].xs.map(g.xOf), expected: fractions.map((f) => g.plot.left + g.plot.width * f),
        heading: chart.readoutLines(300).heading, rows: [rows[0], rows.at(-1)],
        bands: alongT.map((band) => [band.from, band.to]),
        carrierBands: soremina.regions.bands().map((band) => [1000 / band.from, 1000 / band.to]),
      };
    }, axis.fractions);
    assert.deepEqual(placed.range, [axis.lower, axis.upper]);
    assert.deepEqual(placed.xs, axis.temperatures);
    assert.deepEqual(placed.kept, axis.temperatures);
    assert.deepEqual(placed.pixels, placed.expected);
    assert.deepEqual(placed.heading, ['T = 300 K', '1000/T = 3.333 K^-1']);
    assert.deepEqual(placed.rows, ['10', '1000']);
    assert.ok(placed.bands.length > 0);
    assert.deepEqual(placed.bands, placed.carrierBands);

    // A click at 300 K chooses the energy levels' temperature.
    const at300 = await pixelAt(page, 300);
    await page.mouse.click(at300.x, at300.y);
    assert.equal(await page.evaluate(() => globalThis.soremina.energy.points[globalThis.soremina.energy.chosen].T), 300);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a Shift-drag over the mobility chart fits the desktop\'s power laws: labels and lines', async () => {
    const page = await open();
    await runWith(page, pType);
    await page.click('#TabSheet8');
    await page.click('#TransportChoice3');
    const desktop = desktopSlopes(pType, 195, 405, 'MobilityChart');
    assert.deepEqual(desktop.labels, ['∝ T^-2.073（T 200–400 K, 21 点）', '∝ T^-2.181（T 200–400 K, 21 点）']);
    await shiftDrag(page, 195, 405);
    assert.deepEqual(await page.evaluate(() => globalThis.soremina.transportSlopes[2].labels()), desktop.labels);
    assert.equal(await page.evaluate(() => globalThis.soremina.transport.shown().view), null);
    // Over the range the desktop's pixels gave, the lines are the desktop's.
    const [from, , to] = desktop.lines[0];
    const lines = await page.evaluate(([from, to]) => {
      const tool = globalThis.soremina.transportSlopes[2];
      tool.fit(from, to);
      return tool.lines().map((line) => [...line.from, ...line.to]);
    }, [from, to]);
    assert.deepEqual(lines, desktop.lines);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('輸送特性を CSV で保存 downloads the desktop\'s file, byte for byte, with either Hall factor', async () => {
    for (const texts of [nType, pType]) {
      const page = await open();
      assert.equal(await page.$eval('#SaveTransport1', (item) => item.disabled), true);
      await runWith(page, texts);
      const unity = await saveTransportCsv(page, 'unity');
      await page.click('#TabSheet8');
      await page.click('#AcousticHallFactor');
      const acoustic = await saveTransportCsv(page, 'acoustic');
      const desktop = desktopTransportCsv(texts);
      assert.equal(unity.toString('latin1'), desktop.unity.toString('latin1'));
      assert.equal(acoustic.toString('latin1'), desktop.acoustic.toString('latin1'));
      assert.match(unity.toString('latin1'), /^T \(K\),n \(cm\^-3\),p/);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test('measured ρ, R_H (as |R_H|) and μ_H are drawn on the transport charts as on the desktop', async () => {
    const path = join(mkdtempSync(join(tmpdir(), 'soremina-transport-')), 'hall.csv');
    writeFileSync(path, 'T (K),rho (Ω·cm),RH (cm^3/C),muH (cm^2/(V·s))\n200,0.5,-8E2,1.6e3\n100,2.5,-4e3,12E2\n');
    const page = await open();
    await runWith(page, nType);
    await page.click('summary[accesskey=g]');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#Measured1')]);
    await chooser.accept([path]);
    await page.waitForFunction(() => globalThis.soremina.measured.count === 1);
    const names = ['ResistivityChart', 'HallChart', 'MobilityChart'];
    const mine = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
      const chart = globalThis.soremina.charts[name];
      return [name, chart.curves().filter((c) => c.shown && c.markStyle === null).map((c) => ({ quantity: c.quantity, points: c.xs.map((x, i) => [x, c.ys[i]]) }))];
    })), names);
    const desktop = desktopMeasured([path]);
    for (const name of names) {
      const measured = desktop[name].curves.slice(-1)[0];
      assert.deepEqual(mine[name].map((curve) => curve.points), [measured], name);
    }
    assert.deepEqual(names.map((name) => mine[name][0].quantity), ['ρ', '|R_H|', 'μ_H']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the buttons show one chart at a time, which the chart commands take; an unknown material is named', async () => {
    const page = await open();
    await runWith(page, [...nType.slice(0, 10), '7']);
    await page.click('#TabSheet8');
    const visible = () => page.evaluate(() => ({
      canvases: ['ResistivityChart', 'HallChart', 'MobilityChart'].filter((id) => !document.getElementById(id).hidden),
      shown: globalThis.soremina.shownChart().canvas.id,
      note: globalThis.soremina.shownChart().model.modelNote,
    }));
    assert.deepEqual(await visible(), { canvases: ['ResistivityChart'], shown: 'ResistivityChart', note: 'この材料の移動度はありません' });
    await page.click('#TransportChoice3');
    assert.deepEqual(await visible(), { canvases: ['MobilityChart'], shown: 'MobilityChart', note: 'この材料の移動度はありません' });
    assert.equal(await page.evaluate(() => globalThis.soremina.transport.shown().series[0].xs.length), 0);
    assert.equal(await page.$eval('#SaveTransport1', (item) => item.disabled), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
