'use strict';
/* global HEAT -- the page's catalogue, read inside page.evaluate */
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');

const GROUPS = [
  'Carbonates', 'Hydrogen carbonates', 'Nitrates', 'Hydroxides', 'Sulfates & hydrates',
  'Ammonium salts', 'Oxides & oxo-salts', 'Physical changes',
];
const HEAD = ['Substance', 'On heating', 'What you observe'];
const ARROW = '<span class="arr"><span title="heat">→<sup>Δ</sup></span></span>';

// The table as the user sees it: group rows, entry names and the "No match." row.
function readTable(page) {
  return page.$$eval('#tbl tr', (trs) => {
    const out = { head: [], groups: [], names: [], noMatch: false, other: 0 };
    for (const tr of trs) {
      const th = tr.querySelectorAll('th');
      if (th.length) out.head.push([...th].map((c) => c.textContent));
      else if (tr.className === 'grp') out.groups.push(tr.textContent);
      else if (tr.textContent === 'No match.') out.noMatch = true;
      else if (tr.cells.length === 3) out.names.push(tr.cells[0].textContent);
      else out.other += 1;
    }
    return out;
  });
}

async function show(page, query, group = 'all') {
  await page.selectOption('#fg', group);
  await page.fill('#fq', query);
  return readTable(page);
}

