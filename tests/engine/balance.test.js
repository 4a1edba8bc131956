'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { HEAT, BAL } = require('../lib/modules').engine();
const { seededRandom } = require('../lib/seeded');
const { coefficientsBalance, freeDimension, writtenCoefficients } = require('../lib/exact-balance');

const NO_FORM = 'No balanced form exists \u2014 check the formulas (and charges).';
const NOT_POSITIVE = 'This cannot be balanced with all substances on the sides given '
  + '(a substance may be on the wrong side, or not take part).';
const TOO_LARGE = 'The numbers in this equation are too large to balance exactly.';
const oneSide = (e, side) => `${e} appears only on the ${side} side, `
  + 'so the equation cannot be balanced. Check the formulas.';
const isBalanceMessage = (m) => [NO_FORM, NOT_POSITIVE, TOO_LARGE].includes(m)
  || /^[A-Z][a-z]? appears only on the (left|right) side, so the equation cannot be balanced\. Check the formulas\.$/.test(m);

// Species records shaped as the parser makes them.
const sp = (f, counts, charge = 0) => ({ f, counts, charge, state: '' });
const E = { f: 'e', counts: {}, charge: -1, state: '', e: true };
const S = {
  H2: sp('H2', { H: 2 }), O2: sp('O2', { O: 2 }), H2O: sp('H2O', { H: 2, O: 1 }),
  H2O2: sp('H2O2', { H: 2, O: 2 }), Fe: sp('Fe', { Fe: 1 }), Fe2O3: sp('Fe2O3', { Fe: 2, O: 3 }),
  KMnO4: sp('KMnO4', { K: 1, Mn: 1, O: 4 }), HCl: sp('HCl', { H: 1, Cl: 1 }),
  KCl: sp('KCl', { K: 1, Cl: 1 }), MnCl2: sp('MnCl2', { Mn: 1, Cl: 2 }), Cl2: sp('Cl2', { Cl: 2 }),
  MnO4m: sp('MnO4', { Mn: 1, O: 4 }, -1), Hp: sp('H', { H: 1 }, 1),
  Fe2p: sp('Fe', { Fe: 1 }, 2), Fe3p: sp('Fe', { Fe: 1 }, 3), Mn2p: sp('Mn', { Mn: 1 }, 2),
  He: sp('He', { He: 1 }), Ne: sp('Ne', { Ne: 1 }), NaOH: sp('NaOH', { Na: 1, O: 1, H: 1 }),
  NaCl: sp('NaCl', { Na: 1, Cl: 1 }), FeO2m: sp('FeO2', { Fe: 1, O: 2 }, -1),
  gypsum: sp('CaSO4.2H2O', { Ca: 1, S: 1, O: 6, H: 4 }),
  hemihydrate: sp('CaSO4.0,5H2O', { Ca: 1, S: 1, O: 4.5, H: 1 }),
  CaSO4: sp('CaSO4', { Ca: 1, S: 1, O: 4 }),
};
const side = (names) => names.map((n) => (n === 'e' ? E : S[n]));

test('balance finds the smallest whole-number coefficients', async (t) => {
  const cases = [
    [['H2', 'O2'], ['H2O'], [2, 1, 2], ['H', 'O']],
    [['Fe', 'O2'], ['Fe2O3'], [4, 3, 2], ['Fe', 'O']],
    [['KMnO4', 'HCl'], ['KCl', 'MnCl2', 'H2O', 'Cl2'], [2, 16, 2, 2, 8, 5], ['K', 'Mn', 'O', 'H', 'Cl']],
    // A half of a water molecule per formula unit still gives whole numbers.
    [['gypsum'], ['hemihydrate', 'H2O'], [2, 2, 3], ['Ca', 'S', 'O', 'H']],
    // The charge row takes part, yet "charge" never enters the element list.
    [['MnO4m', 'Hp', 'Fe2p'], ['Mn2p', 'Fe3p', 'H2O'], [1, 8, 5, 1, 5, 4], ['Mn', 'O', 'H', 'Fe']],
    [['Fe3p', 'e'], ['Fe2p'], [1, 1, 1], ['Fe']],
    [['Fe2p'], ['Fe3p', 'e'], [1, 1, 1], ['Fe']],
    [['e', 'Fe3p'], ['Fe2p'], [1, 1, 1], ['Fe']],
  ];
  for (const [l, r, coef, els] of cases) {
    await t.test(`${l.join(' + ')} -> ${r.join(' + ')}`, () => {
      assert.deepEqual(BAL.balance(side(l), side(r)), { coef, els });
    });
  }
});

