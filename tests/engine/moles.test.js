'use strict';
// Moles and masses: formula masses, reacting quantities, limiting reactants, yields and atom
// economies, each checked against arithmetic done here from atomic weights typed in from
// IUPAC's abridged table (and the exam data sheets' rounded values), never from the page's own.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { sig } = require('../lib/textbook-figures');
const { balancesExactly } = require('../lib/exact-balance');

const { ELS, BAL } = engine();
const MOLES = pageModule('chem/moles.js');
const SPECIES = pageModule('chem/species.js');
const QUANT = pageModule('chem/quantities.js');

// IUPAC CIAAW abridged standard atomic weights (2021 table; zirconium as revised in 2024).
const IUPAC = {
  H: 1.0080, He: 4.0026, Li: 6.94, C: 12.011, N: 14.007, O: 15.999, F: 18.998, Na: 22.990,
  Mg: 24.305, Al: 26.982, Si: 28.085, P: 30.974, S: 32.06, Cl: 35.45, K: 39.098, Ca: 40.078,
  Cr: 51.996, Mn: 54.938, Fe: 55.845, Cu: 63.546, Zn: 65.38, Br: 79.904, Zr: 91.222, Ag: 107.87,
  I: 126.90, Ba: 137.33, Gd: 157.25, Lu: 174.97, Pb: 207.2, Th: 232.04, U: 238.03, D: 2.014, T: 3.016,
};
// Elements with no standard atomic weight: mass number of the longest-lived isotope.
const BRACKETED = { Tc: 97, Pm: 145, Po: 209, At: 210, Rn: 222, Ra: 226, Ac: 227, Np: 237, Pu: 244, Am: 243 };
// Relative atomic masses as a school exam data sheet prints them.
const SHEET = {
  H: 1, C: 12, N: 14, O: 16, Na: 23, Mg: 24, Al: 27, S: 32, Cl: 35.5, K: 39, Ca: 40, Fe: 56,
  Cu: 63.5, Zn: 65, Br: 80, Ag: 108, I: 127, Ba: 137, Pb: 207,
};

// Atoms by element, weights -> the formula mass, added up here.
const massOf = (atoms, w = IUPAC) => Object.entries(atoms).reduce((s, [el, n]) => s + n * w[el], 0);
const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b)), `${what}: ${a} vs ${b}`);

test('every element the parser knows has an atomic weight', () => {
  const symbols = [...ELS.map((r) => r.s), 'Ra', 'Ac', 'Th', 'Pa', 'U', 'Np', 'Pu', 'Am', 'D', 'T'];
  for (const el of symbols) {
    const t = MOLES.arText(el);
    assert.match(t, /^(\d+\.\d+|\d+\.?\d*|\[\d+\])$/, el);
    assert.ok(MOLES.molarMass(el) > 0, el);
  }
  assert.throws(() => MOLES.arText('Xx'), /No atomic weight for Xx/);
});

test('atomic weights are the IUPAC abridged values, as printed', () => {
  for (const [el, w] of Object.entries(IUPAC)) assert.equal(MOLES.molarMass(el), w, el);
  const printed = [['H', '1.0080'], ['Ne', '20.180'], ['Ge', '72.630'], ['Te', '127.60'], ['Dy', '162.50'], ['Pb', '207.2']];
  for (const [el, t] of printed) assert.equal(MOLES.arText(el), t, el);
});

test('elements with no standard atomic weight show a mass number in square brackets', () => {
  for (const [el, a] of Object.entries(BRACKETED)) {
    assert.equal(MOLES.arText(el), `[${a}]`, el);
    assert.equal(MOLES.molarMass(el), a, el);
    assert.equal(MOLES.arText(el, true), `[${a}]`, `${el} in exam mode`);
  }
});

test('exam values: the data sheet\'s, and never more than half a unit from IUPAC\'s', () => {
  for (const [el, w] of Object.entries(SHEET)) assert.equal(MOLES.molarMass(el, true), w, el);
  for (const el of [...ELS.map((r) => r.s), 'U', 'Th']) {
    const exam = MOLES.molarMass(el, true), iupac = MOLES.molarMass(el);
    assert.ok(Math.abs(exam - iupac) <= 0.5, `${el}: ${exam} vs ${iupac}`);
    assert.ok(Number.isInteger(exam) || ['Cl', 'Cu'].includes(el), el);
  }
});

