/*---- Moles and masses ----*/
import { AR, AR_EXAM } from '../data/atomicweights.js';
import { BAL } from '../engine/bal.js';
import { superscript } from './species.js';
const MSG_AMOUNT = 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.';
const MSG_TOO_LARGE = 'Too large: at most 10\u00b9\u00b2 g (a million tonnes).';
const MSG_NOT_GAS = 'Not a gas here: give a mass (g) or an amount (mol).';
const MSG_UNIT = (u) => `Unknown unit "${u}": use g, kg, mg, t, mol, dm3 or cm3.`;
const MSG_NO_AR = (el) => `No atomic weight for ${el}`;

// Volume of a mole of any gas at room temperature and pressure, in dm³.
const RTP = 24.0;
// The largest mass a typed quantity may stand for, in grams.
const MAX_GRAMS = 1e12;
// Unit in lower case, as typed in any case ("G", "Mol", "DM3") -> [what it measures, how many
// grams, moles or dm³ one of it is].
const UNITS = {
  '': ['g', 1], g: ['g', 1], kg: ['g', 1e3], mg: ['g', 1e-3], t: ['g', 1e6], tonne: ['g', 1e6], tonnes: ['g', 1e6],
  mol: ['mol', 1], mole: ['mol', 1], moles: ['mol', 1],
  dm3: ['dm3', 1], 'dm\u00b3': ['dm3', 1], l: ['dm3', 1],
  cm3: ['dm3', 1e-3], 'cm\u00b3': ['dm3', 1e-3], ml: ['dm3', 1e-3],
};
// A typed quantity: a number (point and exponent allowed), then its unit, with or without a space.
const QUANTITY = /^([+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)\s*(\S*)$/i;
// Formulas that are gases when no state is written; the second list only as products, since
// as reactants without a state they are usually solutions.
const GASES = ' H2 O2 N2 Cl2 F2 CO2 CO NO NO2 N2O SO2 H2S CH4 C2H6 C3H8 C4H10 C2H4 C2H2 He Ne Ar ';
const PRODUCT_GASES = ' NH3 HCl ';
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

// Species record (or formula text), exam rounding -> molar mass in g/mol; electrons and
// charges add nothing. Throws the parser's message for text it cannot read.
export function molarMass(species, exam = false) {
  const sp = typeof species === 'string' ? BAL.parseSpecies(species) : species;
  let m = 0;
  for (const el of Object.keys(sp.counts)) m += sp.counts[el] * arNumber(arText(el, exam));
  return m;
}

// Digits after the point in a printed number.
const decimals = (t) => (String(t).split('.')[1] || '').length;

// Part, whole -> the part as a percentage of the whole (NaN when the whole is nothing).
const percent = (part, whole) => (whole > 0 ? (100 * part) / whole : NaN);

// Species, exam rounding -> {mr, rows}: a row per element in order of appearance (a hydrate's
// water counted in its H and O), {el, n atoms, ar as printed, subText = n × ar (exact, as
// worked by hand), pct of the mass}.
export function formulaMass(sp, exam = false) {
  const mr = molarMass(sp, exam);
  const rows = Object.keys(sp.counts).map((el) => {
    const n = sp.counts[el], ar = arText(el, exam), sub = n * arNumber(ar);
    return { el, n, ar, subText: sub.toFixed(decimals(ar) + decimals(n)), pct: percent(sub, mr) };
  });
  return { mr, rows };
}

/*---- Names and figures as text ----*/


// Number, decimal places -> fixed-point text rounded half up on the decimal value (so 0.125
// gives 0.13), or a dash for no number.
export function fixed(x, d) {
  if (!Number.isFinite(x)) return DASH;
  const s = String(Number(x.toFixed(9)));
  return s.includes('e') ? x.toFixed(d) : Number(Math.round(s + 'e' + d) + 'e-' + d).toFixed(d);
}

// Number -> three significant figures, trailing zeros kept ("2.00", "0.0500", "12300"), as
// "1.23 × 10⁶" when very large or small, a dash for no number.
export function sig3(x) {
  if (!Number.isFinite(x)) return DASH;
  if (x === 0) return '0';
  const a = Math.abs(x);
  if (a >= 1e6 || a < 1e-4) {
    const [m, e] = x.toExponential(2).split('e');
    return m + ' \u00d7 10' + superscript(Number(e));
  }
  const p = x.toPrecision(3);
  return p.includes('e') ? String(Number(p)) : p;
}

// Molar mass, exam rounding -> 2 decimal places; 1 in exam mode when it is whole or a half.
export function massText(m, exam = false) {
  return fixed(m, exam && Math.abs(m * 2 - Math.round(m * 2)) < 1e-9 ? 1 : 2);
}

// Percentage -> 1 decimal place (a dash for none).
export const pctText = (x) => fixed(x, 1);

/*---- Reacting quantities ----*/

// Species, whether it is a product -> whether it counts as a gas: written (g), or with no
// state one of the common gases.
export function isGas(sp, product) {
  if (sp.state) return sp.state === 'g';
  if (sp.charge) return false;
  const t = ' ' + sp.f + ' ';
  return GASES.includes(t) || (product && PRODUCT_GASES.includes(t));
}

// Typed text, molar mass, whether a gas -> null when blank, {mol} for a good quantity, or
// {error: a short message} for anything else.
export function readQuantity(text, mm, gas) {
  const t = String(text ?? '').trim();
  if (!t) return null;
  const m = QUANTITY.exec(t);
  const x = m ? Number(m[1]) : NaN;
  if (!(x > 0 && x < Infinity)) return { error: MSG_AMOUNT };
  const unit = m[2].toLowerCase();
  if (!Object.hasOwn(UNITS, unit)) return { error: MSG_UNIT(m[2]) };
  const [kind, f] = UNITS[unit];
  if (kind === 'dm3' && !gas) return { error: MSG_NOT_GAS };
  const mol = kind === 'g' ? (x * f) / mm : kind === 'mol' ? x : (x * f) / RTP;
  if (!(mol * mm <= MAX_GRAMS)) return { error: MSG_TOO_LARGE };
  return mol > 0 ? { mol } : { error: MSG_AMOUNT };
}

// One typed box: its text and its last good text -> [mol or nothing, message ('' when the text
// is good)]. A bad text shows its message while the last good one still counts, so the other
// rows stay as they were.
function typedBox(text, ok, mm, gas) {
  const q = readQuantity(text, mm, gas) || {};
  return [q.error ? readQuantity(ok, mm, gas)?.mol : q.mol, q.error || ''];
}

// Rows [{k, product, given}] (given in mol or nothing) -> [extent of reaction in mol (NaN when
// nothing is given), the given reactants]: what the given reactant that runs out first allows
// (the smallest amount over its coefficient) or, with no reactant given, what the given product
// that needs the most asks for.
function extentOf(rows) {
  const given = rows.filter((r) => r.k > 0 && r.given > 0), reac = given.filter((r) => !r.product);
  const per = (r) => r.given / r.k;
  return [reac.length ? Math.min(...reac.map(per)) : given.length ? Math.max(...given.map(per)) : NaN, reac];
}

// Given reactants [{k, given, mm, name}], extent of reaction in mol -> the sentence under the
// table: with two or more, which limits (the first to run out) and each other's excess in grams
// (or that none is left); else ''.
function limitMessage(reac, x) {
  if (reac.length < 2) return '';
  const limit = reac.find((r) => r.given / r.k === x);
  const left = reac.filter((r) => r.given - r.k * x > 1e-9 * r.given)
    .map((r) => `${sig3((r.given - r.k * x) * r.mm)} g of ${r.name}`);
  return left.length ? `Limiting reactant: ${limit.name}. Left over: ${left.join(', ')}.`
    : 'The given reactants react exactly: nothing is left over.';
}

// Table rows [{k, product, gas, mm, mx (exam molar mass), name}], typed boxes per row
// [{given, givenOk, actual, actualOk}] (texts, any may be missing), exam rounding ->
// {cells: [{mm, mol, mass, vol, yield, ae}], notes: [{given, actual}], msg}: every figure as
// text ('' where nothing follows), by the coefficients from the extent of reaction; each box's
// message ('' when its text is good); the sentence under the table.
export function figures(rows, typed, exam = false) {
  const notes = [];
  const data = rows.map((r, i) => {
    const mm = exam ? r.mx : r.mm, t = typed[i] || {};
    const [given, gNote] = typedBox(t.given, t.givenOk, mm, r.gas);
    const [actual, aNote] = typedBox(t.actual, t.actualOk, mm, r.gas);
    notes.push({ given: gNote, actual: aNote });
    return { ...r, mm, given, actual };
  });
  const [x, reac] = extentOf(data);
  const reactants = data.reduce((s, r) => s + (r.product ? 0 : r.k * r.mm), 0);
  const shown = (v, f = sig3) => (Number.isFinite(v) ? f(v) : '');
  const pct = (v) => pctText(v) + ' %';
  const cells = data.map((r) => {
    const mol = r.k * x;
    return {
      mm: massText(r.mm, exam), mol: shown(mol), mass: shown(mol * r.mm), vol: r.gas ? shown(mol * RTP) : '',
      yield: r.product && r.actual > 0 ? shown(percent(r.actual, mol), pct) : '',
      ae: r.product ? pct(percent(r.k * r.mm, reactants)) : '',
    };
  });
  return { cells, notes, msg: limitMessage(reac, x) };
}

