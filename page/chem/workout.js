/*---- What the Balancer works out from the box ----*/
// The chemistry decisions behind every part of the Balancer, taken once per keystroke from the
// box as read: which answer is shown, what is oxidised and reduced, which equation the ionic
// view and the reacting quantities take, and what the half-reaction method says.
import { BAL } from '../engine/bal.js';
import { eqText, judge } from './reading.js';
import { complete } from './completion.js';
import { ionicEquation, stateHint, halfOnNet } from './ionic.js';
import { spKey, unsupplied, plainFormula } from './species.js';
import { redoxAccount, redoxSummary } from './redox.js';
import { reactionTypes } from './reactiontype.js';

// Number of independent forms -> the message for an equation that mixes reactions.
const MSG_MULTI = (dim) => `This has ${dim} independent balanced forms: it mixes separate reactions.`;

/*-- The answer --*/

// Species lists, medium, the arrow typed ('' or EQUILIBRIUM) -> the answer: the balancer's one
// form, or a completion of the skeleton; {L, R, cl, cr, text, how, arrow} (how '' for the
// balancer's own form; a reversible arrow kept, in the text too) or {msg, next} when there is none.
export function answerOf(L, R, medium, arrow = '') {
  let res;
  try {
    res = BAL.balance(L, R);
  } catch (e) {
    res = { msg: e.message };
  }
  const withArrow = (a) => ({ ...a, arrow, text: eqText(a.L, a.R, a.cl, a.cr, arrow || '->') });
  if (res.coef) {
    const cl = res.coef.slice(0, L.length), cr = res.coef.slice(L.length);
    return withArrow({ L, R, cl, cr, how: '' });
  }
  const done = complete(L, R, medium);
  if (done && done.L) return withArrow({ ...done, cl: done.cl.map(Number), cr: done.cr.map(Number) });
  return { msg: res.multi ? MSG_MULTI(res.dim) : res.msg, next: done ? done.next : '' };
}

/*-- The half-reaction section --*/