const formulas = [ // typed, its atoms counted by hand
  ['CuSO4.5H2O', { Cu: 1, S: 1, O: 9, H: 10 }],
  ['Ca(OH)2', { Ca: 1, O: 2, H: 2 }],
  ['(NH4)2SO4', { N: 2, H: 8, S: 1, O: 4 }],
  ['Fe2(SO4)3', { Fe: 2, S: 3, O: 12 }],
  ['Na2CO3.10H2O', { Na: 2, C: 1, O: 13, H: 20 }],
  ['CaSO4.0.5H2O', { Ca: 1, S: 1, O: 4.5, H: 1 }],
  ['K4[Fe(CN)6]', { K: 4, Fe: 1, C: 6, N: 6 }],
  ['Pb(NO3)2', { Pb: 1, N: 2, O: 6 }],
  ['SO4^2-', { S: 1, O: 4 }],
  ['NH4+', { N: 1, H: 4 }],
  ['MnO4-', { Mn: 1, O: 4 }],
  ['Fe3+', { Fe: 1 }],
  ['D2O', { D: 2, O: 1 }],
  ['C6H12O6', { C: 6, H: 12, O: 6 }],
];
test('formula masses: hydrates, brackets and ions (charges add no mass)', () => {
  for (const [text, atoms] of formulas) {
    near(MOLES.molarMass(text), massOf(atoms), text);
    near(MOLES.molarMass(text, true), massOf(atoms, { ...SHEET, D: 2, Mn: 55 }), `${text} (exam)`);
    near(MOLES.molarMass(BAL.parseSpecies(text)), massOf(atoms), `${text} as a record`);
  }
  assert.equal(MOLES.molarMass('e-'), 0);
});

test('the working: atoms × atomic mass = subtotal, and percentages by mass', () => {
  const fm = MOLES.formulaMass(BAL.parseSpecies('CuSO4.5H2O'));
  const mr = massOf({ Cu: 1, S: 1, O: 9, H: 10 });
  assert.deepEqual(fm.rows.map((r) => [r.el, r.n, r.ar, r.subText]),
    [['Cu', 1, '63.546', '63.546'], ['S', 1, '32.06', '32.06'], ['O', 9, '15.999', '143.991'], ['H', 10, '1.0080', '10.0800']]);
  for (const r of fm.rows) near(r.pct, (100 * r.n * IUPAC[r.el]) / mr, r.el);
  assert.deepEqual(fm.rows.map((r) => MOLES.pctText(r.pct)), ['25.5', '12.8', '57.7', '4.0']);
  assert.equal(MOLES.massText(fm.mr), '249.68');

  const exam = MOLES.formulaMass(BAL.parseSpecies('CaSO4.0.5H2O'), true);
  assert.deepEqual(exam.rows.map((r) => `${r.n} × ${r.ar} = ${r.subText}`), ['1 × 40 = 40', '1 × 32 = 32', '4.5 × 16 = 72.0', '1 × 1 = 1']);
  assert.equal(MOLES.massText(exam.mr, true), '145.0');
  assert.equal(MOLES.formulaMass(BAL.parseSpecies('Tc2O7')).rows[0].ar, '[97]');
});

const shown = [ // molar mass, exam, text: 2 places; 1 in exam mode for wholes and halves
  [249.677, false, '249.68'], [249.5, true, '249.5'], [100, true, '100.0'], [58.5, true, '58.5'],
  [17.75, true, '17.75'], [44.0095, false, '44.01'], [NaN, false, '—'], [Infinity, true, '—'],
];
test('molar masses shown to 2 places, or 1 in exam mode where whole or half', () => {
  for (const [m, exam, t] of shown) assert.equal(MOLES.massText(m, exam), t, `${m} ${exam}`);
});

