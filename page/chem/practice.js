/*---- Practice: the bank, drawing exercises, marking attempts, and worksheets ----*/
// Every answer is the engine's own (the balancer, or the completion of a skeleton); nothing
// here is written by hand. Marking reuses the Balancer's exact judge of typed coefficients.
import { BAL } from '../engine/bal.js';
import { EQ_TEXT } from '../engine/terms.js';
import { judge, eqText, spText } from './reading.js';
import { answerOf } from './workout.js';
import { fracText } from './exact.js';
import { spKey, isSupplied, plainFormula, MINUS } from './species.js';
import { molarMass, massText, sigText } from './moles.js';
import { readTyped, readNumber } from './units.js';

const MSG_RIGHT = 'Balanced.';
const msgFactor = (d) => `Balanced, but every coefficient can be divided by ${d}: try again with the smallest whole numbers.`;
const MSG_WHOLE = 'Try again with the smallest whole numbers.';
const MSG_BALANCED_OTHER = 'Balanced, but not with the substances of the answer.';
const msgAlso = (list) => `The answer also has ${list}.`;
const msgNotIn = (list) => `Not in the answer: ${list}.`;
const msgOtherSide = (list) => `On the other side in the answer: ${list}.`;
const MSG_TYPE = 'Type a coefficient before each formula that needs one, then press Enter.';
const msgComplete = (medium) => `Add H\u2082O, H\u207a or OH\u207b and electrons where they belong (${medium} solution),`
  + ' then the coefficients, and press Enter.';
const msgScore = (right, of) => `Balanced first time: ${right} of ${of}`;

const MSG_MASS_RIGHT = 'Right.';
const msgMassNote = (n, ans) => `Right. Give it to ${n} significant figures, as the data: ${ans} g.`;
const MSG_NOT_MASS = 'Give a mass, in g.';
const MSG_MASS_WRONG = 'Not right.';
const msgRatioOut = (ratio) => `Not right: this leaves out the ratio from the equation, ${ratio}.`;
const msgRatioInverted = (ratio) => `Not right: this turns the ratio from the equation upside down; it is ${ratio}.`;
const msgSwapped = (g, a) => `Not right: this swaps the two molar masses: divide by the molar mass of ${g} and multiply by that of ${a}.`;
const MSG_ATOMS_EXAM = 'Use the rounded atomic masses of exam data sheets.';
const MSG_ATOMS_IUPAC = 'Use IUPAC atomic masses.';
const MSG_SHEET_NO = 'Give a sheet number from 1 to 9999.';

// Exercises on a worksheet: balancing first, then reacting masses.
const SHEET_BALANCE = 6;
const SHEET_MASS = 4;
const SHEET_MAX = 9999;
// Within this fraction of the answer a typed mass is right, whatever its figures.
const MASS_TOLERANCE = 0.01;
// Data given to fewer figures than this still asks for this many in the answer.
const MIN_FIGURES = 2;

/*-- The bank --*/

// Species list -> the keys of those a solution does not supply and that are not electrons,
// sorted: what a skeleton and its completion share.
const ownKeys = (side) => side.filter((sp) => !sp.e && !isSupplied(sp)).map(spKey).sort().join(' ');
// Species list -> all their keys, sorted.
const allKeys = (side) => side.map(spKey).sort().join(' ');
// Species -> true when it carries a charge or is an electron.
const charged = (sp) => sp.e || sp.charge !== 0;

