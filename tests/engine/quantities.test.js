'use strict';
// Reacting quantities as an exam answer: questions from textbooks and past papers (reacting
// masses, limiting reactants, working backwards, titrations, gases under any conditions, answers
// in tonnes and cm³, significant figures), each figure checked against arithmetic done here from
// atomic weights typed in (IUPAC's abridged table, and the exam data sheets' values), never from
// the page's own functions; how typed quantities are read, and how bad ones are refused.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { sig } = require('../lib/textbook-figures');
const { balancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const QUANT = pageModule('chem/quantities.js');
const UNITS = pageModule('chem/units.js');
const COND = pageModule('chem/conditions.js');

// IUPAC CIAAW abridged standard atomic weights (2021), and as exam data sheets print them.
const IUPAC = { H: 1.0080, C: 12.011, N: 14.007, O: 15.999, Na: 22.990, Mg: 24.305, S: 32.06, Cl: 35.45, Ca: 40.078, Mn: 54.938, Fe: 55.845, Cu: 63.546, I: 126.90 };
const SHEET = { H: 1, C: 12, N: 14, O: 16, Na: 23, Mg: 24, S: 32, Cl: 35.5, Ca: 40, Mn: 55, Fe: 56, Cu: 63.5, I: 127 };
const R = 8.314;

// Formula (plain, no brackets) -> its atoms counted here.
function atoms(f) {
  const out = {};
  for (const [, el, n] of f.matchAll(/([A-Z][a-z]?)(\d*)/g)) out[el] = (out[el] || 0) + Number(n || 1);
  return out;
}
// Formula, weights -> molar mass added up here.
const M = (f, w = IUPAC) => Object.entries(atoms(f)).reduce((s, [el, n]) => s + n * w[el], 0);

// Molar mass -> to 2 decimal places, rounded half up on its decimal value, as printed (24.305 -> 24.31).
const two = (x) => (Math.round(Number(x.toFixed(6)) * 100 + 1e-7) / 100).toFixed(2);


// Equation with its coefficients written (checked exactly), conditions -> the table's rows.
function rowsOf(text, cond) {
  const { L, R: Rt } = BAL.parseEquation(text);
  const coef = [...L, ...Rt].map((sp, i) => Number(/^\s*(\d+)/.exec(text.split(/ -> | \+ /)[i])?.[1] || 1));
  assert.ok(balancesExactly(L, Rt, coef.slice(0, L.length), coef.slice(L.length)), `${text} balances`);
  return QUANT.quantityRows({ L, R: Rt, coef }, cond);
}

// Equation, typed {row name: known text}, options -> the figures, with cells by row name.
function ask(text, typed, { cond = COND.ROOM, exam = false, actual = {} } = {}) {
  const rows = rowsOf(text, cond);
  const boxes = rows.map((r) => ({ given: typed[r.name], actual: actual[r.name] }));
  const f = QUANT.figures(rows, boxes, { exam, cond });
  const by = Object.fromEntries(rows.map((r, i) => [r.name, { ...f.cells[i], notes: f.notes[i], kind: r.kind }]));
  return { ...f, by };
}

/*---- The questions ----*/

const mgHcl = { present: 5.0 / M('Mg'), need: 0.2 / 2 };
const backHcl = { acid: 0.05 * 0.2, chalk: 0.5 / M('CaCO3') };
const questions = [ // what it asks, equation, typed, options, {row: {cell: expected}}
  ['reacting mass: 25.0 g of CaCO₃ decomposed', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' }, {},
    { 'CaO': { mass: sig((25 / M('CaCO3')) * M('CaO'), 3) }, 'CO₂': { vol: sig((25 / M('CaCO3')) * 24, 3) } }],
  ['reacting mass on exam values: 12 g of Mg burnt', '2Mg + O2 -> 2MgO', { 'Mg': '12 g' }, { exam: true },
    { 'MgO': { mass: sig((12 / M('Mg', SHEET)) * M('MgO', SHEET), 2) }, 'O₂': { mol: sig(12 / M('Mg', SHEET) / 2, 2), vol: sig((12 / M('Mg', SHEET) / 2) * 24, 2) } }],
  ['exam values with chlorine at 35.5: 0.500 mol of HCl', 'Mg + 2HCl -> MgCl2 + H2', { 'HCl': '0.500 mol' }, { exam: true },
    { 'HCl': { mass: sig(0.5 * M('HCl', SHEET), 3) }, 'MgCl₂': { mass: sig(0.25 * M('MgCl2', SHEET), 3) } }],
  ['limiting reactant with left over: 5.0 g Mg and 0.20 mol HCl', 'Mg + 2HCl -> MgCl2 + H2', { 'Mg': '5.0 g', 'HCl': '0.20 mol' }, {},
    { 'Mg': { tag: 'excess', mol: sig(mgHcl.need, 2), mass: sig(mgHcl.need * M('Mg'), 2),
      present: { mol: sig(mgHcl.present, 2), mass: '5.0', vol: '' }, left: `${sig(mgHcl.present - mgHcl.need, 2)} mol (${sig((mgHcl.present - mgHcl.need) * M('Mg'), 2)} g) left over` },
    'HCl': { tag: 'limiting', mol: '0.20' }, 'MgCl₂': { mass: sig(0.1 * M('MgCl2'), 2) }, 'H₂': { vol: sig(0.1 * 24, 2) } }],
  ['backwards from a product: 5.60 g of CaO wanted', 'CaCO3 -> CaO + CO2', { 'CaO': '5.60 g' }, {},
    { 'CaCO₃': { mass: sig((5.6 / M('CaO')) * M('CaCO3'), 3) } }],
  ['titration: 21.30 cm³ of 0.100 mol/dm³ HCl neutralises 25.0 cm³ of NaOH', 'HCl + NaOH -> NaCl + H2O', { 'HCl': '21.30 cm3 of 0.100 mol/dm3', 'NaOH': '25.0 cm3' }, {},
    { 'NaOH': { conc: '0.0852', concg: sig((0.0213 * 0.1 / 0.025) * M('NaOH'), 3), vol: '25.0' }, 'HCl': { vol: '21.30', conc: '0.100', mol: sig(0.00213, 3) } }],
  ['titration, the volume that reacts: 0.530 g of Na₂CO₃ and 0.100 M HCl (in dm³, as the gas beside it)', 'Na2CO3 + 2HCl -> 2NaCl + H2O + CO2', { 'Na₂CO₃': '0.530 g', 'HCl': '0.100 M' }, {},
    { 'HCl': { vol: sig((2 * 0.53) / M('Na2CO3') / 0.1, 3), conc: '0.100', concg: sig(0.1 * M('HCl'), 3) }, 'CO₂': { vol: sig((0.53 / M('Na2CO3')) * 24, 3) } }],
  ['a concentration in g/dm³', 'HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', { 'HCl': '25.0 cm3 of 7.30 g/dm3', 'NaOH': '20.0 cm3' }, {},
    { 'NaOH': { conc: sig((0.025 * 7.3) / M('HCl') / 0.02, 3) }, 'HCl': { conc: sig(7.3 / M('HCl'), 3), concg: '7.30' } }],
  ['back titration, first step: the excess acid', 'HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', { 'NaOH': '24.0 cm3 of 0.100 mol/dm3' }, {},
    { 'HCl': { mol: sig(0.0024, 3) } }],
  ['back titration: the chalk and the acid it was added to', 'CaCO3 + 2HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)', { 'CaCO₃': '0.500 g', 'HCl': '50.0 cm3 of 0.200 mol/dm3' }, {},
    { 'HCl': { tag: 'excess', mol: sig(2 * backHcl.chalk, 3), left: `${sig(backHcl.acid - 2 * backHcl.chalk, 3)} mol (${sig((backHcl.acid - 2 * backHcl.chalk) * M('HCl'), 3)} g) left over`,
      vol: sig(((2 * backHcl.chalk) / 0.2) * 1000, 3), present: { mol: sig(backHcl.acid, 3), mass: sig(backHcl.acid * M('HCl'), 3), vol: '50.0' } },
    'CaCO₃': { tag: 'limiting' } }],
  ['redox titration: manganate(VII) and iron(II)', 'MnO4- + 5Fe2+ + 8H+ -> Mn2+ + 5Fe3+ + 4H2O', { 'MnO₄⁻': '22.50 cm3 of 0.0200 mol/dm3', 'Fe²⁺': '25.0 cm3' }, {},
    { 'Fe²⁺': { conc: sig((5 * 0.0225 * 0.02) / 0.025, 3), concg: sig(((5 * 0.0225 * 0.02) / 0.025) * M('Fe'), 3) } }],
  ['redox titration: iodine and thiosulfate', 'I2(aq) + 2S2O3^2- -> 2I- + S4O6^2-', { 'I₂': '25.0 cm3', 'S₂O₃²⁻': '24.10 cm3 of 0.100 M' }, {},
    { 'I₂': { conc: sig((0.0241 * 0.1) / 2 / 0.025, 3) } }],
  ['gas volume at room temperature and pressure', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' }, { cond: COND.conditionsOf('rtp') },
    { 'CO₂': { vol: sig((25 / M('CaCO3')) * 24.0, 3) } }],
  ['gas volume at 0 °C and 100 kPa', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' }, { cond: COND.conditionsOf('stp') },
    { 'CO₂': { vol: sig((25 / M('CaCO3')) * 22.7, 3) } }],
  ['gas volume at 0 °C and 1 atm', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' }, { cond: COND.conditionsOf('stp1') },
    { 'CO₂': { vol: sig((25 / M('CaCO3')) * 22.4, 3) } }],
  ['gas volume by pV = nRT at 50 °C and 1 atm', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' }, { cond: COND.conditionsOf('other', '50 °C', '1 atm') },
    { 'CO₂': { vol: sig(((25 / M('CaCO3')) * R * 323.15) / 101.325, 3) } }],
  ['gas volume by pV = nRT in kelvin and pascals, typed as a gas volume', 'CaCO3 -> CaO + CO2', { 'CO₂': '1.00 dm3' }, { cond: COND.conditionsOf('other', '300 K', '100000 Pa') },
    { 'CaCO₃': { mass: sig(((100 * 1) / (R * 300)) * M('CaCO3'), 3) } }],
  ['water is a gas at 120 °C', 'CuSO4.5H2O -> CuSO4 + 5H2O', { 'CuSO₄·5H₂O': '2.50 g' }, { cond: COND.conditionsOf('other', '120', '100') },
    { 'H₂O': { kind: 'gas', vol: sig(((5 * 2.5) / M('CuSO9H10')) * ((R * 393.15) / 100), 3) } }],
  ['water is no gas at room temperature', 'CuSO4.5H2O -> CuSO4 + 5H2O', { 'CuSO₄·5H₂O': '2.50 g' }, {},
    { 'H₂O': { kind: 'pure', vol: '', mass: sig(((5 * 2.5) / M('CuSO9H10')) * M('H2O'), 3) } }],
  ['answers in tonnes: 320 t of Fe₂O₃', 'Fe2O3 + 3CO -> 2Fe + 3CO2', { 'Fe₂O₃': '320 t' }, {},
    { 'Fe': { mass: '224' }, 'CO₂': { mass: sig((((3 * 320e6) / M('Fe2O3')) * M('CO2')) / 1e6, 3), vol: sig(((3 * 320e6) / M('Fe2O3')) * 24, 3) } }],
  ['answers in kilograms: 1 kg of CaCO₃', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '1.00 kg' }, {},
    { 'CaO': { mass: '0.560' } }],
  ['answers in cm³: 500 cm³ of oxygen', 'C3H8 + 5O2 -> 3CO2 + 4H2O', { 'O₂': '500 cm3' }, {},
    { 'CO₂': { vol: '300' }, 'C₃H₈': { vol: '100', mass: sig((0.5 / 24 / 5) * M('C3H8'), 3) } }],
  ['significant figures: 10 g counts as 3', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '10 g' }, {}, { 'CaO': { mass: sig((10 / M('CaCO3')) * M('CaO'), 3) } }],
  ['significant figures: 2 from 25 g', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '25 g' }, {}, { 'CaO': { mass: '14' } }],
  ['significant figures: never fewer than 2', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '0.5 mol' }, {}, { 'CaO': { mass: sig(0.5 * M('CaO'), 2) } }],
  ['significant figures: never more than 4', 'CaCO3 -> CaO + CO2', { 'CaCO₃': '12.2500 g' }, {}, { 'CaO': { mass: sig((12.25 / M('CaCO3')) * M('CaO'), 4) } }],
  ['significant figures: the fewest typed, conditions not counted', 'CaCO3 + 2HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)', { 'CaCO₃': '1.2345 g', 'HCl': '0.50 mol' },
    { cond: COND.conditionsOf('other', '25.00001 °C', '101.325 kPa') }, { 'CO₂': { mass: sig((1.2345 / M('CaCO3')) * M('CO2'), 2) } }],
];