const figuresOf3 = [ // value, text
  [2, '2.00'], [0.05, '0.0500'], [0.24975, '0.250'], [123.456, '123'], [12345, '12300'],
  [999.7, '1000'], [2.5e7, '2.50 × 10⁷'], [1.234e-5, '1.23 × 10⁻⁵'], [0, '0'], [NaN, '—'], [-Infinity, '—'],
];
test('amounts and masses to 3 significant figures, never NaN or Infinity', () => {
  for (const [x, t] of figuresOf3) assert.equal(MOLES.sigText(x, 3), t, String(x));
  assert.deepEqual([MOLES.sigText(0.24978, 2), MOLES.sigText(0.24978, 4), MOLES.sigText(2.5e7, 4)], ['0.25', '0.2498', '2.500 × 10⁷']);
  assert.equal(MOLES.pctText(56.0275), '56.0');
  assert.equal(MOLES.pctText(NaN), '—');
});

const names = [['H2', 'H₂'], ['SO4^2-', 'SO₄²⁻'], ['CuSO4.5H2O', 'CuSO₄·5H₂O'], ['Fe3+', 'Fe³⁺'], ['e-', 'e⁻'], ['CaSO4.0.5H2O', 'CaSO₄·½H₂O']];
test('names in plain text with sub- and superscripts', () => {
  for (const [text, name] of names) assert.equal(SPECIES.plainFormula(BAL.parseSpecies(text)), name, text);
});

// Equation with coefficients, exam mode -> the table's rows, the coefficients checked exactly first.
function tableRows(text, coef) {
  const { L, R } = BAL.parseEquation(text);
  assert.ok(balancesExactly(L, R, coef.slice(0, L.length), coef.slice(L.length)), `${text} balances`);
  return QUANT.quantityRows({ L, R, coef });
}
// Rows, typed boxes, exam rounding -> the table's figures.
const figures = (rows, typed, exam = false) => QUANT.figures(rows, typed, { exam });

// Amount of a species and its mass, given the extent of reaction in mol.
const mass = (atoms, k, x, n, w = IUPAC) => sig(k * x * massOf(atoms, w), n);

const CaCO3 = { Ca: 1, C: 1, O: 3 }, CaO = { Ca: 1, O: 1 }, CO2 = { C: 1, O: 2 }, H2 = { H: 2 }, O2 = { O: 2 }, H2O = { H: 2, O: 1 };
const Fe2O3 = { Fe: 2, O: 3 }, CO = { C: 1, O: 1 }, Fe = { Fe: 1 }, C3H8 = { C: 3, H: 8 }, Mg = { Mg: 1 }, MgO = { Mg: 1, O: 1 };

