'use strict';
// Completing skeletons and half-equations: the half-reaction method on the skeleton, then what
// the solution supplies; every completed answer is checked with the exact judge of the tests.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { balancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const READ = pageModule('chem/reading.js');
const COMPLETE = pageModule('chem/completion.js');
const { EQ_TEXT } = pageModule('engine/terms.js');

const SEPARATE = 'Write each reaction separately.';
const NOTHING = 'Adding water, H⁺, OH⁻ or electrons does not balance it either.';
const HALF_ACID = 'Balanced by the half-reaction method, in acidic solution.';
const HALF_BASE = 'Balanced by the half-reaction method, in basic solution.';

// Box text, medium -> [typed species, the completion].
function completeBox(box, medium) {
  const { L, R } = BAL.parseEquation(READ.readBox(box).text);
  return [{ L, R }, COMPLETE.complete(L, R, medium)];
}

const key = (sp) => (sp.e ? 'e' : `${sp.f} ${sp.charge}`);

// Checks an answer as a teacher would: it balances exactly, every coefficient is a whole number
// from 1, every typed substance is still on the side it was typed, its plain text reads back to
// the same equation, and its line names what was added with the numbers it was added in.
function checkAnswer(typed, a) {
  assert.ok(balancesExactly(a.L, a.R, a.cl, a.cr), `${a.text} does not balance`);
  for (const c of [...a.cl, ...a.cr]) assert.ok(Number.isSafeInteger(c) && c >= 1, `coefficient ${c}`);
  for (const [side, mine] of [[typed.L, a.L], [typed.R, a.R]]) {
    for (const sp of side) assert.ok(mine.map(key).includes(key(sp)), `${key(sp)} left its side in ${a.text}`);
  }
  const back = BAL.parseEquation(a.text);
  assert.deepEqual([...back.L, ...back.R].map(key), [...a.L, ...a.R].map(key));
  assert.deepEqual(EQ_TEXT.writtenCoefs(a.text), [...a.cl, ...a.cr]);
  const typedKeys = [...typed.L, ...typed.R].map(key);
  const added = [...a.L.map((sp, i) => [sp, a.cl[i]]), ...a.R.map((sp, i) => [sp, a.cr[i]])]
    .filter(([sp]) => !typedKeys.includes(key(sp)));
  if (a.how.startsWith('Completed')) {
    const names = { 'H2O 0': 'H₂O', 'H 1': 'H⁺', 'OH -1': 'OH⁻', e: 'e⁻' };
    for (const [sp, c] of added) assert.ok(a.how.includes(`${c} ${names[key(sp)]}`), `${a.how} lacks ${c} ${key(sp)}`);
  }
}


// Cases [box, medium, answer text, how] -> a subtest each: that answer, said so, balanced exactly.
async function completesEach(t, cases) {
  for (const [box, medium, text, how] of cases) {
    await t.test(`${box} (${medium})`, () => {
      const [typed, a] = completeBox(box, medium);
      assert.equal(a.text, text);
      assert.equal(a.how, how);
      checkAnswer(typed, a);
    });
  }
}

test('redox skeletons are balanced by the half-reaction method', async (t) => {
  const cases = [ // skeleton, medium, answer, how
    ['MnO4- + Fe2+ -> Mn2+ + Fe3+', 'acidic', 'MnO4- + 5Fe2+ + 8H+ -> Mn2+ + 5Fe3+ + 4H2O', HALF_ACID],
    ['MnO4- + H2O2 + H+ -> Mn2+ + O2 + H2O', 'acidic', '2MnO4- + 5H2O2 + 6H+ -> 2Mn2+ + 5O2 + 8H2O', HALF_ACID],
    ['Cr2O7 2- + Fe2+ -> Cr3+ + Fe3+', 'acidic', 'Cr2O7^2- + 6Fe2+ + 14H+ -> 2Cr3+ + 6Fe3+ + 7H2O', HALF_ACID],
    ['Cu + NO3- -> Cu2+ + NO', 'acidic', '3Cu + 2NO3- + 8H+ -> 3Cu2+ + 2NO + 4H2O', HALF_ACID],
    ['MnO4-(aq) + Fe2+(aq) -> Mn2+(aq) + Fe3+(aq)', 'acidic',
      'MnO4-(aq) + 5Fe2+(aq) + 8H+ -> Mn2+(aq) + 5Fe3+(aq) + 4H2O', HALF_ACID],
    ['MnO4- + I- -> MnO2 + I2', 'basic', '2MnO4- + 6I- + 4H2O -> 2MnO2 + 3I2 + 8OH-', HALF_BASE],
    ['MnO4- + SO3 2- -> MnO2 + SO4 2-', 'basic', '2MnO4- + 3SO3^2- + H2O -> 2MnO2 + 3SO4^2- + 2OH-', HALF_BASE],
    ['CrO4 2- + Fe(OH)2 -> Cr(OH)3 + Fe(OH)3', 'basic',
      'CrO4^2- + 3Fe(OH)2 + 4H2O -> Cr(OH)3 + 3Fe(OH)3 + 2OH-', HALF_BASE],
    ['Cl2 -> Cl- + ClO3-', 'basic', '3Cl2 + 6OH- -> 5Cl- + ClO3- + 3H2O', HALF_BASE],
  ];
  await completesEach(t, cases);
});

