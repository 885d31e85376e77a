// Speed and size of the page in headless Chromium: the bytes a first visit
// loads (gzipped), the time from navigation to a page ready for input, the
// computation of an unpaced 100-point run with each model, and whether a
// paced run shows every point in a frame of its own. Medians of repeated measurements.
//   node bench/page_bench.mjs   (after scripts/web.sh --build)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openPage, serveSite, site } from '../test/browser.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const defaults = ['39', '1E16', '45', '10000000000', '0.33', '0.55', '6', '1.170', '4.73', '636', '1'];

const worker = readFileSync(join(site, 'sw.js'), 'utf8');
const files = ['sw.js', ...JSON.parse(worker.match(/const files = (\[.*\]);/)[1]).filter((f) => f !== './')];
const gzipped = files.reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file)), { level: 9 }).length, 0);
console.log(`first visit: ${files.length} files, ${(gzipped / 1024).toFixed(1)} KiB gzipped`);

const server = await serveSite();
const browser = await launchBrowser();

const readyTimes = [];
for (let i = 0; i < 9; ++i) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, server.url);
  readyTimes.push(await page.evaluate(() => performance.getEntriesByName('soremina-ready')[0].startTime));
  await context.close();
}
console.log(`navigation to ready: median ${median(readyTimes).toFixed(0)} ms (of ${readyTimes.map((t) => t.toFixed(0)).join(', ')})`);

const page = await openPage(browser, server.url);
// The three models of the 計算 menu, in its order.
for (const [model, name] of ['standard search', 'exact, Boltzmann', 'exact, Fermi-Dirac'].entries()) {
  const runTimes = await page.evaluate((texts, model) => {
    const core = globalThis.soremina.core;
    const times = [];
    for (let i = 0; i < 50; ++i) {
      const start = performance.now();
      const run = core.startRun(texts, model);
      let points = 0;
      while (!run.sweep.done()) { run.sweep.next(); ++points; }
      times.push(performance.now() - start);
      run.sweep.delete();
      if (points !== 100) throw new Error(`${points} points`);
    }
    return times;
  }, defaults, model);
  console.log(`unpaced 100-point run in the page (${name}): median ${median(runTimes).toFixed(2)} ms, best ${Math.min(...runTimes).toFixed(2)} ms`);
}

const frames = await page.evaluate(() => new Promise((resolve) => {
  const soremina = globalThis.soremina;
  let frame = 0;
  const count = () => { ++frame; if (soremina.state !== 'Idle') requestAnimationFrame(count); };
  const framesOfPoints = [];
  const publish = soremina.publish.bind(soremina);
  soremina.publish = (point) => { framesOfPoints.push(frame); publish(point); };
  document.getElementById('Button2').click();
  requestAnimationFrame(count);
  const wait = () => (soremina.state === 'Idle' ? resolve(framesOfPoints) : setTimeout(wait, 50));
  wait();
}));
console.log(`paced run: ${frames.length} points in ${new Set(frames).size} distinct frames`);

await browser.close();
await server.close();
