'use strict';
// Formulas from data: the empirical and molecular formula from a composition typed in the box,
// and x of a hydrate from its masses before and after heating. Every expected formula is
// written here by hand and checked against the data with atomic weights typed in from IUPAC's
// abridged table (and as exam data sheets round them), with none of the page's arithmetic.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');

const { BAL } = engine();
const READ = pageModule('chem/reading.js');
const { empiricalFormula } = pageModule('chem/composition.js');
const { waterOfCrystallisation, waterShare } = pageModule('chem/hydrate.js');

// IUPAC CIAAW abridged standard atomic weights, and as exam data sheets round them.
const IUPAC = { H: 1.0080, C: 12.011, N: 14.007, O: 15.999, Na: 22.990, Mg: 24.305, P: 30.974, S: 32.06,
  Cl: 35.45, Ca: 40.078, Fe: 55.845, Cu: 63.546, Ba: 137.33 };
const SHEET = { H: 1, C: 12, N: 14, O: 16, Na: 23, Mg: 24, P: 31, S: 32, Cl: 35.5, Fe: 56, Cu: 63.5, Ba: 137 };
// "C6H12O6" -> {C: 6, H: 12, O: 6}, read here without the engine.
const atomsOf = (f) => Object.fromEntries([...f.matchAll(/([A-Z][a-z]?)(\d*)/g)].map(([, el, n]) => [el, Number(n || 1)]));
const massOf = (f, w = IUPAC) => Object.entries(atomsOf(f)).reduce((s, [el, n]) => s + n * w[el], 0);
const plain = (sp) => sp.f;

// Box -> the composition's working, as the Balancer reads the box.
function working(box, exam = false) {
  const r = READ.readBox(box);
  assert.ok(r.composition, `${box} reads as a composition`);
  assert.equal(r.formula, null);
  return empiricalFormula(r.composition, exam);
}

const compositions = [ // box, empirical formula, multiplier, molecular formula or null
  ['C 40.0%, H 6.7%, O 53.3%', 'CH2O', 1, null],
  ['C 40.0%, H 6.7%, O 53.3%, Mr 180', 'CH2O', 1, 'C6H12O6'],
  ['Fe 70.0%, O 30.0%', 'Fe2O3', 2, null],
  ['P 43.64%, O 56.36%, Mr 284', 'P2O5', 2, 'P4O10'],
  ['Fe 72.4% O 27.6%', 'Fe3O4', 3, null],
  ['C 81.8%, H 18.2%', 'C3H8', 3, null],
  ['C 93.75%, H 6.25%', 'C5H4', 4, null],
  ['C 93.5%, H 6.5%', 'C6H5', 5, null],
  ['C 93.3%, H 6.7%', 'C7H6', 6, null],
  ['C 85.7% H 14.3% Mr 56', 'CH2', 1, 'C4H8'],
  ['Mg 0.24 g, O 0.16 g', 'MgO', 1, null],
  ['Mg 0.486 g, N 0.187 g', 'Mg3N2', 2, null],
  ['Na 32.4%, S 22.6%, O rest', 'Na2SO4', 1, null],
  ['C: 40.0 %; H: 6.7 %; O: 53.3 %; Mr = 180 g/mol', 'CH2O', 1, 'C6H12O6'],
];
test('the empirical and molecular formula from a composition', async (t) => {
  for (const [box, empirical, k, molecular] of compositions) {
    await t.test(box, () => {
      const w = working(box);
      assert.equal(w.msg, '');
      assert.deepEqual([plain(w.formula), w.k], [empirical, k]);
      assert.ok(Math.abs(w.mass - massOf(empirical)) < 1e-9, 'formula mass from the typed weights');
      // The formula written by hand gives back the data: each element's share within 1 %.
      const shares = w.rows.map((r) => r.value / w.rows.reduce((s, x) => s + x.value, 0));
      const atoms = atomsOf(empirical);
      w.rows.forEach((r, i) => assert.ok(Math.abs(atoms[r.el] * IUPAC[r.el] / massOf(empirical) - shares[i]) < 0.01, r.el));
      assert.equal(w.molecular?.formula ? plain(w.molecular.formula) : null, molecular);
      if (molecular) assert.equal(w.molecular.multiple, massOf(molecular) / massOf(empirical));
    });
  }
});