// Bank data {names, equations}, the heating catalogue, a level -> the entries of that level,
// parsed only (answers are worked out when an entry is drawn): {n (its place in the bank),
// text (the skeleton in the engine's notation), L, R, level, kind ('heated', 'burns' or
// 'reacts'), medium, names (formula -> name), charged (an ion or electron in the skeleton)}.
export function bankLevel(data, heat, level) {
  return data.equations.map((e, n) => [e, n]).filter(([e]) => e.level === level).map(([e, n]) => {
    const row = e.heat ? heat.find((h) => h.n === e.heat) : null;
    const skeleton = row ? EQ_TEXT.terms(row.e).map((side) => side.map((t) => t.text).join(' + ')).join(' -> ') : e.eq;
    const { L, R } = BAL.parseEquation(skeleton);
    return {
      n, text: eqText(L, R), L, R, level, kind: row ? 'heated' : e.kind || 'reacts', medium: e.medium || 'acidic',
      names: e.names ? { ...data.names, ...e.names } : data.names, charged: [...L, ...R].some(charged),
    };
  });
}

// Entries already worked out, with what follows from their answers.
const workedOut = new WeakMap();

// Entry -> {answer {L, R, cl, cr, text, how}, completed (the answer adds species), ones (every
// coefficient 1 and nothing added: nothing to type)}, from the engine (the balancer, or the
// completion of a skeleton), worked out once; throws for an entry the engine cannot answer,
// which the bank's test keeps from happening.
export function workedEntry(entry) {
  if (workedOut.has(entry)) return workedOut.get(entry);
  const { L, R } = entry, answer = answerOf(L, R, entry.medium);
  if (!answer.L) throw new Error(`No answer for ${entry.text}: ${answer.msg}`);
  const completed = allKeys(answer.L) !== allKeys(L) || allKeys(answer.R) !== allKeys(R);
  const ones = !completed && [...answer.cl, ...answer.cr].every((k) => k === 1);
  return workedOut.set(entry, { answer, completed, ones }).get(entry);
}

// Entries, random source, how many, which may be taken -> up to that many distinct entries
// that may be taken, in the order drawn; each is tried once at most.
function drawSome(pool, rnd, count, ok = () => true) {
  const xs = pool.slice(), out = [];
  for (let i = 0; i < xs.length && out.length < count; i++) {
    const j = i + Math.floor(rnd() * (xs.length - i));
    [xs[i], xs[j]] = [xs[j], xs[i]];
    if (ok(xs[i])) out.push(xs[i]);
  }
  return out;
}

// Entry -> true when balancing it asks for something to be typed.
const toType = (e) => !workedEntry(e).ones;

// Entry -> true when it serves reacting-mass questions: no ions or electrons, in the skeleton or
// its answer (at level 3, the molecular redox equations).
const forMass = (e) => !e.charged && !workedEntry(e).completed;

// Entries of a level, random source, the entry drawn last (or null) -> an entry to balance,
// never the last one twice in a row while there is another, or null when there is none.
export function drawBalance(bank, rnd, last = null) {
  const others = bank.filter((e) => e !== last);
  return drawSome(others, rnd, 1, toType)[0] || (last && toType(last) ? last : null);
}

// Entries of a level, random source, the entry drawn last (or null) -> an entry for a mass
// question, never the last one twice in a row while there is another, or null.
export function drawForMass(bank, rnd, last = null) {
  return drawSome(bank.filter((e) => e !== last), rnd, 1, forMass)[0] || (last && forMass(last) ? last : null);
}

// Entry -> what the student is asked to do before typing: the prompt under the box.
export const balancePrompt = (entry) => (workedEntry(entry).completed ? msgComplete(entry.medium) : MSG_TYPE);

/*-- Marking typed coefficients --*/

// Signed exact total of a charge row ("+2", "−1", "0") or an element's ("8", "7/2").
function totalText(label, v) {
  const t = fracText(v).replace('-', MINUS);
  return label === 'charge' && v[0] > 0n ? '+' + t : t;
}

// Rows that differ [label, left, right] -> "O: 8 on the left, 10 on the right; charge: …".
export function differences(off) {
  return off.map(([label, l, r]) => `${label === 'charge' ? 'Charge' : label}: ${totalText(label, l)} on the left, `
    + `${totalText(label, r)} on the right`).join('; ') + '.';
}

