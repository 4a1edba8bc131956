/*---- Formulas from data: the empirical and molecular formula from a composition ----*/
import { BAL } from '../engine/bal.js';
import { arText, molarMass, fixed, pctText } from './moles.js';
import { plainFormula } from './species.js';

// The exam's rule for making ratios whole: the smallest multiplier up to this that brings
// every ratio within NEAR_WHOLE of a whole number (1.5 takes 2, 1.33 takes 3, 1.25 takes 4).
const MAX_MULTIPLIER = 6;
const NEAR_WHOLE = 0.1;
// Percentages rounded in the data may add up to 100 give or take this.
const SUM_WITHIN = 1;
// What doubles lose in a division: a ratio this close to the edge of NEAR_WHOLE is inside it.
const FUZZ = 1e-9;

const MSG_NOT_ELEMENT = (el) => `${el} is not an element symbol.`;
const MSG_TWICE = (el) => `${el} is given twice: give each element once.`;
const MSG_NOT_POSITIVE = (el, typed) => `Each percentage or mass must be more than 0: ${el} has ${typed}.`;
const MSG_MIXED = 'Give every element as a percentage, or every one as a mass in grams.';
const MSG_REST_MASS = 'Only percentages can leave an element as the rest: give the others as percentages.';
const MSG_TWO_RESTS = 'Only one element can be the rest.';
const MSG_NOTHING_LEFT = (total, el) => `These percentages add up to ${total}%: nothing is left for ${el}.`;
const MSG_SUM = (total) => `These percentages add up to ${total}%: is an element missing?`;
const MSG_MR = (typed) => `The molar mass must be more than 0, not ${typed}.`;
const MSG_NO_MULTIPLIER = `No multiplier from 1 to ${MAX_MULTIPLIER} brings every ratio within ${NEAR_WHOLE} of a whole`
  + ' number, so no formula is given: check the figures.';
const MSG_NOT_MULTIPLE = (mr, f, mass) =>
  `Mr ${mr} is not a whole-number multiple of ${f}, formula mass ${mass}: check the Mr.`;

// Symbol -> true when the table of atomic weights has it.
function hasWeight(el) {
  try {
    return !!arText(el);
  } catch {
    return false;
  }
}

// Items as read [{el, text, unit}] -> the first message their figures call for, or ''.
function itemsMessage(items) {
  const unknown = items.find((x) => !hasWeight(x.el));
  if (unknown) return MSG_NOT_ELEMENT(unknown.el);
  const twice = items.find((x, i) => items.findIndex((y) => y.el === x.el) !== i);
  if (twice) return MSG_TWICE(twice.el);
  const given = items.filter((x) => x.unit !== 'rest');
  const bad = given.find((x) => !(Number(x.text) > 0));
  if (bad) return MSG_NOT_POSITIVE(bad.el, bad.text + (bad.unit === '%' ? '%' : ' g'));
  if (new Set(given.map((x) => x.unit)).size > 1) return MSG_MIXED;
  const rests = items.length - given.length;
  if (rests > 1) return MSG_TWO_RESTS;
  return rests && given[0].unit === 'g' ? MSG_REST_MASS : '';
}

// Composition as read {items: [{el, text, unit}], mr} -> {unit: '%' or 'g', items: [{el, text,
// rest, value}], mr: number or null} with "the rest" worked out, or {msg} for figures that
// cannot give a formula.
function checked({ items, mr }) {
  const msg = itemsMessage(items);
  if (msg) return { msg };
  const unit = items.find((x) => x.unit !== 'rest').unit;
  const total = items.reduce((s, x) => s + (x.unit === 'rest' ? 0 : Number(x.text)), 0);
  const rest = items.find((x) => x.unit === 'rest');
  if (rest && !(100 - total > FUZZ)) return { msg: MSG_NOTHING_LEFT(pctText(total), rest.el) };
  if (!rest && unit === '%' && Math.abs(total - 100) > SUM_WITHIN + FUZZ) return { msg: MSG_SUM(pctText(total)) };
  if (mr && !(Number(mr) > 0)) return { msg: MSG_MR(mr) };
  const value = (x) => (x === rest ? 100 - total : Number(x.text));
  return { unit, mr: mr ? Number(mr) : null, items: items.map((x) => ({ el: x.el, text: x.text, rest: x === rest, value: value(x) })) };
}

// Ratios (each 1 or more) -> the smallest multiplier from 1 to MAX_MULTIPLIER that brings each
// within NEAR_WHOLE of a whole number, or 0 when none does.
function multiplierOf(ratios) {
  for (let k = 1; k <= MAX_MULTIPLIER; k++) {
    if (ratios.every((r) => Math.abs(r * k - Math.round(r * k)) <= NEAR_WHOLE + FUZZ)) return k;
  }
  return 0;
}

// [element, count] pairs -> the species with those counts, in that order.
const speciesOf = (pairs) => BAL.parseSpecies(pairs.map(([el, n]) => el + (n === 1 ? '' : n)).join(''));

// Empirical formula rows [{el, whole}], its formula mass, molar mass, exam rounding -> the
// molecular formula: {n: the molar mass over the formula mass, multiple, formula, mass}, or
// {n, msg} when that is no whole number.
function molecularOf(rows, empirical, mass, mr, exam) {
  const n = mr / mass, multiple = Math.round(n);
  if (multiple < 1 || Math.abs(n - multiple) > NEAR_WHOLE + FUZZ) {
    return { n, msg: MSG_NOT_MULTIPLE(String(mr), plainFormula(empirical), fixed(mass, 2)) };
  }
  const formula = speciesOf(rows.map((r) => [r.el, r.whole * multiple]));
  return { n, multiple, formula, mass: molarMass(formula, exam) };
}

// Composition as read (reading.js readBox), exam rounding -> the working of the empirical
// formula as an exam table: {msg} for figures that cannot give one; else {unit, mr, rows: [{el,
// text, rest, value, ar (as printed), amount, ratio, scaled, whole}], smallest, k: the multiplier
// (0 when none up to 6 makes the ratios whole: `none` then says so, and there is no formula),
// rounded: [{fig, whole}] for each figure taken as a whole number, formula, mass, molecular
// (molecularOf, or null without a molar mass)}.
export function empiricalFormula(comp, exam = false) {
  const c = checked(comp);
  if (c.msg) return { msg: c.msg };
  const rows = c.items.map((x) => ({ ...x, ar: arText(x.el, exam), amount: x.value / molarMass(x.el, exam) }));
  const smallest = Math.min(...rows.map((r) => r.amount));
  for (const r of rows) r.ratio = r.amount / smallest;
  const k = multiplierOf(rows.map((r) => r.ratio));
  const base = { msg: '', unit: c.unit, mr: c.mr, rows, smallest, k };
  if (!k) return { ...base, none: MSG_NO_MULTIPLIER, rounded: [], formula: null, mass: NaN, molecular: null };
  for (const r of rows) {
    r.scaled = r.ratio * k;
    r.whole = Math.round(r.scaled);
  }
  const rounded = rows.map((r) => ({ fig: fixed(r.scaled, 2), whole: r.whole })).filter((x) => x.fig !== fixed(x.whole, 2));
  const formula = speciesOf(rows.map((r) => [r.el, r.whole])), mass = molarMass(formula, exam);
  const molecular = c.mr ? molecularOf(rows, formula, mass, c.mr, exam) : null;
  return { ...base, none: '', rounded, formula, mass, molecular };
}
