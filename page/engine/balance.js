/*---- Balancing by the null space ----*/
import { fr, fdiv, fsub, fmul, fsafe, lcm, gcd } from './fractions.js';
const MSG_NO_FORM = 'No balanced form exists \u2014 check the formulas (and charges).';
const MSG_NOT_POSITIVE = 'This cannot be balanced with all substances on the sides given '
  + '(a substance may be on the wrong side, or not take part).';
const msgOneSide = (e, side) => `${e} appears only on the ${side} side, `
  + 'so the equation cannot be balanced. Check the formulas.';

// Species, symbol -> its atoms, 0 if none.
function countOf(sp, e) {
  return e in sp.counts ? sp.counts[e] : 0;
}

// Species -> every element symbol in order of first appearance.
export function elsOf(sps) {
  const els = [];
  for (const sp of sps) for (const e of Object.keys(sp.counts)) if (!els.includes(e)) els.push(e);
  return els;
}

// Rows, column count -> null-space basis of fraction vectors; throws.
export function nullspace(M, ncol) {
  const A = M.map((row) => row.map((x) => fr(x)));
  const pivots = [];
  for (let c = 0; c < ncol && pivots.length < A.length; c++) {
    const r = pivots.length;
    const p = A.findIndex((row, i) => i >= r && row[c][0] !== 0);
    if (p < 0) continue;
    [A[r], A[p]] = [A[p], A[r]];
    const pv = A[r][c];
    A[r] = A[r].map((x) => fdiv(x, pv));
    for (let i = 0; i < A.length; i++) {
      const k = A[i][c];
      if (i !== r && k[0] !== 0) A[i] = A[i].map((x, j) => fsub(x, fmul(k, A[r][j])));
    }
    pivots.push(c);
  }
  const free = [...Array(ncol).keys()].filter((c) => !pivots.includes(c));
  return free.map((f) => {
    const v = Array.from({ length: ncol }, () => [0, 1]);
    v[f] = [1, 1];
    pivots.forEach((p, i) => { v[p] = fr(-A[i][f][0], A[i][f][1]); });
    return v;
  });
}

// Fractions -> least proportional integers, first non-zero positive; throws.
export function toInts(v) {
  const L = v.reduce((m, x) => fsafe(lcm(m, x[1])), 1);
  const n = v.map((x) => fsafe(x[0] * L) / x[1]);
  const g = n.reduce((a, x) => gcd(a, x), 0) || 1;
  const w = n.map((x) => x / g);
  return w.find((x) => x !== 0) < 0 ? w.map((x) => 0 - x) : w; // 0 - x: no −0 entries
}

// L, R -> {coef, els} or {multi, dim, els}; throws the messages above.
export function balance(L, R) {
  const all = [...L, ...R];
  const els = elsOf(all);
  const sign = (i) => (i < L.length ? 1 : -1);
  const rows = els.map((e) => all.map((sp, i) => sign(i) * countOf(sp, e)));
  if (all.some((sp) => sp.charge !== 0)) rows.push(all.map((sp, i) => sign(i) * sp.charge));
  for (const e of els) {
    const left = L.some((sp) => countOf(sp, e) !== 0);
    const right = R.some((sp) => countOf(sp, e) !== 0);
    if (left !== right) throw new Error(msgOneSide(e, left ? 'left' : 'right'));
  }
  const basis = nullspace(rows, all.length);
  if (basis.length === 0) throw new Error(MSG_NO_FORM);
  if (basis.length > 1) return { multi: true, dim: basis.length, els };
  const coef = toInts(basis[0]);
  if (coef.some((x) => x <= 0)) throw new Error(MSG_NOT_POSITIVE);
  return { coef, els };
}

// L, R, coefficients -> rows [element, left, right], and a charge row if charged.
export function atomTable(L, R, cl, cr) {
  const total = (side, cf, val) => side.reduce((s, sp, i) => s + val(sp) * (cf ? cf[i] : 1), 0);
  const row = (label, val) => [label, total(L, cl, val), total(R, cr, val)];
  const rows = elsOf([...L, ...R]).map((e) => row(e, (sp) => countOf(sp, e)));
  if ([...L, ...R].some((sp) => sp.charge !== 0)) rows.push(row('charge', (sp) => sp.charge));
  return rows;
}