// Species -> its formula as written in a sentence (plain text, sub- and superscripts).
const nameOf = (sp) => plainFormula(sp);
// Formulas -> "A", "A and B", "A, B and C".
const listed = (xs) => (xs.length > 1 ? xs.slice(0, -1).join(', ') + ' and ' + xs.at(-1) : xs[0]);

// The answer {L, R}, the box as read -> sentences naming the substances that differ from the
// answer's, side by side: missing, on the wrong side, not in it at all ([] when they agree).
function speciesNotes(answer, read) {
  const sides = [[answer.L, read.L, read.R], [answer.R, read.R, read.L]];
  const missing = [], across = [], extra = [];
  for (const [want, here, there] of sides) {
    const keys = new Set(here.map(spKey)), other = new Set(there.map(spKey));
    for (const sp of want) {
      if (keys.has(spKey(sp))) continue;
      (other.has(spKey(sp)) ? across : missing).push(nameOf(sp));
    }
  }
  const known = new Set([...answer.L, ...answer.R].map(spKey));
  for (const sp of [...read.L, ...read.R]) if (!known.has(spKey(sp))) extra.push(nameOf(sp));
  return [
    missing.length ? msgAlso(listed(missing)) : '',
    across.length ? msgOtherSide(listed(across)) : '',
    extra.length ? msgNotIn(listed([...new Set(extra)])) : '',
  ].filter(Boolean);
}

// Entry drawn, the box as read (chem/reading.js readBox) -> the marking: {state, text, balanced}.
// state 'other' when the box holds another equation than the one drawn (the Balancer marks it
// as usual), 'blank' before anything is typed, 'right' for the answer in its smallest whole
// numbers, 'over' for a balanced answer with a common factor or fractions, 'wrong' otherwise;
// `balanced` true when the typed coefficients balance (an attempt in itself).
export function markBalance(entry, read) {
  if (!read.L || read.over) return { state: 'other', text: '', balanced: false };
  if (ownKeys(read.L) !== ownKeys(entry.L) || ownKeys(read.R) !== ownKeys(entry.R)) {
    return { state: 'other', text: '', balanced: false };
  }
  const same = allKeys(read.L) === allKeys(entry.L) && allKeys(read.R) === allKeys(entry.R);
  if (!read.coefs && same) return { state: 'blank', text: balancePrompt(entry), balanced: false };
  if (read.zero) return { state: 'wrong', text: read.zero, balanced: false };
  const v = judge(read.L, read.R, read.coefs || [...read.L, ...read.R].map(() => 1));
  if (!v.checked) return { state: 'wrong', text: v.text, balanced: false };
  const notes = speciesNotes(workedEntry(entry).answer, read);
  if (v.balanced && !notes.length) {
    if (v.divide > 1n) return { state: 'over', text: msgFactor(v.divide), balanced: true };
    if (v.multiply > 1n) return { state: 'over', text: `${v.text} ${MSG_WHOLE}`, balanced: true };
    return { state: 'right', text: MSG_RIGHT, balanced: true };
  }
  const head = v.balanced ? MSG_BALANCED_OTHER : `${v.text}. ${differences(v.off)}`;
  return { state: 'wrong', text: [head, ...notes].join(' '), balanced: v.balanced };
}

// The box as read -> a key that is the same exactly when the same attempt is typed again (the
// same substances and coefficients, however spaced).
export const attemptKey = (read) => [...read.L || [], '>', ...read.R || []].map((x) => (x === '>' ? x : spKey(x))).join(' ')
  + '|' + (read.coefs || []).map((c) => c.join('/')).join(',');

/*-- The score --*/

