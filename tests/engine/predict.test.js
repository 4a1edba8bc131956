'use strict';
// What happens for reactants and an arrow with nothing after it: each rule with a reaction and,
// where the rule has one, a "no reaction" case; the sentence naming the rule; every predicted
// equation balanced through the Balancer's answer and checked by the exact judge.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { textBalancesExactly, writtenCoefficients } = require('../lib/exact-balance');

const { BAL, HEAT } = engine();
const READ = pageModule('chem/reading.js');
const WORK = pageModule('chem/workout.js');
const { whatHappens } = pageModule('chem/predict.js');

// Box -> {p: the prediction, text: its balanced equation as the answer gives it, or ''}.
function predicted(box) {
  const p = whatHappens(READ.readBox(box));
  const ans = p && p.L ? WORK.answerOf(p.L, p.R, 'acidic') : null;
  return { p, text: ans ? ans.text : '' };
}

const reactions = [ // box, the sentence naming the rule (its start), the balanced equation
  ['Mg(s) + HCl(aq) ->', 'A metal and an acid: magnesium is above hydrogen', 'Mg(s) + 2HCl(aq) -> MgCl2(aq) + H2(g)'],
  ['Zn + H2SO4 ->', 'A metal and an acid: zinc', 'Zn + H2SO4 -> ZnSO4 + H2'],
  ['Fe(s) + HCl(aq) ->', 'A metal and an acid: iron', 'Fe(s) + 2HCl(aq) -> FeCl2(aq) + H2(g)'],
  ['Al(s) + H2SO4(aq) ->', 'A metal and an acid: aluminium', '2Al(s) + 3H2SO4(aq) -> Al2(SO4)3(aq) + 3H2(g)'],
  ['Zn(s) + CuSO4(aq) ->', 'Displacement: zinc is more reactive than copper', 'Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)'],
  ['Cu(s) + AgNO3(aq) ->', 'Displacement: copper is more reactive than silver', 'Cu(s) + 2AgNO3(aq) -> Cu(NO3)2(aq) + 2Ag(s)'],
  ['Mg(s) + FeSO4(aq) ->', 'Displacement: magnesium', 'Mg(s) + FeSO4(aq) -> MgSO4(aq) + Fe(s)'],
  ['Cl2(aq) + KI(aq) ->', 'Displacement: chlorine is more reactive than iodine', 'Cl2(aq) + 2KI(aq) -> 2KCl(aq) + I2(aq)'],
  ['Br2(aq) + NaI(aq) ->', 'Displacement: bromine', 'Br2(aq) + 2NaI(aq) -> 2NaBr(aq) + I2(aq)'],
  ['Cl2(aq) + Br-(aq) ->', 'Displacement: chlorine', 'Cl2(aq) + 2Br-(aq) -> 2Cl-(aq) + Br2(aq)'],
  ['Ag+(aq) + Cl-(aq) ->', 'Ions mixed: they form silver chloride', 'Ag+(aq) + Cl-(aq) -> AgCl(s)'],
  ['Ba2+(aq) + SO4^2-(aq) ->', 'Ions mixed: they form barium sulfate', 'Ba2+(aq) + SO4^2-(aq) -> BaSO4(s)'],
  ['Cu2+ + OH- ->', 'Ions mixed', 'Cu2+ + 2OH- -> Cu(OH)2'],
  ['H+(aq) + OH-(aq) ->', 'Neutralisation: hydrogen ions and hydroxide ions', 'H+(aq) + OH-(aq) -> H2O(l)'],
  ['H+(aq) + CO3^2-(aq) ->', 'An acid and a carbonate', '2H+(aq) + CO3^2-(aq) -> H2O(l) + CO2(g)'],
  ['HCl(aq) + NaOH(aq) ->', 'Neutralisation: an acid and an alkali', 'HCl(aq) + NaOH(aq) -> H2O(l) + NaCl(aq)'],
  ['H2SO4 + NaOH ->', 'Neutralisation: an acid and an alkali', 'H2SO4 + 2NaOH -> Na2SO4 + 2H2O'],
  ['CuO(s) + H2SO4(aq) ->', 'Neutralisation: an acid and a base', 'CuO(s) + H2SO4(aq) -> CuSO4(aq) + H2O(l)'],
  ['NH3(aq) + HCl(aq) ->', 'Neutralisation: an acid and ammonia', 'NH3(aq) + HCl(aq) -> NH4Cl(aq)'],
  ['CaCO3(s) + HCl(aq) ->', 'An acid and a carbonate', 'CaCO3(s) + 2HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)'],
  ['NaHCO3 + HCl ->', 'An acid and a hydrogencarbonate', 'NaHCO3 + HCl -> NaCl + H2O + CO2'],
  ['CH4 + O2 ->', 'Complete combustion: in plenty of oxygen a hydrocarbon', 'CH4 + 2O2 -> CO2 + 2H2O'],
  ['C3H8(g) + O2(g) ->', 'Complete combustion', 'C3H8(g) + 5O2(g) -> 3CO2(g) + 4H2O(l)'],
  ['C8H18 + O2 ->', 'Complete combustion', '2C8H18 + 25O2 -> 16CO2 + 18H2O'],
  ['C2H5OH(l) + O2(g) ->', 'Complete combustion: in plenty of oxygen an alcohol', 'C2H5OH(l) + 3O2(g) -> 2CO2(g) + 3H2O(l)'],
  ['Mg + O2 ->', 'Burning in oxygen: magnesium gives its oxide, magnesium oxide.', '2Mg + O2 -> 2MgO'],
  ['Al(s) + O2(g) ->', 'Burning in oxygen: aluminium', '4Al(s) + 3O2(g) -> 2Al2O3(s)'],
  ['S + O2 ->', 'Burning in oxygen: sulfur gives its oxide, sulfur dioxide.', 'S + O2 -> SO2'],
  ['AgNO3(aq) + NaCl(aq) ->', 'Precipitation: two solutions swap their ions', 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)'],
  ['Na2CO3(aq) + HCl(aq) ->', 'An acid and a carbonate', 'Na2CO3(aq) + 2HCl(aq) -> 2NaCl(aq) + H2O(l) + CO2(g)'],
  ['magnesium reacts with oxygen', 'Burning in oxygen: magnesium', '2Mg(s) + O2(g) -> 2MgO(s)'],
  ['zinc is added to copper(II) sulfate solution', 'Displacement: zinc', 'Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)'],
  ['calcium carbonate + hydrochloric acid ->', 'An acid and a carbonate', 'CaCO3(s) + 2HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)'],
  ['calcium carbonate ->', 'Thermal decomposition, as the heating catalogue gives it for calcium carbonate (limestone).',
    'CaCO3(s) -> CaO(s) + CO2(g)'],
  ['sodium hydrogencarbonate ->', 'Thermal decomposition', '2NaHCO3(s) -> Na2CO3(s) + H2O(g) + CO2(g)'],
  ['Ca(HCO3)2(aq) ->', 'Thermal decomposition', 'Ca(HCO3)2(aq) -> CaCO3(s) + H2O(l) + CO2(g)'],
  ['hydrogen peroxide ->', 'Thermal decomposition', '2H2O2(aq) -> 2H2O(l) + O2(g)'],
];
test('each rule predicts its products, names itself, and the equation balances exactly', async (t) => {
  for (const [box, rule, text] of reactions) {
    await t.test(box, () => {
      const { p, text: got } = predicted(box);
      assert.ok(p && p.rule && p.rule.startsWith(rule), `${box}: ${p && (p.rule || p.none || p.hint)}`);
      assert.equal(got, text);
      assert.ok(textBalancesExactly(BAL, got), got);
    });
  }
});

