// Exercises on the page against the desktop program: an exercise opened by
// ファイル > 演習を開く... and, offline, by a link draws each student's sample
// as the desktop does, bit for bit, the student number exact beyond 2^53
// and typed in full-width digits too; on a 320 px phone the answers are
// checked and the summary saved and copied as the desktop's; a tampered
// file and a tampered link show the desktop's message and change nothing.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { chartsDrawn, downloaded, openPage, serveSite, serviceWorkerInControl, siteInBrowser } from './browser.mjs';
import { desktopMadeExercise, desktopSolved } from './desktop.mjs';

const dir = mkdtempSync(join(tmpdir(), 'soremina-exercise-'));
const smallestPhone = { width: 320, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// Phosphorus in silicon, each student's density drawn from two decades;
// n, ρ and R_H with 2 % noise. Kinds and columns by their numbers.
const made = desktopMadeExercise({
  title: '演習 1', materialCode: 1,
  donor: { element: 'P', levelMeV: 45, densityLow: 1e15, densityHigh: 1e17 },
  acceptor: { element: '', levelMeV: 0, densityLow: 0, densityHigh: 0 },
  columns: [0, 1, 2], firstT: 20, lastT: 800, stepT: 10, noisePercent: 2, seed: 7, perStudent: true,
  questions: [
    { kind: 0, tolerancePercent: 0, explanation: 'R_H の符号で分かります。' },
    { kind: 1, tolerancePercent: 20, explanation: '不完全電離領域の傾きから求めます。' },
    { kind: 2, tolerancePercent: 20, explanation: '' },
    { kind: 3, tolerancePercent: 30, explanation: '' },
  ],
});
const exerciseFile = join(dir, 'exercise.soremina-exercise');
writeFileSync(exerciseFile, made.file);

// One character of `text` at `at` changed to another base64 digit.
const tampered = (text, at) => text.slice(0, at) + (text[at] === 'A' ? 'B' : 'A') + text.slice(at + 1);
const tamperedFile = join(dir, 'tampered.soremina-exercise');
writeFileSync(tamperedFile, tampered(made.file, made.file.lastIndexOf('\n', made.file.length - 2) - 5));
const tamperedLink = tampered(made.link, Math.floor(made.link.length / 2));

const session = siteInBrowser();

async function openFileByMenu(page, path) {
  await page.click('summary[accesskey=f]');
  const choosing = page.waitForFileChooser();
  await page.evaluate(() => 0);
  await page.click('#OpenExercise1');
  await (await choosing).accept([path]);
}

async function giveStudentNumber(page, typed) {
  await page.waitForSelector('#StudentDialog[open]');
  await page.type('#StudentNumber', typed);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#AnswerPanel:not([hidden])');
}

const sampleOf = ({ verdicts, summary, ...charts }) => charts;
const heading = (page) => page.$eval('#ExerciseHeading', (p) => p.textContent);

test('by the menu, student 12345678901234567890 gets the desktop\'s sample, bit for bit', async () => {
  const page = await openPage(session.browser, `${session.server.url}?unpaced`);
  await openFileByMenu(page, exerciseFile);
  await giveStudentNumber(page, '12345678901234567890');
  assert.deepEqual(await chartsDrawn(page), sampleOf(desktopSolved(exerciseFile, '12345678901234567890')));
  assert.equal(await heading(page), '演習 1　（学籍番号 12345678901234567890）');
  assert.equal(await page.$eval('#ComboBox1', (box) => box.value), ' Si');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('offline, a link opens the exercise; student ２０２６００１ gets the desktop\'s sample of 2026001', async () => {
  const own = await serveSite();
  const context = await session.browser.createBrowserContext();
  const page = await openPage(context, `${own.url}?unpaced`);
  await serviceWorkerInControl(page);
  await own.close();
  await page.goto(`${own.url}?unpaced${made.link}`);
  await giveStudentNumber(page, '２０２６００１');
  const desktop = sampleOf(desktopSolved(made.link, '2026001'));
  assert.deepEqual(await chartsDrawn(page), desktop);
  assert.notDeepEqual(desktop, sampleOf(desktopSolved(made.link, '2026002')));
  assert.equal(await heading(page), '演習 1　（学籍番号 2026001）');
  await context.close();
});

test('on a 320 px phone the answers are checked and the summary saved and copied as the desktop\'s', async () => {
  const { browser, server } = session;
  await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-sanitized-write']);
  const page = await openPage(browser, `${server.url}?unpaced${made.link}`, smallestPhone);
  await giveStudentNumber(page, '7');
  const answers = ['n', '45', '1E10', ''];
  await page.select('#Answer1', answers[0]);
  await page.type('#Answer2', answers[1]);
  await page.type('#Answer3', answers[2]);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#Verdict1:not(:empty)');
  const desktop = desktopSolved(made.link, '7', answers);
  const verdicts = await page.$$eval('.verdict', (places) => places.map((p) => [p.dataset.verdict, p.innerText]));
  assert.deepEqual(verdicts, desktop.verdicts.map(({ answered, correct, text, explanation }) =>
    [!answered ? 'unanswered' : correct ? 'correct' : 'wrong', [text, explanation].filter(Boolean).join('\n')]));
  assert.deepEqual(desktop.verdicts.map((v) => v.correct), [true, true, false, false]);
  const saved = await downloaded(page, '演習 1_7_要約.txt', () => page.tap('#SaveSummary'));
  assert.equal(saved.toString('utf8'), desktop.summary);
  await page.tap('#CopySummary');
  await page.waitForFunction(() => document.getElementById('StatusBar1').textContent === '要約をコピーしました');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), desktop.summary);
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a tampered file and a tampered link show the desktop\'s message and change nothing', async () => {
  const page = await openPage(session.browser, `${session.server.url}?unpaced${made.link}`);
  await giveStudentNumber(page, '7');
  const before = { heading: await heading(page), drawn: await chartsDrawn(page) };
  const refusals = [
    [() => openFileByMenu(page, tamperedFile), tamperedFile],
    [() => page.evaluate((link) => { location.hash = link; }, tamperedLink), tamperedLink],
  ];
  for (const [open, source] of refusals) {
    await open();
    await page.waitForSelector('#MessageBox[open]');
    const { error } = desktopSolved(source, '0');
    assert.equal(await page.$eval('#MessageText', (text) => text.textContent), error);
    await page.click('#MessageBox button');
    assert.deepEqual({ heading: await heading(page), drawn: await chartsDrawn(page) }, before);
  }
  await page.close();
});