for (const [what, eq, typed, opts, want] of questions) {
  test(`question: ${what}`, () => {
    const f = ask(eq, typed, opts);
    for (const [row, cells] of Object.entries(want)) {
      for (const [cell, value] of Object.entries(cells)) assert.deepEqual(f.by[row][cell], value, `${row} ${cell}`);
    }
    for (const [row, c] of Object.entries(f.by)) assert.deepEqual([c.notes.given.text, c.notes.actual.text], ['', ''], row);
    assert.doesNotMatch(JSON.stringify(f), /NaN|Infinity|undefined/);
  });
}

test('typed values are shown as typed, never re-rounded', () => {
  const f = ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '12.25 g' });
  assert.equal(f.by['CaCO₃'].mass, '12.25');
  assert.equal(ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '10 g' }).by['CaCO₃'].mass, '10');
  assert.equal(ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '2,5 g' }).by['CaCO₃'].mass, '2.5');
  assert.equal(ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '1 000 g' }).by['CaCO₃'].mass, '1000');
  assert.equal(ask('CaCO3 -> CaO + CO2', { 'CO₂': '600 cm3' }).by['CO₂'].vol, '600');
  const t = ask('HCl + NaOH -> NaCl + H2O', { 'HCl': '21.30 cm3 of 0.1000 mol/dm3', 'NaOH': '25.00 cm3' });
  assert.deepEqual([t.by.HCl.vol, t.by.HCl.conc, t.by.NaOH.vol], ['21.30', '0.1000', '25.00']);
  assert.deepEqual(t.units, { mass: 'g', vol: 'cm³' }, 'the volume typed decides the unit of every volume');
});

