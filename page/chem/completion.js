/*---- Completing skeletons and half-equations ----*/
import { BAL } from '../engine/bal.js';
import { eqText } from './reading.js';
import { frac, babs, bgcd, nullVector } from './exact.js';
import { spKey, unsupplied, WATER, PROTON, HYDROXIDE, ELECTRON } from './species.js';

const NEXT_SEPARATE = 'Write each reaction separately.';
const NEXT_NOTHING = 'Adding water, H\u207a, OH\u207b or electrons does not balance it either.';
const howHalf = (medium) => `Balanced by the half-reaction method, in ${medium} solution.`;

// What a solution supplies and a half-equation adds, with the names the line gives them, in the
// order the line lists them: "Completed with 4 H₂O and 8 H⁺".
const NAMES = [[WATER, 'H\u2082O'], [PROTON, 'H\u207a'], [HYDROXIDE, 'OH\u207b'], [ELECTRON, 'e\u207b']];

/*-- One exact solve over whole numbers --*/

// Columns [species, +1n left or -1n right] -> integer rows: one per element, one for charge
// when any species is charged.
function rowsOf(cols) {
  const labels = BAL.atomTable(cols.map((col) => col[0]), []).map((row) => row[0]);
  return labels.map((e) => {
    const fr = cols.map(([sp, s]) => {
      const v = frac(e === 'charge' ? sp.charge : sp.counts[e] || 0);
      if (!v) throw new Error('count');
      return [v[0] * s, v[1]];
    });
    const l = fr.reduce((m, [, d]) => m / bgcd(m, d) * d, 1n);
    return fr.map(([n, d]) => n * (l / d));
  });
}

// L, R, added species -> {dim, v} of the columns L, added (either side), R.
function solve(L, R, added) {
  const cols = [...L.map((sp) => [sp, 1n]), ...added.map((sp) => [sp, 1n]), ...R.map((sp) => [sp, -1n])];
  try {
    return nullVector(rowsOf(cols), cols.length);
  } catch {
    return { dim: -1 };
  }
}

/*-- The answer --*/

// Terms of each side ([species, whole coefficient]), how it was reached -> the answer record,
// or null when a coefficient is past what doubles hold exactly.
function answer(left, right, how) {
  const [L, R] = [left, right].map((side) => side.map((t) => t[0]));
  const [cl, cr] = [left, right].map((side) => side.map((t) => Number(t[1])));
  if (![...cl, ...cr].every(Number.isSafeInteger)) return null;
  return { L, R, cl, cr, how, text: eqText(L, R, cl, cr) };
}

// Terms of a result, the typed side -> the terms with typed records (states kept) in place of
// equal ones, or null unless every typed substance of that side is among them.
function keepTyped(terms, typed) {
  const out = terms.map(([sp, c]) => [typed.find((t) => spKey(t) === spKey(sp)) || sp, c]);
  return typed.every((t) => out.some(([sp]) => sp === t)) ? out : null;
}

// L, R, medium -> the half-reaction method's answer on the skeleton without typed H₂O, H⁺ and
// OH⁻ (the method adds its own), or null.
function byHalfMethod(L, R, medium) {
  if ([...L, ...R].some((sp) => sp.e)) return null;
  let r;
  try {
    r = BAL.halfMethod(unsupplied(L), unsupplied(R), medium);
  } catch {
    return null;
  }
  const left = keepTyped(r.L, L), right = keepTyped(r.R, R);
  return left && right ? answer(left, right, howHalf(medium)) : null;
}

// Added species and their signed coefficients, medium -> the line saying what was added.
function howAdded(added, v, medium) {
  const used = NAMES.flatMap(([s, name]) => {
    const i = added.findIndex((sp) => spKey(sp) === spKey(s));
    return i >= 0 && v[i] !== 0n ? [`${babs(v[i])} ${name}`] : [];
  });
  const list = used.slice(0, -1).join(', ') + (used.length > 1 ? ' and ' : '') + used.at(-1);
  // Electrons come last in the list; anything before them came from the solution.
  const half = used.at(-1).endsWith(NAMES[3][1]);
  const where = !half ? `, as in ${medium} solution`
    : used.length > 1 ? `, as a half-equation in ${medium} solution` : ', as a half-equation';
  return `Completed with ${list}${where}.`;
}

