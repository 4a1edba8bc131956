'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { HEAT, BAL } = require('../lib/modules').engine();
const { seededRandom } = require('../lib/seeded');

const M = '\u2212';
const sumLine = (charge, lead, e, terms, value, note = '') =>
  `Sum of oxidation numbers = charge (${charge}): ${lead}${e} ${terms} = ${charge} \u2192 ${e} = ${value}${note}.`;
const AVG = ' (an average value)';
const L = {
  O: `O is ${M}2 (usual).`,
  Hnon: 'H is +1 with nonmetals.',
  Hmetal: `H with a metal (metal hydride) is ${M}1.`,
  Hbsg: `H is ${M}1 here: B, Si and Ge are less electronegative than H.`,
  F: `F is always ${M}1.`,
  alone: 'An element on its own has oxidation number 0.',
  ion: 'For a monatomic ion the oxidation number equals the charge.',
  unit: `NH\u2084\u207a is treated as a unit: N ${M}3, H +1.`,
  carbonyl: `In a metal carbonyl the CO ligands are neutral molecules (C +2, O ${M}2), so the metal is 0.`,
  bleach: `Bleaching powder is Ca\u00b2\u207a with one Cl\u207b and one OCl\u207b (hypochlorite) ion, so its two Cl atoms ` +
    `differ: ${M}1 in Cl\u207b and +1 in OCl\u207b (0 is only the average).`,
  giveUp: 'The oxidation numbers here cannot be found from the simple rules alone (the compound needs its structure).',
  twoStates: (anion, avg) =>
    `So this compound has N in two states: ${M}3 (in NH\u2084\u207a) and ${anion} (in the anion); ${avg} is only the average.`,
  familiar: (m, q) => `${m} takes its usual charge +${q} here (the rest of the formula is a familiar ion).`,
  usual: (m, q) => `${m} takes its usual charge +${q} here.`,
  negative: (e, v) =>
    `${e} is the most electronegative of the remaining elements, so it takes its usual negative value ${M}${v}.`,
};
const peroxo = (e, v, max, p, neg, rest, avg) =>
  `Sum of oxidation numbers = charge would give ${e} ${v}, above its maximum of +${max}. So the ion contains ${p} ` +
  `peroxo (O\u2013O) group${p > 1 ? 's' : ''}: ${e} is +${max}, ${neg} O atoms are ${M}1 and the other ${rest} ` +
  `are ${M}2 (average O ${avg}).`;

// Values compare within rounding; null (given up) only equals null.
function assertMap(actual, expected, what) {
  assert.deepEqual(Object.keys(actual), expected.map(([e]) => e), `${what}: elements and their order`);
  for (const [e, v] of expected) {
    const a = actual[e];
    const same = (x, y) => (y === null ? x === null : typeof x === 'number' && Math.abs(x - y) < 1e-12);
    const ok = Array.isArray(v) ? Array.isArray(a) && a.length === v.length && v.every((y, i) => same(a[i], y))
      : same(a, v);
    assert.ok(ok, `${what} of ${e}: ${JSON.stringify(a)}, expected ${JSON.stringify(v)}`);
  }
}

