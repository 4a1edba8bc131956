'use strict';
// Moles and masses in the Balancer, in a real browser: a formula's mass worked out, and the
// reacting-quantities table under a balanced equation, its figures checked against arithmetic
// done here from atomic weights typed in from IUPAC's abridged table.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { browserPerFile, openPage, saveOffline } = require('../lib/browser');

const AXE = require.resolve('axe-core/axe.min.js');
// IUPAC CIAAW abridged standard atomic weights, and as exam data sheets round them.
const IUPAC = { H: 1.0080, C: 12.011, N: 14.007, O: 15.999, S: 32.06, Ca: 40.078, Cu: 63.546, Fe: 55.845, Mn: 54.938 };
// The same as the table prints them, trailing zeros kept.
const PRINTED = Object.fromEntries(Object.entries(IUPAC).map(([el, w]) => [el, el === 'H' ? '1.0080' : String(w)]));
const SHEET = { H: 1, C: 12, N: 14, O: 16, S: 32, Ca: 40, Cu: 63.5, Fe: 56, Mn: 55 };
const massOf = (atoms, w = IUPAC) => Object.entries(atoms).reduce((s, [el, n]) => s + n * w[el], 0);
const three = (x) => x.toPrecision(3);
const two = (x) => x.toPrecision(2);

// The table as rows of {sp, k, cells by class}, and the message under it.
const table = (page) => page.evaluate(() => ({
  rows: [...document.querySelectorAll('#eqMoles tr[data-sp]')].map((tr) => ({
    sp: tr.dataset.sp, k: tr.dataset.k, name: tr.cells[0].textContent,
    ...Object.fromEntries(['mm', 'mol', 'mass', 'vol', 'yield', 'ae'].map((c) => [c, tr.querySelector('.' + c)?.textContent ?? null])),
    notes: [...tr.querySelectorAll('input')].map((i) => i.nextElementSibling?.textContent ?? ''),
  })),
  msg: document.getElementById('eqMolesMsg')?.textContent ?? null,
}));
const box = (sp, cls = 'given') => `#eqMoles tr[data-sp="${sp}"] input.${cls}`;

const browser = browserPerFile();