test('half-equations and skeletons are completed with what the solution supplies', async (t) => {
  const cases = [ // skeleton, medium, answer, how
    ['Fe2+ -> Fe3+', 'acidic', 'Fe2+ -> Fe3+ + e-', 'Completed with 1 e⁻, as a half-equation.'],
    ['Fe2+ -> Fe3+', 'basic', 'Fe2+ -> Fe3+ + e-', 'Completed with 1 e⁻, as a half-equation.'],
    ['Cl2 -> Cl-', 'acidic', 'Cl2 + 2e- -> 2Cl-', 'Completed with 2 e⁻, as a half-equation.'],
    ['MnO4- -> Mn2+', 'acidic', 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O',
      'Completed with 4 H₂O, 8 H⁺ and 5 e⁻, as a half-equation in acidic solution.'],
    ['MnO4- + H+ -> Mn2+ + H2O', 'acidic', 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O',
      'Completed with 5 e⁻, as a half-equation.'],
    ['Cr2O7 2- -> Cr3+', 'acidic', 'Cr2O7^2- + 14H+ + 6e- -> 2Cr3+ + 7H2O',
      'Completed with 7 H₂O, 14 H⁺ and 6 e⁻, as a half-equation in acidic solution.'],
    ['H2O -> O2', 'acidic', '2H2O -> O2 + 4H+ + 4e-', 'Completed with 4 H⁺ and 4 e⁻, as a half-equation in acidic solution.'],
    ['MnO4- -> MnO2', 'basic', 'MnO4- + 2H2O + 3e- -> MnO2 + 4OH-',
      'Completed with 2 H₂O, 4 OH⁻ and 3 e⁻, as a half-equation in basic solution.'],
    ['Al -> Al(OH)4-', 'basic', 'Al + 4OH- -> Al(OH)4- + 3e-',
      'Completed with 4 OH⁻ and 3 e⁻, as a half-equation in basic solution.'],
    ['MnO4- + e- -> Mn2+', 'acidic', 'MnO4- + 5e- + 8H+ -> Mn2+ + 4H2O', 'Completed with 4 H₂O and 8 H⁺, as in acidic solution.'],
    ['CO3 2- + H+ -> CO2', 'acidic', 'CO3^2- + 2H+ -> CO2 + H2O', 'Completed with 1 H₂O, as in acidic solution.'],
    ['NH4+ -> NH3', 'basic', 'NH4+ + OH- -> NH3 + H2O', 'Completed with 1 H₂O and 1 OH⁻, as in basic solution.'],
    // The oxide ion at the anode of molten aluminium oxide: with electrons alone, in either
    // medium, since H⁺ or water beside it would give a second balanced form.
    ['O^2- -> O2', 'acidic', '2O2- -> O2 + 4e-', 'Completed with 4 e⁻, as a half-equation.'],
    ['O2- -> O2', 'basic', '2O2- -> O2 + 4e-', 'Completed with 4 e⁻, as a half-equation.'],
    ['O2 -> O^2-', 'acidic', 'O2 + 4e- -> 2O2-', 'Completed with 4 e⁻, as a half-equation.'],
    ['S2- -> S', 'acidic', 'S2- -> S + 2e-', 'Completed with 2 e⁻, as a half-equation.'],
    ['N3- -> N2', 'acidic', '2N3- -> N2 + 6e-', 'Completed with 6 e⁻, as a half-equation.'],
  ];
  await completesEach(t, cases);
});