// L, R, added species, their solve {dim, v} -> true for one balanced form with every typed
// substance on its own side (the added ones on either).
function typedPositive(L, added, { dim, v }) {
  const n = L.length, m = added.length;
  return dim === 1 && v.every((x, i) => (i >= n && i < n + m) || x > 0n);
}

// L, R, added species, their solve, medium -> the answer with each added species on whichever
// side the solution puts it (none where its coefficient is 0), or null.
function withAdded(L, R, added, sol, medium) {
  if (!typedPositive(L, added, sol)) return null;
  const { v } = sol, n = L.length, m = added.length, a = v.slice(n, n + m);
  const extra = (sign) => added.map((sp, i) => [sp, sign * a[i]]).filter(([, x]) => x > 0n);
  const left = [...L.map((sp, i) => [sp, v[i]]), ...extra(1n)];
  const right = [...R.map((sp, i) => [sp, v[n + m + i]]), ...extra(-1n)];
  return answer(left, right, howAdded(added, a, medium));
}

// L, R -> true for a half-equation: at most one substance on each side (at least one in all)
// apart from typed H₂O, H⁺ and OH⁻, and no electron typed.
function isHalfEquation(L, R) {
  const own = (side) => unsupplied(side).length;
  return ![...L, ...R].some((sp) => sp.e) && own(L) <= 1 && own(R) <= 1 && own(L) + own(R) >= 1;
}

// L, R -> true when an element other than H and O stands on one side only: nothing a solution
// supplies can balance it, so no completion is tried.
function oneSided(L, R) {
  const els = (side) => new Set(side.flatMap((sp) => Object.keys(sp.counts).filter((e) => sp.counts[e] !== 0)));
  const l = els(L), r = els(R);
  const only = (a, b) => [...a].some((e) => e !== 'H' && e !== 'O' && !b.has(e));
  return only(l, r) || only(r, l);
}

// L, R (species lists), medium ("acidic" or "basic") -> null when the typed equation already
// has exactly one balanced form; else the first of the half-reaction method on the skeleton and
// the completion with what the medium supplies that gives one balanced form with every typed
// substance on its side: {L, R, cl, cr (whole numbers), how, text (plain, engine notation)};
// else {next}: the next step for the student.
// Every answer of the method is a balanced form of the typed species with the medium's own, so
// one solve with those added tells when the method cannot succeed, and it is not run.
export function complete(L, R, medium) {
  if (oneSided(L, R)) return { next: NEXT_NOTHING };
  const own = solve(L, R, []);
  if (typedPositive(L, [], own)) return null;
  const next = { next: own.dim > 1 ? NEXT_SEPARATE : NEXT_NOTHING };
  const typed = new Set([...L, ...R].map(spKey));
  // H⁺ or OH⁻ before water, electrons last: the order added terms are written on a side
  // ("MnO4- + 8H+ + 5e-", "MnO4- + 2H2O + 3e-").
  const added = [medium === 'basic' ? HYDROXIDE : PROTON, WATER].filter((sp) => !typed.has(spKey(sp)));
  const ext = solve(L, R, added);
  const possible = ext.dim > 1 || typedPositive(L, added, ext);
  const found = (possible && byHalfMethod(L, R, medium)) || withAdded(L, R, added, ext, medium);
  if (found || !isHalfEquation(L, R)) return found || next;
  const withE = [...added, ELECTRON];
  // Electrons alone last: the oxide ion of a melt ("O2- -> O2") also takes H⁺ up as water, so
  // beside water and H⁺ it has two balanced forms, and with electrons alone one.
  return withAdded(L, R, withE, solve(L, R, withE), medium)
    || withAdded(L, R, [ELECTRON], solve(L, R, [ELECTRON]), medium) || next;
}