// Entries, summary -> why the half-reaction method cannot split a reaction the list calls redox:
// {both: the element going both ways} or {ox, red, holder: the species where one element is
// oxidised and another reduced}, or null.
function noSplitWhy(entries, { ox, red }) {
  const both = ox.find((el) => red.includes(el));
  if (both) return { both };
  const marked = (words, word) => Object.values(words).some((w) => w.includes(word));
  const holder = entries.find(({ words }) => marked(words, 'oxidised') && marked(words, 'reduced'));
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

// Half-equation terms [left, right] -> the same with what stands on both sides taken away
// ("H₂ + H₂O → H₂O + 2H⁺ + 2e⁻" becomes "H₂ → 2H⁺ + 2e⁻"), and what was taken away.
function cancelBothSides([A, Z]) {
  const count = (T, sp) => T.filter(([s]) => spKey(s) === spKey(sp)).reduce((n, [, c]) => n + c, 0);
  const gone = A.map(([sp]) => [sp, Math.min(count(A, sp), count(Z, sp))]).filter(([, c]) => c > 0);
  const less = (T) => T.map(([sp, c]) => [sp, c - (gone.find(([s]) => spKey(s) === spKey(sp))?.[1] || 0)]).filter(([, c]) => c > 0);
  return { sides: [less(A), less(Z)], gone };
}

// The method's result -> the same with each half-equation shown in its simplest form: a last line
// cancelling what stands on both sides of it, where anything does; `halves` {ox, red} holds
// each half-equation so, as [left, right] Terms.
function simplestHalves(r) {
  const lines = new Map(), halves = {};
  for (const [kind, half] of [['ox', r.ox], ['red', r.red]]) {
    const { sides, gone } = cancelBothSides([half.L, half.R]);
    halves[kind] = sides;
    if (!gone.length) continue;
    const what = gone.map(([sp, c]) => (c === 1 ? '' : c + ' ') + plainFormula(sp)).join(' and ');
    lines.set(half.sh, `Cancel ${what} on both sides: ${BAL.hh(...sides)}`);
  }
  const steps = r.steps.map((s) => (lines.has(s.list) ? { ...s, list: [...s.list, lines.get(s.list)] } : s));
  return { ...r, steps, halves };
}

// The answer -> its ionic equations with every species of no typed state taken as in solution
// (the compounds that dissolve then written as ions), for the half-reaction method on the ions
// of a molecular equation; null without an answer.
function assumedIons(ans) {
  if (!ans) return null;
  const inWater = (list) => list.map((sp) => (sp.state || sp.e ? sp : { ...sp, state: 'aq' }));
  return ionicEquation(inWater(ans.L), inWater(ans.R), ans.cl, ans.cr);
}

// Sides, medium, entries, the answer (or null), its ionic equations (or null) -> the
// half-reaction section: {r, medium, onNet, assumed} for the method on the sides or else on the
// net ionic equation, typed or with the compounds taken as in solution (`assumed`), each half
// in its simplest form; else {half: 'oxidation' | 'reduction'} for a half-equation balanced with
// electrons, {why, complete} when the list marks both yet the method cannot split them, or {msg}.
export function halfSection(L, R, medium, entries, ans, ion) {
  try {
    return { r: simplestHalves(halfResult(L, R, medium, !!ans?.how)), medium, onNet: false, assumed: false };
  } catch (e) {
    const assumed = !ion && assumedIons(ans);
    const net = (ion || assumed)?.net && halfOnNet((ion || assumed).net, medium);
    if (net) return { ...net, r: simplestHalves(net.r), onNet: true, assumed: !!assumed };
    const sum = redoxSummary(entries);
    const electrons = !!ans && [...ans.L, ...ans.R].some((sp) => sp.e);
    if (electrons && !(sum.ox.length && sum.red.length)) return { half: sum.ox.length ? 'oxidation' : 'reduction' };
    const why = sum.ox.length && sum.red.length ? noSplitWhy(entries, sum) : null;
    return why ? { why, complete: !!ans && !electrons } : { msg: e.message };
  }
}

/*-- Everything from the box --*/

// The box as read (species parsed: L, R), medium, whether the hidden answer is open, whether a
// practice exercise is in the box -> the record every part of the Balancer is built from: {L,
// R, read, practising, answer (or null), msg, next, verdict (on typed coefficients, or null),
// hide (the answer waits behind "Show the answer": coefficients typed, or practising),
// entries, moves (from which substance to which each element changes), averages (the note on
// averaged numbers, or null), changes (something is oxidised or reduced), types (of the
// reaction, for a balanced equation), ion (or null), stateHint, half (or null), quantities:
// {L, R, coef} of the equation the reacting quantities take, or null}.
export function workOut(read, medium, open, practising = false) {
  const { L, R } = read;
  const ans = answerOf(L, R, medium, read.arrow);
  const answer = ans.L ? ans : null;
  const verdict = read.coefs && (read.zero ? { text: read.zero } : judge(L, R, read.coefs));
  const hide = (!!read.coefs || practising) && !open;
  const { entries, changes: moves, averages } = redoxAccount(L, R, answer);
  const changes = entries.some(({ words }) => Object.values(words).some(Boolean));
  const ion = answer ? ionicEquation(answer.L, answer.R, answer.cl, answer.cr) : null;
  // Reacting quantities under a balanced equation: the student's own coefficients when they
  // balance, else the answer, unless that is hidden.
  const mine = verdict && verdict.balanced && read.coefs.map((c) => Number(c[0]) / Number(c[1]));
  const quantities = mine ? { L, R, coef: mine }
    : !hide && answer ? { L: answer.L, R: answer.R, coef: [...answer.cl, ...answer.cr] } : null;
  return {
    L, R, read, practising, answer, msg: ans.msg || '', next: ans.next || '', verdict, hide, entries, moves, averages, changes, ion,
    types: answer ? reactionTypes(answer, entries, moves) : [],
    stateHint: !ion && !!answer && stateHint(L, R),
    half: changes && !hide ? halfSection(L, R, medium, entries, answer, ion) : null,
    quantities,
  };
}