// text, on entries in order, explanation lines, sets where they differ from one-element lists of `on`
const cases = [
  ['KMnO4', [['K', 1], ['O', -2], ['Mn', 7]],
    ['K (group 1) is +1.', L.O, sumLine(0, '', 'Mn', `+ (+1) + 4\u00d7(${M}2)`, '+7')]],
  ['SO4^2-', [['O', -2], ['S', 6]], [L.O, sumLine(-2, '', 'S', `+ 4\u00d7(${M}2)`, '+6')]],
  ['S2O3^2-', [['O', -2], ['S', 2]], [L.O, sumLine(-2, '2 \u00d7 ', 'S', `+ 3\u00d7(${M}2)`, '+2')]],
  ['Cr2O7^2-', [['O', -2], ['Cr', 6]], [L.O, sumLine(-2, '2 \u00d7 ', 'Cr', `+ 7\u00d7(${M}2)`, '+6')]],
  ['Fe3O4', [['O', -2], ['Fe', 8 / 3]], [L.O, sumLine(0, '3 \u00d7 ', 'Fe', `+ 4\u00d7(${M}2)`, '+8/3', AVG)]],
  ['C8H18', [['H', 1], ['C', -9 / 4]], [L.Hnon, sumLine(0, '8 \u00d7 ', 'C', '+ 18\u00d7(+1)', `${M}9/4`, AVG)]],
  ['H2O2', [['H', 1], ['O', -1]], [L.Hnon, `O in a peroxide is ${M}1.`]],
  ['KO2', [['K', 1], ['O', -1 / 2]], ['K (group 1) is +1.', `O in a superoxide is ${M}\u00bd.`]],
  ['KO3', [['K', 1], ['O', -1 / 3]], ['K (group 1) is +1.', `O in an ozonide is ${M}1/3.`]],
  ['NaH', [['Na', 1], ['H', -1]], ['Na (group 1) is +1.', L.Hmetal]],
  ['NaBH4', [['Na', 1], ['H', -1], ['B', 3]],
    ['Na (group 1) is +1.', L.Hbsg, sumLine(0, '', 'B', `+ (+1) + 4\u00d7(${M}1)`, '+3')]],
  ['LiAlH4', [['Li', 1], ['Al', 3], ['H', -1]], ['Li (group 1) is +1.', 'Al is +3.', L.Hmetal]],
  ['CaH2', [['Ca', 2], ['H', -1]], ['Ca (group 2) is +2.', L.Hmetal]],
  ['OF2', [['F', -1], ['O', 2]], [L.F, sumLine(0, '', 'O', `+ 2\u00d7(${M}1)`, '+2')]],
  ['ClO3F', [['F', -1], ['O', -2], ['Cl', 7]],
    [L.F, L.negative('O', 2), sumLine(0, '', 'Cl', `+ 3\u00d7(${M}2) + (${M}1)`, '+7')]],
  ['O2', [['O', 0]], [L.alone]],
  ['O2^2-', [['O', -1]], [`O in the peroxide ion is ${M}1.`]],
  ['O2^-', [['O', -1 / 2]], [L.ion]],
  ['Fe3+', [['Fe', 3]], [L.ion]],
  ['Hg2^2+', [['Hg', 1]], [L.ion]],
  ['I3^-', [['I', -1 / 3]], [L.ion]],
  ['Ni(CO)4', [['Ni', 0], ['C', 2], ['O', -2]], [L.carbonyl]],
  ['Fe(CO)5', [['Fe', 0], ['C', 2], ['O', -2]], [L.carbonyl]],
  ['Fe2(CO)9', [['Fe', 0], ['C', 2], ['O', -2]], [L.carbonyl]],
  ['Fe[CO]5', [['Fe', 0], ['C', 2], ['O', -2]], [L.carbonyl]],
  ['HCo(CO)4', [['H', 1], ['O', -2], ['Co', 3], ['C', 1]],
    [L.Hnon, L.O, L.familiar('Co', 3), sumLine(0, '4 \u00d7 ', 'C', `+ (+1) + (+3) + 4\u00d7(${M}2)`, '+1')]],
  ['Ni(CO)4^2+', [['O', -2], ['Ni', 2], ['C', 2]],
    [L.O, L.familiar('Ni', 2), sumLine(2, '4 \u00d7 ', 'C', `+ (+2) + 4\u00d7(${M}2)`, '+2')]],
  ['CaOCl2', [['Ca', 2], ['O', -2], ['Cl', 0]], [L.bleach], { Cl: [-1, 1] }],
  ['CaOCl2^2-', [['Ca', 2], ['O', -2], ['Cl', 0]], [L.bleach], { Cl: [-1, 1] }],
  ['Ca(OCl)Cl', [['Ca', 2], ['O', -2], ['Cl', 0]], [L.bleach], { Cl: [-1, 1] }],
  ['CaCl(OCl)', [['Ca', 2], ['O', -2], ['Cl', 0]], [L.bleach], { Cl: [-1, 1] }],
  ['NH4NO3', [['O', -2], ['N', 1], ['H', 1]],
    [L.unit, L.O, sumLine(-1, '', 'N', `+ 3\u00d7(${M}2)`, '+5'), L.twoStates('+5', '+1')], { N: [-3, 5] }],
  ['(NH4)2SO4', [['O', -2], ['S', 6], ['N', -3], ['H', 1]],
    [L.unit, L.O, sumLine(-2, '', 'S', `+ 4\u00d7(${M}2)`, '+6')]],
  ['NH4Cl', [['Cl', -1], ['N', -3], ['H', 1]], [L.unit, L.ion]],
  ['NH4HCO3', [['H', 1], ['O', -2], ['C', 4], ['N', -3]],
    [L.unit, L.Hnon, L.O, sumLine(-1, '', 'C', `+ (+1) + 3\u00d7(${M}2)`, '+4')], { H: [1, 1] }],
  ['NH4NO2', [['O', -2], ['N', 0], ['H', 1]],
    [L.unit, L.O, sumLine(-1, '', 'N', `+ 2\u00d7(${M}2)`, '+3'), L.twoStates('+3', '0')], { N: [-3, 3] }],
  ['(NH4)2Cr2O7', [['O', -2], ['Cr', 6], ['N', -3], ['H', 1]],
    [L.unit, L.O, sumLine(-2, '2 \u00d7 ', 'Cr', `+ 7\u00d7(${M}2)`, '+6')]],
  ['NH4+', [['H', 1], ['N', -3]], [L.Hnon, sumLine(1, '', 'N', '+ 4\u00d7(+1)', `${M}3`)]],
  ['CuSO4', [['O', -2], ['Cu', 2], ['S', 6]],
    [L.O, L.familiar('Cu', 2), sumLine(0, '', 'S', `+ (+2) + 4\u00d7(${M}2)`, '+6')]],
  ['FeSO4', [['O', -2], ['Fe', 2], ['S', 6]],
    [L.O, L.familiar('Fe', 2), sumLine(0, '', 'S', `+ (+2) + 4\u00d7(${M}2)`, '+6')]],
  ['Fe2(SO4)3', [['O', -2], ['Fe', 3], ['S', 6]],
    [L.O, L.familiar('Fe', 3), sumLine(0, '3 \u00d7 ', 'S', `+ 2\u00d7(+3) + 12\u00d7(${M}2)`, '+6')]],
  ['FeS2', [['Fe', 2], ['S', -1]], [L.familiar('Fe', 2), sumLine(0, '2 \u00d7 ', 'S', '+ (+2)', `${M}1`)]],
  ['PbCrO4', [['O', -2], ['Pb', 2], ['Cr', 6]],
    [L.O, L.familiar('Pb', 2), sumLine(0, '', 'Cr', `+ (+2) + 4\u00d7(${M}2)`, '+6')]],
  // Cu +2 would leave N +4, admissible but not preferred (score 0 + 10); Cu +1 leaves N +5 (1 + 0).
  ['CuNO3', [['O', -2], ['Cu', 1], ['N', 5]],
    [L.O, L.familiar('Cu', 1), sumLine(0, '', 'N', `+ (+1) + 3\u00d7(${M}2)`, '+5')]],
  ['CoCl2.6H2O', [['H', 1], ['O', -2], ['Co', 2], ['Cl', -1]],
    [L.Hnon, L.O, L.familiar('Co', 2), sumLine(0, '2 \u00d7 ', 'Cl', `+ (+2) + 12\u00d7(+1) + 6\u00d7(${M}2)`, `${M}1`)]],
  ['CaSO4.0.5H2O', [['Ca', 2], ['O', -2], ['H', 1], ['S', 6]],
    ['Ca (group 2) is +2.', L.O, L.Hnon, sumLine(0, '', 'S', `+ (+2) + 4.5\u00d7(${M}2) + (+1)`, '+6')]],
  ['K3[Fe(CN)6]', [['K', 1], ['Fe', 3], ['N', -3], ['C', 2]],
    ['K (group 1) is +1.', L.usual('Fe', 3), L.negative('N', 3),
      sumLine(0, '6 \u00d7 ', 'C', `+ 3\u00d7(+1) + (+3) + 6\u00d7(${M}3)`, '+2')]],
  ['K4[Fe(CN)6]', [['K', 1], ['Fe', 2], ['N', -3], ['C', 2]],
    ['K (group 1) is +1.', L.usual('Fe', 2), L.negative('N', 3),
      sumLine(0, '6 \u00d7 ', 'C', `+ 4\u00d7(+1) + (+2) + 6\u00d7(${M}3)`, '+2')]],
  ['CrO5', [['O', -6 / 5], ['Cr', 6]], [L.O, peroxo('Cr', '+10', 6, 2, 4, 1, `${M}6/5`)]],
  ['S2O8^2-', [['O', -7 / 4], ['S', 6]], [L.O, peroxo('S', '+7', 6, 1, 2, 6, `${M}7/4`)]],
  ['H2SO5', [['H', 1], ['O', -8 / 5], ['S', 6]], [L.Hnon, L.O, peroxo('S', '+8', 6, 1, 2, 3, `${M}8/5`)]],
  ['CrO8^3-', [['O', -2], ['Cr', null]], [L.O, L.giveUp]],
  ['CuZn', [], []],
  ['HeNeAr', [], []],
  // The walk of the metal's trials stops at Au, which counts as 0, so P is solved for.
  ['CuAuP^2-', [['Cu', 1]], [L.usual('Cu', 1)]],
  // Neutral, no trial leaves P an admissible value (-2, -1): the first usual charge stands.
  ['CuAuP', [['Cu', 2]], [L.usual('Cu', 2)]],
  ['SnWTl4', [['Sn', 4]], [L.usual('Sn', 4)]],
  // Deuterium and tritium are elements of their own, outside the hydrogen rule.
  ['T2O', [['O', -2], ['T', 1]], [L.O, sumLine(0, '2 \u00d7 ', 'T', `+ (${M}2)`, '+1')]],
  // Only "(NH4)" with digits, or "NH4" before a formula, is an ammonium unit.
  ['(NH4)Cl', [['H', 1], ['Cl', -1], ['N', -3]],
    [L.Hnon, L.negative('Cl', 1), sumLine(0, '', 'N', `+ 4\u00d7(+1) + (${M}1)`, `${M}3`)]],
  ['NH4.H2O', [['H', 1], ['O', -2], ['N', -4]],
    [L.Hnon, L.O, sumLine(0, '', 'N', `+ 6\u00d7(+1) + (${M}2)`, `${M}4`)]],
  // The anion part gives up on N: N has no value and no two-states line is written.
  ['NH4NF12', [['F', -1], ['H', 1]], [L.unit, L.F, L.giveUp]],
  ['(NH4)2', [['H', 1], ['N', -4]], [L.Hnon, sumLine(0, '2 \u00d7 ', 'N', '+ 8\u00d7(+1)', `${M}4`)]],
];