test('what cannot be completed keeps its message with a next step', async (t) => {
  const cases = [ // skeleton, medium, next step
    ['H2 + O2 -> H2O + H2O2', 'acidic', SEPARATE],
    ['C + O2 -> CO + CO2', 'acidic', SEPARATE],
    ['KClO3 -> KCl + KClO4 + O2', 'acidic', SEPARATE],
    ['Na -> Cl', 'acidic', NOTHING],
    ['Na -> Cl', 'basic', NOTHING],
    ['H2O2 -> H2O + H2', 'acidic', NOTHING],
    ['NaOH + HCl -> NaCl + H2O + Cl2', 'acidic', NOTHING],
    // Water typed on the left where the answer needs it on the right: no answer moves it.
    ['MnO4- + Fe2+ + H2O -> Mn2+ + Fe3+', 'acidic', NOTHING],
    ['He -> Ne', 'basic', NOTHING],
  ];
  for (const [box, medium, next] of cases) {
    await t.test(`${box} (${medium})`, () => assert.deepEqual(completeBox(box, medium)[1], { next }));
  }
});

test('an equation that balances as typed needs no completion', async (t) => {
  const balanced = ['2H2 + O2 -> 2H2O', 'MnO4- + H+ + Fe2+ -> Mn2+ + Fe3+ + H2O', 'Fe3+ + e- -> Fe2+',
    'Cr2O7 2- + Fe2+ + H+ -> Cr3+ + Fe3+ + H2O', 'S2O3 2- + I2 -> S4O6 2- + I-', 'Sn2+ + Fe3+ -> Sn4+ + Fe2+'];
  for (const box of balanced) {
    await t.test(box, () => assert.equal(completeBox(box, 'acidic')[1], null));
  }
});

test('thirty substances with many balanced forms get their next step', () => {
  const sp = ['CH4', 'C2H6', 'C3H8', 'O2', 'H2', 'N2', 'NH3', 'NO', 'NO2', 'N2O', 'H2O2', 'CO', 'C2H4', 'C2H2',
    'CH3OH', 'HCN', 'N2H4', 'HNO3', 'HNO2', 'C6H6', 'C4H10', 'C5H12', 'N2O4', 'N2O5', 'O3', 'CH2O', 'HCOOH',
    'C2H5OH', 'CH3COOH', 'CO2'];
  const box = sp.slice(0, 15).join(' + ') + ' -> ' + sp.slice(15).join(' + ');
  assert.equal(READ.readBox(box).over, '');
  assert.deepEqual(completeBox(box, 'acidic')[1], { next: SEPARATE });
});

test('textbook skeletons in both media complete to answers the exact judge accepts', async (t) => {
  const BOTH = ['acidic', 'basic'];
  const skeletons = [ // skeleton, media (typed water stays where it was typed, so some are acidic only)
    ['MnO4- + C2O4 2- -> Mn2+ + CO2', BOTH], ['Cr2O7 2- + I- -> Cr3+ + I2', BOTH], ['IO3- + I- -> I2', BOTH],
    ['Zn + NO3- -> Zn2+ + NH4+', BOTH], ['H2O2 + I- -> I2 + H2O', ['acidic']], ['Cu + SO4 2- -> Cu2+ + SO2', BOTH],
    ['MnO4- + Cl- -> Mn2+ + Cl2', BOTH], ['Ag + NO3- -> Ag+ + NO2', BOTH], ['ClO- + Cr(OH)4- -> Cl- + CrO4 2-', BOTH],
    ['BrO3- + Br- -> Br2', BOTH], ['H2O2 + ClO2 -> ClO2- + O2', BOTH], ['NO2- -> NO3-', BOTH],
    ['SO3 2- -> SO4 2-', BOTH], ['ClO3- -> Cl-', BOTH], ['O2 -> H2O', ['acidic']], ['O2 -> OH-', ['basic']],
    ['H2O2 -> O2', BOTH],
  ];
  for (const [box, media] of skeletons) {
    for (const medium of media) {
      await t.test(`${box} (${medium})`, () => {
        const [typed, a] = completeBox(box, medium);
        assert.ok(a && !a.next, `${box}: ${a && a.next}`);
        checkAnswer(typed, a);
        const supplied = [...a.L, ...a.R].map(key);
        assert.ok(!supplied.includes(medium === 'basic' ? 'H 1' : 'OH -1'), `${a.text} in ${medium} solution`);
      });
    }
  }
});

