// An independent judge of the engine's balances and half-reactions: exact
// rational arithmetic in BigInt, with none of the engine's own code.
'use strict';

const babs = (a) => (a < 0n ? -a : a);
function bgcd(a, b) {
  a = babs(a);
  b = babs(b);
  while (b) [a, b] = [b, a % b];
  return a;
}
const blcm = (a, b) => a / bgcd(a, b) * babs(b);

// A finite double -> its exact value as [numerator, denominator] BigInts.
function exactValue(x) {
  if (!Number.isFinite(x)) throw new RangeError(`${x} has no exact value`);
  let k = 0n;
  while (!Number.isInteger(x)) {
    x *= 2;
    k++;
  }
  return [BigInt(x), 1n << k];
}
function qadd(a, b) {
  const n = a[0] * b[1] + b[0] * a[1];
  const d = a[1] * b[1];
  const g = bgcd(n, d) || 1n;
  return [n / g, d / g];
}
const qmul = (a, k) => [a[0] * k[0], a[1] * k[1]];
const qeq = (a, b) => a[0] * b[1] === b[0] * a[1];

const finiteSpecies = (sp) => Number.isFinite(sp.charge) && Object.values(sp.counts).every(Number.isFinite);
const elementsOf = (species) => [...new Set(species.flatMap((sp) => Object.keys(sp.counts)))];

// Two species lists and coefficient lists -> true when every element and the charge balance exactly.
function balancesExactly(L, R, cl, cr) {
  if (![...L, ...R].every(finiteSpecies)) return false;
  const total = (side, cf, val) => side.reduce((s, sp, i) => qadd(s, qmul(exactValue(val(sp)), exactValue(cf[i]))), [0n, 1n]);
  const rows = elementsOf([...L, ...R]).map((e) => (sp) => sp.counts[e] || 0);
  rows.push((sp) => sp.charge);
  return rows.every((val) => qeq(total(L, cl, val), total(R, cr, val)));
}

// The same with one coefficient list for both sides, reactants first.
const coefficientsBalance = (L, R, coef) => balancesExactly(L, R, coef.slice(0, L.length), coef.slice(L.length));

// A term list ([species, coefficient] pairs) -> [species, coefficients].
const splitTerms = (terms) => [terms.map((t) => t[0]), terms.map((t) => t[1])];

// The same judgement for a half-reaction or its sum, given as two term lists.
function termsBalanceExactly(left, right) {
  const [L, cl] = splitTerms(left);
  const [R, cr] = splitTerms(right);
  return balancesExactly(L, R, cl, cr);
}

// The coefficients as written in a catalogue equation: the leading digits of each term, else 1.
function writtenCoefficients(e) {
  return e.split('->').flatMap((side) => side.split(' + ')).map((t) => Number(/^\d*/.exec(t.trim())[0] || 1));
}

// An equation in plain text with its coefficients written ("2MnO4- + 5H2O2 + 6H+ -> ..."), the
// engine that reads its species -> true when it balances exactly, atoms and charge.
function textBalancesExactly(BAL, text) {
  const { L, R } = BAL.parseEquation(text);
  const cf = writtenCoefficients(text);
  return cf.length === L.length + R.length && balancesExactly(L, R, cf.slice(0, L.length), cf.slice(L.length));
}

/*---- The balancer's verdict, found with exact rationals ----*/
// The first element present on one side only, or undefined.
const oneSideElement = (L, R, els) => els.find((e) => L.some((sp) => (sp.counts[e] || 0) !== 0)
  !== R.some((sp) => (sp.counts[e] || 0) !== 0));

// One integer row per element (and the charge, when any species has one); products count negative.
function integerRows(L, R, els) {
  const all = [...L, ...R];
  const sign = (i) => (i < L.length ? 1n : -1n);
  const rows = els.map((e) => all.map((sp, i) => {
    const [n, d] = exactValue(sp.counts[e] || 0);
    return [sign(i) * n, d];
  }));
  if (all.some((sp) => sp.charge !== 0)) rows.push(all.map((sp, i) => [sign(i) * BigInt(sp.charge), 1n]));
  return rows.map((row) => {
    const l = row.reduce((m, [, d]) => blcm(m, d), 1n);
    return row.map(([n, d]) => n * (l / d));
  });
}

// Integer rows -> echelon form by fraction-free elimination: { M, piv: [row, column] pairs }.
function echelon(rows, ncol) {
  let M = rows;
  const piv = [];
  for (let c = 0, r = 0; c < ncol && r < M.length; c++) {
    const p = M.findIndex((row, i) => i >= r && row[c] !== 0n);
    if (p < 0) continue;
    [M[r], M[p]] = [M[p], M[r]];
    M = M.map((row, i) => {
      if (i === r || row[c] === 0n) return row;
      const out = row.map((x, j) => x * M[r][c] - M[r][j] * row[c]);
      const g = out.reduce((s, x) => bgcd(s, x), 0n) || 1n;
      return out.map((x) => x / g);
    });
    piv.push([r, c]);
    r++;
  }
  return { M, piv };
}

// The one basis vector of a null space of dimension 1, in lowest whole numbers, first non-zero positive.
function basisVector({ M, piv }, ncol) {
  const f = [...Array(ncol).keys()].find((c) => !piv.some(([, pc]) => pc === c));
  const l = piv.reduce((m, [r, c]) => blcm(m, M[r][c]), 1n);
  const v = Array(ncol).fill(0n);
  v[f] = l;
  for (const [r, c] of piv) v[c] = -M[r][f] * l / M[r][c];
  const g = v.reduce((s, x) => bgcd(s, x), 0n) || 1n;
  const w = v.map((x) => x / g);
  return w.find((x) => x !== 0n) < 0n ? w.map((x) => -x) : w;
}

// How many independent balanced forms the species have (0: none); counts must be finite.
function freeDimension(L, R) {
  const ncol = L.length + R.length;
  return ncol - echelon(integerRows(L, R, elementsOf([...L, ...R])), ncol).piv.length;
}

// Species lists -> the balancer's verdict found with exact rationals, in the engine's order of checks:
// { kind: 'oneSide' | 'none' | 'multi' | 'unique' | 'notPositive' | 'skip', dim, coef }.
function exactVerdict(L, R) {
  const all = [...L, ...R];
  if (!all.every(finiteSpecies)) return { kind: 'skip' };
  const els = elementsOf(all);
  if (oneSideElement(L, R, els) !== undefined) return { kind: 'oneSide' };
  const reduced = echelon(integerRows(L, R, els), all.length);
  const dim = all.length - reduced.piv.length;
  if (dim === 0) return { kind: 'none' };
  if (dim > 1) return { kind: 'multi', dim };
  const coef = basisVector(reduced, all.length);
  return { kind: coef.some((x) => x <= 0n) ? 'notPositive' : 'unique', coef };
}

module.exports = {
  finiteSpecies, balancesExactly, coefficientsBalance, termsBalanceExactly, splitTerms, writtenCoefficients, textBalancesExactly,
  freeDimension, exactVerdict,
};