test('heating table view', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context);
  const names = await page.evaluate(() => HEAT.map((h) => h.n));

  await t.test('start-up shows the whole catalogue under its eight group rows', async () => {
    const tbl = await readTable(page);
    assert.deepEqual(tbl.head, [HEAD]);
    assert.deepEqual(tbl.groups, GROUPS);
    assert.deepEqual(tbl.names, names);
    assert.equal(tbl.other, 0);
    assert.equal(names.length, 53);
  });

  await t.test('the group selector lists All groups then each group by name', async () => {
    const opts = await page.$$eval('#fg option', (os) => os.map((o) => [o.value, o.textContent, o.selected]));
    assert.deepEqual(opts, [['all', 'All groups', true], ...GROUPS.map((g) => [g, g, false])]);
  });

  await t.test('every entry is decorated once with its index and rendered equation', async () => {
    const deco = await page.evaluate(() => HEAT.map((h, i) => [h.k === i, typeof h.html]));
    assert.ok(deco.every(([k, type]) => k && type === 'string'));
    const html = await page.evaluate(() => [10, 33, 19, 9, 0, 48].map((k) => HEAT[k].html));
    assert.deepEqual(html, [
      `<b class="cf">2</b>NaHCO<sub>3</sub> ${ARROW} Na<sub>2</sub>CO<sub>3</sub> + H<sub>2</sub>O + CO<sub>2</sub>`,
      `<b class="cf">2</b>CaSO<sub>4</sub>·2H<sub>2</sub>O ${ARROW} <b class="cf">2</b>CaSO<sub>4</sub>·½H<sub>2</sub>O + <b class="cf">3</b>H<sub>2</sub>O`,
      `<b class="cf">4</b>Fe(NO<sub>3</sub>)<sub>3</sub> ${ARROW} <b class="cf">2</b>Fe<sub>2</sub>O<sub>3</sub> + <b class="cf">12</b>NO<sub>2</sub> + <b class="cf">3</b>O<sub>2</sub>`,
      `(NH<sub>4</sub>)<sub>2</sub>CO<sub>3</sub> ${ARROW} <b class="cf">2</b>NH<sub>3</sub> + H<sub>2</sub>O + CO<sub>2</sub>`,
      '<span class="muted">no decomposition</span>',
      '<span class="muted">no decomposition</span>',
    ]);
  });

  await t.test('an entry row holds the bold name, the equation cell and the observation', async () => {
    await show(page, 'CuCO3');
    const row = await page.$eval('#tbl tr:last-child', (tr) => [
      tr.cells[0].innerHTML, tr.cells[1].className, tr.cells[1].innerHTML, tr.cells[2].textContent,
    ]);
    const h = await page.evaluate(() => [HEAT[5].n, HEAT[5].html, HEAT[5].obs]);
    assert.deepEqual(row, [`<b>${h[0]}</b>`, 'eqc', h[1], h[2]]);
  });

  const searches = [
    ['', 'all', 53, GROUPS],
    ['   ', 'all', 53, GROUPS],
    ['brown gas', 'all', ['Sodium nitrate / potassium nitrate'], ['Nitrates']],
    ['nitrate', 'all', 11, ['Nitrates']],
    ['NITRATE', 'all', 11, ['Nitrates']],
    ['  Nitrate ', 'all', 11, ['Nitrates']],
    ['CuCO3', 'all', ['Copper(II) carbonate'], ['Carbonates']],
    ['CuSO4.5H2O', 'all', ['Copper(II) sulfate pentahydrate (blue vitriol)'], ['Sulfates & hydrates']],
    ['cuso4 5h2o', 'all', ['Copper(II) sulfate pentahydrate (blue vitriol)'], ['Sulfates & hydrates']],
    ['NO2', 'all', 12, ['Nitrates', 'Ammonium salts', 'Oxides & oxo-salts']],
    ['K2CO3', 'all', [], []],
    ['potassium carbonate', 'all', ['Sodium / potassium carbonate'], ['Carbonates']],
    ['->', 'all', 46, GROUPS.slice(0, 7)],
    ['Δ', 'all', [], []],
    ['.', 'all', 53, GROUPS],
    ['...', 'all', 53, GROUPS],
    ['C12H22O11', 'all', ['Sugar (sucrose)'], ['Physical changes']],
    ['', 'Sulfates & hydrates', 7, ['Sulfates & hydrates']],
    ['', 'Physical changes', 5, ['Physical changes']],
    ['nitrate', 'Carbonates', [], []],
    ['STEAM', 'Hydroxides', ['Lithium hydroxide', 'Calcium hydroxide', 'Iron(III) hydroxide'], ['Hydroxides']],
    ['steam', 'all', ['Ammonium nitrate', 'Lithium hydroxide', 'Calcium hydroxide', 'Iron(III) hydroxide'],
      ['Nitrates', 'Hydroxides']],
  ];
  for (const [query, group, want, groups] of searches) {
    await t.test(`search ${JSON.stringify(query)} in ${group}`, async () => {
      const tbl = await show(page, query, group);
      assert.deepEqual(tbl.head, [HEAD]);
      assert.deepEqual(tbl.groups, groups);
      if (typeof want === 'number') assert.equal(tbl.names.length, want);
      else assert.deepEqual(tbl.names, want);
      assert.equal(tbl.noMatch, tbl.names.length === 0);
      assert.equal(tbl.other, 0);
    });
  }

  await t.test('NO2 finds the ten nitrates with NO2, ammonium nitrite and potassium permanganate', async () => {
    const tbl = await show(page, 'NO2');
    const nitrates = names.slice(12, 22);
    assert.deepEqual(tbl.names, [...nitrates, 'Ammonium nitrite', 'Potassium permanganate']);
  });

  await t.test('the physical changes show no decomposition in the equation column', async () => {
    await show(page, '', 'Physical changes');
    const eq = await page.$$eval('#tbl td.eqc', (tds) => tds.map((td) => td.innerHTML));
    assert.deepEqual(eq, Array(5).fill('<span class="muted">no decomposition</span>'));
  });

  await t.test('typed text is compared, never inserted as markup', async () => {
    const attacks = ['<img src=x onerror="window.__hit=1">', '</td></tr><tr><td><b>x</b>', '"><svg onload=window.__hit=2>'];
    for (const text of attacks) {
      const tbl = await show(page, text);
      assert.equal(tbl.noMatch, true, text);
      assert.equal(await page.$$eval('#tbl img, #tbl svg', (els) => els.length), 0);
      assert.equal(await page.inputValue('#fq'), text);
    }
    assert.equal(await page.evaluate(() => window.__hit), undefined);
  });

  await t.test('each keystroke rebuilds the table at once, in one assignment', async () => {
    await show(page, '');
    await page.evaluate(() => {
      window.__tblMut = 0;
      new MutationObserver((recs) => { window.__tblMut += recs.length; })
        .observe(document.getElementById('tbl'), { childList: true });
    });
    await page.focus('#fq');
    await page.keyboard.type('lead');
    const seen = await page.evaluate(() => new Promise((done) => queueMicrotask(() => done(window.__tblMut))));
    assert.equal(seen, 4);
    const tbl = await readTable(page);
    assert.deepEqual(tbl.names, ['Lead(II) carbonate', 'Lead(II) nitrate', 'Lead(IV) oxide', 'Red lead']);
  });

  await t.test('choosing a group rebuilds the table with the search text kept', async () => {
    await page.fill('#fq', 'lead');
    await page.selectOption('#fg', 'Oxides & oxo-salts');
    assert.deepEqual((await readTable(page)).names, ['Lead(IV) oxide', 'Red lead']);
    assert.equal(await page.$eval('#fg', (s) => s.value), 'Oxides & oxo-salts');
  });

  await t.test('nothing threw', () => assert.deepEqual(errors, []));
});
