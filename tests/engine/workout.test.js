'use strict';
// The Balancer's chemistry decisions, taken once per keystroke from the box as read: which
// answer is shown, what is oxidised and what reduced, and what the half-reaction section says.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { balancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const { readBox } = pageModule('chem/reading.js');
const WORK = pageModule('chem/workout.js');

// Box text, medium -> the record the Balancer builds every container from.
const work = (box, medium = 'acidic', open = true) => WORK.workOut(readBox(box), medium, open);

// Entries -> the words marked for each species, in order: [["Fe", "oxidised"], ...] per species.
const marks = (entries) => entries.map(({ sp, words }) => [sp.f, Object.entries(words).filter(([, w]) => w)]);

test('what is oxidised and what is reduced: the substances where a number changes are marked', async (t) => {
  const cases = [ // equation, marks per species, why the half-reaction method cannot split it
    ['NaH + H2O -> NaOH + H2', [['NaH', [['H', 'oxidised']]], ['H2O', [['H', 'reduced']]], ['NaOH', []], ['H2', [['H', 'oxidised and reduced']]]],
      { both: 'H' }],
    ['KO2 + CO2 -> K2CO3 + O2', [['KO2', [['O', 'oxidised and reduced']]], ['CO2', []], ['K2CO3', [['O', 'reduced']]], ['O2', [['O', 'oxidised']]]],
      { both: 'O' }],
    ['2Pb(NO3)2 -> 2PbO + 4NO2 + O2', [['Pb(NO3)2', [['O', 'oxidised'], ['N', 'reduced']]], ['PbO', []], ['NO2', [['N', 'reduced']]], ['O2', [['O', 'oxidised']]]],
      { ox: ['O'], red: ['N'], holder: 'Pb(NO3)2' }],
    ['Fe + O2 -> Fe2O3', [['Fe', [['Fe', 'oxidised']]], ['O2', [['O', 'reduced']]], ['Fe2O3', [['O', 'reduced'], ['Fe', 'oxidised']]]],
      { ox: ['Fe'], red: ['O'], holder: 'Fe2O3' }],
    ['NaOH + HCl -> NaCl + H2O', [['NaOH', []], ['HCl', []], ['NaCl', []], ['H2O', []]], null],
  ];
  for (const [box, want, why] of cases) {
    await t.test(box, () => {
      const w = work(box);
      assert.deepEqual(marks(w.entries), want);
      if (!why) return assert.equal(w.half, null);
      const got = w.half.why;
      assert.deepEqual(got.holder ? { ...got, holder: got.holder.f } : got, why);
      assert.equal(w.half.complete, true);
    });
  }
});

test('the answer shown: the balancer\'s one form, a completed skeleton, or why there is none', async (t) => {
  const cases = [ // box, how the answer was reached (null: no answer), message, next step
    ['H2 + O2 -> H2O', '', '', ''],
    ['MnO4- + Fe2+ -> Mn2+ + Fe3+', 'Balanced by the half-reaction method, in acidic solution.', '', ''],
    ['Fe2+ -> Fe3+', 'Completed with 1 e\u207b, as a half-equation.', '', ''],
    ['H2 + O2 -> H2O + H2O2', null, 'This has 2 independent balanced forms: it mixes separate reactions.', 'Write each reaction separately.'],
    ['Cu -> Ag', null, 'Cu appears only on the left side, so the equation cannot be balanced. Check the formulas.',
      'Adding water, H\u207a, OH\u207b or electrons does not balance it either.'],
  ];
  for (const [box, how, msg, next] of cases) {
    await t.test(box, () => {
      const w = work(box);
      assert.equal(w.answer ? w.answer.how : null, how);
      assert.equal(w.msg, msg);
      assert.equal(w.next, next);
      if (w.answer) assert.ok(balancesExactly(w.answer.L, w.answer.R, w.answer.cl, w.answer.cr), box);
    });
  }
});

test('typed coefficients: the verdict, the answer held back until shown, quantities on a balance', () => {
  const typed = work('2H2 + O2 -> 2H2O', 'acidic', false);
  assert.equal(typed.verdict.text, 'Balanced.');
  assert.equal(typed.hide, true);
  assert.deepEqual(typed.quantities.coef, [2, 1, 2]);
  const wrong = work('H2 + O2 -> 2H2O', 'acidic', false);
  assert.equal(wrong.verdict.text, 'Not balanced: H');
  assert.equal(wrong.quantities, null);
  assert.equal(work('H2 + O2 -> 2H2O', 'acidic', true).quantities.coef.join(), '2,1,2');
});

test('the half-reaction section: on the equation, else on its net ionic equation, else why not', () => {
  const direct = work('MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O');
  assert.equal(direct.half.onNet, false);
  assert.ok(direct.half.r.steps.length > 0);
  const onNet = work('2FeCl3(aq) + 2KI(aq) -> 2FeCl2(aq) + I2(aq) + 2KCl(aq)');
  assert.equal(onNet.half.onNet, true);
  assert.equal(work('Fe3+ + e- -> Fe2+').half.half, 'reduction');
});

test('oxidation numbers are worked out once per species per keystroke', () => {
  const read = readBox('MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O');
  const real = BAL.oxNums;
  let calls = 0;
  BAL.oxNums = (sp) => { calls++; return real(sp); };
  try {
    WORK.workOut(read, 'acidic', true);
  } finally {
    BAL.oxNums = real;
  }
  assert.equal(calls, 6);
});
