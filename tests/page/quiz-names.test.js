'use strict';
// Chemical names inside quiz questions: lower case as in running text, but a
// Roman numeral keeps its capitals, so copper(II) never reads copper(ii).
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');

const DRAWS = 1500;
// [catalogue or colour-table name, as a question writes it]
const ASKED = [
  ['Copper(II) carbonate', 'copper(II) carbonate'],
  ['Lead(IV) oxide', 'lead(IV) oxide'],
  ['Iron(III) nitrate', 'iron(III) nitrate'],
  ['Calcium carbonate (limestone)', 'calcium carbonate (limestone)'],
  ['Sodium nitrate / potassium nitrate', 'sodium nitrate / potassium nitrate'],
  ['Cobalt(II) chloride hexahydrate', 'cobalt(II) chloride hexahydrate'],
  ['Zinc oxide', 'zinc oxide'],
];

test('quiz names keep their Roman numerals upper case', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context);
  const byGenerator = await page.evaluate((n) => HT._t.QG.map((g) => Array.from({ length: n }, () => g())), DRAWS);
  const names = new Set(byGenerator.flat().flatMap((q) => [...q.q.matchAll(/<b>(.*?)<\/b>/g)].map((m) => m[1])));

  await t.test('no generator shows a lower-case numeral in brackets anywhere in a question', () => {
    assert.equal(byGenerator.length, 4);
    for (const qs of byGenerator) {
      for (const q of qs) {
        for (const s of [q.q, q.a, q.why, ...q.o]) assert.doesNotMatch(s, /\([ivxl]+\)/, s);
      }
    }
  });

  await t.test('the rest of a name is lower case', async () => {
    for (const [name, asked] of ASKED) assert.ok(names.has(asked), `${name} asked as ${asked}`);
    for (const n of names) assert.equal(n.replace(/\([IVX]+\)/g, ''), n.replace(/\([IVX]+\)/g, '').toLowerCase(), n);
  });

  await t.test('nothing threw', () => assert.deepEqual(errors, []));
});
