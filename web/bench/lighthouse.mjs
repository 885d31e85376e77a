// Lighthouse's mobile performance of the served page: five runs with its
// default throttling (simulated slow 4G and a 4× slower CPU) against the
// built site, served gzipped as a real host serves it; prints the median and
// the spread of the score, Total Blocking Time, Largest and First Contentful
// Paint and Cumulative Layout Shift, with Lighthouse's measure of the
// machine's speed (its benchmark index) and the machine's load: the
// simulation scales the tasks the machine took, so a busy machine scores low.
//   node bench/lighthouse.mjs [--plain]   (after scripts/web.sh --build;
//   --plain serves the files uncompressed, as scripts/web.sh does)
import { loadavg } from 'node:os';
import lighthouse from 'lighthouse';
import { launchBrowser, serveSite } from '../test/browser.mjs';

const runs = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figures = [
  { name: 'performance', read: (lhr) => lhr.categories.performance.score * 100, unit: '' },
  { name: 'TBT', read: (lhr) => lhr.audits['total-blocking-time'].numericValue, unit: ' ms' },
  { name: 'LCP', read: (lhr) => lhr.audits['largest-contentful-paint'].numericValue, unit: ' ms' },
  { name: 'FCP', read: (lhr) => lhr.audits['first-contentful-paint'].numericValue, unit: ' ms' },
  { name: 'CLS', read: (lhr) => lhr.audits['cumulative-layout-shift'].numericValue, unit: '', digits: 3 },
];

const server = await serveSite({ compress: !process.argv.includes('--plain') });
const results = [];
for (let i = 0; i < runs; ++i) {
  const browser = await launchBrowser();
  const page = await browser.newPage();
  const { lhr } = await lighthouse(server.url, { onlyCategories: ['performance'], logLevel: 'error' }, undefined, page);
  if (lhr.runtimeError) throw new Error(lhr.runtimeError.message);
  results.push(lhr);
  await browser.close();
}
await server.close();

const benchmarkIndex = median(results.map((lhr) => lhr.environment.benchmarkIndex));
console.log(`Lighthouse ${results[0].lighthouseVersion}, mobile, median of ${runs} runs (min–max); `
  + `benchmark index ${benchmarkIndex.toFixed(0)}, load average ${loadavg()[0].toFixed(1)}:`);
for (const { name, read, unit, digits = 0 } of figures) {
  const values = results.map(read);
  const text = (value) => value.toFixed(digits);
  console.log(`${name}: ${text(median(values))}${unit} (${text(Math.min(...values))}–${text(Math.max(...values))})`);
}