test('the units of the answers follow the typed quantities, the first typed deciding', () => {
  const cases = [ // equation, typed, units
    ['CaCO3 -> CaO + CO2', { 'CaCO₃': '2 kg' }, { mass: 'kg', vol: 'dm³' }],
    ['CaCO3 -> CaO + CO2', { 'CaCO₃': '2 mg' }, { mass: 'mg', vol: 'dm³' }],
    ['CaCO3 -> CaO + CO2', { 'CaCO₃': '0.5 mol' }, { mass: 'g', vol: 'dm³' }],
    ['CaCO3 -> CaO + CO2', { 'CO₂': '2 m3' }, { mass: 'g', vol: 'm³' }],
    ['CaCO3 -> CaO + CO2', { 'CO₂': '2 L' }, { mass: 'g', vol: 'dm³' }],
    ['CaCO3 -> CaO + CO2', { 'CO₂': '200 mL' }, { mass: 'g', vol: 'cm³' }],
    ['HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', { 'NaOH': '0.100 M', 'HCl': '0.200 mol' }, { mass: 'g', vol: 'cm³' }],
  ];
  for (const [eq, typed, units] of cases) assert.deepEqual(ask(eq, typed).units, units, JSON.stringify(typed));
  const kg = ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '1.00 kg' });
  assert.equal(kg.by['CaO'].mass, sig((1000 / M('CaCO3')) * M('CaO') / 1000, 3));
});