test('balance reads the null space exactly as elimination leaves it', async (t) => {
  const X = (counts, charge) => sp('X', counts, charge);
  const cases = [
    // Rows [1, 0, -1] and [3, -1, -2]: the single basis vector [1, 1, 1].
    ['one basis vector', [X({ N: 1, H: 3 })], [X({ H: 1 }), X({ N: 1, H: 2 })], [1, 1, 1]],
    // Basis [1/3, 1/3, 1]: the denominators are cleared, not rounded.
    ['thirds', [X({ O: 3 }), X({ S: 3 })], [X({ O: 1, S: 1 })], [1, 1, 3]],
    // The electron's column is 0 in the copper row: its pivot is the charge row below.
    ['pivot found below', [E, X({ Cu: 1 }, 2)], [X({ Cu: 1 }, 1)], [1, 1, 1]],
    ['charged ions', [X({ O: 1 }, -2), X({ H: 1 }, 1)], [X({ O: 1, H: 1 }, -1)], [1, 1, 1]],
    ['quarter counts', [X({ Cu: 0.25, O: 1 })], [X({ Cu: 1 }), X({ O: 2 })], [4, 1, 2]],
    ['large but exact', [X({ C: 999983 })], [X({ C: 1000003 })], [1000003, 999983]],
  ];
  for (const [name, l, r, coef] of cases) {
    await t.test(name, () => assert.deepEqual(BAL.balance(l, r).coef, coef));
  }
});

test('balance returns the several shape when the forms make a plane or more', () => {
  assert.deepEqual(BAL.balance(side(['H2', 'O2']), side(['H2O', 'H2O2'])),
    { multi: true, dim: 2, els: ['H', 'O'] });
  const X = (counts) => sp('X', counts);
  assert.deepEqual(BAL.balance([X({ C: 1 }), X({ C: 2 }), X({ C: 3 })], [X({ C: 4 })]),
    { multi: true, dim: 3, els: ['C'] });
});

test('balance says why no balanced form exists, checks in their order', async (t) => {
  const cases = [
    ['element on the left only', ['He', 'H2', 'O2'], ['H2O'], oneSide('He', 'left')],
    ['element on the right only', ['H2', 'O2'], ['H2O', 'Ne'], oneSide('Ne', 'right')],
    ['only the first such element', ['He', 'H2', 'O2'], ['H2O', 'Ne'], oneSide('He', 'left')],
    ['one side before no solution', ['Fe2p', 'He'], ['Fe3p'], oneSide('He', 'left')],
    ['charge that cannot balance', ['Fe2p'], ['Fe3p'], NO_FORM],
    ['a charged product of neutral reactants', ['Fe', 'O2'], ['FeO2m'], NO_FORM],
    // The electron's only balanced share is 0 here.
    ['an electron that cannot take part', ['H2', 'O2'], ['H2O', 'e'], NOT_POSITIVE],
    ['a coefficient of 0', ['NaOH', 'HCl'], ['NaCl', 'H2O', 'Cl2'], NOT_POSITIVE],
    ['a negative coefficient', ['H2O2'], ['H2O', 'H2'], NOT_POSITIVE],
  ];
  for (const [name, l, r, message] of cases) {
    await t.test(name, () => assert.throws(() => BAL.balance(side(l), side(r)), { message }));
  }
});

test('balance refuses numbers past exact arithmetic instead of answering wrongly', async (t) => {
  const X = (f, counts, charge) => sp(f, counts, charge);
  const cases = [
    // Unguarded, these counts overflow 2^53 mid-elimination and come back as
    // coefficients that do not balance, reported as success.
    ['products past 2^53', [X('A', { C: 48272, O: 91394887 })], [X('B', { C: 82605795 }), X('C', { O: 14720638 })]],
    // "CaSO4.0.1H2O -> CaSO4 + H2O": 0.1 has no exact binary form; read literally it
    // would claim no balanced form exists although 10, 10, 1 balances.
    ['a multiplier of 0.1', [X('CaSO4.0,1H2O', { Ca: 1, S: 1, O: 4 + 0.1, H: 2 * 0.1 })], [S.CaSO4, S.H2O]],
    ['a count of 400 digits', [X('H', { H: Infinity })], [S.H2]],
    ['a charge of 30 digits', [X('Fe', { Fe: 1 }, 1e30)], [S.Fe3p]],
    ['a count of 0 times a 400-digit multiplier', [X('H2O', { H: 2, O: NaN })], [S.H2, S.O2]],
    ['a count past 2^53', [X('C', { C: 2 ** 53 + 2 })], [X('C', { C: 1 })]],
  ];
  for (const [name, l, r] of cases) {
    await t.test(name, () => assert.throws(() => BAL.balance(l, r), { message: TOO_LARGE }));
  }
});