test('reacting quantities from one given: a mass, an amount or a gas volume, in its own unit and figures', () => {
  const cases = [ // equation, coefficients, row and typed quantity, extent in mol, atoms of each row, figures, mass unit in g, volume unit in dm³
    ['CaCO3 -> CaO + CO2', [1, 1, 1], [0, '25.0 g'], 25 / massOf(CaCO3), [CaCO3, CaO, CO2], 3, 1, 1],
    ['CaCO3 -> CaO + CO2', [1, 1, 1], [0, '25'], 25 / massOf(CaCO3), [CaCO3, CaO, CO2], 2, 1, 1],
    ['Mg + O2 -> MgO', [2, 1, 2], [1, '0.500 mol'], 0.5, [Mg, O2, MgO], 3, 1, 1],
    ['C3H8 + O2 -> CO2 + H2O', [1, 5, 3, 4], [1, '1.20 dm3'], 1.2 / 24 / 5, [C3H8, O2, CO2, H2O], 3, 1, 1],
    ['C3H8 + O2 -> CO2 + H2O', [1, 5, 3, 4], [0, '500 cm3'], 0.5 / 24, [C3H8, O2, CO2, H2O], 3, 1, 1e-3],
    ['Fe2O3 + CO -> Fe + CO2', [1, 3, 2, 3], [0, '1.00 t'], 1e6 / massOf(Fe2O3), [Fe2O3, CO, Fe, CO2], 3, 1e6, 1],
    ['Fe2O3 + CO -> Fe + CO2', [1, 3, 2, 3], [0, '800 mg'], 0.8 / massOf(Fe2O3), [Fe2O3, CO, Fe, CO2], 3, 1e-3, 1],
  ];
  for (const [eq, coef, [at, typed], x, atoms, n, gUnit, vUnit] of cases) {
    const rows = tableRows(eq, coef);
    const boxes = rows.map((_, i) => (i === at ? { given: typed } : {}));
    const { cells, msg, sig: figs } = figures(rows, boxes);
    const what = `${eq}, ${typed}`;
    const typedText = typed.split(' ')[0];
    const shown = (i, v) => (i === at && v === 'typed' ? typedText : v);
    assert.equal(figs, n, what);
    assert.deepEqual(cells.map((c) => c.mol), coef.map((k, i) => (i === at && typed.endsWith('mol') ? typedText : sig(k * x, n))), what);
    assert.deepEqual(cells.map((c) => c.mass), atoms.map((a, i) => (i === at && /[gt]$/.test(typed) ? shown(i, 'typed')
      : sig((coef[i] * x * massOf(a)) / gUnit, n))), what);
    assert.deepEqual(cells.map((c) => c.vol), rows.map((r, i) => (r.kind !== 'gas' ? '' : i === at && /3$/.test(typed) ? typedText
      : sig((coef[i] * x * 24) / vUnit, n))), what);
    assert.equal(msg, '', what);
  }
});

test('the catalogue\'s first question: 25.0 g of calcium carbonate gives 14.0 g of calcium oxide', () => {
  const { cells } = figures(tableRows('CaCO3 -> CaO + CO2', [1, 1, 1]), [{ given: '25.0 g' }]);
  assert.deepEqual(cells.map((c) => [c.mol, c.mass]), [['0.250', '25.0'], ['0.250', '14.0'], ['0.250', '11.0']]);
  assert.equal(cells[2].vol, '5.99');
  const exam = figures(tableRows('CaCO3 -> CaO + CO2', [1, 1, 1]), [{ given: '25.0 g' }], true).cells;
  assert.deepEqual(exam.map((c) => [c.mm, c.mass]), [['100.0', '25.0'], ['56.0', '14.0'], ['44.0', '11.0']]);
  assert.equal(exam[2].vol, '6.00');
});

test('limiting reactant and what is left over', () => {
  const cases = [ // equation, coefficients, typed per row, weights, limiting row, extent, leftovers [row, g], figures
    ['H2 + O2 -> H2O', [2, 1, 2], ['10.0 g', '64.0 g'], IUPAC, 1, 64 / massOf(O2), [[0, 10 - 2 * (64 / massOf(O2)) * massOf(H2)]], 3],
    ['H2 + O2 -> H2O', [2, 1, 2], ['10 g', '64 g'], SHEET, 1, 2, [[0, 2]], 2],
    ['H2 + O2 -> H2O', [2, 1, 2], ['1.00 g', '64.0 g'], SHEET, 0, 0.25, [[1, 64 - 0.25 * 32]], 3],
    ['N2 + H2 -> NH3', [1, 3, 2], ['28.0 g', '10.0 g'], IUPAC, 0, 28 / massOf({ N: 2 }), [[1, 10 - 3 * (28 / massOf({ N: 2 })) * massOf(H2)]], 3],
  ];
  for (const [eq, coef, typed, w, limit, x, left, n] of cases) {
    const exam = w === SHEET;
    const rows = tableRows(eq, coef);
    const { cells, msg } = figures(rows, typed.map((given) => ({ given })), exam);
    const atoms = eq.split(/ -> | \+ /).map((t) => BAL.parseSpecies(t).counts);
    assert.deepEqual(cells.map((c) => c.mass), atoms.map((a, i) => (i === limit ? typed[i].split(' ')[0] : mass(a, coef[i], x, n, w))), eq);
    const leftText = left.map(([i, g]) => `${sig(g, n)} g of ${rows[i].name}`).join(', ');
    assert.equal(msg, `Limiting reactant: ${rows[limit].name}. Left over: ${leftText}.`, eq);
    assert.deepEqual(cells.map((c) => c.tag), rows.map((_, i) => (i === limit ? 'limiting' : i < typed.length ? 'excess' : '')), eq);
    for (const [i, g] of left) {
      assert.deepEqual(cells[i].present, { mol: sig(typed[i].split(' ')[0] / massOf(atoms[i], w), n), mass: typed[i].split(' ')[0], vol: cells[i].present.vol }, eq);
      assert.equal(cells[i].left, `${sig(g / massOf(atoms[i], w), n)} mol (${sig(g, n)} g) left over`, eq);
    }
  }
  assert.equal(figures(tableRows('H2 + O2 -> H2O', [2, 1, 2]), [{ given: '4 g' }, { given: '32 g' }], true).msg,
    'The given reactants react exactly: nothing is left over.');
  assert.equal(figures(tableRows('H2 + O2 -> H2O', [2, 1, 2]), [{ given: '2 mol' }, { given: '1 mol' }]).msg,
    'The given reactants react exactly: nothing is left over.');
});