/*---- Which rows are gases and solutions ----*/

const kinds = [ // species, conditions, kind
  ['H2O', 'rtp', 'pure'], ['H2O', 'stp', 'pure'], ['H2O', ['other', '120 °C', '100 kPa'], 'gas'], ['H2O(g)', 'rtp', 'gas'],
  ['HBr', 'rtp', 'gas'], ['HI', 'rtp', 'gas'], ['H2S', 'rtp', 'gas'], ['SO2', 'rtp', 'gas'], ['Cl2', 'rtp', 'gas'],
  ['NH3', 'rtp', 'gas'], ['HCl', 'rtp', 'gas'], ['NO2', 'rtp', 'gas'], ['CO2', 'stp', 'gas'], ['C4H10', 'rtp', 'gas'],
  ['HCl(aq)', 'rtp', 'solution'], ['NH3(aq)', 'rtp', 'solution'], ['Cl2(aq)', 'rtp', 'solution'],
  ['NaOH', 'rtp', 'solution'], ['H2SO4', 'rtp', 'solution'], ['KMnO4', 'rtp', 'solution'], ['CH3COOH', 'rtp', 'solution'],
  ['MnO4-', 'rtp', 'solution'], ['Fe2+', 'rtp', 'solution'], ['Ca(OH)2', 'rtp', 'solution'],
  ['Mg', 'rtp', 'pure'], ['I2', 'rtp', 'pure'], ['Br2', 'rtp', 'pure'], ['Br2', ['other', '60', '100'], 'gas'],
  ['CaCO3', 'rtp', 'pure'], ['CaO', 'rtp', 'pure'], ['CuSO4.5H2O', 'rtp', 'pure'], ['C6H12O6', 'rtp', 'pure'],
  ['C2H5OH', 'rtp', 'pure'], ['C2H5OH', ['other', '100 °C', '1 atm'], 'gas'], ['CaCO3(aq)', 'rtp', 'solution'], ['O2(l)', 'rtp', 'pure'],
];
test('gases by boiling point at the chosen conditions; solutions by state, or as ions, acids and salts that dissolve', () => {
  for (const [text, c, kind] of kinds) {
    const cond = Array.isArray(c) ? COND.conditionsOf(...c) : COND.conditionsOf(c);
    assert.equal(COND.rowKind(BAL.parseSpecies(text), cond), kind, `${text} at ${c}`);
  }
});