test('each figure taken as a whole number is named, and the multiplier with it', async (t) => {
  const cases = [ // box, figures after the multiplier as shown, those taken as whole numbers
    ['Fe 72.4% O 27.6%', ['3.00', '3.99'], [['3.99', 4]]],
    ['Mg 0.24 g, O 0.16 g', ['1.00', '1.01'], [['1.01', 1]]],
    ['C 85.7% H 14.3%', ['1.00', '1.99'], [['1.99', 2]]],
    ['C 40.0%, H 6.7%, O 53.3%', ['1.00', '2.00', '1.00'], []],
  ];
  for (const [box, figs, taken] of cases) {
    await t.test(box, () => {
      const w = working(box);
      assert.deepEqual(w.rows.map((r) => r.scaled.toFixed(2)), figs);
      assert.deepEqual(w.rounded.map((x) => [x.fig, x.whole]), taken);
    });
  }
});

test('no multiplier up to 6 makes the ratios whole: the figures, and no formula invented', () => {
  const w = working('C 53.3%, H 46.7%');
  assert.equal(w.msg, '');
  assert.deepEqual([w.k, w.formula, w.molecular], [0, null, null]);
  assert.equal(w.none, 'No multiplier from 1 to 6 brings every ratio within 0.1 of a whole number, so no formula is given: check the figures.');
  // H 46.7 / 1.0080 over C 53.3 / 12.011: 10.44, which no multiple up to 6 brings near a whole number.
  const ratio = (46.7 / IUPAC.H) / (53.3 / IUPAC.C);
  assert.ok(Math.abs(w.rows[1].ratio - ratio) < 1e-9);
  for (let k = 1; k <= 6; k++) assert.ok(Math.abs(ratio * k - Math.round(ratio * k)) > 0.1, `× ${k}`);
});

test('atomic masses follow the exam-values switch', () => {
  const w = working('C 40.0%, H 6.7%, O 53.3%, Mr 180', true);
  assert.deepEqual(w.rows.map((r) => r.ar), ['12', '1', '16']);
  assert.deepEqual([plain(w.formula), w.mass, plain(w.molecular.formula), w.molecular.mass],
    ['CH2O', massOf('CH2O', SHEET), 'C6H12O6', massOf('C6H12O6', SHEET)]);
  assert.equal(w.rows[0].amount, 40.0 / SHEET.C);
});

test('figures that cannot give a formula get their message, and no formula', async (t) => {
  const cases = [ // box, message
    ['Xx 40%, H 60%', 'Xx is not an element symbol.'],
    ['C 0%, H 100%', 'Each percentage or mass must be more than 0: C has 0%.'],
    ['Mg -0.24 g, O 0.16 g', 'Each percentage or mass must be more than 0: Mg has -0.24 g.'],
    ['Mg 0 g, O 0.16 g', 'Each percentage or mass must be more than 0: Mg has 0 g.'],
    ['C 40.0%, H 6.7%, O 50.3%', 'These percentages add up to 97.0%: is an element missing?'],
    ['C 40%, H 70%', 'These percentages add up to 110.0%: is an element missing?'],
    ['C 40.0%, H 6.7 g', 'Give every element as a percentage, or every one as a mass in grams.'],
    ['Mg 0.24 g, O rest', 'Only percentages can leave an element as the rest: give the others as percentages.'],
    ['C 40%, H rest, O rest', 'Only one element can be the rest.'],
    ['C 60%, H 45%, O rest', 'These percentages add up to 105.0%: nothing is left for O.'],
    ['C 40%, C 60%', 'C is given twice: give each element once.'],
    ['C 40.0%, H 6.7%, O 53.3%, Mr 0', 'The molar mass must be more than 0, not 0.'],
  ];
  for (const [box, msg] of cases) {
    await t.test(box, () => {
      const w = working(box);
      assert.equal(w.msg, msg);
      assert.equal(w.formula ?? null, null);
    });
  }
  // Within 1 of 100, rounding in the data: a formula.
  assert.equal(plain(working('C 40.0%, H 6.7%, O 52.4%').formula), 'CH2O');
  // A molar mass that is no whole multiple keeps the empirical formula and says so.
  const w = working('C 40.0%, H 6.7%, O 53.3%, Mr 100');
  assert.equal(plain(w.formula), 'CH2O');
  assert.equal(w.molecular.msg, 'Mr 100 is not a whole-number multiple of CH₂O, formula mass 30.03: check the Mr.');
});

test('boxes that are no composition read as before', () => {
  for (const box of ['C + O2 -> CO2', 'CuSO4', 'H2 g', 'C 40', 'O rest', 'C 40%, H 6.7% -> CH2O']) {
    assert.equal(READ.readBox(box).composition, null, box);
  }
});

/*---- Water of crystallisation ----*/
// Box -> x's working, as the Balancer reads the box.
function hydrate(box, exam = false) {
  const r = READ.readBox(box);
  assert.ok(r.hydrate, `${box} reads as a hydrate with x`);
  return waterOfCrystallisation(r.hydrate, exam);
}