test('oxidation numbers and their explanations', async (t) => {
  for (const [text, on, how, sets = {}] of cases) {
    await t.test(text, () => {
      const r = BAL.oxNums(BAL.parseSpecies(text));
      assert.deepEqual(Object.keys(r), ['on', 'how', 'sets']);
      assertMap(r.on, on, 'on');
      assert.deepEqual(r.how, how);
      assertMap(r.sets, on.map(([e, v]) => [e, sets[e] || [v]]), 'sets');
    });
  }
});

test('the electron has no oxidation numbers', () => {
  assert.equal(BAL.oxNums(BAL.parseSpecies('e-')), null);
  assert.equal(BAL.oxNums({ f: 'e', counts: {}, charge: -1, state: '', e: true }), null);
});

test('oxNums leaves its species untouched and keeps nothing between calls', () => {
  const sp = BAL.parseSpecies('(NH4)2SO4');
  const before = JSON.stringify(sp);
  const first = BAL.oxNums(sp);
  BAL.oxNums(BAL.parseSpecies('CrO5'));
  assert.deepEqual(BAL.oxNums(sp), first);
  assert.equal(JSON.stringify(sp), before);
});

test('fmtON prints whole numbers, small fractions and two decimals', () => {
  const values = [
    [7, '+7'], [-2, `${M}2`], [0, '0'], [-0, '0'], [8 / 3, '+8/3'], [-0.5, `${M}1/2`], [-1.2, `${M}6/5`],
    [-1.75, `${M}7/4`], [-2.25, `${M}9/4`], [-1 / 3, `${M}1/3`], [0.1, '+0.10'], [1 / 6, '+1/6'],
    [-3 / 8, `${M}3/8`], [5 / 7, '+0.71'], [3.0000000001, '+3'], [1e-12, '0'], [-1e-12, '0'],
    [-0.001, '0.00'], [null, '?'], [undefined, '?'], [NaN, '?'], [Infinity, '?'],
  ];
  for (const [v, text] of values) assert.equal(BAL.fmtON(v), text, String(v));
  assert.equal(BAL.fmtON(), '?');
});