const none = [ // box, the sentence saying nothing happens
  ['Cu(s) + HCl(aq) ->', 'No reaction: copper is below hydrogen in the reactivity series, so it gives no hydrogen with dilute acids.'],
  ['Au(s) + H2SO4(aq) ->', 'No reaction: gold is below hydrogen in the reactivity series, so it gives no hydrogen with dilute acids.'],
  ['Cu(s) + ZnSO4(aq) ->', 'No reaction: copper is less reactive than zinc.'],
  ['Ag(s) + CuSO4(aq) ->', 'No reaction: silver is less reactive than copper.'],
  ['I2(aq) + KBr(aq) ->', 'No reaction: iodine is less reactive than bromine.'],
  ['Br2(aq) + KCl(aq) ->', 'No reaction: bromine is less reactive than chlorine.'],
  ['Na+(aq) + Cl-(aq) ->', 'No reaction: sodium chloride dissolves, so the ions stay in solution.'],
  ['Au(s) + O2(g) ->', 'No reaction: gold does not burn in oxygen.'],
  ['NaCl(aq) + KNO3(aq) ->', 'No reaction: mixing these two solutions forms no precipitate, water or gas.'],
  ['ZnO ->', 'No decomposition: the heating catalogue gives none for zinc oxide at Bunsen temperatures.'],
  ['Na2CO3 ->', 'No decomposition: the heating catalogue gives none for sodium / potassium carbonate at Bunsen temperatures.'],
];
test('"no reaction" for each rule that has one, in one sentence', () => {
  for (const [box, said] of none) {
    const { p } = predicted(box);
    assert.equal(p && p.none, said, box);
    assert.equal(p.L, undefined, `${box}: no equation`);
  }
});

test('salts typed without (aq) ask for it rather than guess they are solutions', () => {
  assert.deepEqual(predicted('Zn + CuSO4 ->').p, { hint: 'Add (aq) to a solution, e.g. CuSO4(aq), to see what happens.' });
  assert.deepEqual(predicted('AgNO3 + NaCl ->').p, { hint: 'Add (aq) to a solution, e.g. AgNO3(aq), to see what happens.' });
  assert.deepEqual(predicted('Cl2 + KI ->').p, { hint: 'Add (aq) to a solution, e.g. KI(aq), to see what happens.' });
});

test('what fits no rule keeps the box\'s own message', () => {
  for (const box of ['He + Ne ->', 'Mg + HNO3 ->', 'Na(s) + CuSO4(aq) ->', 'N2 + Cl2 ->', 'H2 + O2 + N2 ->', 'NaCl ->', 'Fe2+ + e- ->']) {
    assert.equal(predicted(box).p, null, box);
  }
});

test('every catalogue substance followed by an arrow gives the catalogue\'s equation and its row', async (t) => {
  for (const h of HEAT.filter((x) => x.e)) {
    const f = BAL.parseEquation(h.e).L[0];
    await t.test(h.n, () => {
      const { p, text } = predicted(`${f.f} ->`);
      assert.equal(p.heat, h);
      const want = BAL.parseEquation(h.e), got = BAL.parseEquation(text);
      assert.deepEqual([...got.L, ...got.R].map((sp) => sp.f), [...want.L, ...want.R].map((sp) => sp.f));
      assert.deepEqual(writtenCoefficients(text), writtenCoefficients(h.e));
      assert.ok(textBalancesExactly(BAL, text), text);
    });
  }
});
