/*---- What the Balancer works out from the box ----*/
// The chemistry decisions behind every part of the Balancer, taken once per keystroke from the
// box as read: which answer is shown, what is oxidised and reduced, which equation the ionic
// view and the reacting quantities take, and what the half-reaction method says.
import { BAL } from '../engine/bal.js';
import { eqText, judge } from './reading.js';
import { complete } from './completion.js';
import { ionicEquation, stateHint, halfOnNet } from './ionic.js';
import { closeTo, spKey, unsupplied } from './species.js';

// Number of independent forms -> the message for an equation that mixes reactions.
const MSG_MULTI = (dim) => `This has ${dim} independent balanced forms: it mixes separate reactions.`;

/*-- The answer --*/

// Species lists, medium -> the answer: the balancer's one form, or a completion of the skeleton;
// {L, R, cl, cr, text, how} (how '' for the balancer's own form) or {msg, next} when there is none.
export function answerOf(L, R, medium) {
  let res;
  try {
    res = BAL.balance(L, R);
  } catch (e) {
    res = { msg: e.message };
  }
  if (res.coef) {
    const cl = res.coef.slice(0, L.length), cr = res.coef.slice(L.length);
    return { L, R, cl, cr, text: eqText(L, R, cl, cr), how: '' };
  }
  const done = complete(L, R, medium);
  if (done && done.L) return { ...done, cl: done.cl.map(Number), cr: done.cr.map(Number) };
  return { msg: res.multi ? MSG_MULTI(res.dim) : res.msg, next: done ? done.next : '' };
}

/*-- What is oxidised and what is reduced --*/

// Element, oxidation number in one species, its side (0 left, 1 right), every entry -> "oxidised",
// "reduced", both joined by "and", or "". The one answer to "what changes", for the list and
// the half-reaction section alike: a number that also occurs for the element on the other side
// is taken to stay (the O of H2O beside NaOH), so only numbers found on one side alone are marked.
export function redoxWord(el, v, side, all) {
  const other = all.filter((x) => x.side !== side && typeof x.on[el] === 'number').map((x) => x.on[el]);
  if (!other.length || other.some((w) => closeTo(w, v))) return '';
  const higher = other.some((w) => w > v), lower = other.some((w) => w < v);
  const rises = side ? lower : higher, falls = side ? higher : lower;
  return [rises && 'oxidised', falls && 'reduced'].filter(Boolean).join(' and ');
}

// Sides -> each distinct species with its oxidation numbers (worked out once each), reasons
// and change words: [{sp, side, on, how, sets, words}].
export function redoxEntries(L, R) {
  const ox = new Map(), seen = new Set();
  const oxOf = (sp) => ox.get(spKey(sp)) || ox.set(spKey(sp), BAL.oxNums(sp)).get(spKey(sp));
  // Each species once a side: the same formula on both sides is what "stays" is judged by.
  const all = [...L.map((sp) => [sp, 0]), ...R.map((sp) => [sp, 1])]
    .filter(([sp, side]) => !sp.e && !seen.has(spKey(sp) + side) && seen.add(spKey(sp) + side))
    .map(([sp, side]) => ({ sp, side, ...oxOf(sp) }));
  const words = (x) => Object.fromEntries(Object.entries(x.on)
    .map(([el, v]) => [el, v === null ? '' : redoxWord(el, v, x.side, all)]));
  const shown = new Set();
  return all.filter(({ sp }) => !shown.has(spKey(sp)) && shown.add(spKey(sp))).map((x) => ({ ...x, words: words(x) }));
}

// Entries -> {ox, red}: the elements marked oxidised and those marked reduced, anywhere.
export function redoxSummary(entries) {
  const ox = new Set(), red = new Set();
  for (const { words } of entries) {
    for (const [el, w] of Object.entries(words)) {
      if (w.includes('oxidised')) ox.add(el);
      if (w.includes('reduced')) red.add(el);
    }
  }
  return { ox: [...ox], red: [...red] };
}