// One draw's scoring {scored, pending}, an event -> {scored, pending, point}: point true (right
// first time), false (not), or null (nothing counted). Events: 'right', 'over' (balanced with a
// common factor or fractions: no mark off the first time, right first time if the next attempt
// is the smallest form), 'wrong', 'shown' (the answer opened before an attempt counted), 'leave'
// (Next: a draw left without an attempt is not scored; one left pending counts as not right).
export function scoreStep(st, event) {
  const done = (point) => ({ scored: true, pending: false, point });
  if (st.scored) return { ...st, point: null };
  if (event === 'right') return done(true);
  if (event === 'over' && !st.pending) return { scored: false, pending: true, point: null };
  if (event === 'leave' && !st.pending) return { ...st, point: null };
  return done(false);
}

// Tally {right, of} -> the score line.
export const scoreText = ({ right, of }) => msgScore(right, of);

/*-- Figures --*/

// Typed grams, figures typed, a value -> true when within 1% of it, or equal to it rounded to
// the figures typed (at least 2).
function agrees(g, figures, value) {
  if (!(value > 0) || !(g > 0)) return false;
  if (Math.abs(g - value) <= MASS_TOLERANCE * value) return true;
  const rounded = Number(value.toPrecision(Math.min(figures, 21)));
  return figures >= MIN_FIGURES && Math.abs(g - rounded) <= 1e-9 * rounded;
}

/*-- Reacting-mass questions --*/

// Random source -> a mass in grams as text: a whole number from 2 to 100, or one decimal from
// 1.1 to 49.9 with a digit other than 0 after the point.
function drawGrams(rnd) {
  if (rnd() < 0.5) return String(2 + Math.floor(rnd() * 99));
  return `${1 + Math.floor(rnd() * 49)}.${1 + Math.floor(rnd() * 9)}`;
}

// Entry, side list, index -> {sp, k, name, f (formula in plain text)}.
function partOf(entry, side, cf, i) {
  const sp = side[i];
  return { sp, k: cf[i], name: entry.names[spText(sp)], f: plainFormula(sp) };
}

// Named substance -> "calcium carbonate, CaCO₃".
const named = (p) => `${p.name}, ${p.f}`;

// Entry, random source, exam rounding -> a question: {entry, given, asked, others (the other
// reactants), grams (text), exam, text (the question), atoms (the setting it states), answer
// (in g), figures (of the data)}. The given substance is a reactant (the fuel when something
// burns), the asked one a product.
export function massQuestion(entry, rnd, exam) {
  const { L, R, cl, cr } = workedEntry(entry).answer;
  const reactants = L.map((sp, i) => partOf(entry, L, cl, i));
  const fuels = entry.kind === 'burns' ? reactants.filter((p) => spText(p.sp) !== 'O2') : reactants;
  const given = fuels[Math.floor(rnd() * fuels.length)];
  const asked = partOf(entry, R, cr, Math.floor(rnd() * R.length));
  const others = reactants.filter((p) => p !== given);
  const grams = drawGrams(rnd);
  const how = entry.kind === 'heated' ? 'is heated' : entry.kind === 'burns' ? 'burns'
    : others.length ? `reacts with an excess of ${listed(others.map((p) => p.name))}` : 'reacts';
  const mg = molarMass(given.sp, exam), ma = molarMass(asked.sp, exam);
  return {
    entry, given: { ...given, mm: mg }, asked: { ...asked, mm: ma }, others, grams, exam,
    text: `What mass of ${named(asked)}, forms when ${grams} g of ${named(given)}, ${how}?`,
    atoms: exam ? MSG_ATOMS_EXAM : MSG_ATOMS_IUPAC,
    answer: (Number(grams) / mg) * (asked.k / given.k) * ma,
    figures: Math.max(MIN_FIGURES, readNumber(grams, 0).sig),
  };
}

// Question -> the ratio from the equation as written: "2 NaHCO₃ : 1 Na₂CO₃".
const ratioText = (q) => `${q.given.k} ${q.given.f} : ${q.asked.k} ${q.asked.f}`;

// Question -> the answer as shown, to the data's figures and at least 3.
export const answerText = (q) => sigText(q.answer, Math.max(3, q.figures));