test('a volume alone: a gas volume on a gas, a volume of solution with (aq), refused on a solid element', () => {
  const gas = ask('HCl + NH3 -> NH4Cl', { 'HCl': '2.40 dm3' });
  assert.equal(gas.by['NH₃'].vol, '2.40', 'the same amount of ammonia as a gas');
  assert.equal(gas.by['NH₄Cl'].mass, sig(0.1 * M('NH4Cl'), 3));
  const sol = ask('HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', { 'HCl': '25.0 cm3', 'NaOH': '0.0100 mol' });
  assert.equal(sol.by.HCl.conc, sig(0.01 / 0.025, 3));
  const mg = ask('Mg + 2HCl(aq) -> MgCl2(aq) + H2(g)', { 'Mg': '2.40 dm3' });
  assert.equal(mg.by.Mg.notes.given.text, 'Not a gas here: give a mass (g) or an amount (mol).');
  const iodine = ask('I2 + 2S2O3^2- -> 2I- + S4O6^2-', { 'I₂': '25.0 cm3 of 0.100 M' });
  assert.equal(iodine.by['I₂'].notes.given.text, 'Not a solution here: write I₂(aq) for one, or give a mass (g) or an amount (mol).');
});

/*---- Bad input ----*/

const MSG_AMOUNT = 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.';
const MSG_RANGE = 'This quantity is outside what the table works with.';
const MSG_UNIT = 'Give a unit: g, mol, cm3 or dm3.';
const badInput = [ // row, typed, message
  ['CaCO₃', '3 dm3', 'Not a gas here: give a mass (g) or an amount (mol).'],
  ['CaCO₃', '0.100 mol/dm3', 'Not a solution here: write CaCO₃(aq) for one, or give a mass (g) or an amount (mol).'],
  ['HCl', '25', MSG_UNIT],
  ['CO₂', '25', MSG_UNIT],
  ['CaCl₂', '2.5', MSG_UNIT],
  ['CaCO₃', '0', MSG_AMOUNT],
  ['CaCO₃', '-5 g', MSG_AMOUNT],
  ['CaCO₃', '\u22125 g', MSG_AMOUNT],
  ['CaCO₃', 'abc', MSG_AMOUNT],
  ['CaCO₃', 'five grams', MSG_AMOUNT],
  ['CaCO₃', '1/2 mol', MSG_AMOUNT],
  ['CaCO₃', '5 lb', 'Unknown unit "lb": use g, kg, mg, t, mol, dm3 or cm3.'],
  ['CaCO₃', '25 g of chalk', 'Not understood: "of chalk". Type a number and its unit, e.g. 25 g or 25.0 cm3 of 0.100 mol/dm3.'],
  ['HCl', '25.0 cm3 of acid', 'Not understood: "of acid". Type a number and its unit, e.g. 25 g or 25.0 cm3 of 0.100 mol/dm3.'],
  ['CaCO₃', '1e13 g', MSG_RANGE],
  ['CaCO₃', '1e-10 kg', MSG_RANGE],
  ['CaCO₃', '1e400', MSG_RANGE],
  ['HCl', '25.0 cm3 of 1e13 M', MSG_RANGE],
];
test('bad input: each its message beside its box, and nothing else changed', () => {
  const eq = 'CaCO3 + 2HCl -> CaCl2 + H2O + CO2';
  const good = ask(eq, { 'CaCO₃': '5.00 g' });
  for (const [row, text, msg] of badInput) {
    const boxes = { 'CaCO₃': '5.00 g', [row]: text };
    const rows = rowsOf(eq);
    const f = QUANT.figures(rows, rows.map((r) => ({ given: boxes[r.name], givenOk: r.name === 'CaCO₃' ? '5.00 g' : '' })), { cond: COND.ROOM });
    const i = rows.findIndex((r) => r.name === row);
    assert.deepEqual(f.notes[i].given, { text: msg, bad: true }, text);
    assert.deepEqual(f.notes.filter((_, j) => j !== i).map((n) => n.given.text), ['', '', '', ''], text);
    assert.deepEqual([f.cells, f.msg, f.work], [good.cells, good.msg, good.work], text);
  }
});

