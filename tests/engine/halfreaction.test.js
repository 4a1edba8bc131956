'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { BAL } = require('../lib/modules').engine();
const { seededRandom, draws } = require('../lib/seeded');
const { termsBalanceExactly } = require('../lib/exact-balance');

const NO_REDOX = 'No element changes oxidation number, so this is not a redox reaction. Use the ordinary balancer.';
const NOT_BOTH = 'Could not find both an oxidation and a reduction in an ionic skeleton. For molecular reactions such as Fe + O₂ → Fe₂O₃ use the ordinary balancer.';
const TOO_MANY = 'More than two half-reactions: this tool handles one oxidation and one reduction. Try the ordinary balancer.';
const NO_SPLIT = 'Could not split this into two simple half-reactions (for example when one compound contains both the oxidised and the reduced element). Use the ordinary balancer.';
const TOO_LARGE = 'The numbers in this equation are too large to balance exactly.';

function run(text, medium = 'acidic') {
  const { L, R } = BAL.parseEquation(text);
  return BAL.halfMethod(L, R, medium);
}

// "2MnO4- + 6I-" style text of a Term list, for compact expectations.
const plain = (terms) => terms.map(([sp, c]) => {
  const q = sp.charge === 0 ? '' : `${Math.abs(sp.charge) === 1 ? '' : Math.abs(sp.charge)}${sp.charge > 0 ? '+' : '-'}`;
  return `${c === 1 ? '' : c}${sp.f}${q}`;
}).join(' + ');
const equation = (r) => `${plain(r.L)} -> ${plain(r.R)}`;

// The markup pieces the worked steps are made of.
const MNO4 = 'MnO<sub>4</sub><sup>−</sup>';
const MN2 = 'Mn<sup>2+</sup>', FE2 = 'Fe<sup>2+</sup>', FE3 = 'Fe<sup>3+</sup>';
const H2O = 'H<sub>2</sub>O', HP = 'H<sup>+</sup>', EL = 'e<sup>−</sup>';
const cf = (n) => `<b class="cf">${n}</b>`;