// Every species of every catalogue entry, once per formula and charge.
function catalogueSpecies() {
  const all = new Map();
  for (const h of HEAT) {
    const sps = h.e ? Object.values(BAL.parseEquation(h.e)).flat() : [BAL.parseSpecies(h.f)];
    for (const sp of sps) all.set(`${sp.f} ${sp.charge}`, sp);
  }
  return [...all.values()];
}

// The charge that the values account for, or null when some element has none or some has two states.
function accounted(sp, r) {
  const els = Object.keys(sp.counts);
  if (!els.every((e) => typeof r.on[e] === 'number')) return null;
  if (Object.values(r.sets).some((s) => s.length === 2)) return null;
  return els.reduce((sum, e) => sum + r.on[e] * sp.counts[e], 0);
}

test('every catalogue species gets values that add up to its charge', () => {
  const species = catalogueSpecies();
  assert.ok(species.length > 50);
  for (const sp of species) {
    const r = BAL.oxNums(sp);
    const sum = accounted(sp, r);
    if (sum !== null) assert.ok(Math.abs(sum - sp.charge) < 1e-9, `${sp.f}: sum ${sum}`);
  }
});

const SYMS = ['H', 'D', 'T', 'He', 'Li', 'B', 'C', 'N', 'O', 'F', 'Na', 'Mg', 'Al', 'Si', 'P', 'S', 'Cl',
  'K', 'Ca', 'Ti', 'V', 'Cr', 'Mn', 'Fe', 'Co', 'Ni', 'Cu', 'Zn', 'Ge', 'As', 'Se', 'Br', 'Mo', 'Ag',
  'Sn', 'Sb', 'Te', 'I', 'Xe', 'Ba', 'Ce', 'W', 'Os', 'Pt', 'Au', 'Hg', 'Tl', 'Pb', 'Bi', 'U', 'Am', 'Ra'];
