'use strict';
// Redox told right: only the substances where an oxidation number changes are marked, an element
// in two states in one substance is shown in both, averaged numbers in organic molecules mark
// nothing, the half-reaction method splits molecular equations and disproportionation by
// working on their ions, each half-equation in its simplest form, and ⇌ kept. Then the type of
// each catalogue equation and of others.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { textBalancesExactly, termsBalanceExactly } = require('../lib/exact-balance');

const { BAL, HEAT } = engine();
const READ = pageModule('chem/reading.js');
const WORK = pageModule('chem/workout.js');

const worked = (box, medium = 'acidic') => WORK.workOut(READ.readBox(box), medium, true);
// Entries -> {formula: {element: "v word, v word"}} of the marked elements alone.
const marks = (w) => Object.fromEntries(w.entries.map(({ sp, states }) => [sp.f, Object.fromEntries(Object.entries(states)
  .filter(([, sts]) => sts.some((s) => s.word)).map(([el, sts]) => [el, sts.map((s) => `${s.v}${s.where ? ' ' + s.where : ''} ${s.word}`.trim()).join(', ')]))]));
// Changes -> "N +5 HNO3 -> +2 NO reduced" lines.
const moves = (w) => w.moves.map((m) => `${m.el} ${m.v} ${m.from.f}${m.fromWhere ? ' ' + m.fromWhere : ''} -> ${m.w} ${m.to.f} ${m.word}`);
// Terms -> "2H+ + 2e-" as the engine's notation writes them.
const side = (T) => T.map(([sp, c]) => (c === 1 ? '' : c) + READ.spText(sp)).join(' + ');
const half = (sides) => `${side(sides[0])} -> ${side(sides[1])}`;

test('Cu + HNO3: N is reduced from +5 in HNO3 to +2 in NO; the N of Cu(NO3)2 is unchanged', () => {
  const w = worked('Cu + HNO3 -> Cu(NO3)2 + NO + H2O');
  assert.deepEqual(marks(w), { Cu: { Cu: '0 oxidised' }, HNO3: { N: '5 reduced' }, 'Cu(NO3)2': { Cu: '2 oxidised' }, NO: { N: '2 reduced' }, H2O: {} });
  assert.deepEqual(moves(w), ['Cu 0 Cu -> 2 Cu(NO3)2 oxidised', 'N 5 HNO3 -> 2 NO reduced']);
  assert.deepEqual([w.half.onNet, w.half.assumed], [true, true]);
  assert.deepEqual([half(w.half.r.halves.ox), half(w.half.r.halves.red)], ['Cu -> Cu2+ + 2e-', 'NO3- + 4H+ + 3e- -> NO + 2H2O']);
  assert.ok(termsBalanceExactly(w.half.r.L, w.half.r.R));
});