const figuresOf = [ // typed, significant figures it counts for
  ['25', 2], ['25.0', 3], ['10', 3], ['200', 3], ['320', 3], ['12340', 4], ['0.100', 3], ['0.0500', 3], ['21.30', 4],
  ['1.0e3', 2], ['1 000', 3], ['2,50', 3], ['.5', 1], ['100.09', 5], ['7', 1],
];
test('significant figures of a typed number: a whole number ending in zero counts as 3', () => {
  for (const [typed, n] of figuresOf) assert.equal(UNITS.readTyped(typed + ' g').sig, n, typed);
});

test('a comma decimal and a thousands space are read as the student meant', () => {
  const cases = [ // typed, grams
    ['2,5 g', 2.5], ['2,50 g', 2.5], ['1 000 g', 1000], ['1\u2009000 g', 1000], ['1\u00a0000,5 g', 1000.5], ['25 000 mg', 25],
    ['0,5 mol', 0.5 * M('CaCO3')], ['1.6e1 g', 16], ['.5 mol', 0.5 * M('CaCO3')], ['  16  g ', 16], ['16g', 16], ['16 G', 16],
    ['0.016 KG', 16], ['16000 mg', 16], ['0.000016 t', 16], ['0.000016 tonnes', 16], ['0.000016 Tonne', 16], ['160 mmol', 0.16 * M('CaCO3')],
  ];
  for (const [typed, g] of cases) {
    const f = ask('CaCO3 -> CaO + CO2', { 'CaCO₃': typed });
    assert.equal(f.by['CaO'].mol, sig(g / M('CaCO3'), f.sig), typed);
    assert.equal(f.by['CaCO₃'].notes.given.text, '', typed);
  }
});

const volumes = [ // typed on CO₂ at room temperature and pressure, dm³
  ['12 dm3', 12], ['12 dm³', 12], ['12 DM3', 12], ['12dm3', 12], ['12 L', 12], ['12 l', 12], ['12000 cm3', 12], ['12000 cm³', 12],
  ['12000 mL', 12], ['12000 ML', 12], ['0.012 m3', 12], ['0.012 m³', 12],
];
test('gas volumes in any unit and letter case', () => {
  for (const [typed, dm3] of volumes) {
    const f = ask('CaCO3 -> CaO + CO2', { 'CO₂': typed });
    assert.equal(f.by['CaO'].mol, sig(dm3 / 24, f.sig), typed);
  }
});

const concentrations = [ // typed on NaOH(aq) beside 0.00250 mol of HCl, mol/dm³ and cm³ that react
  ['0.100 mol/dm3', 0.1], ['0.100 mol dm-3', 0.1], ['0.100 mol dm⁻³', 0.1], ['0.100 M', 0.1], ['0.100M', 0.1], ['0.100 mol/L', 0.1],
  ['4.00 g/dm3', 4 / M('NaOH')], ['4.00 g dm-3', 4 / M('NaOH')],
];
test('a concentration alone: the volume of that solution that reacts', () => {
  for (const [typed, c] of concentrations) {
    const f = ask('HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', { 'HCl': '0.00250 mol', 'NaOH': typed });
    assert.equal(f.by.NaOH.vol, sig((0.0025 / c) * 1000, 3), typed);
    assert.equal(f.units.vol, 'cm³', typed);
  }
});

test('the 1,000-digit quantity and a pasted megabyte are answered at once, each with a message', () => {
  const rows = rowsOf('CaCO3 -> CaO + CO2');
  for (const text of ['1'.repeat(1000) + ' g x', '1'.repeat(4000) + ' g x', '1 '.repeat(500000), 'x'.repeat(1 << 20), '1'.repeat(1 << 20) + ' g']) {
    const t0 = performance.now();
    const f = QUANT.figures(rows, [{ given: text }], { cond: COND.ROOM });
    const ms = performance.now() - t0;
    assert.ok(ms < 500, `${text.length} characters took ${ms.toFixed(0)} ms`);
    assert.ok(f.notes[0].given.text.length > 0 && f.notes[0].given.text.length < 200, f.notes[0].given.text);
  }
});