test('atomTable counts each element and the charge per side', () => {
  const [H2, O2, H2O] = [S.H2, S.O2, S.H2O];
  assert.deepEqual(BAL.atomTable([H2, O2], [H2O]), [['H', 2, 2], ['O', 2, 1]]);
  assert.deepEqual(BAL.atomTable([H2, O2], [H2O], [2, 1], [2]), [['H', 4, 4], ['O', 2, 2]]);
  assert.deepEqual(BAL.atomTable([S.Fe3p, E], [S.Fe2p]), [['Fe', 1, 1], ['charge', 2, 2]]);
  assert.deepEqual(BAL.atomTable([S.gypsum], [S.hemihydrate, H2O]),
    [['Ca', 1, 1], ['S', 1, 1], ['O', 6, 5.5], ['H', 4, 3]]);
  assert.deepEqual(BAL.atomTable([S.gypsum], [S.hemihydrate, H2O], [2], [2, 3]),
    [['Ca', 2, 2], ['S', 2, 2], ['O', 12, 12], ['H', 8, 8]]);
  // Coefficients on one side only.
  assert.deepEqual(BAL.atomTable([S.MnO4m, S.Hp], [S.Mn2p, H2O], [1, 8]),
    [['Mn', 1, 1], ['O', 4, 1], ['H', 8, 2], ['charge', 7, 2]]);
});

test('gcd and lcm', async (t) => {
  const gcds = [
    [-12, 18, 6], [18, -12, 6], [7, 0, 7], [0, -7, 7], [0, 0, 0], [4.5, 1, 0.5], [1, 0.25, 0.25],
    [2 ** 53, 6, 2], [Number.MAX_VALUE, 5e-324, 5e-324],
    // The remainder loop would never end on these.
    [NaN, 1, NaN], [1, NaN, NaN], [0, NaN, NaN], [Infinity, 0, NaN], [0, Infinity, NaN],
    [-Infinity, 3, NaN], [3, Infinity, NaN],
  ];
  for (const [a, b, g] of gcds) await t.test(`gcd(${a}, ${b})`, () => assert.equal(BAL.gcd(a, b), g));
  const lcms = [
    [4, 6, 12], [-4, 6, -12], [4, -6, -12], [-4, -6, 12], [7, 7, 7], [1, 9, 9],
    [NaN, 2, NaN], [2, Infinity, NaN], [0, 0, NaN],
  ];
  for (const [a, b, m] of lcms) await t.test(`lcm(${a}, ${b})`, () => assert.equal(BAL.lcm(a, b), m));
});

const POOL = ['H', 'C', 'N', 'O', 'Na', 'S', 'Cl', 'Fe', 'Ca', 'K', 'Mn', 'Cu'];

// A random equation built with a known positive balance: the left species with random
// coefficients, the right species (coefficient 1 each) sharing out the left's atoms and charge.
function makeEquation(rnd) {
  const pick = (n) => Math.floor(rnd() * n);
  const L = [];
  const gen = [];
  const nl = 1 + pick(3);
  for (let i = 0; i < nl; i++) {
    const counts = {};
    for (let k = 1 + pick(3); k > 0; k--) counts[POOL[pick(POOL.length)]] = [1, 2, 3, 4, 6, 0.5][pick(6)];
    L.push(sp('X', counts, rnd() < 0.3 ? pick(7) - 3 : 0));
    gen.push(1 + pick(6));
  }
  if (rnd() < 0.2) { L.push(E); gen.push(1 + pick(4)); }
  const nr = 1 + pick(3);
  const R = Array.from({ length: nr }, () => sp('Y', {}, 0));
  const totals = {};
  let charge = 0;
  L.forEach((s, i) => {
    for (const [e, v] of Object.entries(s.counts)) totals[e] = (totals[e] ?? 0) + v * gen[i];
    charge += s.charge * gen[i];
  });
  // Shares in quarters, so every part stays an exact binary fraction.
  for (const [e, v] of Object.entries(totals)) {
    let quarters = v * 4;
    R.forEach((s, j) => {
      const q = j === nr - 1 ? quarters : pick(quarters + 1);
      if (q) s.counts[e] = q / 4;
      quarters -= q;
    });
  }
  R.forEach((s, j) => {
    s.charge = j === nr - 1 ? charge : pick(7) - 3;
    charge -= s.charge;
  });
  if (R.some((s) => Object.keys(s.counts).length === 0)) return null;
  return { L, R, gen: [...gen, ...R.map(() => 1)] };
}

