/*---- How the Balancer reads what students type ----*/
import { EQ_TEXT } from '../engine/terms.js';
import { BAL } from '../engine/bal.js';
import { q, qadd, qmul, bgcd, decimalFrac, frac } from './exact.js';
import { EQUILIBRIUM } from './species.js';
import { readWords } from './names.js';

// Past these the box is declined before any reading: no student's equation comes near them,
// and a pasted page must not hold up the tab.
const MAX_CHARS = 1000;
const MAX_SPECIES = 30;
// Past this many digits a typed coefficient (numerator or denominator) is not checked: its
// totals would fill the screen, and no exercise uses numbers that long.
const MAX_COEF_DIGITS = 30;

const MSG_OVER = 'This is longer than the Balancer takes: at most 30 substances and 1,000 characters.';
const MSG_ZERO = 'A coefficient of 0 removes that substance: leave it out or use 1 or more.';
const MSG_COEF_LARGE = 'Coefficients this large cannot be checked.';
const MSG_COUNT_LARGE = 'Formulas with counts this large cannot be checked.';
const HINT_ARROWS = 'Write one arrow only, between the reactants and the products.';
const hintCapital = (right, typed) => `Element symbols start with a capital letter: ${right}, not ${typed}.`;
const HINT_CAPITAL = hintCapital('NaOH', 'naoh');
const hintSign = (forms) => `Write the charge after the number: ${forms}.`;
const hintZeroDigit = (right, typed) => `Oxygen is the letter O, not the digit 0: ${right}, not ${typed}.`;
const hintCount = (typed, n, el, charge, right) =>
  `${typed} gives ${n} atoms of ${el}: if ${charge} is the charge, write ${right}.`;