const conditions = [ // temperature, pressure typed -> molar volume in dm³/mol, or the messages
  ['25', '100', (R * 298.15) / 100], ['25 °C', '100 kPa', (R * 298.15) / 100], ['298.15 K', '101325 Pa', (R * 298.15) / 101.325],
  ['0 °C', '1 atm', (R * 273.15) / 101.325], ['-10 °C', '2 atm', (R * 263.15) / 202.65], ['120 C', '100', (R * 393.15) / 100],
  ['', '100', ['Enter a temperature, e.g. 25 °C or 298 K.', '']], ['-300 °C', '100', ['Enter a temperature, e.g. 25 °C or 298 K.', '']],
  ['25', '0', ['', 'Enter a pressure, e.g. 100 kPa, 101325 Pa or 1 atm.']], ['25', 'lots', ['', 'Enter a pressure, e.g. 100 kPa, 101325 Pa or 1 atm.']],
  ['25 F', '100 psi', ['Enter a temperature, e.g. 25 °C or 298 K.', 'Enter a pressure, e.g. 100 kPa, 101325 Pa or 1 atm.']],
];
test('other conditions: a temperature and a pressure with an optional unit, pV = nRT', () => {
  for (const [temp, pres, want] of conditions) {
    const c = COND.conditionsOf('other', temp, pres);
    if (typeof want === 'number') {
      assert.ok(Math.abs(c.mv - want) < 1e-9 * want, `${temp}, ${pres}: ${c.mv} vs ${want}`);
      assert.deepEqual(c.notes, { temp: '', pres: '' });
    } else {
      assert.ok(Number.isNaN(c.mv), `${temp}, ${pres}`);
      assert.deepEqual([c.notes.temp, c.notes.pres], want, `${temp}, ${pres}`);
    }
  }
  const labels = COND.MOLAR_VOLUMES.map((m) => m.label);
  assert.deepEqual(labels, ['24.0 dm³ (room temperature and pressure)', '22.7 dm³ (0 °C, 100 kPa)', '22.4 dm³ (0 °C, 1 atm)', 'Other conditions']);
  const none = ask('CaCO3 -> CaO + CO2', { 'CO₂': '1 dm3' }, { cond: COND.conditionsOf('other', '', '100') });
  assert.equal(none.by['CO₂'].notes.given.text, 'Give the temperature and pressure above for a gas volume.');
});

/*---- The working ----*/

test('the working: amount, ratio, mass, each line with its numbers and units', () => {
  const f = ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' });
  const m = two, n = (25 / M('CaCO3')).toPrecision(4);
  const lines = f.work.map((l) => l.replace(/\u00a0/g, ' '));
  assert.deepEqual(lines.slice(0, 3), [
    `Amount of CaCO₃ = 25.0 g ÷ ${m(M('CaCO3'))} g/mol = ${n} mol`,
    `From the equation, 1 CaCO₃ gives 1 CaO, so amount of CaO = ${n} mol`,
    `Mass of CaO = ${n} mol × ${m(M('CaO'))} g/mol = 14.0 g (3 significant figures)`,
  ]);
  assert.deepEqual(lines.slice(0, 3), [
    'Amount of CaCO₃ = 25.0 g ÷ 100.09 g/mol = 0.2498 mol',
    'From the equation, 1 CaCO₃ gives 1 CaO, so amount of CaO = 0.2498 mol',
    'Mass of CaO = 0.2498 mol × 56.08 g/mol = 14.0 g (3 significant figures)',
  ], 'the issue\'s own example');
  assert.ok(lines.includes(`Volume of CO₂ = ${n} mol × 24.0 dm³/mol = ${sig((25 / M('CaCO3')) * 24, 3)} dm³ (3 significant figures)`));
  assert.ok(lines.includes(`Atom economy for CaO = ${m(M('CaO'))} ÷ ${m(M('CaCO3'))} × 100 = ${((100 * M('CaO')) / M('CaCO3')).toFixed(1)} %`));
  for (const l of f.work) assert.doesNotMatch(l, /\d (?:g|mol|dm³|cm³|m³|t|kg|mg|%|K|Pa)(?![a-z])/, 'a number and its unit are never parted');
});