const hydrates = [ // box, salt, mass before, mass after, x
  ['CuSO4.xH2O 2.50 g -> 1.60 g', 'CuSO4', 2.50, 1.60, 5],
  ['CuSO4·xH2O 2.50 g → 1.60 g', 'CuSO4', 2.50, 1.60, 5],
  ['CuSO4.xH2O 2.50g to 1.60g', 'CuSO4', 2.50, 1.60, 5],
  ['Na2CO3.xH2O 2.86 g -> 1.06 g', 'Na2CO3', 2.86, 1.06, 10],
  ['MgSO4.xH2O 2.46 g, anhydrous 1.20 g', 'MgSO4', 2.46, 1.20, 7],
  ['FeSO4.xH2O 5.56 g -> 3.04 g', 'FeSO4', 5.56, 3.04, 7],
  ['BaCl2.xH2O 2.44 g -> 2.08 g', 'BaCl2', 2.44, 2.08, 2],
];
test('x of a hydrate from its mass before and after heating', async (t) => {
  for (const [box, salt, m1, m2, x] of hydrates) {
    await t.test(box, () => {
      const w = hydrate(box);
      const water = (m1 - m2) / massOf('H2O'), anhydrous = m2 / massOf(salt);
      assert.equal(w.msg, '');
      assert.ok(Math.abs(w.x - water / anhydrous) < 1e-6, `${w.x} against ${water / anhydrous}`);
      assert.equal(w.whole, x);
      assert.equal(w.formula.f, `${salt}.${x}H2O`);
    });
  }
  const exam = hydrate('CuSO4.xH2O 2.50 g -> 1.60 g', true);
  assert.deepEqual([exam.mrWater, exam.mrSalt], [massOf('H2O', SHEET), massOf('CuSO4', SHEET)]);
  assert.equal(exam.water, '0.90');
});

test('masses that cannot give x get their message', async (t) => {
  const cases = [ // box, message
    ['CuSO4.xH2O 1.60 g -> 2.50 g', 'The mass after heating must be less than the mass before: the difference is the water driven off.'],
    ['CuSO4.xH2O 2.50 g -> 2.50 g', 'The mass after heating must be less than the mass before: the difference is the water driven off.'],
    ['CuSO4.xH2O 0 g -> 1.60 g', 'Give each mass in grams, more than 0.'],
    ['CuSO4.xH2O -2.50 g -> 1.60 g', 'Give each mass in grams, more than 0.'],
    // 0.05 g of water on 2.45 g of CuSO4: x = 0.18.
    ['CuSO4.xH2O 2.50 g -> 2.45 g', 'These masses give x = 0.18, less than one water for each formula unit: check the masses.'],
  ];
  for (const [box, msg] of cases) await t.test(box, () => assert.equal(hydrate(box).msg, msg));
  const r = READ.readBox('Xx.xH2O 2.50 g -> 1.60 g');
  assert.deepEqual([r.hydrate, r.error], [null, 'Unknown element "Xx"']);
});

test('a hydrate with x alone points to finding x', () => {
  for (const [box, salt] of [['MgSO4.xH2O', 'MgSO4'], ['CuSO4·xH2O', 'CuSO4'], ['MgSO4.xH2O -> MgSO4 + H2O', 'MgSO4']]) {
    assert.ok(READ.readBox(box).hints.includes(
      `To find x, give the masses before and after heating to constant mass: ${salt}.xH2O 2.50 g -> 1.60 g.`), box);
  }
  const r = READ.readBox('MgSO4.xH2O');
  assert.deepEqual([r.error, r.hydrate.before, r.hydrate.salt.f], ['', '', 'MgSO4']);
});

test('a hydrate\'s share of water by mass', async (t) => {
  const cases = [ // formula, waters, anhydrous salt
    ['CuSO4.5H2O', 5, 'CuSO4'],
    ['Na2CO3.10H2O', 10, 'Na2CO3'],
    ['CaSO4.0.5H2O', 0.5, 'CaSO4'],
  ];
  for (const [f, k, salt] of cases) {
    await t.test(f, () => {
      const w = waterShare(BAL.parseSpecies(f));
      const water = k * massOf('H2O');
      assert.equal(w.k, k);
      assert.ok(Math.abs(w.pct - (100 * water) / (water + massOf(salt))) < 1e-9);
    });
  }
  assert.equal(waterShare(BAL.parseSpecies('CuSO4')), null);
  assert.equal(waterShare(BAL.parseSpecies('H2O')), null);
});