test('permanganate and iron(II) in acid, step by step', () => {
  const r = run('MnO4- + Fe2+ -> Mn2+ + Fe3+');
  assert.deepEqual(r.steps, [
    {
      t: 'Assign oxidation numbers and find what changes',
      h: `${FE2}: Fe +2 · ${FE3}: Fe +3 · ${MNO4}: Mn +7 · ${MN2}: Mn +2. Fe is oxidised (+2 → +3); Mn is reduced (+7 → +2).`,
    },
    {
      t: 'Oxidation half-reaction',
      list: [
        `Oxidation half: ${FE2} → ${FE3} (atoms other than O and H balanced)`,
        `Add 1 e⁻ to the right to balance charge: ${FE2} → ${FE3} + ${EL}`,
      ],
    },
    {
      t: 'Reduction half-reaction',
      list: [
        `Reduction half: ${MNO4} → ${MN2} (atoms other than O and H balanced)`,
        `Add 4 H₂O to the right to balance O: ${MNO4} → ${MN2} + ${cf(4)}${H2O}`,
        `Add 8 H⁺ to the left to balance H: ${MNO4} + ${cf(8)}${HP} → ${MN2} + ${cf(4)}${H2O}`,
        `Add 5 e⁻ to the left to balance charge: ${MNO4} + ${cf(8)}${HP} + ${cf(5)}${EL} → ${MN2} + ${cf(4)}${H2O}`,
      ],
    },
    {
      t: 'Make the electrons equal',
      h: 'Electrons lost = electrons gained = 5: multiply the oxidation half by 5 and the reduction half by 1.',
    },
    {
      t: 'Add the half-reactions and cancel',
      h: `Electrons cancel and species on both sides are cancelled: ${cf(5)}${FE2} + ${MNO4} + ${cf(8)}${HP} → ${cf(5)}${FE3} + ${MN2} + ${cf(4)}${H2O}`,
    },
  ]);
  assert.equal(equation(r), 'MnO4- + 5Fe2+ + 8H+ -> Mn2+ + 5Fe3+ + 4H2O');
  assert.deepEqual([r.ox.type, r.ox.n, r.red.type, r.red.n], ['ox', 1, 'red', 5]);
  assert.equal(equation(r.red), 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O');
  assert.deepEqual(r.red.sh, r.steps[2].list);
});

test('permanganate and iodide in base, step by step', () => {
  const r = run('MnO4- + I- -> MnO2 + I2', 'basic');
  assert.deepEqual(r.steps.map((s) => s.t), [
    'Assign oxidation numbers and find what changes', 'Oxidation half-reaction', 'Reduction half-reaction',
    'Make the electrons equal', 'Add the half-reactions and cancel', 'Convert to basic solution',
  ]);
  assert.match(r.steps[0].h, /\. I is oxidised \(−1 → 0\); Mn is reduced \(\+7 → \+4\)\.$/);
  assert.equal(equation(r.ox), '2I- -> I2 + 2e-');
  assert.equal(equation(r.red), 'MnO4- + 4H+ + 3e- -> MnO2 + 2H2O');
  assert.equal(r.steps[3].h, 'Electrons lost = electrons gained = 6: multiply the oxidation half by 3 and the reduction half by 2.');
  assert.equal(r.steps[4].h, `Electrons cancel and species on both sides are cancelled: ${cf(6)}I<sup>−</sup> + ${cf(2)}${MNO4} + ${cf(8)}${HP} → ${cf(3)}I<sub>2</sub> + ${cf(2)}MnO<sub>2</sub> + ${cf(4)}${H2O}`);
  assert.equal(r.steps[5].h, 'Add 8 OH⁻ to both sides. On the left, 8 H⁺ + 8 OH⁻ combine to 8 H₂O; then cancel water that appears on both sides.');
  assert.equal(equation(r), '2MnO4- + 6I- + 4H2O -> 2MnO2 + 3I2 + 8OH-');
  assert.deepEqual([r.ox.n, r.red.n], [2, 3]);
});

const DISPROPORTIONATION = ' This is disproportionation: the same species is both oxidised and reduced, so it is written in both half-reactions.';

const cases = [ // skeleton, medium, result or error, extra checks
  ['CaCO3 -> CaO + CO2', 'acidic', { error: NO_REDOX }],
  ['NH4NO3 -> N2O + H2O', 'acidic', { error: NO_REDOX }],
  ['Fe + O2 -> Fe2O3', 'acidic', { error: NOT_BOTH }],
  ['Fe2+ + Sn2+ + MnO4- -> Fe3+ + Sn4+ + Mn2+', 'acidic', { error: TOO_MANY }],
  ['Cu2S + Cu2O -> Cu + SO2', 'acidic', { error: NO_SPLIT }],
  ['Cl2 -> Cl- + ClO3-', 'basic', {
    result: '3Cl2 + 6OH- -> 5Cl- + ClO3- + 3H2O',
    ox: 'Cl2 + 6H2O -> 2ClO3- + 12H+ + 10e-',
    red: 'Cl2 + 2e- -> 2Cl-',
    steps: {
      0: (h) => h.endsWith(DISPROPORTIONATION),
      3: (h) => h.endsWith('multiply the oxidation half by 1 and the reduction half by 5.'),
      5: 'Add 12 OH⁻ to both sides. On the right, 12 H⁺ + 12 OH⁻ combine to 12 H₂O; then cancel water that appears on both sides.',
      6: 'All coefficients share a factor of 2; divide through by 2.',
    },
  }],
  ['H2O2 -> H2O + O2', 'acidic', {
    result: '2H2O2 -> 2H2O + O2',
    steps: {
      0: `H<sub>2</sub>O<sub>2</sub>: H +1, O −1 · O<sub>2</sub>: O 0 · ${H2O}: H +1, O −2. O is oxidised (−1 → 0); O is reduced (−1 → −2).${DISPROPORTIONATION}`,
    },
  }],
  ['Cu + NO3- -> Cu2+ + NO', 'acidic', { result: '3Cu + 2NO3- + 8H+ -> 3Cu2+ + 2NO + 4H2O' }],
  ['S2O3^2- + I2 -> S4O6^2- + I-', 'acidic', {
    result: '2S2O32- + I2 -> S4O62- + 2I-',
    steps: { 0: (h) => h.includes('S +2 · ') && h.includes('S +5/2 · ') },
  }],
  ['MnO4- + H+ + Fe2+ -> Mn2+ + Fe3+ + H2O', 'acidic', { result: 'MnO4- + 8H+ + 5Fe2+ -> Mn2+ + 5Fe3+ + 4H2O' }],
  ['Zn + Cu2+ -> Zn2+ + Cu', 'basic', { result: 'Zn + Cu2+ -> Zn2+ + Cu', titles: 5 }],
  ['Zn + H+ -> Zn2+ + H2', 'basic', { result: 'Zn + 2H2O -> Zn2+ + H2 + 2OH-', red: '2H+ + 2e- -> H2' }],
  // Any medium other than exactly "basic" is acidic.
  ['Zn + H+ -> Zn2+ + H2', 'Basic', { result: 'Zn + 2H+ -> Zn2+ + H2' }],
  // The electrons written in the skeleton take no part but keep their place in the order.
  ['Fe2+ + e- + MnO4- -> Fe3+ + Mn2+', 'acidic', { result: '5Fe2+ + MnO4- + 8H+ -> 5Fe3+ + Mn2+ + 4H2O' }],
  // A half already balanced in charge gives no electrons to match: no simple split.
  ['Fe + Cu -> Fe2+ + Cu2+', 'acidic', { error: NOT_BOTH }],
  // An element the oxidation rules cannot settle (null) forms no pair.
  ['CuZn + O2 -> CuO + ZnO', 'acidic', { error: NO_REDOX }],
  // A hydride's H is balanced as H⁺, which puts the electrons on the wrong side.
  ['Zn + CuH -> Zn2+ + Cu', 'acidic', { error: NO_SPLIT }],
  ['Cu2H -> CuH + Cu', 'acidic', { error: NO_SPLIT }],
  // Part-molecules would need part-molecules of water: no whole-number half.
  ['Fe2+ + 0.5Cr2O7^2- -> Fe3+ + Cr3+', 'acidic', { error: NO_SPLIT }],
  ['Fe3O4 + ClO4- -> 1.5Fe2O3 + Cl-', 'acidic', { error: NO_SPLIT }],
  // Counts past exact arithmetic are refused rather than answered wrongly.
  ['S99999999999999999 + Sn2+ -> H2S + Sn4+', 'acidic', { error: TOO_LARGE }],
  // Electrons lost and gained, 94906265 and 94906269, have a product past 2^53: the
  // factors would come out as 94906268.99999999.
  ['Fe^2+ + Sn^94906271+ -> Fe^94906267+ + Sn^2+', 'acidic', { error: TOO_LARGE }],
  // 3 × 3002399751580331 passes 2^53: the half's charge would round to 2 electrons, not 3.
  ['Sn^3002399751580331+ + Fe2+ -> Sn3^9007199254740990+ + Fe3+', 'acidic', { error: TOO_LARGE }],
];

for (const [text, medium, want] of cases) {
  test(`${text} (${medium})`, () => {
    if (want.error) {
      assert.throws(() => run(text, medium), { message: want.error });
      return;
    }
    const r = run(text, medium);
    assert.equal(equation(r), want.result);
    if (want.ox) assert.equal(equation(r.ox), want.ox);
    if (want.red) assert.equal(equation(r.red), want.red);
    if (want.titles) assert.equal(r.steps.length, want.titles);
    for (const [i, check] of Object.entries(want.steps || {})) {
      if (typeof check === 'function') assert.ok(check(r.steps[i].h), r.steps[i].h);
      else assert.equal(r.steps[i].h, check);
    }
  });
}

test('a half that needs no electrons cannot be matched: no simple split', () => {
  // Oxygen's value comes from the peroxide table by formula text, while the
  // counts are those of water: the half balances with no electron at all.
  const odd = { f: 'H2O2', counts: { H: 2, O: 1 }, charge: 0, state: '' };
  const { L, R } = BAL.parseEquation('Fe2+ -> Fe3+ + H2O');
  assert.throws(() => BAL.halfMethod([L[0], odd], R, 'acidic'), { message: NO_SPLIT });
});

// Every element and the charge equal on both sides of a result and of each half, in exact arithmetic.
function assertBalanced(r, label) {
  assert.ok(termsBalanceExactly(r.L, r.R), `${label}: the sum balances`);
  for (const half of [r.ox, r.red]) assert.ok(termsBalanceExactly(half.L, half.R), `${label}: the ${half.type} half balances`);
  for (const [, c] of [...r.L, ...r.R]) assert.ok(Number.isSafeInteger(c) && c > 0, `${label}: coefficient ${c}`);
  for (const half of [r.ox, r.red]) assert.ok(Number.isSafeInteger(half.n) && half.n > 0, `${label}: n ${half.n}`);
}

test('every worked result balances atoms and charge', () => {
  for (const [text, medium, want] of cases) if (want.result) assertBalanced(run(text, medium), text);
});

test('generated ionic skeletons balance or fail with one of the four messages', () => {
  const { chance, pick, shuffle } = draws(seededRandom(20261216));
  // Couples as reactant and product: mostly real redox pairs, so that most
  // skeletons go through every step, and a few strays to hit every failure.
  const oxidations = [['Fe2+', 'Fe3+'], ['I-', 'I2'], ['Cl-', 'Cl2'], ['Sn2+', 'Sn4+'], ['Cu', 'Cu2+'],
    ['Zn', 'Zn2+'], ['H2O2', 'O2'], ['C2O4^2-', 'CO2'], ['SO3^2-', 'SO4^2-'], ['S2O3^2-', 'S4O6^2-'],
    ['NO2-', 'NO3-'], ['H2S', 'S'], ['Ag', 'Ag+'], ['Br-', 'Br2'], ['Mn2+', 'MnO4-'], ['Cr3+', 'CrO4^2-'],
    ['As2O3', 'H3AsO4'], ['Fe(CN)6^4-', 'Fe(CN)6^3-']];
  const reductions = [['MnO4-', 'Mn2+'], ['MnO4-', 'MnO2'], ['Cr2O7^2-', 'Cr3+'], ['NO3-', 'NO'],
    ['NO3-', 'NO2'], ['IO3-', 'I2'], ['ClO-', 'Cl-'], ['BrO3-', 'Br-'], ['H2O2', 'H2O'], ['Cu2+', 'Cu'],
    ['Ag+', 'Ag'], ['O2', 'H2O'], ['PbO2', 'Pb2+'], ['H+', 'H2'], ['Cl2', 'ClO3-'], ['SO4^2-', 'SO2']];
  const extras = ['H+', 'H2O', 'OH-', 'e-', 'Na+', 'K+', 'SO4^2-', 'CO3^2-', 'NH4+'];
  const allowed = new Set([NO_REDOX, NOT_BOTH, TOO_MANY, NO_SPLIT, TOO_LARGE]);
  let balanced = 0;
  for (let i = 0; i < 2000; i++) {
    const left = [], right = [];
    for (const couples of [oxidations, reductions]) {
      const [r, p] = pick(couples);
      left.push(r);
      right.push(p);
    }
    if (chance(1 / 3)) (chance(0.5) ? left : right).push(pick(extras));
    const text = `${shuffle(left).join(' + ')} -> ${shuffle(right).join(' + ')}`;
    let eq;
    try {
      eq = BAL.parseEquation(text);
    } catch {
      continue; // the same substances on both sides
    }
    const medium = pick(['acidic', 'basic']);
    try {
      assertBalanced(BAL.halfMethod(eq.L, eq.R, medium), `${text} (${medium})`);
      balanced++;
    } catch (e) {
      if (e instanceof assert.AssertionError) throw e;
      assert.ok(allowed.has(e.message), `${text} (${medium}): ${e.message}`);
    }
  }
  assert.ok(balanced > 1000, `only ${balanced} skeletons balanced`);
});

test('no state is kept between calls', () => {
  const first = run('MnO4- + I- -> MnO2 + I2', 'basic');
  const again = () => run('MnO4- + I- -> MnO2 + I2', 'basic');
  assert.deepEqual(again(), first);
  // Changing a returned result, its water and hydroxide records included, changes nothing later.
  const spoiled = again();
  spoiled.L.push(spoiled.L[0]);
  spoiled.steps.length = 0;
  for (const [sp] of spoiled.R) {
    try {
      sp.counts.O = 99;
      sp.charge = 7;
    } catch {
      // the engine's own water, H⁺ and OH⁻ records are frozen
    }
  }
  assert.deepEqual(again(), first);
});
