'use strict';
// How the Balancer reads the box: what students type, read as they mean it; the hints for
// their typing mistakes; the limits; and the exact verdict on typed coefficients.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { balancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const READ = pageModule('chem/reading.js');
const EXACT = pageModule('chem/exact.js');

const OVER = 'This is longer than the Balancer takes: at most 30 substances and 1,000 characters.';
const ZERO = 'A coefficient of 0 removes that substance: leave it out or use 1 or more.';
const COEF_LARGE = 'Coefficients this large cannot be checked.';

// Species -> "SO4 -2", "H2O 0 l", "e": formula, charge and any state.
const desc = (sp) => (sp.e ? 'e' : `${sp.f} ${sp.charge}${sp.state ? ' ' + sp.state : ''}`);
// Box text -> the species its reading hands the engine, described.
function speciesRead(box) {
  const { text, equation } = READ.readBox(box);
  if (!equation) return [desc(BAL.parseSpecies(text))];
  const { L, R } = BAL.parseEquation(text);
  return [...L, ...R].map(desc);
}
const coefsText = (coefs) => coefs && coefs.map(EXACT.fracText).join(' ');

test('what students type is read as they mean it, and said so', async (t) => {
  const readings = [ // box, species read, read differently from the engine alone
    ['Cr2O7 2- + Fe2+ + H+ -> Cr3+ + Fe3+ + H2O', ['Cr2O7 -2', 'Fe 2', 'H 1', 'Cr 3', 'Fe 3', 'H2O 0'], true],
    ['Ba 2+ + SO4 2- -> BaSO4', ['Ba 2', 'SO4 -2', 'BaSO4 0'], true],
    ['Fe 3+ + 3OH- -> Fe(OH)3', ['Fe 3', 'OH -1', 'Fe(OH)3 0'], true],
    ['SO4 2-', ['SO4 -2'], true],
    ['Hg2 2+ + 2e- -> 2Hg', ['Hg2 2', 'e', 'Hg 0'], true],
    ['SO4 2-(aq) + Ba 2+(aq) -> BaSO4(s)', ['SO4 -2 aq', 'Ba 2 aq', 'BaSO4 0 s'], true],
    ['SO4(2-)', ['SO4 -2'], true],
    ['Fe(3+) + e- -> Fe(2+)', ['Fe 3', 'e', 'Fe 2'], true],
    ['Cl(-) + Ag(+) -> AgCl', ['Cl -1', 'Ag 1', 'AgCl 0'], true],
    ['CaSO4·½H2O', ['CaSO4.0,5H2O 0'], true],
    ['2CaSO4·2H2O -> 2CaSO4·½H2O + 3H2O', ['CaSO4.2H2O 0', 'CaSO4.0,5H2O 0', 'H2O 0'], true],
    ['CaSO4·1½H2O', ['CaSO4.1,5H2O 0'], true],
    ['H2 + O2 —> H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    ['H2 + O2 --> H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    ['H2 + O2 ==> H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    ['Cl- --> Cl2 + e-', ['Cl -1', 'Cl2 0', 'e'], true],
    ['H2 + O2 — H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    ['H2+O2—H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    // As the Balancer has always read them: nothing to point out.
    ['H2 + O2 –> H2O', ['H2 0', 'O2 0', 'H2O 0'], false],
    ['H2 + O2 ⟶ H2O', ['H2 0', 'O2 0', 'H2O 0'], false],
    ['Fe2+ −> Fe3+ + e−', ['Fe 2', 'Fe 3', 'e'], false],
    ['Cl-->Cl2', ['Cl -1', 'Cl2 0'], false],
    ['2H2 + O2 -> 2H2O', ['H2 0', 'O2 0', 'H2O 0'], false],
    ['SO42- + Ba2+ -> BaSO4', ['SO4 -2', 'Ba 2', 'BaSO4 0'], false],
    ['CuSO4.5H2O -> CuSO4 + 5H2O', ['CuSO4.5H2O 0', 'CuSO4 0', 'H2O 0'], false],
    ['e(-) + Fe3+ -> Fe2+', ['e', 'Fe 3', 'Fe 2'], false],
    // A leading decimal or fraction is the student's coefficient, never part of the formula.
    ['C2H6 + 3.5O2 -> 2CO2 + 3H2O', ['C2H6 0', 'O2 0', 'CO2 0', 'H2O 0'], true],
    ['C2H6 + 3.5 O2 -> 2CO2 + 3H2O', ['C2H6 0', 'O2 0', 'CO2 0', 'H2O 0'], true],
    ['C2H6 + 3,5O2 -> 2CO2 + 3H2O', ['C2H6 0', 'O2 0', 'CO2 0', 'H2O 0'], true],
    ['C2H6 + 7/2 O2 -> 2CO2 + 3H2O', ['C2H6 0', 'O2 0', 'CO2 0', 'H2O 0'], true],
    ['C2H6+3.5O2->2CO2+3H2O', ['C2H6 0', 'O2 0', 'CO2 0', 'H2O 0'], true],
    ['H2 + ½ O2 -> H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    ['H2+½O2->H2O', ['H2 0', 'O2 0', 'H2O 0'], true],
    ['0.5N2 + 1.5H2 -> NH3', ['N2 0', 'H2 0', 'NH3 0'], true],
  ];
  for (const [box, species, reread] of readings) {
    await t.test(box, () => {
      assert.deepEqual(speciesRead(box), species);
      assert.equal(READ.readBox(box).reread, reread);
    });
  }
});

test('typed coefficients are read exactly, reactants first', async (t) => {
  const cases = [ // box, coefficients as fractions, or null when none is typed
    ['H2 + O2 -> H2O', null],
    ['2H2 + O2 -> 2H2O', '2 1 2'],
    ['C2H6 + 3.5O2 -> 2CO2 + 3H2O', '1 7/2 2 3'],
    ['C2H6 + 7/2 O2 -> 2CO2 + 3H2O', '1 7/2 2 3'],
    ['C2H6+3.5O2->2CO2+3H2O', '1 7/2 2 3'],
    ['H2 + ½O2 -> H2O', '1 1/2 1'],
    ['H2 + ½ O2 -> H2O', '1 1/2 1'],
    ['H2 +½O2 -> H2O', '1 1/2 1'],
    ['Fe3+ + ½e- -> Fe2+', '1 1/2 1'],
    ['2C4H10 + 13O2 -> 8CO2 + 10H2O', '2 13 8 10'],
    ['N2 + 3 H2 -> 2 NH3', '1 3 2'],
    ['4/2 H2 + O2 -> 2H2O', '2 1 2'],
    ['0.25O2 + 0.5H2 -> 0.5H2O', '1/4 1/2 1/2'],
    ['9007199254740993H2 + 4503599627370496O2 -> 9007199254740992H2O', '9007199254740993 4503599627370496 9007199254740992'],
    ['2CaSO4·2H2O -> 2CaSO4·½H2O + 3H2O', '2 2 3'],
    // A decimal with no 0 before its point, and a whole number with a stray dot or comma after it.
    ['H2 + .5O2 -> H2O', '1 1/2 1'],
    ['H2+.5O2->H2O', '1 1/2 1'],
    ['2H2 + O2 -> 2.H2O', '2 1 2'],
    ['2H2 + O2 -> 2,H2O', '2 1 2'],
    // A zero denominator is no coefficient: the engine says what it cannot read.
    ['H2 + 7/0 O2 -> H2O', null],
  ];
  for (const [box, coefs] of cases) {
    await t.test(box, () => assert.equal(coefsText(READ.readBox(box).coefs), coefs));
  }
});

test('a coefficient of 0 is refused, wherever it stands', async (t) => {
  const cases = [
    ['0H2 + 0O2 -> 0H2O', ZERO],
    ['2H2 + 0O2 -> 2H2O', ZERO],
    ['H2 + 0/2 O2 -> H2O', ZERO],
    ['H2 + 0.0O2 -> H2O', ZERO],
    ['2H2 + O2 -> 2H2O', ''],
    ['H2 + O2 -> H2O', ''],
  ];
  for (const [box, zero] of cases) await t.test(box, () => assert.equal(READ.readBox(box).zero, zero));
});

test('hints for the typing mistakes students make', async (t) => {
  const cases = [ // box, hints
    ['naoh + hcl -> nacl + h2o', ['Element symbols start with a capital letter: NaOH, not naoh.']],
    ['xq -> H2', ['Element symbols start with a capital letter: NaOH, not naoh.']],
    ['h2 + cl2 -> hcl', ['Element symbols start with a capital letter: H2, not h2.']],
    ['H2 + cl2 -> 2HCl', ['Element symbols start with a capital letter: Cl2, not cl2.']],
    ['cacl2(aq)', ['Element symbols start with a capital letter: CaCl2, not cacl2.']],
    ['C + o2 -> co2', ['Element symbols start with a capital letter: O2, not o2.']],
    ['co2', ['Element symbols start with a capital letter: CO2, not co2.']],
    ['kmno4 + hcl -> kcl', ['Element symbols start with a capital letter: KMnO4, not kmno4.']],
    ['fe(oh)3', ['Element symbols start with a capital letter: Fe(OH)3, not fe(oh)3.']],
    ['Fe+3 + e- -> Fe2+', ['Write the charge after the number: Fe3+ or Fe^3+.']],
    ['Cu^+2 + Zn -> Cu + Zn2+', ['Write the charge after the number: Cu2+ or Cu^2+.']],
    ['SO4-2', ['Write the charge after the number: SO4^2-.']],
    ['H2 + O2 -> H20', ['Oxygen is the letter O, not the digit 0: H2O, not H20.']],
    ['C02 + H2O -> H2CO3', ['Oxygen is the letter O, not the digit 0: CO2, not C02.']],
    ['K2Cr207', ['Oxygen is the letter O, not the digit 0: K2Cr2O7, not K2Cr207.']],
    ['Ca(0H)2 -> CaO + H2O', ['Oxygen is the letter O, not the digit 0: Ca(OH)2, not Ca(0H)2.']],
    ['C6H1206 + 6O2 -> 6CO2 + 6H2O', ['Oxygen is the letter O, not the digit 0: C6H12O6, not C6H1206.']],
    ['Na20 + H2O -> NaOH', ['Oxygen is the letter O, not the digit 0: Na2O, not Na20.']],
    ['H2 -> H2O -> O2', ['Write one arrow only, between the reactants and the products.']],
    ['N2 + H2 <=> NH3 = NH3', ['Write one arrow only, between the reactants and the products.']],
    ['Cr2O72 - -> Cr3+', ['Cr2O72 - gives 72 atoms of O: if 2- is the charge, write Cr2O7^2-.']],
    // A charge after "]" is the whole complex's: nothing to point out.
    ['[Fe(CN)6]4- + Ce4+ -> [Fe(CN)6]3- + Ce3+', []],
    // Well typed: no hint.
    ['C10H22 -> C8H18 + C2H4', []],
    ['C12H26 -> C10H20 + C2H6', []],
    ['CuSO4.10H2O -> CuSO4 + 10H2O', []],
    ['Cr2O7 2- + Fe2+ -> Cr3+ + Fe3+', []],
    ['N2 + 3H2 <=> 2NH3', []],
    ['N2 + 3H2 ==> 2NH3', []],
    ['e- + Fe3+ -> Fe2+', []],
    ['Fe3+ + 3OH- -> Fe(OH)3', []],
  ];
  for (const [box, hints] of cases) await t.test(box, () => assert.deepEqual(READ.readBox(box).hints, hints));
});

// The record of a box with nothing read from it.
const NOTHING_READ = {
  over: '', text: '', equation: false, reread: false, coefs: null, zero: '', hints: [],
  L: null, R: null, formula: null, pair: null, reactants: null, named: false, arrow: '', error: '',
  composition: null, hydrate: null,
};

test('the box is declined past 30 substances or 1,000 characters, before any reading', async (t) => {
  const terms = (n) => Array.from({ length: n }, (_, i) => (i % 2 ? 'O2' : 'H2')).join(' + ');
  const cases = [ // what is typed, whether declined
    ['a 100 kB paste', 'H2 + '.repeat(20000) + 'O2 -> H2O', true],
    ['1,001 characters', 'H2 + O2 -> H2O' + ' '.repeat(987), true],
    ['1,000 characters', 'H2 + O2 -> H2O' + ' '.repeat(986), false],
    ['31 substances', terms(30) + ' -> H2O', true],
    ['30 substances', terms(29) + ' -> H2O', false],
    ['31 substances, compact', terms(30).replace(/ /g, '') + '->H2O', true],
    ['31 substances, fractions joining the compact terms', 'H2' + '+½O2'.repeat(29) + '->H2O+H2O', true],
    ['a 1 MB formula', 'C' + '9'.repeat(1_000_000), true],
  ];
  for (const [what, box, over] of cases) {
    await t.test(what, () => {
      const r = READ.readBox(box);
      assert.equal(r.over, over ? OVER : '');
      if (over) assert.deepEqual(r, { ...NOTHING_READ, over: OVER });
    });
  }
});

test('an empty box reads as nothing', () => {
  assert.deepEqual(READ.readBox('  '), NOTHING_READ);
});

// Box -> the verdict on its typed coefficients.
function verdict(box) {
  const r = READ.readBox(box);
  const { L, R } = BAL.parseEquation(r.text);
  return { L, R, coefs: r.coefs, v: READ.judge(L, R, r.coefs) };
}

test('typed coefficients get an exact verdict in the Balancer\'s words', async (t) => {
  const cases = [ // box, verdict
    ['2H2 + O2 -> 2H2O', 'Balanced.'],
    ['4H2 + 2O2 -> 4H2O', 'Balanced, but every coefficient can be divided by 2.'],
    ['6H2 + 3O2 -> 6H2O', 'Balanced, but every coefficient can be divided by 3.'],
    ['C2H6 + 3.5O2 -> 2CO2 + 3H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.'],
    ['C2H6 + 7/2 O2 -> 2CO2 + 3H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.'],
    ['H2 + ½O2 -> H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.'],
    ['H2 + 1/3 O3 -> H2O', 'Balanced, with fractions: multiply every coefficient by 3 for whole numbers.'],
    ['1/2 N2 + 3/2 H2 -> NH3', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.'],
    ['1/6 N2 + 1/2 H2 -> 1/3 NH3', 'Balanced, with fractions: multiply every coefficient by 6 for whole numbers.'],
    ['2CaSO4·2H2O -> 2CaSO4·½H2O + 3H2O', 'Balanced.'],
    ['MnO4- + 8H+ + 5Fe2+ -> Mn2+ + 5Fe3+ + 4H2O', 'Balanced.'],
    ['MnO4- + 8H+ + 5Fe2+ -> Mn2+ + 5Fe3+ + 3H2O', 'Not balanced: O, H'],
    ['Fe3+ + 2e- -> Fe2+', 'Not balanced: charge'],
    ['2H2 + 2O2 -> 2H2O', 'Not balanced: O'],
    ['C2H6 + 3O2 -> 2CO2 + 3H2O', 'Not balanced: O'],
    ['9007199254740993H2 + 4503599627370496O2 -> 9007199254740992H2O', 'Not balanced: H'],
    ['9007199254740992H2 + 4503599627370496O2 -> 9007199254740992H2O',
      'Balanced, but every coefficient can be divided by 4503599627370496.'],
    ['0H2 + 0O2 -> 0H2O', ZERO],
  ];
  for (const [box, text] of cases) {
    await t.test(box, () => {
      const { L, R, coefs, v } = verdict(box);
      assert.equal(v.text, text);
      // The exact judge of the tests agrees wherever the coefficients are exact doubles above 0.
      const exact = coefs.every(([n, d]) => n > 0n && n < 2n ** 53n && (d & (d - 1n)) === 0n);
      const num = coefs.map(([n, d]) => Number(n) / Number(d));
      if (exact) assert.equal(v.balanced, balancesExactly(L, R, num.slice(0, L.length), num.slice(L.length)));
    });
  }
});

test('an unbalanced verdict gives each element that is off with its exact totals', async (t) => {
  const cases = [ // box, rows that are off: [label, left, right] worked out by hand
    ['MnO4- + 8H+ + 5Fe2+ -> Mn2+ + 5Fe3+ + 3H2O', [['O', '4', '3'], ['H', '8', '6']]],
    ['Fe3+ + 2e- -> Fe2+', [['charge', '1', '2']]],
    ['H2 + 2/3 O2 -> 4/3 H2O', [['H', '2', '8/3']]],
    ['C2H6 + 3O2 -> 2CO2 + 3H2O', [['O', '6', '7']]],
    // Doubles would call these equal: 2 × 9007199254740993 is not 2^54.
    ['9007199254740993H2 + 4503599627370496O2 -> 9007199254740992H2O',
      [['H', String(2n * 9007199254740993n), String(2n * 9007199254740992n)]]],
  ];
  for (const [box, off] of cases) {
    await t.test(box, () => {
      const { v } = verdict(box);
      assert.equal(v.balanced, false);
      assert.deepEqual(v.off.map(([el, l, r]) => [el, EXACT.fracText(l), EXACT.fracText(r)]), off);
    });
  }
});

test('coefficients of any size give a clean verdict, never NaN or Infinity', async (t) => {
  const k = 10n ** 29n;
  const cases = [ // what, box, verdict
    ['a 400-digit coefficient', '1'.repeat(400) + 'H2 + O2 -> H2O', COEF_LARGE],
    ['a 400-digit fraction', 'H2 + 1/' + '7'.repeat(400) + ' O2 -> H2O', COEF_LARGE],
    ['30 digits, balanced', `${2n * k}H2 + ${k}O2 -> ${2n * k}H2O`, `Balanced, but every coefficient can be divided by ${k}.`],
    ['30 digits, out by one', `${2n * k}H2 + ${k}O2 -> ${2n * k + 1n}H2O`, 'Not balanced: H, O'],
    ['a count past 2^53', '2H99999999999999999999 + O2 -> H2O', 'Formulas with counts this large cannot be checked.'],
  ];
  for (const [what, box, text] of cases) {
    await t.test(what, () => {
      const { v } = verdict(box);
      assert.equal(v.text, text);
      assert.doesNotMatch(JSON.stringify(v, (key, x) => (typeof x === 'bigint' ? String(x) : x)), /NaN|Infinity/);
    });
  }
});

test('the verdict takes whole numbers as well as exact fractions', () => {
  const { L, R } = BAL.parseEquation('H2 + O2 -> H2O');
  assert.equal(READ.judge(L, R, [2, 1, 2]).text, 'Balanced.');
  assert.equal(READ.judge(L, R, [2n, 1n, 2n]).text, 'Balanced.');
  assert.equal(READ.judge(L, R, [[4n, 2n], [1n, 1n], [2n, 1n]]).text, 'Balanced.');
  assert.equal(READ.judge(L, R, [1, 1, 1]).text, 'Not balanced: O');
});

test('exact fractions in plain text', () => {
  assert.deepEqual([[7n, 2n], [8n, 1n], [-3n, 1n]].map(EXACT.fracText), ['7/2', '8', '-3']);
  assert.deepEqual([4.5, 0.25, 3, 2n, [6, -4]].map(EXACT.frac), [[9n, 2n], [1n, 4n], [3n, 1n], [2n, 1n], [-3n, 2n]]);
  assert.equal(EXACT.frac(Infinity), null);
  assert.equal(EXACT.frac(2 ** 60), null);
});

test('any equation a student might type reads without throwing, one coefficient per species read', () => {
  const { seededRandom, draws } = require('../lib/seeded');
  const coefs = ['', '', '2', '2 ', '3.5', '3,5 ', '7/2 ', '½', '½ ', '1½', '0', '10'];
  const species = ['H2', 'O2', 'H2O', 'Fe 3+', 'Fe(3+)', 'SO4(2-)', 'Cr2O7 2-', 'CaSO4·½H2O', 'naoh', 'H20', 'Fe+3',
    'e-', 'Cl−', 'Ba 2+', 'NH4+', 'MnO4-', 'C3H8', 'CuSO4.5H2O', '[Fe(CN)6]4-', 'Fe2+(aq)'];
  const joins = [' + ', '+', ' +'];
  const arrows = ['->', ' -> ', ' —> ', ' — ', ' --> ', ' ⟶ ', ' –> ', ' = ', ' -> -> '];
  for (let i = 0; i < 600; i++) {
    const { int, pick, chance } = draws(seededRandom(20, i));
    const term = () => pick(coefs) + pick(species) + (chance(0.1) ? '(aq)' : '');
    const side = () => Array.from({ length: int(1, 3) }, term).join(pick(joins));
    const box = chance(0.1) ? term() : side() + pick(arrows) + side();
    const r = READ.readBox(box);
    assert.deepEqual(Object.keys(r), Object.keys(NOTHING_READ), box);
    let L, R;
    try {
      ({ L, R } = BAL.parseEquation(r.text));
    } catch (e) {
      assert.equal(r.equation ? r.error : '', r.equation ? e.message : '', box);
      continue;
    }
    assert.deepEqual([r.L, r.R], [L, R], box);
    if (!r.coefs) continue;
    assert.equal(r.coefs.length, L.length + R.length, `${box} -> ${r.text}`);
    const v = READ.judge(L, R, r.coefs);
    assert.doesNotMatch(v.text, /NaN|Infinity|undefined/, box);
    if (v.balanced) {
      const num = r.coefs.map(([n, d]) => Number(n) / Number(d));
      assert.ok(balancesExactly(L, R, num.slice(0, L.length), num.slice(L.length)), box);
    }
  }
});

/*---- What textbooks print and students type, once misread ----*/
const W = pageModule('chem/workout.js');
const { molarMass } = pageModule('chem/moles.js');
// IUPAC CIAAW abridged standard atomic weights, for the formula masses below.
const AR = { H: 1.0080, C: 12.011, O: 15.999, Na: 22.990, S: 32.06, Fe: 55.845, Cu: 63.546 };
const mass = (atoms) => Object.entries(atoms).reduce((s, [el, n]) => s + n * AR[el], 0);

test('formulas textbooks print are read as printed, and said so', async (t) => {
  const cases = [ // typed, formula and charge read, atoms counted by hand
    ['CuSO4 5H2O', 'CuSO4.5H2O 0', { Cu: 1, S: 1, O: 9, H: 10 }],
    ['Na2CO3 10H2O', 'Na2CO3.10H2O 0', { Na: 2, C: 1, O: 13, H: 20 }],
    ['CuSO4 5H2O(s)', 'CuSO4.5H2O 0 s', { Cu: 1, S: 1, O: 9, H: 10 }],
    ['[Cu(H2O)6]2+', '[Cu(H2O)6] 2', { Cu: 1, H: 12, O: 6 }],
    ['[Fe(H2O)6]3+', '[Fe(H2O)6] 3', { Fe: 1, H: 12, O: 6 }],
    ['[Fe(CN)6]4-', '[Fe(CN)6] -4', { Fe: 1, C: 6, N: 6 }],
  ];
  for (const [typed, read, atoms] of cases) {
    await t.test(typed, () => {
      const r = READ.readBox(typed);
      assert.equal(desc(r.formula), read);
      assert.deepEqual(r.formula.counts, atoms);
      assert.equal(r.reread, true);
      if (Object.keys(atoms).every((el) => el in AR)) assert.ok(Math.abs(molarMass(r.formula) - mass(atoms)) < 1e-9);
    });
  }
  // In an equation the complex keeps its charge, and the hydrate its water.
  assert.deepEqual(speciesRead('[Cu(H2O)6]2+ + 4NH3 -> [Cu(NH3)4(H2O)2]2+ + 4H2O'),
    ['[Cu(H2O)6] 2', 'NH3 0', '[Cu(NH3)4(H2O)2] 2', 'H2O 0']);
  assert.deepEqual(speciesRead('CuSO4 5H2O -> CuSO4 + 5H2O'), ['CuSO4.5H2O 0', 'CuSO4 0', 'H2O 0']);
});

test('equations typed without spaces, or with stray dots and commas, read as meant', async (t) => {
  const cases = [ // typed, species read, coefficients read, the answer
    ['Cu2++2e-->Cu', ['Cu 2', 'e', 'Cu 0'], '1 2 1', 'Cu2+ + 2e- -> Cu'],
    ['MnO4-+8H++5e-->Mn2++4H2O', ['MnO4 -1', 'H 1', 'e', 'Mn 2', 'H2O 0'], '1 8 5 1 4', 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O'],
    ['MnO4-+8H++5e- -> Mn2++4H2O', ['MnO4 -1', 'H 1', 'e', 'Mn 2', 'H2O 0'], '1 8 5 1 4', 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O'],
    ['Fe3++e->Fe2+', ['Fe 3', 'e', 'Fe 2'], null, 'Fe3+ + e- -> Fe2+'],
    ['H+(aq)+OH-(aq)->H2O(l)', ['H 1 aq', 'OH -1 aq', 'H2O 0 l'], null, 'H+(aq) + OH-(aq) -> H2O(l)'],
    ['.Cu + HNO3 -> H2O + NO + Cu(NO3)2', ['Cu 0', 'HNO3 0', 'H2O 0', 'NO 0', 'Cu(NO3)2 0'], null,
      '3Cu + 8HNO3 -> 4H2O + 2NO + 3Cu(NO3)2'],
    ['C6H12O6 + 6O2 -> 6CO2 + 6,H2O', ['C6H12O6 0', 'O2 0', 'CO2 0', 'H2O 0'], '1 6 6 6', 'C6H12O6 + 6O2 -> 6CO2 + 6H2O'],
    ['C6H12O6 + 6O2 -> 6CO2 + 6.H2O', ['C6H12O6 0', 'O2 0', 'CO2 0', 'H2O 0'], '1 6 6 6', 'C6H12O6 + 6O2 -> 6CO2 + 6H2O'],
    ['H2O. -> H2 + O2', ['H2O 0', 'H2 0', 'O2 0'], null, '2H2O -> 2H2 + O2'],
  ];
  for (const [typed, species, coefs, answer] of cases) {
    await t.test(typed, () => {
      const r = READ.readBox(typed);
      assert.deepEqual(speciesRead(typed), species);
      assert.equal(coefsText(r.coefs), coefs);
      assert.equal(r.reread, true);
      const w = W.workOut(r, 'acidic', true);
      assert.equal(w.answer.text, answer);
      if (coefs) assert.equal(w.verdict.text, 'Balanced.');
      // The answer pasted back reads as balanced.
      const back = READ.readBox(w.answer.text);
      const ones = [...back.L, ...back.R].map(() => 1n);
      assert.equal(READ.judge(back.L, back.R, back.coefs || ones).text, 'Balanced.');
    });
  }
});

test('an empty part of a formula is refused with a hint naming the stray mark', async (t) => {
  const cases = [ // typed, message, mark
    ['CuSO4..5H2O', 'Part of CuSO4..5H2O has no atoms.', '.'],
    ['CuSO4.5.H2O -> CuSO4 + H2O', 'Part of CuSO4.5.H2O has no atoms.', '.'],
    ['CuSO4·5·H2O', 'Part of CuSO4·5·H2O has no atoms.', '·'],
    ['CuSO4.5,H2O', 'Part of CuSO4.5,H2O has no atoms.', ','],
    ['6.H2O', 'Part of 6.H2O has no atoms.', '.'],
  ];
  for (const [typed, msg, mark] of cases) {
    await t.test(typed, () => {
      const r = READ.readBox(typed);
      assert.deepEqual([r.error, r.formula, r.L, r.pair], [msg, null, null, null]);
      assert.ok(r.hints.includes(`Take out the stray "${mark}": a dot joins two parts of a formula, each with its atoms, as in CuSO4.5H2O.`));
    });
  }
  for (const typed of ['CaSO4.0.5H2O', 'CaSO4·½H2O', 'CuSO4.5H2O', '2CaSO4·2H2O -> 2CaSO4·½H2O + 3H2O', 'Fe2+ -> Fe3+ + e-']) {
    assert.equal(READ.readBox(typed).error, '', typed);
  }
});

test('counts too large to weigh are refused, and a digit 0 is only O where O makes a formula', () => {
  const nested = '('.repeat(330) + 'H' + ')2'.repeat(330);
  for (const typed of [nested, 'C9007199254740993', 'H99999999999999999999']) {
    const r = READ.readBox(typed);
    assert.deepEqual([r.formula, r.error], [null, 'Formulas with counts this large cannot be checked.'], typed.slice(0, 20));
    assert.deepEqual(r.hints, [], typed.slice(0, 20));
  }
  assert.deepEqual(READ.readBox('C9007199254740993 + O2 -> CO2').hints, []);
  assert.equal(READ.readBox('C9007199254740991').error, '');
});
