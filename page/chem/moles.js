/*---- Moles and masses ----*/
import { AR, AR_EXAM } from '../data/atomicweights.js';
import { BAL } from '../engine/bal.js';
import { superscript } from './species.js';
const MSG_NO_AR = (el) => `No atomic weight for ${el}`;
const DASH = '\u2014';

/*---- Atomic weights and formula masses ----*/

// Element symbol, exam rounding -> the atomic weight as printed: "15.999", "[97]", or on exam
// data sheets "16", "35.5"; throws for a symbol the table lacks.
export function arText(el, exam = false) {
  if (!Object.hasOwn(AR, el)) throw new Error(MSG_NO_AR(el));
  const t = AR[el];
  if (!exam || t[0] === '[') return t;
  return Object.hasOwn(AR_EXAM, el) ? AR_EXAM[el] : String(Math.round(Number(t)));
}

// Printed atomic weight -> its number (brackets dropped).
const arNumber = (t) => Number(t[0] === '[' ? t.slice(1, -1) : t);

// Exam rounding -> {symbol: atomic weight as a number}, for every element of the table: read
// from the printed weights once, as every row of every table at every keystroke needs them.
const arNumbers = [false, true].map((exam) => {
  let table = null;
  return () => table || (table = Object.fromEntries(Object.keys(AR).map((el) => [el, arNumber(arText(el, exam))])));
});

// Species record (or formula text), exam rounding -> molar mass in g/mol; electrons and
// charges add nothing. Throws the parser's message for text it cannot read.
export function molarMass(species, exam = false) {
  const sp = typeof species === 'string' ? BAL.parseSpecies(species) : species;
  const ar = arNumbers[exam ? 1 : 0]();
  let m = 0;
  for (const el of Object.keys(sp.counts)) m += sp.counts[el] * (Object.hasOwn(ar, el) ? ar[el] : arNumber(arText(el, exam)));
  return m;
}

// Digits after the point in a printed number.
const decimals = (t) => (String(t).split('.')[1] || '').length;

// Part, whole -> the part as a percentage of the whole (NaN when the whole is nothing).
export const percentOf = (part, whole) => (whole > 0 ? (100 * part) / whole : NaN);

// Species, exam rounding -> {mr, rows}: a row per element in order of appearance (a hydrate's
// water counted in its H and O), {el, n atoms, ar as printed, subText = n × ar (exact, as
// worked by hand), pct of the mass}.
export function formulaMass(sp, exam = false) {
  const mr = molarMass(sp, exam);
  const rows = Object.keys(sp.counts).map((el) => {
    const n = sp.counts[el], ar = arText(el, exam), sub = n * arNumber(ar);
    return { el, n, ar, subText: sub.toFixed(decimals(ar) + decimals(n)), pct: percentOf(sub, mr) };
  });
  return { mr, rows };
}

/*---- Figures as text ----*/

// Number, decimal places -> fixed-point text rounded half up on the decimal value (so 0.125
// gives 0.13), or a dash for no number.
export function fixed(x, d) {
  if (!Number.isFinite(x)) return DASH;
  const s = String(Number(x.toFixed(9)));
  return s.includes('e') ? x.toFixed(d) : Number(Math.round(s + 'e' + d) + 'e-' + d).toFixed(d);
}

// Number, significant figures (3 unless given) -> the number to that many, trailing zeros kept
// ("2.00", "0.0500", "12300"), as "1.23 × 10⁶" when very large or small, a dash for no number.
export function sigText(x, n = 3) {
  if (!Number.isFinite(x)) return DASH;
  if (x === 0) return '0';
  const a = Math.abs(x);
  if (a >= 1e6 || a < 1e-4) {
    const [m, e] = x.toExponential(n - 1).split('e');
    return m + ' \u00d7 10' + superscript(Number(e));
  }
  const p = x.toPrecision(n);
  return p.includes('e') ? String(Number(p)) : p;
}

// Molar mass, exam rounding -> 2 decimal places; 1 in exam mode when it is whole or a half.
export function massText(m, exam = false) {
  return fixed(m, exam && Math.abs(m * 2 - Math.round(m * 2)) < 1e-9 ? 1 : 2);
}

// Percentage -> 1 decimal place (a dash for none).
export const pctText = (x) => fixed(x, 1);