test('moles and masses in the Balancer', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  await page.setViewportSize({ width: 1280, height: 900 });

  await t.test('the exam switch is off at load and labelled', async () => {
    assert.equal(await page.isChecked('#arExam'), false);
    assert.equal(await page.$eval('#arExam', (c) => c.closest('label').textContent.trim()), 'Rounded atomic masses, as on exam data sheets');
    assert.deepEqual(await page.$$eval('#eqMass, #eqMoles', (es) => es.map((e) => e.innerHTML)), ['', '']);
  });

  const formulas = [ // typed, atoms counted by hand
    ['CuSO4.5H2O', { Cu: 1, S: 1, O: 9, H: 10 }],
    ['Ca(OH)2', { Ca: 1, O: 2, H: 2 }],
    ['(NH4)2SO4', { N: 2, H: 8, S: 1, O: 4 }],
    ['MnO4-', { Mn: 1, O: 4 }],
  ];
  await t.test('one formula and no arrow: its mass worked out instead of the arrow message', async () => {
    for (const [typed, atoms] of formulas) {
      await page.fill('#eqIn', typed);
      assert.equal(await page.textContent('#eqMsg'), '', typed);
      const mr = massOf(atoms).toFixed(2);
      assert.equal(await page.textContent('#eqMass .eqbig'), `Mr = ${mr}; molar mass ${mr} g/mol`, typed);
      const rows = await page.$$eval('#eqMass .mwork tr', (trs) => trs.slice(1, -1).map((tr) => [...tr.cells].map((c) => c.textContent)));
      assert.deepEqual(rows, Object.entries(atoms).map(([el, n]) => {
        const printed = PRINTED[el], places = (printed.split('.')[1] || '').length;
        return [el, `${n} × ${printed} = ${(n * IUPAC[el]).toFixed(places)}`, `${((100 * n * IUPAC[el]) / massOf(atoms)).toFixed(1)} %`];
      }), typed);
    }
    assert.match(await page.textContent('#eqMass'), /An ion of charge 1−: the electrons it gained or lost add no mass\./);
    assert.equal(await page.innerHTML('#eqMoles'), '');
    for (const typed of ['H2 + O2', 'Xx', 'e-']) {
      await page.fill('#eqIn', typed);
      assert.equal(await page.innerHTML('#eqMass'), '', typed);
      assert.notEqual(await page.textContent('#eqMsg'), '', typed);
    }
  });

  await t.test('a row per species but electrons, in order, indexed with electrons counted', async () => {
    await page.fill('#eqIn', 'Fe3+ + e- -> Fe2+');
    assert.deepEqual((await table(page)).rows.map((r) => [r.sp, r.name]), [['0', 'Fe3+'], ['2', 'Fe2+']]);
    await page.fill('#eqIn', 'C3H8 + O2 -> CO2 + H2O');
    const { rows } = await table(page);
    assert.deepEqual(rows.map((r) => [r.sp, r.k, r.name]), [['0', '1', 'C3H8'], ['1', '5', '5O2'], ['2', '3', '3CO2'], ['3', '4', '4H2O']]);
    const mms = [{ C: 3, H: 8 }, { O: 2 }, { C: 1, O: 2 }, { H: 2, O: 1 }].map((a) => massOf(a).toFixed(2));
    assert.deepEqual(rows.map((r) => r.mm), mms);
    assert.deepEqual(rows.map((r) => r.vol !== null), [true, true, true, false], 'gases have a volume cell');
    assert.deepEqual(rows.map((r) => r.ae !== null), [false, false, true, true], 'products have an atom economy');
    assert.equal(await page.$$eval('#eqMoles input.actual', (is) => is.length), 2);
  });

  await t.test('a keystroke recomputes the figures and leaves the box, its text and focus alone', async () => {
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    await page.$eval(box(0), (i) => { i.__mark = true; });
    await page.click(box(0));
    await page.keyboard.type('25.0');
    const x = 25 / massOf({ Ca: 1, C: 1, O: 3 });
    const { rows, msg } = await table(page);
    assert.deepEqual(rows.map((r) => [r.mol, r.mass]), [
      [three(x), '25.0'], [three(x), three(x * massOf({ Ca: 1, O: 1 }))], [three(x), three(x * massOf({ C: 1, O: 2 }))]]);
    assert.equal(rows[2].vol, three(x * 24));
    assert.equal(msg, '');
    assert.deepEqual(await page.$eval(box(0), (i) => [i.__mark, i === document.activeElement, i.value]), [true, true, '25.0']);
  });

  await t.test('units: moles and gas volumes', async () => {
    await page.fill(box(0), '');
    await page.fill(box(2), '1.2 dm3');
    const { rows } = await table(page);
    assert.equal(rows[0].mass, two((1.2 / 24) * massOf({ Ca: 1, C: 1, O: 3 })), 'to the 2 figures of 1.2');
    await page.fill(box(2), '');
    await page.fill(box(0), '0.500mol');
    assert.equal((await table(page)).rows[1].mass, three(0.5 * massOf({ Ca: 1, O: 1 })));
  });

  await t.test('percentage yield and atom economy in the product rows', async () => {
    await page.fill(box(0), '25.0 g');
    await page.fill(box(1, 'actual'), '12.0 g');
    const theory = (25 / massOf({ Ca: 1, C: 1, O: 3 })) * massOf({ Ca: 1, O: 1 });
    const { rows } = await table(page);
    assert.equal(rows[1].yield, `${((100 * 12) / theory).toFixed(1)} %`);
    const all = massOf({ Ca: 1, C: 1, O: 3 });
    assert.deepEqual(rows.map((r) => r.ae), [null, `${((100 * massOf({ Ca: 1, O: 1 })) / all).toFixed(1)} %`,
      `${((100 * massOf({ C: 1, O: 2 })) / all).toFixed(1)} %`]);
  });

  await t.test('two reactants given: the limiting one named, the other\'s excess in grams', async () => {
    await page.fill('#eqIn', '2H2 + O2 -> 2H2O');
    await page.fill(box(0), '10.0 g');
    await page.fill(box(1), '64.0 g');
    const x = 64 / massOf({ O: 2 });
    const left = 10 - 2 * x * massOf({ H: 2 });
    assert.equal(await page.textContent('#eqMolesMsg'), `Limiting reactant: O₂. Left over: ${three(left)} g of H₂.`);
    assert.equal((await table(page)).rows[2].mass, three(2 * x * massOf({ H: 2, O: 1 })));
  });

  await t.test('the exam switch uses rounded masses everywhere and keeps what was typed', async () => {
    await page.check('#arExam');
    const { rows, msg } = await table(page);
    assert.deepEqual(rows.map((r) => r.mm), ['2.0', '32.0', '18.0']);
    assert.equal(msg, 'Limiting reactant: O₂. Left over: 2.00 g of H₂.');
    assert.deepEqual(await page.$$eval('#eqMoles input.given', (is) => is.map((i) => i.value)), ['10.0 g', '64.0 g', '']);
    await page.fill('#eqIn', 'CuSO4.5H2O');
    assert.equal(await page.textContent('#eqMass .eqbig'), `Mr = ${massOf({ Cu: 1, S: 1, O: 9, H: 10 }, SHEET).toFixed(1)}; molar mass 249.5 g/mol`);
    await page.uncheck('#arExam');
    assert.equal(await page.textContent('#eqMass .eqbig'), 'Mr = 249.68; molar mass 249.68 g/mol');
  });

  const bad = [ // typed in the first box, message beside it
    ['abc', 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.'],
    ['0', 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.'],
    ['-4 g', 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.'],
    ['Infinity', 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.'],
    ['1e999', 'This quantity is outside what the table works with.'],
    ['2e12 g', 'This quantity is outside what the table works with.'],
    ['25 g of chalk', 'Not understood: "of chalk". Type a number and its unit, e.g. 25 g or 25.0 cm3 of 0.100 mol/dm3.'],
    ['3 dm3', 'Not a gas here: give a mass (g) or an amount (mol).'],
    ['5 lb', 'Unknown unit "lb": use g, kg, mg, t, mol, dm3 or cm3.'],
    ['<img src=x onerror="window.__hit=1">', 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.'],
    ['1 <b>g</b>', 'Unknown unit "<b>g</b>": use g, kg, mg, t, mol, dm3 or cm3.'],
    ['1 <b>', 'Unknown unit "<b>": use g, kg, mg, t, mol, dm3 or cm3.'],
  ];
  await t.test('a bad quantity: a message beside its box, the other rows as they were, nothing inserted', async () => {
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    await page.fill(box(0), '25');
    const before = await table(page);
    for (const [typed, note] of bad) {
      await page.fill(box(0), typed);
      const now = await table(page);
      assert.deepEqual(now.rows[0].notes, [note], typed);
      assert.deepEqual(now.rows.map((r) => ({ ...r, notes: [] })), before.rows.map((r) => ({ ...r, notes: [] })), typed);
      assert.equal(await page.$eval(box(0), (i) => i.getAttribute('aria-invalid')), 'true', typed);
      assert.equal(await page.$$eval('#pane-balance :is(img, b:not(.cf), script)', (es) => es.length), 0, typed);
    }
    assert.equal(await page.evaluate(() => window.__hit), undefined);
    await page.fill(box(0), '');
    assert.deepEqual((await table(page)).rows.map((r) => [r.mol, r.notes[0]]), [['', ''], ['', ''], ['', '']]);
    assert.equal(await page.$eval(box(0), (i) => i.hasAttribute('aria-invalid')), false);
  });

  await t.test('typed coefficients: their table when they balance, none when they do not', async () => {
    await page.fill('#eqIn', '4H2 + 2O2 -> 4H2O');
    assert.deepEqual((await table(page)).rows.map((r) => r.k), ['4', '2', '4']);
    await page.fill(box(1), '1.00 mol');
    assert.equal((await table(page)).rows[2].mol, '2.00');
    await page.fill('#eqIn', 'H2 + O2 -> 2H2O');
    assert.equal(await page.innerHTML('#eqMoles'), '');
  });

  await t.test('what was typed stays while the equation gains states or the medium changes', async () => {
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    await page.fill(box(0), '50');
    await page.fill('#eqIn', 'CaCO3(s) -> CaO(s) + CO2(g)');
    await page.check('[name=medium][value=basic]');
    assert.equal(await page.inputValue(box(0)), '50');
    assert.equal((await table(page)).rows[1].mass, three((50 / massOf({ Ca: 1, C: 1, O: 3 })) * massOf({ Ca: 1, O: 1 })));
    await page.check('[name=medium][value=acidic]');
  });

  await t.test('no page errors along the way', () => assert.deepEqual(errors, []));
  await page.close();
});

test('the catalogue, the offline copy, phones, dark mode and screen readers', async (t) => {
  const { context } = browser;
  const { page, errors } = await openPage(context);

  await t.test('a catalogue equation opens with its table: 25.0 g of limestone gives 14.0 g of lime', async () => {
    await page.fill('#fq', 'limestone');
    await page.click('#tbl td.eqc');
    await page.fill(box(0), '25.0 g');
    assert.equal((await table(page)).rows[1].mass, '14.0');
  });

  await t.test('the offline copy carries the table', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-offline-'));
    t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const { file } = await saveOffline(page, dir);
    const copy = await openPage(context, '#balance', pathToFileURL(file).href);
    await copy.page.fill('#eqIn', 'Mg + O2 -> MgO');
    await copy.page.fill(box(0), '4.80 g');
    assert.equal(await copy.page.textContent('#eqMoles tr[data-sp="2"] .mass'), three((4.8 / 24.305) * (24.305 + 15.999)));
    assert.deepEqual(copy.errors, []);
    await copy.page.close();
  });

  for (const scheme of ['light', 'dark']) {
    for (const width of [1280, 320]) {
      await t.test(`${scheme}, ${width}px: no sideways page scroll, axe finds nothing`, async () => {
        await page.setViewportSize({ width, height: 800 });
        await page.emulateMedia({ colorScheme: scheme });
        await page.fill('#eqIn', 'Fe2O3 + 3CO -> 2Fe + 3CO2');
        await page.fill(box(0), '1 t');
        await page.fill(box(2, 'actual'), 'lots');
        const w = await page.$eval('#pane-balance .sec', (sec) => [sec.scrollWidth, sec.clientWidth, document.documentElement.scrollWidth, innerWidth]);
        assert.ok(w[0] <= w[1], `card ${w}`);
        assert.ok(w[2] <= w[3], `page ${w}`);
        await page.fill('#eqIn', 'Na2CO3.10H2O');
        const m = await page.$eval('#pane-balance .sec', (sec) => [sec.scrollWidth, sec.clientWidth]);
        assert.ok(m[0] <= m[1], `formula mass card ${m}`);
        await page.fill('#eqIn', 'Fe2O3 + 3CO -> 2Fe + 3CO2');
        await page.fill(box(0), '1 t');
        await page.addScriptTag({ path: AXE });
        const found = await page.evaluate(async () => (await window.axe.run('#pane-balance')).violations.map((v) => v.id));
        assert.deepEqual(found, []);
      });
    }
  }

  await t.test('no page errors along the way', () => assert.deepEqual(errors, []));
});