/*-- The half-reaction section --*/

// Entries, summary -> why the half-reaction method cannot split a reaction the list calls redox:
// {both: the element going both ways} or {ox, red, holder: the species holding both}, or null.
function noSplitWhy(entries, { ox, red }) {
  const both = ox.find((el) => red.includes(el));
  if (both) return { both };
  const holder = entries.find(({ sp }) => ox.some((el) => el in sp.counts) && red.some((el) => el in sp.counts));
  return holder ? { ox, red, holder: holder.sp } : null;
}

// Sides, medium, whether the answer is a completed skeleton -> the half-reaction method's result
// on the sides, or else, for a completed skeleton, on it without the water, H⁺ and OH⁻ typed
// (the method adds its own), as the completion did; throws.
function halfResult(L, R, medium, completed) {
  try {
    return BAL.halfMethod(L, R, medium);
  } catch (e) {
    if (!completed) throw e;
    const l = unsupplied(L), r = unsupplied(R);
    if (l.length === L.length && r.length === R.length || !l.length || !r.length) throw e;
    return BAL.halfMethod(l, r, medium);
  }
}

// Sides, medium, entries, the answer (or null), its ionic equations (or null) -> the
// half-reaction section: {r, medium, onNet} for the method on the sides or else on the net ionic
// equation; else {half: 'oxidation' | 'reduction'} for a half-equation balanced with electrons,
// {why, complete} when the list marks both yet the method cannot split them, or {msg}.
export function halfSection(L, R, medium, entries, ans, ion) {
  try {
    return { r: halfResult(L, R, medium, !!ans?.how), medium, onNet: false };
  } catch (e) {
    const net = ion?.net && halfOnNet(ion.net, medium);
    if (net) return { ...net, onNet: true };
    const sum = redoxSummary(entries);
    const electrons = !!ans && [...ans.L, ...ans.R].some((sp) => sp.e);
    if (electrons && !(sum.ox.length && sum.red.length)) return { half: sum.ox.length ? 'oxidation' : 'reduction' };
    const why = sum.ox.length && sum.red.length ? noSplitWhy(entries, sum) : null;
    return why ? { why, complete: !!ans && !electrons } : { msg: e.message };
  }
}

/*-- Everything from the box --*/

// The box as read (species parsed: L, R), medium, whether the hidden answer is open -> the
// record every part of the Balancer is built from: {L, R, read, answer (or null), msg, next,
// verdict (on typed coefficients, or null), hide (the answer waits behind "Show the answer"),
// entries, changes (something is oxidised or reduced), ion (or null), stateHint, half (or null),
// quantities: {L, R, coef} of the equation the reacting quantities take, or null}.
export function workOut(read, medium, open) {
  const { L, R } = read;
  const ans = answerOf(L, R, medium);
  const answer = ans.L ? ans : null;
  const verdict = read.coefs && (read.zero ? { text: read.zero } : judge(L, R, read.coefs));
  const hide = !!read.coefs && !open;
  const entries = redoxEntries(L, R);
  const changes = entries.some(({ words }) => Object.values(words).some(Boolean));
  const ion = answer ? ionicEquation(answer.L, answer.R, answer.cl, answer.cr) : null;
  // Reacting quantities under a balanced equation: the student's own coefficients when they
  // balance, else the answer, unless that is hidden.
  const mine = verdict && verdict.balanced && read.coefs.map((c) => Number(c[0]) / Number(c[1]));
  const quantities = mine ? { L, R, coef: mine }
    : !hide && answer ? { L: answer.L, R: answer.R, coef: [...answer.cl, ...answer.cr] } : null;
  return {
    L, R, read, answer, msg: ans.msg || '', next: ans.next || '', verdict, hide, entries, changes, ion,
    stateHint: !ion && !!answer && stateHint(L, R),
    half: changes && !hide ? halfSection(L, R, medium, entries, answer, ion) : null,
    quantities,
  };
}