test('a product given works backwards, and beside a reactant is worked out, not counted', () => {
  const rows = tableRows('CaCO3 -> CaO + CO2', [1, 1, 1]);
  const back = figures(rows, [{}, { given: '5.60 g' }]);
  assert.equal(back.cells[0].mass, sig((5.6 / massOf(CaO)) * massOf(CaCO3), 3));
  assert.match(back.work.join('\n'), /Only products are given, so the reactants are worked out backwards from CaO\./);
  // Several products: the one needing the most reactant decides.
  const both = figures(rows, [{}, { given: '5.60 g' }, { given: '0.200 mol' }]);
  assert.equal(both.cells[0].mol, '0.200');
  const beside = figures(rows, [{ given: '10.0 g' }, { given: '5.6 g' }]);
  assert.equal(beside.cells[1].mass, sig((10 / massOf(CaCO3)) * massOf(CaO), 3));
  assert.deepEqual(beside.notes[1].given, { text: 'Worked out from the reactants: type it under Actual yield for the percentage yield.', bad: false });
  assert.equal(beside.sig, 3, 'the product typed beside the reactant does not count towards the figures');
  const gasBack = figures(tableRows('C3H8 + O2 -> CO2 + H2O', [1, 5, 3, 4]), [{}, {}, { given: '72.0 dm3' }]);
  assert.deepEqual(gasBack.cells.map((c) => c.mol), ['1.00', '5.00', '3.00', '4.00']);
});

test('percentage yield against the theoretical mass, and what a yield over 100% means', () => {
  const rows = tableRows('CaCO3 -> CaO + CO2', [1, 1, 1]);
  const theory = (25 / massOf(CaCO3)) * massOf(CaO);
  const cases = [ // actual yield typed on CaO, yield shown
    ['12.0 g', ((100 * 12) / theory).toFixed(1) + ' %'],
    ['0.2 mol', ((100 * 0.2 * massOf(CaO)) / theory).toFixed(1) + ' %'],
    ['14.008 g', '100.0 %'],
  ];
  for (const [actual, want] of cases) {
    assert.equal(figures(rows, [{ given: '25 g' }, { actual }]).cells[1].yield, want, actual);
  }
  const gas = figures(rows, [{ given: '25 g' }, {}, { actual: '4.8 dm3' }]).cells[2].yield;
  assert.equal(gas, ((100 * 4.8) / ((25 / massOf(CaCO3)) * 24)).toFixed(1) + ' %');
  assert.equal(figures(rows, [{}, { actual: '12 g' }]).cells[1].yield, '', 'no given quantity: no yield');
  const over = figures(rows, [{ given: '10.0 g' }, { actual: '6.0 g' }]);
  assert.equal(over.cells[1].yield, ((100 * 6) / ((10 / massOf(CaCO3)) * massOf(CaO))).toFixed(1) + ' %');
  assert.equal(over.cells[1].yield, '107.1 %');
  assert.deepEqual(over.notes[1].actual, { text: 'A yield over 100% means the product was not pure or not dry.', bad: false });
  assert.ok(over.work.includes('A yield over 100% means the product was not pure or not dry.'));
  for (const actual of ['0 g', '-3 g', '0']) {
    const none = figures(rows, [{ given: '10.0 g' }, { actual }]);
    assert.equal(none.cells[1].yield, '', actual);
    assert.deepEqual(none.notes[1].actual, { text: 'An actual yield must be more than 0: enter the mass obtained, e.g. 12.0 g.', bad: true }, actual);
  }
});