test('balance agrees with exact arithmetic on generated equations', () => {
  const rnd = seededRandom(20240611);
  let unique = 0;
  for (let n = 0; n < 2000; n++) {
    const eq = makeEquation(rnd);
    if (!eq) continue;
    const { L, R, gen } = eq;
    const ctx = JSON.stringify({ L, R, gen });
    const res = BAL.balance(L, R);
    const free = freeDimension(L, R);
    if (res.multi) {
      assert.equal(res.dim, free, ctx);
      assert.ok(res.dim >= 2, ctx);
      continue;
    }
    unique++;
    assert.equal(free, 1, ctx);
    const { coef } = res;
    assert.ok(coef.every((c) => Number.isInteger(c) && c > 0), ctx);
    assert.equal(coef.reduce(BAL.gcd, 0), 1, ctx);
    assert.ok(coef.every((c, i) => c * gen[0] === coef[0] * gen[i]), ctx);
    const table = BAL.atomTable(L, R, coef.slice(0, L.length), coef.slice(L.length));
    for (const [label, left, right] of table) assert.equal(left, right, `${label} ${ctx}`);
    assert.ok(coefficientsBalance(L, R, coef), ctx);
  }
  assert.ok(unique > 0);
});

test('balance answers correctly or with one of its messages on any parsed species', () => {
  const rnd = seededRandom(7);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  // Mostly small counts, so that many equations reach elimination, with every kind of
  // number a formula can spell mixed in; 94906267 squared passes 2^53.
  const odd = (usual, rare) => (rnd() < 0.85 ? pick(usual) : pick(rare));
  const count = () => odd([0, 1, 1, 2, 3, 4, 0.5, 4.5, 0.25], [0.1, 4.1, 999983, 2 ** 26 + 1,
    94906267, 2 ** 52, 2 ** 53 + 2, 1e17, 1e300, Infinity, NaN]);
  const charge = () => odd([0, 0, 0, 1, -1, 2, -2, 3], [12, -12, 94906267, 2 ** 53, 1e30, Infinity]);
  const species = () => {
    if (rnd() < 0.1) return E;
    const counts = {};
    for (const e of ['H', 'O', 'C']) if (rnd() < 0.6) counts[e] = count();
    return sp('X', counts, charge());
  };
  // Half the cases are random; half are balanced equations with one number spoilt.
  const equation = (n) => {
    if (n % 2) return [1 + pick([0, 1, 2]), 1 + pick([0, 1, 2])].map((k) => Array.from({ length: k }, species));
    const eq = makeEquation(rnd);
    if (!eq) return null;
    const target = pick([...eq.L, ...eq.R].filter((s) => !s.e));
    if (rnd() < 0.2) target.charge = charge();
    else target.counts[pick(Object.keys(target.counts))] = count();
    return [eq.L, eq.R];
  };
  for (let n = 0; n < 2000; n++) {
    const sides = equation(n);
    if (!sides) continue;
    const [L, R] = sides;
    const ctx = JSON.stringify({ L, R }, (k, v) => (typeof v === 'number' ? String(v) : v));
    let res;
    try {
      res = BAL.balance(L, R);
    } catch (err) {
      assert.ok(err instanceof Error && isBalanceMessage(err.message), `${err.message} ${ctx}`);
      continue;
    }
    if (res.multi) {
      assert.equal(res.dim, freeDimension(L, R), ctx);
      continue;
    }
    assert.ok(res.coef.every((c) => Number.isSafeInteger(c) && c > 0), ctx);
    assert.ok(coefficientsBalance(L, R, res.coef), ctx);
  }
});