test('the working of a limiting reactant: present, needed, which runs out, what is left', () => {
  const f = ask('Mg + 2HCl -> MgCl2 + H2', { 'Mg': '5.0 g', 'HCl': '0.20 mol' });
  const lines = f.work.map((l) => l.replace(/\u00a0/g, ' '));
  const w = (x) => x.toPrecision(4), mg = 5 / M('Mg');
  assert.deepEqual(lines.slice(0, 7), [
    `Amount of Mg present = 5.0 g ÷ ${two(M('Mg'))} g/mol = ${w(mg)} mol`,
    'Amount of HCl present = 0.20 mol',
    `From the equation, 2 HCl react with 1 Mg: 0.2000 mol of HCl needs 0.1000 mol of Mg, and ${w(mg)} mol is present.`,
    `${w(mg)} mol of Mg needs ${w(2 * mg)} mol of HCl, but only 0.2000 mol is present.`,
    'So HCl runs out first: it is the limiting reactant, and Mg is in excess.',
    `Amount of Mg left over = ${w(mg)} mol − 0.1000 mol = ${w(mg - 0.1)} mol`,
    `Mass of Mg left over = ${w(mg - 0.1)} mol × ${two(M('Mg'))} g/mol = ${sig((mg - 0.1) * M('Mg'), 2)} g (2 significant figures)`,
  ]);
  assert.ok(lines.includes(`From the equation, 2 HCl give 1 H₂, so amount of H₂ = 0.2000 mol ÷ 2 = 0.1000 mol`));
});

test('the working of a titration, in tonnes, by pV = nRT, and of yields', () => {
  const lines = (f) => f.work.map((l) => l.replace(/\u00a0/g, ' '));
  const t = lines(ask('HCl + NaOH -> NaCl + H2O', { 'HCl': '21.30 cm3 of 0.100 mol/dm3', 'NaOH': '25.0 cm3' }));
  assert.equal(t[0], 'Amount of HCl = (21.30 ÷ 1000) dm³ × 0.100 mol/dm³ = 0.002130 mol');
  assert.ok(t.includes('Concentration of NaOH = 0.002130 mol ÷ (25.0 ÷ 1000) dm³ = 0.0852 mol/dm³ (3 significant figures)'));
  const fe = lines(ask('Fe2O3 + 3CO -> 2Fe + 3CO2', { 'Fe₂O₃': '320 t' }));
  const feMol = 320e6 / M('Fe2O3');
  assert.deepEqual(fe.slice(0, 2), ['Mass of Fe₂O₃ = 320 t = 3.200 × 10⁸ g',
    `Amount of Fe₂O₃ = 3.200 × 10⁸ g ÷ ${two(M('Fe2O3'))} g/mol = ${sig(feMol, 4)} mol`]);
  assert.ok(fe.includes(`Mass of Fe = ${sig(2 * feMol, 4)} mol × ${two(M('Fe'))} g/mol = ${sig(2 * feMol * M('Fe'), 4)} g = 224 t (3 significant figures)`));
  const ideal = lines(ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '25.0 g' }, { cond: COND.conditionsOf('other', '50 °C', '1 atm') }));
  const n = 25 / M('CaCO3'), v = (n * R * 323.15) / 101325;
  assert.ok(ideal.includes(`Volume of CO₂ = nRT ÷ p = ${n.toPrecision(4)} mol × 8.314 J/(mol·K) × 323.15 K ÷ 101325 Pa = ${v.toPrecision(4)} m³ = ${sig(v * 1000, 3)} dm³ (3 significant figures)`), ideal.join('\n'));
  const y = lines(ask('CaCO3 -> CaO + CO2', { 'CaCO₃': '10.0 g' }, { actual: { 'CaO': '6.0 g' } }));
  const theory = (10 / M('CaCO3')) * M('CaO');
  assert.ok(y.includes(`Percentage yield of CaO = 6.0 g ÷ ${theory.toPrecision(4)} g × 100 = 107.1 %`), y.join('\n'));
  assert.equal(y[y.indexOf(`Percentage yield of CaO = 6.0 g ÷ ${theory.toPrecision(4)} g × 100 = 107.1 %`) + 1],
    'A yield over 100% means the product was not pure or not dry.');
});

test('no working while nothing gives an amount', () => {
  assert.deepEqual(ask('CaCO3 -> CaO + CO2', {}).work, []);
  const alone = ask('HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', { 'NaOH': '25.0 cm3' });
  assert.deepEqual(alone.work, []);
  assert.equal(alone.msg, 'A volume or a concentration alone gives no amount: give both, e.g. 25.0 cm3 of 0.100 mol/dm3, or a quantity of another substance.');
});
