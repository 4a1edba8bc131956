'use strict';
// Printing: the three reference tabs in order (or the quiz or the Balancer alone,
// when open), without the header and controls, black on white, in Chromium's own A4 PDF output
// read back page by page with pdftotext.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { browserPerFile, openPage, tabNames } = require('../lib/browser');

// Printed whatever tab is open, unless the open one is printed alone; any other pane prints
// only when it is the open one.
const ALWAYS_PRINTED = ['table', 'trends', 'gases'];
// What a student is working on prints on its own.
const PRINTED_ALONE = ['quiz', 'balance'];
const HEADINGS = ['What happens when substances are heated', 'Patterns and trends', 'Testing the gases given off'];
// Texts of the header, the controls and the buttons, none of which belong on paper.
const NOT_ON_PAPER = ['Download', 'Offline version', 'Patterns & trends', 'Gas tests', 'New quiz', 'Next question', 'See score'];

const browser = browserPerFile();
let dir;
before(() => { dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-print-')); });
after(() => fs.rmSync(dir, { recursive: true, force: true }));

// The page printed to A4 by Chromium; returns the text of each page.
async function printedPages(page) {
  const file = path.join(dir, `${Date.now()}-${Math.random().toString(36).slice(2)}.pdf`);
  await page.pdf({ path: file, format: 'A4' });
  assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), /Page size:\s+595\.\d+ x 84\d\.\d+ pts \(A4\)/);
  return execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
}

// Under print media: which panes show, whether header and controls do, and any coloured text.
function printState() {
  const shown = (sel) => [...document.querySelectorAll(sel)].filter((el) => el.checkVisibility()).length;
  const coloured = [...document.querySelectorAll('body *')]
    .filter((el) => el.checkVisibility() && [...el.childNodes].some((n) => n.nodeType === 3 && n.data.trim()))
    .filter((el) => getComputedStyle(el).color !== 'rgb(0, 0, 0)')
    .map((el) => `${el.tagName}.${el.className}`);
  return {
    panes: [...document.querySelectorAll('.pane')].filter((p) => p.checkVisibility()).map((p) => p.id.slice(5)),
    hidden: { header: shown('header, nav.tabs, #dlBtn, #dlMenu'), controls: shown('.ctl, #fq, #fg'), buttons: shown('.btn') },
    coloured,
  };
}

test('what prints, whatever tab is open', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());
  const names = await tabNames(page);
  for (const name of names) {
    await t.test(`with ${name} open`, async () => {
      await page.emulateMedia({ media: 'screen' });
      await page.click(`.tab[data-tab="${name}"]`);
      await page.evaluate(() => document.querySelector('.qo:enabled')?.click());
      await page.click('#dlBtn');
      await page.emulateMedia({ media: 'print' });
      const s = await page.evaluate(printState);
      const alone = PRINTED_ALONE.includes(name) ? [name] : names.filter((n) => ALWAYS_PRINTED.includes(n) || n === name);
      assert.deepEqual(s.panes, alone, 'panes, in tab order');
      assert.deepEqual(s.hidden, { header: 0, controls: 0, buttons: 0 });
      assert.deepEqual(s.coloured, [], 'black text');
      assert.equal(await page.$eval('body', (b) => getComputedStyle(b).backgroundColor), 'rgb(255, 255, 255)');

      const text = (await printedPages(page)).join('\n');
      const at = HEADINGS.map((h) => text.indexOf(h));
      if (PRINTED_ALONE.includes(name)) assert.deepEqual(at, [-1, -1, -1], 'no revision sheet');
      else assert.ok(at.every((i, k) => i >= 0 && (!k || i > at[k - 1])), `catalogue, trends, gas tests in order: ${at}`);
      for (const off of NOT_ON_PAPER) assert.ok(!text.includes(off), `"${off}" is not printed`);
      assert.equal(text.includes('Self-check quiz'), name === 'quiz', 'the quiz prints only when open');
    });
  }
  assert.deepEqual(errors, []);
});

