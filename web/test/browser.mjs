// What the page's tests share: the built site served from 127.0.0.1 by a
// server of the test's own, which can be stopped, and Debian's chromium,
// headless, driven by puppeteer-core.
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');
export const site = process.env.SOREMINA_WEB_SITE ?? join(root, 'build-web', 'site');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the site on a free port of 127.0.0.1; `close()` stops it and drops
// every open connection, as a server that went away. `compress` gzips every
// answer to a browser that accepts it, as a real host does.
export async function serveSite({ compress = false } = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = join(site, path === '' ? 'index.html' : path);
    try {
      const body = await readFile(file);
      const gzip = compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      response.writeHead(200, {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream', ...(gzip && { 'Content-Encoding': 'gzip' }),
      });
      response.end(gzip ? gzipSync(body) : body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--no-first-run',
      '--disable-sync', '--disable-gpu', '--lang=ja'],
  });
}

// The site served and chromium started before a test file's tests, both
// stopped after them: `server` and `browser` of the object returned.
export function siteInBrowser() {
  const session = {};
  before(async () => Object.assign(session, { server: await serveSite(), browser: await launchBrowser() }));
  after(async () => { await session.browser?.close(); await session.server?.close(); });
  return session;
}

// A page opened at `url`, ready for input.
export async function openPage(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.errors = errors;
  await page.goto(url);
  await page.waitForSelector('body[data-ready=true]');
  return page;
}

// After the page has drawn its next frame.
export function nextFrame(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The bytes of the file `name` the page downloads as `act()` acts on it.
export async function downloaded(page, name, act) {
  const folder = mkdtempSync(join(tmpdir(), 'soremina-download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await act();
  const file = join(folder, name);
  for (let waited = 0; !existsSync(file) && waited < 10000; waited += 50) await new Promise((r) => setTimeout(r, 50));
  return readFileSync(file);
}

// Runs the field texts `texts` (log order) and waits for the run to end.
export async function runWith(page, texts) {
  await page.evaluate((texts) => {
    ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13']
      .forEach((id, i) => (document.getElementById(id).value = texts[i]));
  }, texts);
  await page.click('#Button2');
  await page.waitForFunction(() => document.body.dataset.runState === 'Idle' && document.getElementById('StatusBar1').textContent === '終了しました');
}

// What the carrier, Fermi level and transport charts draw, as web_reference
// reports the desktop's: each chart's legend and the points of its shown
// curves.
export function chartsDrawn(page) {
  return page.evaluate(() => {
    const chartOf = (chart) => ({
      legend: chart.legend().map(({ text, color }) => ({ name: text, color })),
      curves: chart.curves().filter((c) => c.shown).map((c) => c.xs.map((x, i) => [x, c.ys[i]])),
    });
    const names = ['Chart1', 'Chart2', 'ResistivityChart', 'HallChart', 'MobilityChart'];
    return Object.fromEntries(names.map((name) => [name, chartOf(globalThis.soremina.charts[name])]));
  });
}

// Once the page's service worker controls it, so that it works offline.
export function serviceWorkerInControl(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  });
}