// Minus signs and en dashes, read as "-" (a phone's "–>" is then the arrow "->").
const DASHES = /[\u2212\u2013]/g;
// Long arrows: em dashes or doubled "=" before ">", or two or more hyphens before ">" after a
// space or at the start ("Cl-->" stays the chloride ion before an arrow, as the engine reads it).
const LONG_ARROW = /\u2014+>|==+>|(^|\s)--+>/g;
const EM_DASH = /\u2014+/g;
// A "+" that joins a term opening with a fraction, where the engine's separators expect a whole
// number or a formula after it: without whitespace, any such "+" ("C2H6+3.5O2"); with
// whitespace, one with whitespace before it and "½" after ("H2 +½O2"), as for whole numbers.
const FRACTION_JOIN_COMPACT = /\+(?=(?:\d+[.,/]\d+|\d*\u00bd)[A-Z([e])/;
const FRACTION_JOIN_SPACED = /(?<=\s)\+(?=\d*\u00bd)/;
// A fraction opening a term, before a formula: "3.5", "3,5", "7/2", "½", "1½".
const LEAD_FRACTION = /^(?:(\d+)[.,](\d+)|(\d+)\/(\d+)|(\d*)\u00bd)\s*(?=[A-Z([e])/;
const STATE_END = /\((?:s|l|g|aq)\)\s*$/i;
// A charge after a space ("SO4 2-") or in round brackets ("Fe(3+)"), at the end of a species.
const SPACED_CHARGE = /(\S)\s+(\d+)\s*([+-])$/;
const BRACKET_CHARGE = /\((\d*)([+-])\)$/;
// "½" opening a part of a formula (after a dot or at its start), with any whole number before it.
const HALF_IN = /(^|[.\u00b7\u2022\u2219*])(\d*)\u00bd/g;
const ELECTRON_TEXT = /^e\W*$/i;
// A sign before the number: "Fe+3", "Cu^+2".
const SIGN_FIRST = /^([A-Za-z\d()[\]]*[A-Za-z\d)\]])\^?([+-])(\d+)$/;
// A digit before a lone sign: the engine reads the sign as the charge and the digit as a count.
const DIGIT_THEN_SIGN = /^([^^]*?)(\d)\s*([+-])$/;

/*-- Reading the box --*/

// Text -> how many arrows it holds ("<=>" is one).
function arrowCount(t) {
  const every = new RegExp(EQ_TEXT.ARROW.source + '|' + EQ_TEXT.ARROW_MARK, 'g');
  return (t.match(every) || []).length;
}

// Box text -> the same with dashes and long arrows as the engine writes them.
function normalise(box) {
  let t = box.replace(DASHES, '-').replace(LONG_ARROW, (m, space) => (space ?? '') + '->');
  if (!arrowCount(t)) t = t.replace(EM_DASH, '->');
  return t;
}

// Species text -> [state suffix or '', the text before it].
function splitState(t) {
  const m = STATE_END.exec(t);
  return m ? [t.slice(m.index).trim(), t.slice(0, m.index).trimEnd()] : ['', t];
}

// Species text -> the text the engine reads as the student meant it: a charge after a space or
// in round brackets marked with a caret, "½" in a formula as 0.5.
function readSpeciesText(t) {
  const [state, body] = splitState(t.trim());
  const read = body.replace(HALF_IN, (m, dot, d) => dot + (d || '0') + '.5')
    .replace(SPACED_CHARGE, '$1^$2$3').replace(BRACKET_CHARGE, '^$1$2');
  return read + state;
}

// Leading-fraction match -> [n, d] of BigInt, or null for a zero denominator.
function leadValue(m) {
  if (m[1] !== undefined) return decimalFrac(m[1] + '.' + m[2]);
  if (m[3] !== undefined) return frac([m[3], m[4]]);
  return q(BigInt(m[5] || '0') * 2n + 1n, 2n);
}

// Term {coef, text} from EQ_TEXT -> {coef: [n, d] or null when none typed, lead: whether a
// fraction or decimal opened it, text: the species as typed, read: as the engine should read it}.
function readTerm({ coef, text }) {
  let c = coef ? [BigInt(coef), 1n] : null, t = text.trim();
  const m = !c && LEAD_FRACTION.exec(t);
  const v = m && leadValue(m);
  if (v) {
    c = v;
    t = t.slice(m[0].length);
  }
  return { coef: c, lead: !!v, text: t, read: readSpeciesText(t) };
}

// Normalised text -> [left terms, right terms] as readTerm gives them, or null without two sides;
// the terms of EQ_TEXT, cut again where a "+" before a fraction also joins terms.
function readSides(t) {
  const sides = EQ_TEXT.terms(t);
  const join = /\s/.test(t.trim()) ? FRACTION_JOIN_SPACED : FRACTION_JOIN_COMPACT;
  return sides && sides.map((side) => side.flatMap(({ coef, text }) => text.split(join)
    .map((part, i) => ({ coef: i ? '' : coef, text: part }))).filter((x) => x.text.trim()).map(readTerm));
}

// Text (an equation when it holds an arrow) -> its species in order, or null where the engine
// refuses it.
function speciesOf(text) {
  try {
    if (!arrowCount(text)) return [BAL.parseSpecies(text)];
    const { L, R } = BAL.parseEquation(text);
    return [...L, ...R];
  } catch {
    return null;
  }
}

// Box text, the text read, its species (null where the engine refuses the reading), whether a
// fraction opened a term -> true when the reading gives other species (formulas, charges,
// states, in order) or coefficients than the engine alone would.
function wasReread(plain, text, ours, fraction) {
  if (plain === text || !ours) return false;
  const engine = speciesOf(plain);
  return fraction || !engine || engine.length !== ours.length || engine.some((sp, i) => sp.f !== ours[i].f
    || sp.charge !== ours[i].charge || sp.state !== ours[i].state);
}

/*-- Hints for typing mistakes --*/

// Species text -> the capital-letter hint naming the formula as it should be typed, or ''.
function capitalHint(t) {
  const typed = splitState(t)[1].trim();
  if (/[A-Z]/.test(typed) || !/[a-z]/.test(typed) || ELECTRON_TEXT.test(typed)) return '';
  const right = capitalised(typed);
  return right ? hintCapital(right, typed) : HINT_CAPITAL;
}

// Lower-case pairs read as two one-letter symbols rather than one two-letter symbol: carbon
// monoxide and dioxide, nitrogen oxides and hydrogen fluoride are far more often typed than
// cobalt, nobelium or hafnium.
const TWO_SYMBOLS_FIRST = ['co', 'no', 'hf'];

// Symbol -> true when the engine knows it as an element.
function knownElement(sym) {
  try {
    return Object.hasOwn(BAL.parseSpecies(sym).counts, sym);
  } catch {
    return false;
  }
}

// Lower-case formula (from position i) -> the same with each element symbol capitalised,
// two-letter symbols preferred ("naoh" -> "NaOH", "cacl2" -> "CaCl2", "h2so4" -> "H2SO4",
// "co2" -> "CO2"), or '' when the letters do not read as known symbols.
function capitalised(t, i = 0) {
  if (i >= t.length) return '';
  if (!/[a-z]/.test(t[i])) {
    const rest = capitalised(t, i + 1);
    return i + 1 >= t.length || rest ? t[i] + rest : '';
  }
  const two = /^[a-z]{2}$/.test(t.slice(i, i + 2)) ? t[i].toUpperCase() + t[i + 1] : '';
  const one = t[i].toUpperCase();
  const order = TWO_SYMBOLS_FIRST.includes(t.slice(i, i + 2)) ? [one, two] : [two, one];
  for (const sym of order.filter(Boolean)) {
    if (!knownElement(sym)) continue;
    const end = i + sym.length, rest = capitalised(t, end);
    if (end >= t.length || rest) return sym + rest;
  }
  return '';
}

// Species text -> the hint for a sign before the charge's number, or ''.
function signHint(t) {
  const m = SIGN_FIRST.exec(splitState(t)[1].trim());
  if (!m) return '';
  const [, f, sign, n] = m, mag = n === '1' ? '' : n;
  return hintSign(/\d$/.test(f) || !mag ? `${f}^${mag}${sign}` : `${f}${mag}${sign} or ${f}^${mag}${sign}`);
}

// Formula before a count, the count's digits -> true when a 0 in them stands for the letter O:
// a 0 opening the count ("C02"), inside one of 20 or more ("K2Cr207"), or ending one of 20 or
// more after a lone symbol ("H20", "Na20"; "C10H20" is decene).
function oLike(before, run) {
  if (run[0] === '0') return true;
  if (!(Number(run) >= 20) || !run.includes('0')) return false;
  return !run.endsWith('0') || /^[A-Z][a-z]?$/.test(before);
}

// Species text -> the hint for the digit 0 typed for the letter O, or ''.
function zeroDigitHint(t) {
  const typed = splitState(t)[1].trim();
  const right = typed.replace(/\d+/g, (run, at) => {
    const before = typed.slice(0, at);
    return /(^|[A-Za-z([\])])$/.test(before) && oLike(before, run) ? run.replace(/0/g, 'O') : run;
  });
  return right !== typed && speciesOf(right) ? hintZeroDigit(right, typed) : '';
}

// Term {read: species text as read, sp: its species or null} -> the hint for a charge's digit
// read as a count of 20 or more, or ''.
function countHint({ read, sp }) {
  const typed = splitState(read)[1].trim(), m = DIGIT_THEN_SIGN.exec(typed);
  if (!m || !sp) return '';
  const big = Object.entries(sp.counts).find(([, n]) => n >= 20);
  if (!big || Math.abs(sp.charge) !== 1) return '';
  const [, body, digit, sign] = m;
  return hintCount(typed, big[1], big[0], digit + sign, `${body.trim()}^${digit}${sign}`);
}

// Normalised text, terms [{text: as typed, read: as read, sp: its species or null}] -> the
// hints, one of each kind at most; the capital-letter hint first, since a formula in lower case
// is the first thing to mend.
function hintsFor(t, terms) {
  const first = (f, by = (x) => x.text) => terms.map((x) => f(by(x))).find(Boolean) || '';
  return [
    first(capitalHint),
    first(signHint),
    first(zeroDigitHint),
    arrowCount(t) > 1 ? HINT_ARROWS : '',
    first(countHint, (x) => x),
  ].filter(Boolean);
}

/*-- The box as a whole --*/

// Text as read, whether it holds an arrow -> {L, R} or {formula}, each species parsed once, or
// {error: the engine's message for the text as an equation}: a box without an arrow that is no
// formula (or is an electron alone) asks for an arrow, as the engine says.
function parseRead(text, equation) {
  try {
    if (equation) return BAL.parseEquation(text);
    const formula = BAL.parseSpecies(text);
    if (!formula.e) return { formula };
  } catch (e) {
    if (equation) return { error: e.message };
  }
  try {
    return BAL.parseEquation(text);
  } catch (e) {
    return { error: e.message };
  }
}

// Terms of the left side as read, when the box is substances and an arrow with nothing after
// it -> their species (what is put together), else null.
function reactantsOf(sides) {
  if (!sides || sides[1].length || !sides[0].length) return null;
  try {
    return sides[0].map((x) => BAL.parseSpecies(x.read));
  } catch {
    return null;
  }
}

// Terms of the left side as read -> the two species of "A + B ->" (what is mixed), else null.
function pairOf(sides) {
  const r = reactantsOf(sides);
  return r && r.length === 2 ? r : null;
}

// Box text -> the box as read, one record every part of the Balancer takes:
// {over, text, equation, reread, coefs, zero, hints, L, R, formula, pair, error}:
// `over` the limit message (all else empty) or ''; `text` the species as read, in the engine's
// notation; `equation` true when the box holds an arrow; `L`, `R` its species (null unless the
// engine reads the equation), `formula` the one species of a box without an arrow (or null),
// `error` the engine's message when it reads neither ('' otherwise); `pair` the two species
// of "A + B ->" (what is mixed), or null; `coefs` the typed coefficients, reactants first, as
// [n, d] of BigInt ([1n, 1n] where none is typed), or null when none is typed at all; `reread`
// true when the species or coefficients read differ from the engine's reading of the box alone
// (and the engine accepts the reading); `zero` the message for a coefficient of 0, or '';
// `hints` the typing-mistake hints; `reactants` the species of "A + B + ... ->" with nothing
// after the arrow, or null; `named` true when names were read (chem/names.js), the text then
// holding their formulas; `arrow` EQUILIBRIUM when the box's arrow is "<=>" or "⇌", else ''.
export function readBox(box) {
  const none = {
    over: '', text: '', equation: false, reread: false, coefs: null, zero: '', hints: [],
    L: null, R: null, formula: null, pair: null, reactants: null, named: false, arrow: '', error: '',
  };
  if (box.length > MAX_CHARS) return { ...none, over: MSG_OVER };
  const words = readWords(box, capitalised);
  if (words?.error) return { ...none, text: box.trim(), named: true, error: words.error };
  const t = normalise(words ? words.text : box), plain = box.replace(DASHES, '-');
  if (!t.trim()) return none;
  const equation = arrowCount(t) > 0, sides = equation ? readSides(t) : null;
  const terms = sides ? sides.flat() : [{ text: t, read: equation ? t : readSpeciesText(t) }];
  if (terms.length > MAX_SPECIES) return { ...none, over: MSG_OVER };
  const lead = terms.some((x) => x.lead);
  const changed = lead || terms.some((x) => x.read !== x.text.trim());
  const text = !sides ? terms[0].read : changed ? sides.map((s) => s.map((x) => x.read).join(' + ')).join(' -> ') : t;
  const read = { L: null, R: null, formula: null, error: '', ...parseRead(text, equation) };
  const all = read.formula ? [read.formula] : read.L && [...read.L, ...read.R];
  // Each term with its species, where the engine's reading lines up with the terms.
  const aligned = all && all.length === terms.length;
  terms.forEach((x, i) => { x.sp = aligned ? all[i] : null; });
  const coefs = sides && terms.some((x) => x.coef) ? terms.map((x) => x.coef || [1n, 1n]) : null;
  return {
    ...none,
    ...read,
    text,
    equation,
    reread: wasReread(plain, text, all, lead),
    coefs,
    zero: coefs && coefs.some((c) => c[0] === 0n) ? MSG_ZERO : '',
    hints: hintsFor(t, terms),
    pair: read.error ? pairOf(sides) : null,
    reactants: read.error ? reactantsOf(sides) : null,
    named: !!words,
    arrow: /<=>|\u21cc/.test(t) ? EQUILIBRIUM : '',
  };
}

/*-- The verdict on typed coefficients --*/

// Species lists, exact coefficients -> atom rows [label, left, right] of exact totals (elements
// in order of first appearance, then "charge" when any species is charged), or null when a
// count has no exact value.
function exactRows(L, R, cf) {
  const all = [...L, ...R], labels = BAL.atomTable(L, R).map((row) => row[0]);
  const zero = [0n, 1n], rows = labels.map((label) => [label, zero, zero]);
  for (let i = 0; i < all.length; i++) {
    for (const row of rows) {
      const x = row[0] === 'charge' ? all[i].charge : all[i].counts[row[0]] || 0;
      const v = frac(x);
      if (!v) return null;
      const col = i < L.length ? 1 : 2;
      row[col] = qadd(row[col], qmul(v, cf[i]));
    }
  }
  return rows;
}

// L, R, coefficients (one per species, reactants first: [n, d] pairs, BigInts or whole numbers)
// -> {checked, balanced, text, rows, off, divide, multiply}: `text` the verdict ("Balanced.",
// "Not balanced: H, charge", or why it cannot be checked), `rows` exact atom rows, `off` those
// that differ, `divide` the common factor of balanced whole coefficients (1n if none),
// `multiply` what turns balanced fractions into whole numbers (1n if none). Exact at any size
// up to MAX_COEF_DIGITS digits; never NaN or Infinity.
export function judge(L, R, coefs) {
  const cf = coefs.map(frac);
  const verdict = (text, more = {}) => ({
    checked: false, balanced: false, text, rows: [], off: [], divide: 1n, multiply: 1n, ...more,
  });
  if (cf.length !== L.length + R.length || cf.some((c) => !c)) {
    throw new Error('Assertion error: one coefficient per species');
  }
  if (cf.some((c) => c[0] < 0n)) throw new Error('Assertion error: coefficients are never negative');
  if (cf.some(([n, d]) => String(n).length > MAX_COEF_DIGITS || String(d).length > MAX_COEF_DIGITS)) {
    return verdict(MSG_COEF_LARGE);
  }
  if (cf.some((c) => c[0] === 0n)) return verdict(MSG_ZERO);
  const rows = exactRows(L, R, cf);
  if (!rows) return verdict(MSG_COUNT_LARGE);
  const off = rows.filter(([, l, r]) => l[0] !== r[0] || l[1] !== r[1]);
  if (off.length) return verdict('Not balanced: ' + off.map((r) => r[0]).join(', '), { checked: true, rows, off });
  const multiply = cf.reduce((m, c) => m / bgcd(m, c[1]) * c[1], 1n);
  const divide = multiply > 1n ? 1n : cf.reduce((g, c) => bgcd(g, c[0]), 0n);
  const text = multiply > 1n
    ? `Balanced, with fractions: multiply every coefficient by ${multiply} for whole numbers.`
    : divide > 1n ? `Balanced, but every coefficient can be divided by ${divide}.` : 'Balanced.';
  return verdict(text, { checked: true, balanced: true, rows, divide, multiply });
}

/*-- Plain text in the engine's notation --*/

// Species -> its formula and charge as plain text the parser reads back to the same species
// ("Fe2+", "SO4^2-", "e-"): after a digit, a charge is marked with a caret so it reads as one.
export function spText(sp) {
  if (sp.e) return 'e-';
  const f = sp.f.replace(/,/g, '.');
  if (!sp.charge) return f;
  const mag = Math.abs(sp.charge), sign = sp.charge > 0 ? '+' : '-';
  const caret = f + '^' + (mag === 1 ? '' : mag) + sign;
  if (mag > 1 && /\d$/.test(f)) return caret;
  const plain = f + (mag === 1 ? '' : mag) + sign;
  const back = BAL.parseSpecies(plain);
  return back.f === sp.f && back.charge === sp.charge ? plain : caret;
}

// Coefficient (a number) -> its text, nothing for 1.
const coefText = (k) => (String(k) === '1' ? '' : String(k));

// Species lists, coefficients (optional), arrow ("->" unless given) -> the equation as plain
// text in the engine's notation, coefficients before formulas, states kept:
// "2MnO4- + 5H2O2 + 6H+ -> ...", "N2 + 3H2 ⇌ 2NH3".
export function eqText(L, R, cl, cr, arrow = '->') {
  const side = (list, c) => list.map((sp, i) => (c ? coefText(c[i]) : '') + spText(sp)
    + (sp.state ? '(' + sp.state + ')' : '')).join(' + ');
  return side(L, cl) + ' ' + arrow + ' ' + side(R, cr);
}

// Two Term lists ([species, coefficient] pairs) -> the same plain text.
export function termsText(A, Z) {
  return eqText(A.map((t) => t[0]), Z.map((t) => t[0]), A.map((t) => t[1]), Z.map((t) => t[1]));
}

