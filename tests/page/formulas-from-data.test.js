'use strict';
// Formulas from data in the Balancer, in a real browser: a composition's exam table and
// formulas, a hydrate's x, the bad figures refused in #eqMsg with no formula shown, and the
// textbook forms once misread. Figures are worked here from atomic weights typed in from
// IUPAC's abridged table, and as exam data sheets round them.
const test = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage } = require('../lib/browser');

const IUPAC = { H: 1.0080, C: 12.011, O: 15.999, S: 32.06, Fe: 55.845, Cu: 63.546 };
const SHEET = { H: 1, C: 12, O: 16, S: 32, Fe: 56, Cu: 63.5 };
const massOf = (atoms, w = IUPAC) => Object.entries(atoms).reduce((s, [el, n]) => s + n * w[el], 0);

// What the Balancer shows: each container's text, and the exam table as rows of cell texts.
const shown = (page) => page.evaluate(() => ({
  ...Object.fromEntries(['eqRead', 'eqMsg', 'eqHint', 'eqFormula', 'eqMass', 'eqBal', 'eqPpt', 'eqIonic']
    .map((id) => [id, document.getElementById(id).textContent])),
  head: [...document.querySelectorAll('#eqFormula thead th')].map((c) => c.textContent),
  rows: [...document.querySelectorAll('#eqFormula tbody tr, #eqFormula .mwork tr')].map((tr) => [...tr.cells].map((c) => c.textContent)),
  big: [...document.querySelectorAll('#eqFormula .eqbig')].map((p) => p.textContent),
}));
async function typed(page, text) {
  await page.fill('#eqIn', text);
  return shown(page);
}

const browser = browserPerFile();