test('every catalogue equation balances to exactly its written coefficients', async (t) => {
  const withEquation = HEAT.filter((h) => h.e);
  assert.ok(withEquation.length > 0, 'the catalogue holds equations');
  for (const { n, e } of withEquation) {
    await t.test(n, () => {
      const { L, R } = BAL.parseEquation(e);
      assert.deepEqual(BAL.balance(L, R).coef, writtenCoefficients(e));
    });
  }
});

test('balance works on what the parser reads', async (t) => {
  const cases = [
    ['KMnO4 + HCl -> KCl + MnCl2 + H2O + Cl2', { coef: [2, 16, 2, 2, 8, 5], els: ['K', 'Mn', 'O', 'H', 'Cl'] }],
    ['MnO4- + H+ + Fe2+ -> Mn2+ + Fe3+ + H2O', { coef: [1, 8, 5, 1, 5, 4], els: ['Mn', 'O', 'H', 'Fe'] }],
    ['Fe3+ + e- -> Fe2+', { coef: [1, 1, 1], els: ['Fe'] }],
    ['2CaSO4.2H2O -> 2CaSO4.0.5H2O + 3H2O', { coef: [2, 2, 3], els: ['Ca', 'S', 'O', 'H'] }],
    ['H2 + O2 -> H2O + H2O2', { multi: true, dim: 2, els: ['H', 'O'] }],
    ['Fe2+ -> Fe3+', NO_FORM],
    ['He + H2 + O2 -> H2O', oneSide('He', 'left')],
    ['NaOH + HCl -> NaCl + H2O + Cl2', NOT_POSITIVE],
    ['H2O2 -> H2O + H2', NOT_POSITIVE],
    ['CaSO4.0.1H2O -> CaSO4 + H2O', TOO_LARGE],
    [`H${'9'.repeat(400)} -> H2`, TOO_LARGE],
    [`Fe^${'9'.repeat(30)}+ -> Fe3+`, TOO_LARGE],
  ];
  for (const [text, want] of cases) {
    await t.test(text.slice(0, 60), () => {
      const { L, R } = BAL.parseEquation(text);
      if (typeof want === 'string') assert.throws(() => BAL.balance(L, R), { message: want });
      else assert.deepEqual(BAL.balance(L, R), want);
    });
  }
});

test('balance answers correctly or with one of its messages on generated equation texts', () => {
  const rnd = seededRandom(11);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  // Two elements only, so that most equations get past the one-side check.
  const odd = (usual, rare) => (rnd() < 0.97 ? pick(usual) : pick(rare));
  const PARTS = ['H', 'H2', 'O', 'O2', 'O3', 'HO', 'H2O', 'H2O2', '(OH)2', '(H2O)3', '.5H2O', '.0.5H2O', '.1.5O'];
  const HUGE = ['H0', '.0.1H2O', `H${'7'.repeat(17)}`, `O${'9'.repeat(400)}`, `.${'9'.repeat(400)}H0`];
  const CHARGES = ['', '', '', '', '+', '-', '2+', '^3-', '^2+'];
  const formula = () => {
    if (rnd() < 0.08) return 'e-';
    let f = pick(PARTS.slice(0, 10));
    for (let k = Math.floor(rnd() * 3); k > 0; k--) f += odd(PARTS, HUGE);
    return f + odd(CHARGES, [`^${'8'.repeat(20)}-`]);
  };
  const sideText = () => Array.from({ length: 1 + Math.floor(rnd() * 3) }, formula).join(' + ');
  let parsed = 0;
  for (let n = 0; n < 1500; n++) {
    const text = `${sideText()} -> ${sideText()}`;
    let eq;
    try {
      eq = BAL.parseEquation(text);
    } catch {
      continue;
    }
    parsed++;
    let res;
    try {
      res = BAL.balance(eq.L, eq.R);
    } catch (err) {
      assert.ok(err instanceof Error && isBalanceMessage(err.message), `${err.message} in ${text}`);
      continue;
    }
    if (res.multi) continue;
    assert.ok(res.coef.every((c) => Number.isSafeInteger(c) && c > 0), text);
    assert.ok(coefficientsBalance(eq.L, eq.R, res.coef), text);
  }
  assert.ok(parsed > 0);
});