test('any skeleton from two couples, or one, completes to an exact answer or a next step', () => {
  const { seededRandom, draws } = require('../lib/seeded');
  const couples = [['Fe2+', 'Fe3+'], ['MnO4-', 'Mn2+'], ['MnO4-', 'MnO2'], ['Cr2O7^2-', 'Cr3+'], ['H2O2', 'O2'],
    ['H2O2', 'H2O'], ['I-', 'I2'], ['Cl-', 'Cl2'], ['ClO3-', 'Cl-'], ['Cu', 'Cu2+'], ['NO3-', 'NO'], ['SO4^2-', 'SO2'],
    ['Zn', 'Zn2+'], ['C', 'CO2'], ['H2', 'H+'], ['IO3-', 'I2'], ['S2O3^2-', 'S4O6^2-'], ['Sn2+', 'Sn4+'], ['Ag+', 'Ag']];
  const extras = ['H2O', 'H+', 'OH-'];
  let answers = 0;
  for (let i = 0; i < 400; i++) {
    const { int, pick, chance } = draws(seededRandom(21, i));
    const L = [], R = [];
    for (let k = int(1, 2); k > 0; k--) {
      const [a, b] = chance(0.5) ? pick(couples) : [...pick(couples)].reverse();
      L.push(a);
      R.push(b);
    }
    if (chance(0.3)) (chance(0.5) ? L : R).push(pick(extras));
    let typed;
    try {
      typed = BAL.parseEquation(`${L.join(' + ')} -> ${R.join(' + ')}`);
    } catch {
      continue;
    }
    const a = COMPLETE.complete(typed.L, typed.R, chance(0.5) ? 'acidic' : 'basic');
    if (a && !a.next) {
      checkAnswer(typed, a);
      answers++;
    }
  }
  assert.ok(answers > 100, `only ${answers} answers`);
});

test('the completion\'s own solve agrees with exact elimination on what balances as typed', async (t) => {
  const { HEAT } = engine();
  const { exactVerdict } = require('../lib/exact-balance');
  await t.test('every catalogue equation balances as typed: nothing to complete', () => {
    const equations = HEAT.filter((h) => h.e).map((h) => h.e);
    assert.ok(equations.length > 40);
    for (const e of equations) {
      const { L, R } = BAL.parseEquation(e);
      assert.equal(COMPLETE.complete(L, R, 'acidic'), null, e);
    }
  });
  await t.test('random equations of up to 30 substances: one form, several, or none', () => {
    const { seededRandom, draws } = require('../lib/seeded');
    const pool = ['H', 'C', 'N', 'O', 'S', 'Cl', 'Fe', 'Cu', 'Mn', 'Cr', 'K', 'Na', 'Ca', 'P', 'I', 'Zn'];
    for (let i = 0; i < 150; i++) {
      const { int, pick, chance } = draws(seededRandom(22, i));
      const els = pool.slice(0, int(2, pool.length));
      const sp = () => Array.from({ length: int(1, 3) }, () => pick(els) + (chance(0.5) ? int(2, 12) : '')).join('')
        + (chance(0.3) ? pick(['+', '2-', '3+', '-']) : '');
      const all = Array.from({ length: int(2, 30) }, sp), k = int(1, all.length - 1);
      let typed;
      try {
        typed = BAL.parseEquation(all.slice(0, k).join(' + ') + ' -> ' + all.slice(k).join(' + '));
      } catch {
        continue;
      }
      const a = COMPLETE.complete(typed.L, typed.R, chance(0.5) ? 'acidic' : 'basic');
      const v = exactVerdict(typed.L, typed.R);
      assert.equal(a === null, v.kind === 'unique', `${v.kind}: ${JSON.stringify(a)}`);
      if (a && a.next === SEPARATE) assert.ok(v.kind === 'multi' || v.kind === 'oneSide', v.kind);
      if (a && !a.next) checkAnswer(typed, a);
    }
  });
});