// Question -> the working, step by step: moles of the given, the ratio, the mass asked.
export function massWorking(q) {
  const { given: g, asked: a, exam } = q;
  const n = Number(q.grams) / g.mm, na = n * a.k / g.k;
  const ratio = a.k === g.k ? `the same, ${sigText(na)}` : `${sigText(n)} mol \u00d7 ${a.k} \u00f7 ${g.k} = ${sigText(na)}`;
  return [
    `Moles of ${g.name}: ${q.grams} g \u00f7 ${massText(g.mm, exam)} g/mol = ${sigText(n)} mol`,
    `Ratio from the equation, ${ratioText(q)}: ${ratio} mol of ${a.f}`,
    `Mass of ${a.name}: ${sigText(na)} mol \u00d7 ${massText(a.mm, exam)} g/mol = ${answerText(q)} g`,
  ];
}

// Typed answer -> {g: grams, figures} (a number alone is in grams), {g: 0} for a number that is
// not above 0, or {error} for anything that is not a mass.
export function readMass(text) {
  const t = readTyped(text);
  if (t?.notPositive) return { g: 0, figures: 0 };
  if (!t || t.error || (t.kind !== 'mass' && t.kind !== 'none')) return { error: MSG_NOT_MASS };
  return { g: t.base, figures: t.sig };
}

// Question, the typed grams and figures -> the sentence naming the slip the answer matches,
// or '' for none: the ratio left out, the ratio inverted, the molar masses swapped.
function slipOf(q, g, figures) {
  const n = Number(q.grams) / q.given.mm, r = q.asked.k / q.given.k;
  const slips = [
    [n * q.asked.mm, msgRatioOut(ratioText(q))],
    [n * q.asked.mm / r, msgRatioInverted(ratioText(q))],
    [(Number(q.grams) / q.asked.mm) * r * q.given.mm, msgSwapped(q.given.f, q.asked.f)],
  ];
  return slips.find(([value]) => agrees(g, figures, value))?.[1] || '';
}

// Question, typed answer -> {right, text, working}: right within 1% or to the figures typed;
// a right answer to fewer figures than the data gets a note; a wrong one that matches a slip
// names it. The working is shown with every marking.
export function markMass(q, typed) {
  const t = readMass(typed);
  if (t.error) return { right: false, text: t.error, working: [] };
  const working = massWorking(q);
  if (agrees(t.g, t.figures, q.answer)) {
    const text = t.figures < q.figures ? msgMassNote(q.figures, sigText(q.answer, q.figures)) : MSG_MASS_RIGHT;
    return { right: true, text, working };
  }
  return { right: false, text: slipOf(q, t.g, t.figures) || MSG_MASS_WRONG, working };
}

/*-- Worksheets --*/

// Sheet number, level, exam rounding -> a random source in [0, 1) that gives the same numbers
// for the same three every time (FNV-1a of the three, then mulberry32), never the clock.
export function sheetRandom(number, level, exam) {
  let h = 2166136261;
  for (const c of `${number}|${level}|${exam ? 1 : 0}`) h = Math.imul(h ^ c.charCodeAt(0), 16777619);
  let a = h >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Typed sheet number -> the number (1 to 9999), or {error}.
export function readSheetNo(text) {
  const t = String(text ?? '').trim();
  return /^\d{1,4}$/.test(t) && Number(t) >= 1 && Number(t) <= SHEET_MAX ? Number(t) : { error: MSG_SHEET_NO };
}

// Entries of the level, sheet number, level, exam rounding -> the sheet: {number, level, exam,
// balance: [entries], mass: [questions]}; the same three always give the same sheet.
export function makeSheet(bank, number, level, exam) {
  const rnd = sheetRandom(number, level, exam);
  const balance = drawSome(bank, rnd, SHEET_BALANCE, toType);
  const mass = drawSome(bank, rnd, SHEET_MASS, forMass).map((e) => massQuestion(e, rnd, exam));
  return { number, level, exam, balance, mass };
}
