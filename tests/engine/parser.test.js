'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { BAL } = require('../lib/modules').engine();
const { seededRandom, draws } = require('../lib/seeded');

const { parseSpecies, parseEquation } = BAL;
const EMPTY = 'Empty formula';
const BRACKETS = 'Unbalanced brackets';
const ARROW = 'Use an arrow (->) between reactants and products.';
const SIDES = 'Both sides need at least one substance.';
const SAME = 'The same substances are on both sides \u2014 nothing reacts.';
const unknown = (el) => `Unknown element "${el}"`;
const unexpected = (ch, s) => `Unexpected "${ch}" in ${s}`;

// A species as [f, counts in order, charge, state], so that key order is compared too.
const brief = (sp) => [sp.f, Object.entries(sp.counts), sp.charge, sp.state];
const throwsMsg = (fn, message) => assert.throws(fn, (e) => e instanceof Error && e.message === message);

// input, then [f, counts, charge, state] or the message it fails with
const SPECIES = [
  // charge rule 1: caret, optional digits, sign (also reached from superscripts and ^{ })
  ['Fe^3+', ['Fe', [['Fe', 1]], 3, '']],
  ['Fe³⁺', ['Fe', [['Fe', 1]], 3, '']],
  ['SO4^2-', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['SO₄²⁻', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['SO4^{2-}', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['Cl^-', ['Cl', [['Cl', 1]], -1, '']],
  ['Cl⁻', ['Cl', [['Cl', 1]], -1, '']],
  ['NH₄⁺', ['NH4', [['N', 1], ['H', 4]], 1, '']],
  ['O2^-', ['O2', [['O', 2]], -1, '']],
  ['[Cu(NH3)4]^2+', ['[Cu(NH3)4]', [['Cu', 1], ['N', 4], ['H', 12]], 2, '']],
  ['Fe^12+', ['Fe', [['Fe', 1]], 12, '']],
  ['Fe^0+', ['Fe', [['Fe', 1]], 0, '']],
  ['Fe^ ^3+', ['Fe', [['Fe', 1]], 3, '']],
  ['Fe^3 +', unexpected('^', 'Fe^3')],
  ['SO4^ 2-', unexpected('^', 'SO4^2')],
  ['SO4^{2-}^', unexpected('^', 'SO4^2-^')],
  // rule 2: braces
  ['SO4{2-}', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['Fe{3+}', ['Fe', [['Fe', 1]], 3, '']],
  ['Fe{+}', ['Fe', [['Fe', 1]], 1, '']],
  ['{2-}', EMPTY],
  // rule 3: square brackets
  ['SO4[2-]', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['Fe[3+]', ['Fe', [['Fe', 1]], 3, '']],
  ['Cl[-]', ['Cl', [['Cl', 1]], -1, '']],
  // rule 4: a lone symbol, one digit, a sign is a monatomic ion
  ['Fe3+', ['Fe', [['Fe', 1]], 3, '']],
  ['Al3+', ['Al', [['Al', 1]], 3, '']],
  ['O2-', ['O', [['O', 1]], -2, '']],
  ['I3-', ['I', [['I', 1]], -3, '']],
  ['N3-', ['N', [['N', 1]], -3, '']],
  ['I3^-', ['I3', [['I', 3]], -1, '']],
  ['N3^-', ['N3', [['N', 3]], -1, '']],
  // rule 5: two digits and a sign, no caret anywhere
  ['SO42-', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['PO43-', ['PO4', [['P', 1], ['O', 4]], -3, '']],
  ['Hg22+', ['Hg2', [['Hg', 2]], 2, '']],
  ['Fe(CN)63-', ['Fe(CN)6', [['Fe', 1], ['C', 6], ['N', 6]], -3, '']],
  ['Fe11+', ['Fe1', [['Fe', 1]], 1, '']],
  // rule 6: a run of signs, the first sign deciding
  ['NH4+', ['NH4', [['N', 1], ['H', 4]], 1, '']],
  ['OH-', ['OH', [['O', 1], ['H', 1]], -1, '']],
  ['Fe+++', ['Fe', [['Fe', 1]], 3, '']],
  ['SO4--', ['SO4', [['S', 1], ['O', 4]], -2, '']],
  ['Fe+-', ['Fe', [['Fe', 1]], 2, '']],
  ['[Cu(NH3)4]2+', ['[Cu(NH3)4]2', [['Cu', 2], ['N', 8], ['H', 24]], 1, '']],
  ['CO3 2-', ['CO32', [['C', 1], ['O', 32]], -1, '']],
  ['S^O42-', unexpected('^', 'S^O42')],
  ['+', EMPTY],
  ['Fe+3', unexpected('+', 'Fe+3')],
  ['H2O2', ['H2O2', [['H', 2], ['O', 2]], 0, '']],
  // states
  ['H2O(l)', ['H2O', [['H', 2], ['O', 1]], 0, 'l']],
  ['H2O (L)', ['H2O', [['H', 2], ['O', 1]], 0, 'l']],
  ['NaCl(AQ)  ', ['NaCl', [['Na', 1], ['Cl', 1]], 0, 'aq']],
  ['Cu2+(aq)', ['Cu', [['Cu', 1]], 2, 'aq']],
  ['CO2(g)', ['CO2', [['C', 1], ['O', 2]], 0, 'g']],
  ['NaCl(s)', ['NaCl', [['Na', 1], ['Cl', 1]], 0, 's']],
  ['(aq)', EMPTY],
  ['H2O(x)', unexpected('x', 'H2O(x)')],
  // dot parts and multipliers
  ['CuSO4·5H2O', ['CuSO4.5H2O', [['Cu', 1], ['S', 1], ['O', 9], ['H', 10]], 0, '']],
  ['CuSO4*5H2O', ['CuSO4.5H2O', [['Cu', 1], ['S', 1], ['O', 9], ['H', 10]], 0, '']],
  ['CuSO4•5H₂O', ['CuSO4.5H2O', [['Cu', 1], ['S', 1], ['O', 9], ['H', 10]], 0, '']],
  ['Na2CO3.10H2O', ['Na2CO3.10H2O', [['Na', 2], ['C', 1], ['O', 13], ['H', 20]], 0, '']],
  ['CaSO4.0.5H2O', ['CaSO4.0,5H2O', [['Ca', 1], ['S', 1], ['O', 4.5], ['H', 1]], 0, '']],
  ['2CaSO4.0.5H2O', ['2CaSO4.0,5H2O', [['Ca', 2], ['S', 2], ['O', 8.5], ['H', 1]], 0, '']],
  ['1.5H2O', ['1,5H2O', [['H', 3], ['O', 1.5]], 0, '']],
  ['CaSO4.1.5(H2O)', ['CaSO4.1,5(H2O)', [['Ca', 1], ['S', 1], ['O', 5.5], ['H', 3]], 0, '']],
  ['CaSO4.0,5H2O', ['CaSO4.0,5H2O', [['Ca', 1], ['S', 1], ['O', 4.5], ['H', 1]], 0, '']],
  ['.H2O.', ['.H2O.', [['H', 2], ['O', 1]], 0, '']],
  ['H2O..H2O', ['H2O..H2O', [['H', 4], ['O', 2]], 0, '']],
  ['CuSO4.5', ['CuSO4.5', [['Cu', 1], ['S', 1], ['O', 4]], 0, '']],
  ['0H2O', ['0H2O', [['H', 0], ['O', 0]], 0, '']],
  // a multiplier run that is no single number is refused, never counted as NaN
  ['CuSO4.,H2O', unexpected(',', ',H2O')],
  ['1,2,3H2O', unexpected(',', '1,2,3H2O')],
  ['CaSO4.,,5H2O', unexpected(',', ',,5H2O')],
  ['H2O,5', unexpected(',', 'H2O,5')],
  // groups and brackets
  ['Ca(OH)2', ['Ca(OH)2', [['Ca', 1], ['O', 2], ['H', 2]], 0, '']],
  ['(NH4)2CO3', ['(NH4)2CO3', [['N', 2], ['H', 8], ['C', 1], ['O', 3]], 0, '']],
  ['(NH4)2Cr2O7', ['(NH4)2Cr2O7', [['N', 2], ['H', 8], ['Cr', 2], ['O', 7]], 0, '']],
  ['(NH4]2SO4', ['(NH4]2SO4', [['N', 2], ['H', 8], ['S', 1], ['O', 4]], 0, '']],
  ['K4[Fe(CN)6]', ['K4[Fe(CN)6]', [['K', 4], ['Fe', 1], ['C', 6], ['N', 6]], 0, '']],
  ['C12H22O11', ['C12H22O11', [['C', 12], ['H', 22], ['O', 11]], 0, '']],
  ['H0', ['H0', [['H', 0]], 0, '']],
  ['(OH)0', ['(OH)0', [['O', 0], ['H', 0]], 0, '']],
  ['()', ['()', [], 0, '']],
  ['Ca(OH', BRACKETS],
  ['CaOH)2', BRACKETS],
  ['((H)', BRACKETS],
  ['H2 O', ['H2O', [['H', 2], ['O', 1]], 0, '']],
  // symbols
  ['CO', ['CO', [['C', 1], ['O', 1]], 0, '']],
  ['Co', ['Co', [['Co', 1]], 0, '']],
  ['D2O', ['D2O', [['D', 2], ['O', 1]], 0, '']],
  ['Xx', unknown('Xx')],
  ['Fr', unknown('Fr')],
  ['ho', unexpected('h', 'ho')],
  ['2', ['2', [], 0, '']],
  ['H-2', unexpected('-', 'H-2')],
  ['H\u22122', unexpected('\u2212', 'H\u22122')],
  ['H😀', unexpected('😀', 'H😀')],
  // nothing left
  ['', EMPTY],
  ['   ', EMPTY],
  ['\u00a0\ufeff', EMPTY],
];

test('parseSpecies reads every charge rule, state, hydrate and bracket form', async (t) => {
  for (const [input, want] of SPECIES) {
    await t.test(JSON.stringify(input), () => {
      if (typeof want === 'string') throwsMsg(() => parseSpecies(input), want);
      else assert.deepEqual(brief(parseSpecies(input)), want);
    });
  }
});

test('a species record has f, counts, charge and state, and no electron flag', () => {
  const sp = parseSpecies('Fe3+(aq)');
  assert.deepEqual(Object.keys(sp), ['f', 'counts', 'charge', 'state']);
  assert.equal(Object.getPrototypeOf(sp.counts), Object.prototype);
});

test('every written electron is the one electron record', async (t) => {
  const electron = { f: 'e', counts: {}, charge: -1, state: '', e: true };
  for (const input of ['e', 'e-', 'e^', 'e^-', 'e(-)', 'e⁻', 'e^{-}', 'E-', 'E', ' e - ', 'e-(aq)', 'e(s)', 'e⁻ (g)']) {
    await t.test(input, () => {
      const sp = parseSpecies(input);
      assert.deepEqual(sp, electron);
      assert.deepEqual(Object.keys(sp), ['f', 'counts', 'charge', 'state', 'e']);
    });
  }
  await t.test('e+ is no electron', () => throwsMsg(() => parseSpecies('e+'), unexpected('e', 'e')));
  await t.test('e2- is no electron', () => throwsMsg(() => parseSpecies('e2-'), unexpected('e', 'e2')));
});

test('each call returns fresh records', () => {
  const a = parseSpecies('H2O');
  a.counts.H = 99;
  a.f = 'X';
  assert.deepEqual(brief(parseSpecies('H2O')), ['H2O', [['H', 2], ['O', 1]], 0, '']);
  const e1 = parseSpecies('e-');
  e1.counts.H = 1;
  assert.deepEqual(parseSpecies('e-').counts, {});
  const q1 = parseEquation('H2 + O2 -> H2O');
  const q2 = parseEquation('H2 + O2 -> H2O');
  assert.notEqual(q1.L[0], q2.L[0]);
  assert.notEqual(q1.L[0].counts, q2.L[0].counts);
});

test('counts too long to hold stay numbers: Infinity, never NaN', async (t) => {
  const big = '9'.repeat(400);
  const cases = [
    ['H' + big, [['H', Infinity]]],
    [big + 'H2O', [['H', Infinity], ['O', Infinity]]],
    ['(H0)' + big, [['H', 0]]],
    [big + 'H0', [['H', 0]]],
    ['H' + big + 'H' + big, [['H', Infinity]]],
  ];
  for (const [input, counts] of cases) {
    await t.test(input.slice(0, 12), () => assert.deepEqual(Object.entries(parseSpecies(input).counts), counts));
  }
  await t.test('a caret charge of 400 digits', () => assert.equal(parseSpecies(`Fe^${big}-`).charge, -Infinity));
});

const side = (list) => list.map((sp) => (sp.e ? 'e' : sp.f + (sp.charge ? (sp.charge > 0 ? '+' : '') + sp.charge : '')));

// equation, then [left, right] as formula-and-charge texts, or the message it fails with
const EQUATIONS = [
  ['H2 + O2 = H2O', [['H2', 'O2'], ['H2O']]],
  ['H2+O2->H2O', [['H2', 'O2'], ['H2O']]],
  ['2H2 + O2 -> 2H2O', [['H2', 'O2'], ['H2O']]],
  ['2 H2 + O2 -> 2 H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + O2 => H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + O2 <=> H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + O2 → H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + O2 ⟶ H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + O2 ⇌ H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + O2 ⇒ H2O', [['H2', 'O2'], ['H2O']]],
  ['H2+O2⇌H2O', [['H2', 'O2'], ['H2O']]],
  ['2CaSO4.2H2O -> 2CaSO4.0.5H2O + 3H2O', [['CaSO4.2H2O'], ['CaSO4.0,5H2O', 'H2O']]],
  ['CaCO3 -> CaO + CO2', [['CaCO3'], ['CaO', 'CO2']]],
  ['3H2+(NH4)2->2NH3', [['H2', '(NH4)2'], ['NH3']]],
  ['H2+[Fe]->FeH2', [['H2', '[Fe]'], ['FeH2']]],
  // electrons and ions in spaced mode
  ['Fe3+ + e- -> Fe2+', [['Fe+3', 'e'], ['Fe+2']]],
  ['Cu2+ +2e- -> Cu', [['Cu+2', 'e'], ['Cu']]],
  ['Cu2+ + 2 e- -> Cu', [['Cu+2', 'e'], ['Cu']]],
  ['Cu2+ + 2e -> Cu', [['Cu+2', 'e'], ['Cu']]],
  ['Na+ + Cl- -> NaCl', [['Na+1', 'Cl-1'], ['NaCl']]],
  ['+H2 + O2 -> H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 + + O2 -> H2O', [['H2', 'O2'], ['H2O']]],
  ['H2 +O2 -> H2O', [['H2', 'O2'], ['H2O']]],
  ['H2O(l) -> H2(g) + O2(g)', [['H2O'], ['H2', 'O2']]],
  ['H2+O2 -> H2O', unexpected('+', 'H2+O2')],
  ['Fe3+ +-> Fe', unexpected('+', 'Fe3+')],
  // electrons and ions in compact mode
  ['Fe3++e-->Fe2+', unexpected('+', 'Fe3++e')],
  ['e-+Fe3+->Fe2+', [['e', 'Fe+3'], ['Fe+2']]],
  ['Na+Cl-->NaCl', [['Na', 'Cl-1'], ['NaCl']]],
  ['Na++Cl-->NaCl', [['Na+1', 'Cl-1'], ['NaCl']]],
  ['Cu2++2e-->Cu', unexpected('+', 'Cu2++2e')],
  // a no-break space or byte-order mark inside puts the text in spaced mode
  ['H2+O2\u00a0->H2O', unexpected('+', 'H2+O2')],
  ['H2+O2\ufeff->H2O', unexpected('+', 'H2+O2')],
  ['H2\u00a0+\u00a0O2->H2O', [['H2', 'O2'], ['H2O']]],
  ['\u00a0H2+O2->H2O\ufeff', [['H2', 'O2'], ['H2O']]],
  // the arrow
  ['H2 -> O2 -> H2O', unexpected('-', 'O2->H2O')],
  ['A -> B -> C', unknown('A')],
  ['H2 ⇒ O2 ⇒ H2O', ARROW],
  ['H2 + O2', ARROW],
  ['', ARROW],
  ['H2 = O2 ⇒ H2O', ARROW],
  ['H2 = O2 = H2O', unexpected('=', 'O2=H2O')],
  // empty sides
  ['-> H2O', SIDES],
  ['H2O ->', SIDES],
  [' + -> H2O', SIDES],
  ['->', SIDES],
  ['-> Xx', unknown('Xx')],
  ['Xx -> Yy', unknown('Xx')],
  ['H2O -> Yy', unknown('Yy')],
  // the same substances on both sides
  ['H2O -> H2O', SAME],
  ['2H2O -> H2O', SAME],
  ['H2O(l) -> H2O(g)', SAME],
  ['H2 + O2 -> O2 + H2', SAME],
  ['H2O -> OH2', [['H2O'], ['OH2']]],
  ['Fe3+ -> Fe2+', [['Fe+3'], ['Fe+2']]],
  ['H2 + H2 -> H2', [['H2', 'H2'], ['H2']]],
];

test('parseEquation reads arrows, both modes, coefficients and electrons', async (t) => {
  for (const [input, want] of EQUATIONS) {
    await t.test(JSON.stringify(input), () => {
      if (typeof want === 'string') return throwsMsg(() => parseEquation(input), want);
      const r = parseEquation(input);
      assert.deepEqual(Object.keys(r), ['L', 'R']);
      assert.deepEqual([side(r.L), side(r.R)], want);
    });
  }
});

test('a coefficient is dropped only from an equation term', () => {
  const { L, R } = parseEquation('2CaSO4.0.5H2O -> 1.5H2O + 2 CaSO4');
  assert.deepEqual(L.map(brief), [['CaSO4.0,5H2O', [['Ca', 1], ['S', 1], ['O', 4.5], ['H', 1]], 0, '']]);
  assert.deepEqual(R.map(brief), [
    ['1,5H2O', [['H', 3], ['O', 1.5]], 0, ''],
    ['CaSO4', [['Ca', 1], ['S', 1], ['O', 4]], 0, ''],
  ]);
});

const MESSAGES = new Set([EMPTY, BRACKETS, ARROW, SIDES, SAME]);
function assertParsesOrFailsCleanly(fn, input) {
  let r;
  try {
    r = fn(input);
  } catch (e) {
    assert.ok(e instanceof Error, 'an Error is thrown');
    assert.ok(MESSAGES.has(e.message) || /^Unknown element "[A-Z][a-z]?"$/.test(e.message)
      || /^Unexpected "[\s\S]{1,2}" in [\s\S]+$/.test(e.message), e.message.slice(0, 200));
    return;
  }
  for (const sp of r.L ? [...r.L, ...r.R] : [r]) {
    assert.ok(sp.f.length > 0);
    for (const n of Object.values(sp.counts)) assert.ok(typeof n === 'number' && !Number.isNaN(n));
    assert.ok(typeof sp.charge === 'number' && !Number.isNaN(sp.charge));
    assert.equal(typeof BAL.spHTML(sp), 'string');
  }
  if (r.L) assert.equal(typeof BAL.eqHTML(r.L, r.R, r.L.map(() => 2), r.R.map(() => 1)), 'string');
}

test('random text either parses or fails with one of the messages', () => {
  const bits = ['H', 'O', 'Fe', 'e', 'E', 'Xx', 'h', '2', '0', '5', '.', ',', '·', '*', '(', ')', '[', ']', '{', '}',
    '^', '+', '-', '−', '=', '>', '<', '->', '⇒', '⇌', '→', ' ', '\u00a0', '\ufeff', '\t', '²', '³', '⁺', '⁻', '₂',
    '(s)', '(aq)', '(l)', 'e-', '^{', '0.5', '😀', '\ud83d', '__proto__', 'constructor'];
  const { int, pick } = draws(seededRandom(12345));
  for (let i = 0; i < 3000; i++) {
    let s = '';
    for (let k = int(1, 14); k > 0; k--) s += pick(bits);
    assertParsesOrFailsCleanly(parseSpecies, s);
    assertParsesOrFailsCleanly(parseEquation, s);
    assertParsesOrFailsCleanly(parseEquation, s + ' -> ' + s.split('').reverse().join(''));
  }
});

test('long and pathological text ends promptly with a result or a message', { timeout: 120000 }, async (t) => {
  const N = 100000;
  const runs = ['+', '-', '+-', '^', '^{', '^ ', '^1', '{', '}', '(', ')', '[', ']', '1', '.', '.1', '1.', ',', '1,',
    'H', 'e', ' ', '\u00a0', '²', '₂', '⁺', '·', '=', '->', '<=', 'H2+', ' + ', '+1', '(s', '(aq)', 'Fe3+', '(H', 'H)2',
    'Zz', '0.5', '^^', '^1^', 'e-', ' e- +'];
  const ends = ['', 'x', '2-', '^2-', ' -> H2O'];
  for (const run of runs) {
    await t.test(JSON.stringify(run), () => {
      const body = run.repeat(Math.ceil(N / run.length)).slice(0, N);
      for (const end of ends) {
        assertParsesOrFailsCleanly(parseSpecies, body + end);
        assertParsesOrFailsCleanly(parseEquation, body + end);
      }
    });
  }
  await t.test('deep brackets', () => {
    const deep = '('.repeat(N / 2) + 'H' + ')2'.repeat(N / 2);
    assert.deepEqual(parseSpecies(deep).counts, { H: Infinity });
    const nested = '('.repeat(N / 2) + 'CuSO4' + ')'.repeat(N / 2);
    assert.deepEqual(Object.entries(parseSpecies(nested).counts), [['Cu', 1], ['S', 1], ['O', 4]]);
    throwsMsg(() => parseSpecies('('.repeat(N)), BRACKETS);
    throwsMsg(() => parseSpecies(')'.repeat(N)), BRACKETS);
  });
  await t.test('many terms', () => {
    const r = parseEquation(Array(5000).fill('H2O').join(' + ') + ' -> H2 + O2');
    assert.equal(r.L.length, 5000);
    throwsMsg(() => parseEquation('H2+'.repeat(10000) + 'H2->' + 'H2+'.repeat(10000) + 'H2'), SAME);
  });
});
