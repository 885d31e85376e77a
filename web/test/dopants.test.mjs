// 編集 > ドーパントを選ぶ... on the page: the dopants of the material in the
// box (all, under their materials, with none), each choice filling ΔEd or ΔEa
// with the desktop's text; キャンセル changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, siteInBrowser } from './browser.mjs';
import { desktopDopants } from './desktop.mjs';

const session = siteInBrowser();
const open = () => openPage(session.browser, session.server.url);

async function openDopants(page) {
  await page.click('summary[accesskey=e]');
  await page.click('#ChooseDopant1');
  await page.waitForSelector('#DopantDialog[open]');
}

// The dialog's choices, and the level fields after each is chosen in turn
// with both emptied before.
async function chooseEach(page) {
  await openDopants(page);
  const labels = await page.$$eval('#DopantList label', (all) => all.map((label) => label.textContent));
  await page.click('#DopantDialog button[value=cancel]');
  const filled = [];
  for (const [index, label] of labels.entries()) {
    await page.$eval('#Edit1', (field) => { field.value = ''; });
    await page.$eval('#Edit3', (field) => { field.value = ''; });
    await openDopants(page);
    await page.$$eval('#DopantList label', (all, index) => all[index].click(), index);
    await page.click('#DopantDialog button[value=ok]');
    filled.push({ label, Edit1: await page.$eval('#Edit1', (f) => f.value), Edit3: await page.$eval('#Edit3', (f) => f.value) });
  }
  return filled;
}

for (const material of ['', ' Si', 'ｇａａｓ']) {
  test(`with ${JSON.stringify(material)} in the material box each choice fills the desktop's text`, async () => {
    const page = await open();
    await page.$eval('#ComboBox1', (box, material) => {
      box.value = material;
      box.dispatchEvent(new Event('input'));
    }, material);
    const filled = await chooseEach(page);
    assert.deepEqual(filled, desktopDopants(material));
    assert.equal(filled.length, { '': 20, ' Si': 7, 'ｇａａｓ': 6 }[material]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('P for silicon fills ΔEd with 45, B fills ΔEa; キャンセル leaves both', async () => {
  const page = await open();
  await page.$eval('#ComboBox1', (box) => { box.value = ' Si'; box.dispatchEvent(new Event('input')); });
  const choose = async (line, button) => {
    await openDopants(page);
    const [label] = await page.$$(`xpath/.//label[normalize-space(.)="${line}"]`);
    await label.click();
    await page.click(`#DopantDialog button[value=${button}]`);
    return [await page.$eval('#Edit1', (f) => f.value), await page.$eval('#Edit3', (f) => f.value)];
  };
  await page.$eval('#Edit1', (field) => { field.value = '1'; });
  await page.$eval('#Edit3', (field) => { field.value = '2'; });
  assert.deepEqual(await choose('P　ドナー　45 meV', 'ok'), ['45', '2']);
  assert.deepEqual(await choose('In　アクセプタ　160 meV', 'ok'), ['45', '160']);
  assert.deepEqual(await choose('B　アクセプタ　45 meV', 'cancel'), ['45', '160']);
  assert.deepEqual(await choose('B　アクセプタ　45 meV', 'ok'), ['45', '45']);
  await page.close();
});