const COUNTS = ['', '', '', '2', '3', '4', '0', '6', '12', '99999999999999999999', '9'.repeat(320)];
const CHARGES = ['', '', '', '+', '-', '^2-', '^3+', '^8-', '^{12-}', '(aq)', '^99999999999999999-'];
const PREFIX = ['', '', '', 'NH4', '(NH4)2', '(NH4)0', '(NH4)', 'Ca', '2', '0.5'];

// A random formula built from the notation's pieces; most of them parse.
function randomFormula(next) {
  const pick = (list) => list[Math.floor(next() * list.length)];
  let s = pick(PREFIX);
  const parts = 1 + Math.floor(next() * 4);
  for (let i = 0; i < parts; i++) {
    const group = pick(SYMS) + pick(COUNTS) + (next() < 0.5 ? pick(SYMS) + pick(COUNTS) : '');
    s += next() < 0.25 ? `${pick(['(', '['])}${group}${pick([')', ']'])}${pick(COUNTS)}` : group;
  }
  if (next() < 0.15) s += `.${pick(['', '5', '0.5', '1.5'])}H2O`;
  return s + pick(CHARGES);
}

test('oxNums never throws, never guesses, and never yields a number that is no number', () => {
  const next = seededRandom(20240611);
  const texts = [...SYMS, 'O0', 'O0^2-', 'H0O', '(NH4)0Cl', '(NH4)2.H2O', 'NH4(CO)4', `Fe${'9'.repeat(400)}O`,
    `(NH4)${'9'.repeat(400)}Cl`, 'C999999999999999999999H4', 'NH4HeNe', 'CuAu'];
  for (let i = 0; i < 2500; i++) texts.push(randomFormula(next));
  let parsed = 0;
  for (const text of texts) {
    let sp;
    try {
      sp = BAL.parseSpecies(text);
    } catch {
      continue;
    }
    parsed++;
    const r = BAL.oxNums(sp);
    const els = Object.keys(sp.counts);
    assert.deepEqual(Object.keys(r.sets), Object.keys(r.on), text);
    for (const [e, v] of Object.entries(r.on)) {
      assert.ok(els.includes(e), `${text}: ${e} is no element of it`);
      assert.ok(v === null || Number.isFinite(v), `${text}: ${e} is ${v}`);
      assert.ok(r.sets[e].length >= 1 && r.sets[e].length <= 2, text);
      for (const x of r.sets[e]) assert.ok(x === null || Number.isFinite(x), `${text}: set of ${e}`);
    }
    for (const line of r.how) assert.doesNotMatch(line, /NaN|undefined|Infinity|\?/, `${text}: ${line}`);
    const sum = accounted(sp, r);
    const scale = els.reduce((a, e) => a + Math.abs((r.on[e] || 0) * sp.counts[e]), 1);
    const summed = r.how.some((line) => line.startsWith('Sum of oxidation numbers = charge ('));
    if (summed && sum !== null && Number.isFinite(scale)) {
      assert.ok(Math.abs(sum - sp.charge) <= 1e-9 * Math.max(scale, Math.abs(sp.charge)), `${text}: sum ${sum}`);
    }
  }
  assert.ok(parsed > 1200, `only ${parsed} formulas parsed`);
});