test('formulas from data in the Balancer', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  await page.setViewportSize({ width: 1280, height: 900 });

  await t.test('a composition: the exam table, the empirical formula, and with Mr the molecular formula', async () => {
    const s = await typed(page, 'C 40.0%, H 6.7%, O 53.3%, Mr 180');
    assert.equal(s.eqRead, 'Read as a composition by mass: C 40.0%, H 6.7%, O 53.3%; Mr 180');
    assert.equal(s.eqMsg, '');
    assert.deepEqual(s.head, ['Element', '%', '÷ Ar', 'Amount in 100 g (mol)', '÷ smallest', 'Ratio', 'Whole-number ratio']);
    const amounts = { C: 40.0 / IUPAC.C, H: 6.7 / IUPAC.H, O: 53.3 / IUPAC.O };
    const least = Math.min(...Object.values(amounts));
    assert.deepEqual(s.rows.map((r) => [r[0], r[1], r[2], r[3], r[5], r[6]]), [
      ['C', '40.0', '÷ 12.011', amounts.C.toPrecision(3), (amounts.C / least).toFixed(2), '1'],
      ['H', '6.7', '÷ 1.0080', amounts.H.toPrecision(3), (amounts.H / least).toFixed(2), '2'],
      ['O', '53.3', '÷ 15.999', amounts.O.toPrecision(3), (amounts.O / least).toFixed(2), '1'],
    ]);
    const emp = massOf({ C: 1, H: 2, O: 1 });
    assert.deepEqual(s.big, [`Empirical formula CH2O; formula mass ${emp.toFixed(2)}`,
      `Molecular formula C6H12O6; formula mass ${massOf({ C: 6, H: 12, O: 6 }).toFixed(2)}`]);
    assert.match(s.eqFormula, new RegExp(`Mr 180 ÷ ${emp.toFixed(2)} = ${(180 / emp).toFixed(2)}, so the molecular formula is the empirical formula × 6\\.`));
  });

  await t.test('a ratio of 1.33 takes the multiplier 3, named with the figure it rounds', async () => {
    const s = await typed(page, 'Fe 72.4% O 27.6%');
    assert.deepEqual(s.head.slice(-2), ['× 3', 'Whole-number ratio']);
    const ratio = (27.6 / IUPAC.O) / (72.4 / IUPAC.Fe);
    assert.deepEqual(s.rows.map((r) => r.slice(-3)), [['1.00', '3.00', '3'], [ratio.toFixed(2), (3 * ratio).toFixed(2), '4']]);
    assert.match(s.eqFormula, /Every ratio is multiplied by 3: the smallest multiplier from 1 to 6 that brings each within 0\.1 of a whole number\. 3\.99 is taken as 4\./);
    assert.deepEqual(s.big, [`Empirical formula Fe3O4; formula mass ${massOf({ Fe: 3, O: 4 }).toFixed(2)}`]);
  });

  await t.test('no multiplier up to 6: the figures, and no formula', async () => {
    const s = await typed(page, 'C 53.3%, H 46.7%');
    assert.deepEqual(s.rows.map((r) => r.at(-1)), ['—', '—']);
    assert.deepEqual(s.big, []);
    assert.match(s.eqFormula, /No multiplier from 1 to 6 brings every ratio within 0\.1 of a whole number, so no formula is given: check the figures\./);
  });

  await t.test('the exam switch gives the rounded atomic masses', async () => {
    await page.check('#arExam');
    const s = await typed(page, 'C 40.0%, H 6.7%, O 53.3%, Mr 180');
    assert.deepEqual(s.rows.map((r) => r[2]), ['÷ 12', '÷ 1', '÷ 16']);
    assert.deepEqual(s.big, ['Empirical formula CH2O; formula mass 30.0', 'Molecular formula C6H12O6; formula mass 180.0']);
    const x = await typed(page, 'CuSO4.xH2O 2.50 g -> 1.60 g');
    assert.match(x.eqFormula, new RegExp(`1\\.60 ÷ ${massOf({ Cu: 1, S: 1, O: 4 }, SHEET).toFixed(1)} = `));
    await page.uncheck('#arExam');
  });

  await t.test('water of crystallisation: x worked out from the masses', async () => {
    const s = await typed(page, 'CuSO4.xH2O 2.50 g -> 1.60 g');
    assert.equal(s.eqRead, 'Read as: CuSO4·xH2O, 2.50 g before heating and 1.60 g after.');
    const water = massOf({ H: 2, O: 1 }), salt = massOf({ Cu: 1, S: 1, O: 4 });
    const x = (0.90 / water) / (1.60 / salt);
    assert.deepEqual(s.rows, [
      ['Mass of water driven off', '2.50 − 1.60 = 0.90 g'],
      [`Amount of water, Mr ${water.toFixed(2)}`, `0.90 ÷ ${water.toFixed(2)} = ${(0.90 / water).toPrecision(4)} mol`],
      [`Amount of CuSO4, Mr ${salt.toFixed(2)}`, `1.60 ÷ ${salt.toFixed(2)} = ${(1.60 / salt).toPrecision(4)} mol`],
      ['Water : CuSO4', `${(0.90 / water).toPrecision(4)} ÷ ${(1.60 / salt).toPrecision(4)} = ${x.toFixed(2)}`],
    ]);
    assert.deepEqual(s.big, [`x = 5 (${x.toFixed(2)} to the nearest whole number): CuSO4·5H2O`]);
    const soda = await typed(page, 'Na2CO3·xH2O 2.86 g, anhydrous 1.06 g');
    assert.match(soda.big[0], /^x = 10 \(9\.99 to the nearest whole number\): Na2CO3·10H2O$/);
  });

  await t.test('bad figures: the message in #eqMsg and no formula shown', async () => {
    const cases = [ // typed, message
      ['Xx 40%, H 60%', 'Xx is not an element symbol.'],
      ['C 0%, H 100%', 'Each percentage or mass must be more than 0: C has 0%.'],
      ['Mg -0.24 g, O 0.16 g', 'Each percentage or mass must be more than 0: Mg has -0.24 g.'],
      ['C 40.0%, H 6.7%, O 50.3%', 'These percentages add up to 97.0%: is an element missing?'],
      ['CuSO4.xH2O 1.60 g -> 2.50 g', 'The mass after heating must be less than the mass before: the difference is the water driven off.'],
      ['CuSO4.xH2O 0 g -> 1.60 g', 'Give each mass in grams, more than 0.'],
      ['Xx.xH2O 2.50 g -> 1.60 g', 'Unknown element "Xx"'],
    ];
    for (const [text, msg] of cases) {
      const s = await typed(page, text);
      assert.deepEqual([s.eqMsg, s.eqFormula, s.eqMass], [msg, '', ''], text);
    }
  });

  await t.test('a hydrate with x alone points to finding x', async () => {
    const s = await typed(page, 'MgSO4.xH2O');
    assert.deepEqual([s.eqMsg, s.eqFormula], ['', '']);
    assert.equal(s.eqHint, 'To find x, give the masses before and after heating to constant mass: MgSO4.xH2O 2.50 g -> 1.60 g.');
  });

  await t.test('formulas textbooks print: read as printed, said so, weighed right', async () => {
    const cases = [ // typed, read as (text), atoms, the line under the table
      ['CuSO4 5H2O', 'Read as: CuSO4·5H2O', { Cu: 1, S: 1, O: 9, H: 10 }, /Water of crystallisation, 5H2O: 5 × 18\.02 = 90\.08, which is 36\.1 % of the mass\./],
      ['[Cu(H2O)6]2+', 'Read as: [Cu(H2O)6]2+', { Cu: 1, H: 12, O: 6 }, /An ion of charge 2\+: the electrons it gained or lost add no mass\./],
    ];
    for (const [text, read, atoms, line] of cases) {
      const s = await typed(page, text);
      const mr = massOf(atoms).toFixed(2);
      assert.equal(s.eqRead, read, text);
      assert.match(s.eqMass, new RegExp(`Mr = ${mr}; molar mass ${mr} g/mol`), text);
      assert.match(s.eqMass, line, text);
    }
    assert.equal(await page.innerHTML('#eqRead'), 'Read as: [Cu(H<sub>2</sub>O)<sub>6</sub>]<sup>2+</sup>');
    // 90.08 of 249.68 is water, by the typed weights.
    assert.equal((100 * 5 * massOf({ H: 2, O: 1 }) / massOf({ Cu: 1, S: 1, O: 9, H: 10 })).toFixed(1), '36.1');
  });

  await t.test('equations once misread: the oxide ion, silver oxide, equations without spaces', async () => {
    const ox = await typed(page, 'O2- -> O2');
    assert.equal(ox.eqMsg, '');
    assert.equal(await page.getAttribute('#eqBal .eqline', 'data-text'), '2O2- -> O2 + 4e-');
    const silver = await typed(page, 'AgNO3(aq) + NaOH(aq) ->');
    assert.equal(silver.eqPpt, 'Silver oxide, Ag2O, forms as a brown precipitate.');
    assert.equal(await page.getAttribute('#eqIonic .ionic-net [data-text]', 'data-text'), '2Ag+(aq) + 2OH-(aq) -> Ag2O(s) + H2O(l)');
    const cu = await typed(page, 'Cu2++2e-->Cu');
    assert.equal(cu.eqMsg, '');
    assert.equal(cu.eqRead, 'Read as: Cu2+ + 2e− → Cu');
    assert.equal(await page.textContent('#eqCheck'), 'Balanced.');
  });

  await t.test('the tables fit a phone: they scroll in their own box, the page does not', async () => {
    for (const text of ['Fe 72.4% O 27.6%, Mr 232', 'CuSO4.xH2O 2.50 g -> 1.60 g']) {
      await page.fill('#eqIn', text);
      for (const width of [390, 320]) {
        await page.setViewportSize({ width, height: 800 });
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true, `${text} at ${width}`);
      }
    }
    await page.setViewportSize({ width: 1280, height: 900 });
  });

  assert.deepEqual(errors.map(String), []);
});