// Tiny marks at the start and end of every catalogue cell and rule card: a row or card
// is whole on one page exactly when all its marks are. Too small to change the layout.
// Returns the rows ({ group, cells }) and, after printing, the pages a row or card is on.
async function markAndPrint(page) {
  const rows = await page.evaluate(() => {
    const mark = (el, id) => {
      el.insertAdjacentHTML('afterbegin', `<span style="font-size:1px">QQ${id}a</span>`);
      el.insertAdjacentHTML('beforeend', `<span style="font-size:1px">QQ${id}z</span>`);
    };
    const trs = [...document.querySelectorAll('#tbl tr')];
    trs.forEach((tr, r) => [...tr.cells].forEach((td, c) => mark(td, `R${r}C${c}`)));
    document.querySelectorAll('.rule').forEach((card, k) => mark(card, `K${k}C0`));
    return trs.map((tr) => ({ group: tr.classList.contains('grp'), cells: tr.cells.length }));
  });
  const pages = await printedPages(page);
  const where = (id) => pages.flatMap((text, p) => (text.includes(`QQ${id}`) ? [p + 1] : []));
  const pagesOf = (prefix, cells) => [...new Set(Array.from({ length: cells }, (_, c) => [`${prefix}C${c}a`, `${prefix}C${c}z`]).flat().flatMap(where))];
  return { rows, pagesOf };
}

test('the printed catalogue', async (t) => {
  const { page } = await openPage(browser.context);
  t.after(() => page.close());
  const { rows, pagesOf } = await markAndPrint(page);

  await t.test('fits on at most four A4 pages', () => {
    const lastRow = pagesOf(`R${rows.length - 1}`, 3);
    assert.equal(lastRow.length, 1);
    assert.ok(lastRow[0] <= 4, `the last row is on page ${lastRow[0]}`);
  });

  await t.test('no row is split across pages, and no group heading is parted from its first entry', () => {
    rows.forEach((row, r) => {
      const on = pagesOf(`R${r}`, row.cells);
      assert.equal(on.length, 1, `row ${r} on pages ${on}`);
      if (row.group) assert.deepEqual(pagesOf(`R${r + 1}`, 3), on, `group row ${r} and its first entry`);
    });
  });

  await t.test('no rule card is split across pages', async () => {
    const cards = await page.$$eval('.rule', (els) => els.length);
    for (let k = 0; k < cards; k++) assert.equal(pagesOf(`K${k}`, 1).length, 1, `card ${k}`);
  });
});

test('a row taller than the room left on a page moves whole to the next', async (t) => {
  // An observation of thirty lines, wherever it falls, reaches over a page end unless moved.
  const tallRow = async (css) => {
    const { page } = await openPage(browser.context);
    t.after(() => page.close());
    if (css) await page.addStyleTag({ content: css });
    const at = await page.evaluate(() => {
      const trs = [...document.querySelectorAll('#tbl tr')];
      const row = trs.filter((tr) => tr.cells.length === 3)[10];
      row.cells[2].innerHTML = Array(30).fill('a long observation').join('<br>');
      return trs.indexOf(row);
    });
    const { pagesOf } = await markAndPrint(page);
    return pagesOf(`R${at}`, 3).length;
  };
  assert.equal(await tallRow(''), 1);
  assert.equal(await tallRow('@media print{#tbl tr{break-inside:auto!important}}'), 2, 'split when breaks are allowed');
});

test('a Balancer sheet: the table whole, the working, no figure parted from its unit, no catalogue footer', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  await page.fill('#eqIn', 'Mg + 2HCl -> MgCl2 + H2');
  await page.fill('#eqMoles tr[data-sp="0"] input.given', '5.0 g');
  await page.fill('#eqMoles tr[data-sp="1"] input.given', '0.20 mol');
  await page.fill('#eqMoles tr[data-sp="3"] input.actual', '2.0 dm3');
  await page.emulateMedia({ media: 'print' });
  const text = (await printedPages(page)).join('\n');
  // Atom economy of MgCl₂ and of H₂ (the last column), and the yield: whole, each on one line.
  for (const figure of ['97.9 %', '2.1 %', '83.3 %']) assert.ok(text.includes(figure), `"${figure}" on one line`);
  assert.doesNotMatch(text, /\d\n\s*(?:g|mol|dm³|%)(?:\s|$)/, 'no number parted from its unit');
  assert.match(text, /So HCl runs out first: it is the limiting reactant,\s+and Mg is in excess\./);
  assert.match(text, /Working/);
  assert.ok(!text.includes('Observations for heating in a test tube'), 'the catalogue footer stays off a Balancer sheet');
  assert.ok(!text.includes('Molar volume of a gas'), 'the controls stay off paper');
  assert.deepEqual(errors, []);
});
