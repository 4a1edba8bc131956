/*---- How the Balancer reads what students type ----*/
import { EQ_TEXT } from '../engine/terms.js';
import { BAL } from '../engine/bal.js';
import { q, qadd, qmul, bgcd, decimalFrac, frac } from './exact.js';
import { spKey, EQUILIBRIUM } from './species.js';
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

// Every arrow form, and the mark the parser cuts at.
const EVERY_ARROW = new RegExp(EQ_TEXT.ARROW.source + '|' + EQ_TEXT.ARROW_MARK, 'g');

// Text -> how many arrows it holds ("<=>" is one).
function arrowCount(t) {
  return (t.match(EVERY_ARROW) || []).length;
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
  const read = mendSpecies(body).replace(HALF_IN, (m, dot, d) => dot + (d || '0') + '.5')
    .replace(SPACED_CHARGE, '$1^$2$3').replace(BRACKET_CHARGE, '^$1$2');
  return read + state;
}

// Leading-fraction match -> [n, d] of BigInt, or null for a zero denominator.
function leadValue(m) {
  if (m[1] !== undefined) return decimalFrac(m[1] + '.' + m[2]);
  if (m[3] !== undefined) return frac([m[3], m[4]]);
  return q(BigInt(m[5] || '0') * 2n + 1n, 2n);
}

// Term {coef, text, mended} from EQ_TEXT (mendTerm) -> {coef: [n, d] or null when none typed,
// lead: whether a fraction or decimal opened it, mended: whether the term was cut or its
// coefficient read where the engine alone reads otherwise, text: the species as typed, read: as
// the engine should read it}.
function readTerm({ coef, text, mended = false }) {
  let c = coef ? [BigInt(coef), 1n] : null, t = text.trim();
  const m = !c && LEAD_FRACTION.exec(t);
  const v = m && leadValue(m);
  if (v) {
    c = v;
    t = t.slice(m[0].length);
  }
  return { coef: c, lead: !!v, mended, text: t, read: readSpeciesText(t) };
}

