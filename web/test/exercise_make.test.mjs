// ファイル > 演習を作る... on the page: the form's exercise, saved and copied
// as a link, is the one the desktop's core reads from the file and the link;
// a setting the core refuses shows its message beside its field and saves
// nothing; the form fits a 320 px phone.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { openPage, siteInBrowser } from './browser.mjs';
import { desktopExercise } from './desktop.mjs';

const session = siteInBrowser();

async function openMaker(page) {
  await page.click('summary[accesskey=f]');
  await page.click('#MakeExercise1');
  await page.waitForSelector('#ExerciseMaker[open]');
}

// Types `text` into the field `id` in place of what it holds.
async function typeInto(page, id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// Presses 保存 (by `press`) with downloads going to a new folder: the paths
// of the files downloaded once the status says so, or none at a refusal.
async function save(page, press = (page) => page.click('#ExerciseSave')) {
  const folder = mkdtempSync(join(tmpdir(), 'exercise-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await press(page);
  await page.waitForFunction(() => document.getElementById('ExerciseStatus').textContent !== ''
    || document.getElementById('ExerciseMessage').textContent !== '');
  const saved = await page.$eval('#ExerciseStatus', (status) => status.textContent !== '');
  for (let waited = 0; saved && readdirSync(folder).filter((n) => !n.endsWith('.crdownload')).length === 0 && waited < 10000; waited += 50)
    await new Promise((resolve) => setTimeout(resolve, 50));
  return readdirSync(folder).map((name) => join(folder, name));
}

test('the exercise filled in is saved and linked as the desktop\'s core reads it', async () => {
  const page = await openPage(session.browser, session.server.url);
  await openMaker(page);
  await typeInto(page, 'ExerciseTitle', 'Ge の演習「第 3 回」');
  await page.select('#ExerciseMaterial', ' Ge');
  await page.select('#ExerciseDonorElement', 'As');
  await typeInto(page, 'ExerciseDonorLow', '2E15');
  await typeInto(page, 'ExerciseDonorHigh', '8E15');
  await page.select('#ExerciseAcceptorElement', '');
  await typeInto(page, 'ExerciseAcceptorLevel', '11.5');
  await typeInto(page, 'ExerciseAcceptorLow', '1E13');
  await typeInto(page, 'ExerciseAcceptorHigh', '1E13');
  await page.click('input[name=column][value=resistivity]');
  await typeInto(page, 'ExerciseFirstT', '30');
  await typeInto(page, 'ExerciseLastT', '600');
  await typeInto(page, 'ExerciseStepT', '15');
  await typeInto(page, 'ExerciseNoise', '3');
  await typeInto(page, 'ExerciseSeed', '4242');
  await page.click('input[name=perStudent]');
  await page.click('input[name=question][value=density]');
  await page.click('input[name=question][value=bandGap]');
  await typeInto(page, 'ExerciseTolerance-level', '12');
  await typeInto(page, 'ExerciseTolerance-bandGap', '8');
  await typeInto(page, 'ExerciseExplanation-bandGap', '真性領域の傾きから\nEg を求めます');
  const { arsenic, questions } = await page.evaluate(() => ({
    arsenic: [...document.getElementById('ExerciseDonorElement').options].find((o) => o.value === 'As').dataset.meV,
    questions: [...document.querySelectorAll('input[name=question]:checked')].map((box) => box.parentElement.textContent),
  }));
  assert.equal(await page.$eval('#ExerciseDonorLevel', (field) => [field.value, field.readOnly].join()), `${arsenic},true`);

  const expected = {
    title: 'Ge の演習「第 3 回」', materialCode: 2,
    donor: { element: 'As', level: arsenic, low: '2E15', high: '8E15' },
    acceptor: { element: '', level: '11.5', low: '10000000000000', high: '10000000000000' },
    columns: [0, 1], firstT: '30', lastT: '600', stepT: '15', noise: '3', seed: '4242', perStudent: false,
    questions: [
      { text: questions[0], tolerance: '0', explanation: '' },
      { text: questions[1], tolerance: '12', explanation: '' },
      { text: questions[2], tolerance: '8', explanation: '真性領域の傾きから\nEg を求めます' },
    ],
    keyed: true,
  };
  const [file, ...more] = await save(page);
  assert.deepEqual(more, []);
  assert.match(await page.$eval('#ExerciseStatus', (status) => status.textContent), /を保存しました$/);
  assert.deepEqual(desktopExercise(file), { exercise: expected });

  await session.browser.defaultBrowserContext()
    .overridePermissions(session.server.url, ['clipboard-read', 'clipboard-sanitized-write']);
  await page.click('#ExerciseCopyLink');
  await page.waitForFunction(() => document.getElementById('ExerciseStatus').textContent.startsWith('リンクをコピーしました'));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.startsWith(`${session.server.url}#`), link);
  assert.deepEqual(desktopExercise(link.slice(link.indexOf('#')), { link: true }), { exercise: expected });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a link longer than 2000 characters is copied with its length pointed out', async () => {
  const page = await openPage(session.browser, session.server.url);
  await session.browser.defaultBrowserContext()
    .overridePermissions(session.server.url, ['clipboard-read', 'clipboard-sanitized-write']);
  await openMaker(page);
  const copied = async () => {
    await page.click('#ExerciseCopyLink');
    await page.waitForFunction(() => document.getElementById('ExerciseStatus').textContent !== '');
    return { status: await page.$eval('#ExerciseStatus', (status) => status.textContent),
      length: (await page.evaluate(() => navigator.clipboard.readText())).length };
  };
  const short = await copied();
  assert.ok(short.length <= 2000 && short.status === 'リンクをコピーしました。', JSON.stringify(short));
  await page.$eval('#ExerciseExplanation-type', (field) => { field.value = '伝導型はホール係数の符号で決まります。'.repeat(40); });
  const long = await copied();
  assert.ok(long.length > 2000);
  assert.equal(long.status, `リンクをコピーしました。リンクは ${long.length} 文字あり、2000 文字を超えるリンクはメールやチャットで切れることがあります。ファイルで配ることもできます。`);
  await page.close();
});

test('a setting the core refuses shows its message by its field and saves nothing', async () => {
  const page = await openPage(session.browser, session.server.url);
  await openMaker(page);
  const refusal = async () => ({
    files: (await save(page)).length,
    ...await page.evaluate(() => {
      const message = document.getElementById('ExerciseMessage');
      const invalid = document.querySelector('#ExerciseForm [aria-invalid=true]');
      return { message: message.textContent, field: invalid?.id ?? null, focused: document.activeElement.id,
        besideField: invalid ? invalid.closest('.exercise-row').nextElementSibling === message : null };
    }),
  });
  for (const [field, text, message] of [
    ['ExerciseDonorHigh', '1,5E16', '\'1,5E16\' は浮動小数点数ではありません'],
    ['ExerciseSeed', '2.5', "乱数の種：'2.5' は 0 以上の整数ではありません"],
  ]) {
    const before = await page.$eval(`#${field}`, (input) => input.value);
    await typeInto(page, field, text);
    assert.deepEqual(await refusal(), { files: 0, message, field, focused: field, besideField: true }, text);
    await typeInto(page, field, before);
  }
  // Put right, the next refusal is the exercise's own: no question set.
  for (const box of await page.$$('input[name=question]:checked')) await box.click();
  const { files, message, field } = await refusal();
  assert.deepEqual({ files, message, field }, { files: 0, message: '問題がありません。問題を一つ以上選んでください。', field: null });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('on a 320 px phone the form fits its width and saves by touch', async () => {
  const page = await openPage(session.browser, session.server.url, { width: 320, height: 640, isMobile: true, hasTouch: true });
  await openMaker(page);
  const fit = await page.$eval('#ExerciseMaker', (dialog) => {
    const box = dialog.getBoundingClientRect();
    return { inside: box.left >= 0 && box.right <= innerWidth, scrollsSideways: dialog.scrollWidth > dialog.clientWidth };
  });
  assert.deepEqual(fit, { inside: true, scrollsSideways: false });
  const [file] = await save(page, async (page) => {
    await page.$eval('#ExerciseSave', (button) => button.scrollIntoView());
    await page.tap('#ExerciseSave');
  });
  assert.notEqual(readFileSync(file, 'utf8'), '');
  await page.close();
});