test('KMnO4 + HCl: Cl is oxidised from -1 in HCl to 0 in Cl2; the Cl of KCl and MnCl2 is unchanged', () => {
  const w = worked('KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O');
  assert.deepEqual(marks(w).HCl, { Cl: '-1 oxidised' });
  assert.deepEqual([marks(w).KCl, marks(w).MnCl2], [{}, { Mn: '2 reduced' }]);
  assert.deepEqual(moves(w), ['Mn 7 KMnO4 -> 2 MnCl2 reduced', 'Cl -1 HCl -> 0 Cl2 oxidised']);
  assert.deepEqual([half(w.half.r.halves.ox), half(w.half.r.halves.red)], ['2Cl- -> Cl2 + 2e-', 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O']);
  assert.ok(termsBalanceExactly(w.half.r.L, w.half.r.R));
});

test('NH4NO3 and NH4NO2: N in both its states, each marked, and the halves split on the ions', () => {
  const w = worked('NH4NO3 -> N2O + H2O');
  assert.deepEqual(marks(w).NH4NO3, { N: '-3 NH₄⁺ oxidised, 5 NO₃⁻ reduced' });
  assert.deepEqual(marks(w).N2O, { N: '1 oxidised and reduced' });
  assert.deepEqual(moves(w), ['N -3 NH4NO3 NH₄⁺ -> 1 N2O oxidised', 'N 5 NH4NO3 NO₃⁻ -> 1 N2O reduced']);
  assert.equal(half([w.half.r.L, w.half.r.R]), 'NH4+ + NO3- -> N2O + 2H2O');
  const n = worked('NH4NO2 -> N2 + H2O');
  assert.deepEqual(marks(n).NH4NO2, { N: '-3 NH₄⁺ oxidised, 3 NO₂⁻ reduced' });
  assert.ok(termsBalanceExactly(n.half.r.L, n.half.r.R));
});

test('Cl2 + NaOH: Cl2 -> 2Cl- and Cl2 -> 2ClO- half-equations, disproportionation named', () => {
  for (const medium of ['acidic', 'basic']) {
    const w = worked('Cl2 + NaOH -> NaCl + NaClO + H2O', medium);
    assert.equal(w.half.medium, 'basic', 'the ions hold OH-');
    assert.equal(half(w.half.r.halves.red), 'Cl2 + 2e- -> 2Cl-');
    assert.match(half(w.half.r.halves.ox), /^Cl2 \+ .* -> 2ClO- \+/);
    assert.match(w.half.r.steps[0].h, /This is disproportionation/);
    assert.equal(half([w.half.r.L, w.half.r.R]), 'Cl2 + 2OH- -> Cl- + ClO- + H2O');
    assert.deepEqual(w.types.map((t) => t.type), ['redox', 'disproportionation']);
  }
});

test('Mg + HCl: Mg -> Mg2+ + 2e- and 2H+ + 2e- -> H2, with the states typed or not', () => {
  for (const box of ['Mg + HCl -> MgCl2 + H2', 'Mg(s) + HCl(aq) -> MgCl2(aq) + H2(g)']) {
    const w = worked(box);
    assert.deepEqual([half(w.half.r.halves.ox), half(w.half.r.halves.red)], ['Mg -> Mg2+ + 2e-', '2H+ + 2e- -> H2'], box);
    assert.equal(w.half.assumed, !box.includes('(aq)'), box);
  }
});

test('H2 + O2: the oxidation half-equation in its simplest form, H2 -> 2H+ + 2e-', () => {
  const w = worked('H2 + O2 -> H2O');
  assert.deepEqual([half(w.half.r.halves.ox), half(w.half.r.halves.red)], ['H2 -> 2H+ + 2e-', 'O2 + 4H+ + 4e- -> 2H2O']);
  const ox = w.half.r.steps.find((s) => s.t === 'Oxidation half-reaction').list;
  assert.match(ox.at(-1), /^Cancel H₂O on both sides: H<sub>2<\/sub> → <b class="cf">2<\/b>H<sup>\+<\/sup>/);
});

test('⇌ stays in the answer and in its text', () => {
  for (const box of ['N2 + H2 <=> NH3', 'N2 + H2 ⇌ NH3']) {
    const w = worked(box);
    assert.equal(w.answer.arrow, '⇌');
    assert.equal(w.answer.text, 'N2 + 3H2 ⇌ 2NH3');
    assert.ok(textBalancesExactly(BAL, w.answer.text.replace('⇌', '->')));
    assert.deepEqual(BAL.parseEquation(w.answer.text).L.map((sp) => sp.f), ['N2', 'H2'], 'the text reads back');
  }
  assert.equal(worked('N2 + H2 -> NH3').answer.text, 'N2 + 3H2 -> 2NH3');
});

test('averaged numbers in organic molecules mark nothing, and the list says why', () => {
  const ester = worked('CH3COOH + C2H5OH -> CH3COOC2H5 + H2O');
  assert.deepEqual([ester.changes, ester.moves, ester.half], [false, [], null]);
  assert.deepEqual(ester.averages.holders.map((sp) => sp.f), ['CH3COOH', 'C2H5OH', 'CH3COOC2H5']);
  assert.equal(ester.averages.unmarked, true);
  const fizz = worked('CH3COOH + NaHCO3 -> CH3COONa + H2O + CO2');
  assert.deepEqual([fizz.changes, fizz.averages.holders.map((sp) => sp.f)], [false, ['CH3COOH', 'CH3COONa']]);
  // Burning propane: every carbon rises to +4, so the change stands beside the note.
  const burn = worked('C3H8 + O2 -> CO2 + H2O');
  assert.deepEqual([marks(burn).C3H8, burn.averages.unmarked], [{ C: `${-8 / 3} oxidised` }, false]);
});

test('without balanced coefficients, a number found on the other side is taken to stay', () => {
  const w = worked('He + H2 + O2 -> H2O');
  assert.deepEqual(marks(w), { He: {}, H2: { H: '0 oxidised' }, O2: { O: '0 reduced' }, H2O: { H: '1 oxidised', O: '-2 reduced' } });
});

/*---- Types of reaction ----*/
const REDOX_ROWS = ['NaNO3', 'LiNO3', 'Mg(NO3)2', 'Ca(NO3)2', 'Pb(NO3)2', 'Cu(NO3)2', 'Zn(NO3)2', 'Fe(NO3)3', 'AgNO3', 'Hg(NO3)2',
  'NH4NO3', 'FeSO4', '(NH4)2Cr2O7', 'NH4NO2', 'KClO3', 'KMnO4', 'HgO', 'Ag2O', 'PbO2', 'Pb3O4', 'H2O2'];
test('every catalogue equation is a thermal decomposition; those where a number changes are redox too', async (t) => {
  for (const h of HEAT.filter((x) => x.e)) {
    const f = BAL.parseEquation(h.e).L[0].f;
    const want = ['thermal decomposition', ...(REDOX_ROWS.includes(f) ? ['redox'] : []), ...(f === 'H2O2' ? ['disproportionation'] : [])];
    await t.test(h.e, () => assert.deepEqual(worked(h.e).types.map((x) => x.type), want));
  }
});

const types = [ // typed, types in order, what is oxidised / reduced
  ['AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', ['precipitation']],
  ['AgNO3 + NaCl -> AgCl + NaNO3', ['precipitation']],
  ['AgNO3(aq) + NaCl(aq) -> AgCl(aq) + NaNO3(aq)', []],
  ['Ca(OH)2(aq) + CO2(g) -> CaCO3(s) + H2O(l)', ['precipitation']],
  ['HCl + NaOH -> NaCl + H2O', ['neutralisation']],
  ['H2SO4(aq) + Ba(OH)2(aq) -> BaSO4(s) + H2O(l)', ['precipitation', 'neutralisation']],
  ['CaCO3 + HCl -> CaCl2 + H2O + CO2', ['neutralisation']],
  ['CH3COOH + NaHCO3 -> CH3COONa + H2O + CO2', ['neutralisation']],
  ['NH3 + HCl -> NH4Cl', ['neutralisation']],
  ['CH4 + O2 -> CO2 + H2O', ['combustion', 'redox'], 'C', 'O'],
  ['C2H5OH + O2 -> CO2 + H2O', ['combustion', 'redox'], 'C', 'O'],
  ['Mg + O2 -> MgO', ['combustion', 'redox'], 'Mg', 'O'],
  ['Zn + CuSO4 -> ZnSO4 + Cu', ['displacement', 'redox'], 'Zn', 'Cu'],
  ['Cl2 + KI -> KCl + I2', ['displacement', 'redox'], 'I', 'Cl'],
  ['Mg + HCl -> MgCl2 + H2', ['displacement', 'redox'], 'Mg', 'H'],
  ['Fe2O3 + Al -> Al2O3 + Fe', ['displacement', 'redox'], 'Al', 'Fe'],
  ['Zn + Cu2+ -> Zn2+ + Cu', ['displacement', 'redox'], 'Zn', 'Cu'],
  ['Cu + HNO3 -> Cu(NO3)2 + NO + H2O', ['redox'], 'Cu', 'N'],
  ['MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O', ['redox'], 'Fe', 'Mn'],
  ['CH3COOH + C2H5OH -> CH3COOC2H5 + H2O', []],
  ['Fe2+ -> Fe3+', []],
];
test('types of a dozen and more equations, from their species and oxidation numbers', async (t) => {
  for (const [typed, want, ox, red] of types) {
    await t.test(typed, () => {
      const w = worked(typed);
      assert.deepEqual(w.types.map((x) => x.type), want);
      const r = w.types.find((x) => x.type === 'redox');
      if (ox) assert.deepEqual([r.ox, r.red], [[ox], [red]]);
      assert.ok(textBalancesExactly(BAL, w.answer.text), w.answer.text);
    });
  }
});