// Normalised text -> [left terms, right terms] as readTerm gives them, or null without two sides;
// the terms of EQ_TEXT, cut again where a "+" before a fraction also joins terms.
function readSides(t) {
  const sides = EQ_TEXT.terms(t);
  const join = /\s/.test(t.trim()) ? FRACTION_JOIN_SPACED : FRACTION_JOIN_COMPACT;
  return sides && sides.map((side) => side.flatMap(({ coef, text }) => text.split(join)
    .map((part, i) => ({ coef: i ? '' : coef, text: part }))).filter((x) => x.text.trim()).flatMap(mendTerm).map(readTerm));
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
// more after a lone symbol ("H20", "Na20"; "C10H20" is decene); never where the counts the
// letters would leave are past any formula's ("C9007199254740993").
function oLike(before, run) {
  if (!smallPieces(run)) return false;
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
// {over, text, equation, reread, coefs, zero, hints, L, R, formula, pair, error, composition,
// hydrate}:
// `over` the limit message (all else empty) or ''; `text` the species as read, in the engine's
// notation; `equation` true when the box holds an arrow; `L`, `R` its species (null unless the
// engine reads the equation), `formula` the one species of a box without an arrow (or null),
// `error` the engine's message when it reads neither ('' otherwise); `pair` the two species
// of "A + B ->" (what is mixed), or null; `coefs` the typed coefficients, reactants first, as
// [n, d] of BigInt ([1n, 1n] where none is typed), or null when none is typed at all; `reread`
// true when the species or coefficients read differ from the engine's reading of the box alone
// (and the engine accepts the reading); `zero` the message for a coefficient of 0, or '';
// `hints` the typing-mistake hints; `composition` and `hydrate` the data for a formula when the
// box gives them instead of a formula (readData), else null; `reactants` the species of
// "A + B + ... ->" with nothing after the arrow, or null; `named` true when names were read
// (chem/names.js), the text then holding their formulas; `arrow` EQUILIBRIUM when the box's arrow
// is "<=>" or "⇌", else ''.
export function readBox(box) {
  const none = {
    over: '', text: '', equation: false, reread: false, coefs: null, zero: '', hints: [],
    L: null, R: null, formula: null, pair: null, reactants: null, named: false, arrow: '', error: '',
    composition: null, hydrate: null,
  };
  if (box.length > MAX_CHARS) return { ...none, over: MSG_OVER };
  const words = readWords(box, capitalised);
  if (words?.error) return { ...none, text: box.trim(), named: true, error: words.error };
  const t = spaceCompact(normalise(words ? words.text : box)), plain = box.replace(DASHES, '-');
  if (!t.trim()) return none;
  const data = readData(t.trim());
  if (data) return { ...none, text: t.trim(), ...data };
  const equation = arrowCount(t) > 0, sides = equation ? readSides(t) : null;
  const terms = sides ? sides.flat() : [{ text: t, read: equation ? t : readSpeciesText(t) }];
  if (terms.length > MAX_SPECIES) return { ...none, over: MSG_OVER };
  const lead = terms.some((x) => x.lead || x.mended);
  const changed = lead || terms.some((x) => x.read !== x.text.trim());
  const text = !sides ? terms[0].read : changed ? sides.map((s) => s.map((x) => x.read).join(' + ')).join(' -> ') : t;
  const read = { L: null, R: null, formula: null, error: '', ...parseRead(text, equation) };
  const all = read.formula ? [read.formula] : read.L && [...read.L, ...read.R];
  // Each term with its species, where the engine's reading lines up with the terms.
  const aligned = all && all.length === terms.length;
  terms.forEach((x, i) => { x.sp = aligned ? all[i] : null; });
  const coefs = sides && terms.some((x) => x.coef) ? terms.map((x) => x.coef || [1n, 1n]) : null;
  return refusals({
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
  }, terms);
}

/*-- Formulas from data, and textbook forms the engine alone misreads --*/
// A box that gives a composition or a hydrate's masses holds data for a formula, not a formula:
// it is read here before any formula. The rest mends what textbooks print and students type
// that the engine alone reads otherwise, each reading said in "Read as", or refuses it.

const MSG_EMPTY_PART = (typed) => `Part of ${typed} has no atoms.`;
const hintStray = (mark) =>
  `Take out the stray "${mark}": a dot joins two parts of a formula, each with its atoms, as in CuSO4.5H2O.`;
const hintFindX = (salt) =>
  `To find x, give the masses before and after heating to constant mass: ${salt}.xH2O 2.50 g -> 1.60 g.`;

// A number in data as typed, sign and all, so that a zero or negative one can be named.
const NUM = '([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))';
// One element of a composition: its symbol, then after a space, ":" or "=" a percentage, a mass
// in grams or "rest" ("H2 g" stays a formula).
const COMP_ITEM = new RegExp(`([A-Z][a-z]?)(?:\\s+|\\s*[:=]\\s*)(?:${NUM}\\s*(%|g(?![A-Za-z]))|(?:the\\s+)?(rest)(?![A-Za-z]))`, 'y');
// The molar mass after a composition: "Mr 180", "Mr = 180", "M = 180 g/mol", "molar mass 180".
const COMP_MR = new RegExp(`(?:M_?r?|molar mass)\\s*[:=]?\\s*${NUM}(?:\\s*g\\s*/\\s*mol|\\s*g\\s*mol\\^?-1)?`, 'iy');
const COMP_SEP = /[\s,;]*/y;
const DOT_FORMS = '.\\u00b7\\u2022\\u2219*';
// A hydrate with x and its masses before and after heating: "CuSO4.xH2O 2.50 g -> 1.60 g",
// with "→" or "to" between the masses, or "2.50 g, anhydrous 1.60 g".
const HYDRATE_DATA = new RegExp(`^(\\S+?)\\s*[${DOT_FORMS}\\s]\\s*x\\s*H2O\\s*[,:]?\\s*${NUM}\\s*g?`
  + `\\s*(?:->|\\u2192|\\u27f6|=>|to|,\\s*anhydrous\\s*:?)\\s*${NUM}\\s*g?$`);
// A hydrate with x in a formula ("MgSO4.xH2O"): the salt before it.
const HYDRATE_X = new RegExp(`^(\\S+?)\\s*[${DOT_FORMS}\\s]\\s*x\\s*H2O$`);
// A space before a whole number (or ½) and H2O: water of crystallisation ("CuSO4 5H2O").
const HYDRATE_SPACE = /^(\S*[A-Za-z)\]]\d*)\s+(\d+|\d*\u00bd)\s*H2O$/;
// A charge after the closing square bracket of a complex is the whole complex's ("[Cu(H2O)6]2+").
const COMPLEX_CHARGE = /\](\d+)([+-])$/;
// Stray dots or commas at either end of a formula (".Cu", "H2O."); not a decimal point (".5O2").
const STRAY_ENDS = /^[.,\u00b7\u2022\u2219*]+(?!\d)|[.,\u00b7\u2022\u2219*]+$/g;
// A decimal point opening a term, with no 0 before it: the coefficient ".5O2" is 0.5.
const BARE_POINT = /^[.,]\d+(?=[A-Z([])/;
// A whole number, then a stray dot or comma, opening a term: the coefficient ("6.H2O", "6,H2O").
const STRAY_COEF = /^(\d+)\s*[.,\u00b7\u2022\u2219*]\s*(?=[A-Z([])/;
// A "+" joining two terms written without spaces: before a formula, or a whole number or
// fraction and a formula, or an electron ("Cu2++2e-" is Cu²⁺ and 2e⁻); never before a state
// ("H+(aq)") or another "+".
const COMPACT_JOIN = new RegExp('\\+(?=(?:\\d+(?:[.,/]\\d+)?|\\.\\d+|\\d*\u00bd)?(?:[A-Z[]|\\((?!(?:[sSlLgG]|[aA][qQ])\\))'
  + '|e(?:\\^?-|\\(-\\)|\u207b)?(?:$|\\+|\\()))');
// A whole number opening a part cut off a term, before a formula or an electron.
const PART_COEF = /^(\d+)(?=[A-Z([e])/;

// Text -> {items: [{el, text, unit: "%", "g" or "rest"}], mr: the molar mass as typed or ''},
// or null unless the whole text is a composition: element symbols each with a percentage, a
// mass in grams or "rest", separated by commas or spaces, then at most a molar mass.
function compositionOf(t) {
  const items = [];
  let at = 0, mr = '';
  const sticky = (re) => {
    re.lastIndex = at;
    const m = re.exec(t);
    if (m) at = re.lastIndex;
    return m;
  };
  while (sticky(COMP_SEP) && at < t.length) {
    const m = !mr && items.length ? sticky(COMP_MR) : null;
    if (m) {
      mr = m[1];
      continue;
    }
    const item = !mr && sticky(COMP_ITEM);
    if (!item) return null;
    items.push({ el: item[1], text: item[2] ?? '', unit: item[4] ? 'rest' : item[3] });
  }
  return items.some((x) => x.unit !== 'rest') ? { items, mr } : null;
}

// Salt formula as typed -> [its species, ''] or [null, the engine's message].
function saltOf(text) {
  try {
    return [BAL.parseSpecies(text), ''];
  } catch (e) {
    return [null, e.message];
  }
}

// Trimmed box text -> the parts of the record for data given instead of a formula:
// {composition}, {hydrate: {salt (species), text (as typed), before, after (masses as typed,
// '' for a hydrate given alone)}, hints}, {error, hints} for a hydrate whose salt the engine
// refuses; or null for a box that is no such data.
function readData(t) {
  const comp = compositionOf(t);
  if (comp) return { composition: comp };
  const m = HYDRATE_DATA.exec(t) || HYDRATE_X.exec(t);
  if (!m) return null;
  const [salt, error] = saltOf(m[1]);
  const hints = m[2] === undefined ? [hintFindX(m[1])] : [];
  if (!salt) return { error, hints };
  return { hydrate: { salt, text: m[1], before: m[2] ?? '', after: m[3] ?? '' }, hints };
}

// Species text without its state -> the same as textbooks mean it: stray dots or commas at
// either end dropped, a space before n H2O a hydrate's dot, a charge after "]" the complex's.
function mendSpecies(body) {
  return body.replace(STRAY_ENDS, '').trim().replace(HYDRATE_SPACE, '$1.$2H2O').replace(COMPLEX_CHARGE, ']^$1$2');
}

// Term {coef, text} -> the terms it stands for: a stray dot or comma after a whole number read
// as the coefficient ("6.H2O"), a decimal point with no 0 before it as a decimal (".5O2"), and a term without spaces cut where a "+" joins two
// ("MnO4-+8H++5e- -> ..."); each changed term marked `mended`.
function mendTerm({ coef, text }) {
  const t = text.trim(), stray = !coef && STRAY_COEF.exec(t);
  if (stray) return [{ coef: stray[1], text: t.slice(stray[0].length), mended: true }];
  if (!coef && BARE_POINT.test(t)) return [{ coef, text: '0' + t, mended: true }];
  if (/\s/.test(t)) return [{ coef, text }];
  const parts = t.split(COMPACT_JOIN).filter(Boolean);
  if (parts.length < 2) return [{ coef, text }];
  return parts.map((p, i) => {
    const m = i && PART_COEF.exec(p);
    return { coef: i ? (m ? m[1] : '') : coef, text: m ? p.slice(m[0].length) : p, mended: true };
  });
}

// Normalised text -> the same with spaces about its terms and its one arrow when it has no
// spaces at all ("Cu2++2e-->Cu" is "Cu2+ + 2e- -> Cu"), so it is read as if typed with them.
function spaceCompact(t) {
  const m = EQ_TEXT.ARROW.exec(t);
  if (/\s/.test(t) || !m || arrowCount(t) !== 1) return t;
  const side = (x) => x.split(COMPACT_JOIN).filter(Boolean).join(' + ');
  return `${side(t.slice(0, m.index))} ${m[0]} ${side(t.slice(m.index + m[0].length))}`;
}

// Counts of a run of digits split at its 0s -> true when each piece could be a count in a
// formula (under 100): the 0s could then be the letter O.
const smallPieces = (run) => run.split('0').every((p) => !p || Number(p) < 100);

// Species text as read -> the stray mark of an empty part of its formula (a dot with no atoms
// after it, or a count with none: "CuSO4..5H2O", "CuSO4.5.H2O", "CuSO4.5,H2O"), or ''.
function emptyPart(t) {
  const body = splitState(t)[1].replace(/\s+/g, '');
  if (ELECTRON_TEXT.test(body) || !/[.,\u00b7\u2022\u2219*]/.test(body)) return '';
  const f = body.replace(/[\u00b7\u2022\u2219*]/g, '.').replace(/(^|\.)(\d+)\.(\d+)/g, '$1$2,$3');
  const bad = f.split('.').find((part) => !/^(?:\d+(?:,\d+)?)?[^\d,]/.test(part));
  if (bad === undefined) return '';
  return /^\d+,/.test(bad) ? ',' : /[\u00b7\u2022\u2219*]/.exec(body)?.[0] || '.';
}

// Species -> true when every count is an exact number the Balancer can work with.
const exactCounts = (sp) => Object.values(sp.counts).every((n) => frac(n) !== null);

// Box text -> the salt of a term that is a hydrate with x, or ''.
const xSalt = (text) => HYDRATE_X.exec(splitState(text.trim())[1])?.[1] || '';

// The record as read, its terms -> the same, refusing what the engine alone would keep: an
// empty part of a formula (named in a hint) and one formula whose counts are past exact
// numbers; with the pointer to finding x where a term is a hydrate with x.
function refusals(rec, terms) {
  const salt = terms.map((x) => xSalt(x.text)).find(Boolean);
  const hints = salt ? [...rec.hints, hintFindX(salt)] : rec.hints;
  const empty = terms.find((x) => emptyPart(x.read));
  if (empty) {
    return { ...rec, L: null, R: null, formula: null, pair: null, reread: false,
      error: MSG_EMPTY_PART(empty.text.trim()), hints: [...hints, hintStray(emptyPart(empty.read))] };
  }
  if (rec.formula && !exactCounts(rec.formula)) return { ...rec, formula: null, reread: false, error: MSG_COUNT_LARGE, hints };
  return { ...rec, hints };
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
  const plain = f + (mag === 1 ? '' : mag) + sign, key = spKey(sp);
  if (!plainReadsBack.has(key)) {
    if (plainReadsBack.size >= MAX_REMEMBERED) plainReadsBack.clear();
    const back = BAL.parseSpecies(plain);
    plainReadsBack.set(key, back.f === sp.f && back.charge === sp.charge);
  }
  return plainReadsBack.get(key) ? plain : caret;
}

// Species key -> whether its charge written plainly reads back as the same species: the answer,
// the ionic equations and the half-reactions write the same few ions at every keystroke, so
// each is checked by the parser once. Bounded, since a paste can bring any number of them.
const plainReadsBack = new Map();
const MAX_REMEMBERED = 1000;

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