test('atom economy of each product', () => {
  const cases = [ // equation, coefficients, atoms of each species
    ['CaCO3 -> CaO + CO2', [1, 1, 1], [CaCO3, CaO, CO2]],
    ['H2 + O2 -> H2O', [2, 1, 2], [H2, O2, H2O]],
    ['Fe2O3 + CO -> Fe + CO2', [1, 3, 2, 3], [Fe2O3, CO, Fe, CO2]],
    ['C3H8 + O2 -> CO2 + H2O', [1, 5, 3, 4], [C3H8, O2, CO2, H2O]],
  ];
  for (const [eq, coef, atoms] of cases) {
    const rows = tableRows(eq, coef);
    const reactants = rows.reduce((s, r, i) => s + (r.product ? 0 : coef[i] * massOf(atoms[i])), 0);
    const want = rows.map((r, i) => (r.product ? ((100 * coef[i] * massOf(atoms[i])) / reactants).toFixed(1) + ' %' : ''));
    assert.deepEqual(figures(rows, []).cells.map((c) => c.ae), want, eq);
  }
});

test('a bad quantity shows its message beside its box and changes nothing else', () => {
  const rows = tableRows('H2 + O2 -> H2O', [2, 1, 2]);
  const good = figures(rows, [{ given: '10 g' }, { given: '64 g' }]);
  const bad = ['abc', '0', '-3 g', 'Infinity', '1e13 g', '2 dm3 of it', '5 xyz', '<img src=x onerror=alert(1)>'];
  for (const text of bad) {
    const f = figures(rows, [{ given: text, givenOk: '10 g' }, { given: '64 g' }]);
    assert.deepEqual(f.cells, good.cells, text);
    assert.equal(f.msg, good.msg, text);
    assert.deepEqual(f.work, good.work, text);
    assert.ok(f.notes[0].given.text.length > 0 && f.notes[0].given.bad && f.notes[1].given.text === '', text);
  }
  // With no earlier good text the bad box counts for nothing.
  const alone = figures(rows, [{ given: 'abc' }]);
  assert.deepEqual(alone.cells.map((c) => c.mol), ['', '', '']);
  assert.deepEqual(alone.work, []);
  const water = figures(tableRows('CaCO3 -> CaO + CO2', [1, 1, 1]), [{}, { given: '3 dm3' }]);
  assert.equal(water.notes[1].given.text, 'Not a gas here: give a mass (g) or an amount (mol).');
});

test('no figure is ever NaN or Infinity', () => {
  const rows = tableRows('Fe2O3 + CO -> Fe + CO2', [1, 3, 2, 3]);
  const texts = ['1e-300 g', '1e12', '1e12 mol', '0.0000001 mg', '9e11 g', '', 'x', '1e-9 mg', '1e12 t'];
  for (const a of texts) {
    for (const b of texts) {
      const f = figures(rows, [{ given: a }, { given: b }, { actual: b }, { given: a, actual: a }], a > b);
      const all = JSON.stringify(f);
      assert.doesNotMatch(all, /NaN|Infinity|undefined/, `${a} / ${b}`);
    }
  }
  const zero = figures([{ at: 0, k: 0, product: false, kind: 'pure', mm: 10, mx: 10, name: 'X' },
    { at: 1, k: 1, product: true, kind: 'pure', mm: 10, mx: 10, name: 'Y' }], [{ given: '5 g' }]);
  assert.doesNotMatch(JSON.stringify(zero), /NaN|Infinity/);
});
