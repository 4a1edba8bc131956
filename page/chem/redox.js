/*---- What is oxidised and what is reduced, and where ----*/
// One account of the changes in oxidation number, for the list of oxidation numbers, the types
// of reaction and the half-reaction section alike. With the balanced coefficients, the atoms of
// an element at each oxidation number are counted on both sides: as many as both sides hold at
// a number stay there, and only what is left over has changed. So the Cl of KCl beside HCl
// stays, while the HCl that gives Cl₂ is oxidised; without coefficients, a number found on the
// other side is taken to stay.
import { BAL } from '../engine/bal.js';
import { closeTo, spKey, plainFormula } from './species.js';
import { saltParts } from './salts.js';

// The element whose numbers in an organic molecule are averages over its atoms.
const AVERAGED = 'C';
// Where each state of an element in two states in one substance is: bleaching powder's chlorine.
const BLEACH = ['CaOCl2', 'Ca(OCl)Cl', 'CaCl(OCl)'];

/*-- The states of each element in a substance --*/

// Species, the element in two states in it -> where each state is: ["NH₄⁺", "NO₃⁻"], or ['', ''].
function placesOf(sp, el) {
  if (BLEACH.includes(sp.f)) return ['Cl\u207b', 'OCl\u207b'];
  const salt = /^\(?NH4/.test(sp.f) && saltParts(sp);
  if (!salt || el !== 'N' && el !== 'H') return ['', ''];
  return ['NH\u2084\u207a', plainFormula({ f: salt.an.f, charge: salt.an.q })];
}

// Species, its oxidation numbers {on, sets} -> {element: [{v, n, where}]}: each oxidation
// number of the element with its atoms per formula unit, and for an element in two states in one
// substance (NH₄NO₃), where each state is; an element with no number is left out.
function statesOf(sp, { on, sets }) {
  const out = {};
  for (const [el, v] of Object.entries(on)) {
    if (typeof v !== 'number') continue;
    const vals = sets[el] || [v], n = sp.counts[el];
    if (vals.length !== 2 || vals.some((x) => typeof x !== 'number') || closeTo(vals[0], vals[1])) {
      out[el] = [{ v, n, where: '' }];
      continue;
    }
    // Atoms at the first number, from the average: x·a + (n − x)·b = n·v.
    const [a, b] = vals, x = Math.round(n * (v - b) / (a - b) * 1e6) / 1e6, places = placesOf(sp, el);
    out[el] = [{ v: a, n: x, where: places[0] }, { v: b, n: n - x, where: places[1] }];
  }
  return out;
}

/*-- Counting atoms at each number --*/

// Rows of one element [{side, key, v, amount}] -> the values found, each once.
function valuesOf(rows) {
  const vals = [];
  for (const { v } of rows) if (!vals.some((w) => closeTo(w, v))) vals.push(v);
  return vals;
}

// Rows of one element, whether amounts are counted -> {left, right}: the numbers left over on
// each side once what both sides hold at a number is taken to stay (without amounts: the numbers
// found on one side only).
function leftOver(rows, counted) {
  const sum = (side, v) => rows.filter((r) => r.side === side && closeTo(r.v, v)).reduce((s, r) => s + r.amount, 0);
  const left = [], right = [];
  for (const v of valuesOf(rows)) {
    const l = sum(0, v), r = sum(1, v);
    if (counted ? l - r > 1e-6 : l > 0 && r === 0) left.push(v);
    if (counted ? r - l > 1e-6 : r > 0 && l === 0) right.push(v);
  }
  return { left, right };
}

// Rows on one side at a number that is left over -> those that changed: all of them, but a
// substance also found at that number on the other side stays when another can have changed.
function changedRows(rows, side, v) {
  const here = rows.filter((r) => r.side === side && closeTo(r.v, v));
  const there = new Set(rows.filter((r) => r.side !== side && closeTo(r.v, v)).map((r) => r.key));
  const moved = here.filter((r) => !there.has(r.key));
  return moved.length ? moved : here;
}

// Number before, numbers after -> "oxidised", "reduced", both joined by "and", or ''.
function wordFor(v, others, after) {
  const up = others.some((w) => (after ? w < v : w > v)), down = others.some((w) => (after ? w > v : w < v));
  return [up && 'oxidised', down && 'reduced'].filter(Boolean).join(' and ');
}

/*-- The account --*/

// Species with their sides and amounts [{sp, side, coef}] -> each distinct species a side once,
// with its states: [{sp, side, key, amount, states}].
function holdings(terms) {
  const seen = new Map(), ox = new Map();
  for (const { sp, side, coef } of terms) {
    if (sp.e) continue;
    const k = spKey(sp) + '|' + side;
    if (seen.has(k)) {
      seen.get(k).amount += coef;
      continue;
    }
    if (!ox.has(spKey(sp))) ox.set(spKey(sp), BAL.oxNums(sp));
    seen.set(k, { sp, side, key: spKey(sp), amount: coef, ox: ox.get(spKey(sp)), states: statesOf(sp, ox.get(spKey(sp))) });
  }
  return [...seen.values()];
}

// Holdings, element -> true when every state of it is at the first number found (as valuesOf
// finds one value alone).
function oneNumber(held, el) {
  let first;
  for (const h of held) {
    for (const st of h.states[el] || []) {
      if (first === undefined) first = st.v;
      else if (!closeTo(first, st.v)) return false;
    }
  }
  return true;
}

// Holdings, whether amounts are counted -> each state's change word set, and the changes
// [{el, v, w, from, to, fromWhere, toWhere, word}]: from a left-over number on the left to one on
// the right.
function markChanges(held, counted) {
  const changes = [];
  const elements = [...new Set(held.flatMap((h) => Object.keys(h.states)))];
  for (const el of elements) {
    // At one number throughout, an element has nothing to change from or to: no word, no change.
    if (oneNumber(held, el)) continue;
    const rows = held.flatMap((h) => (h.states[el] || []).map((st) => ({ h, st, side: h.side, key: h.key, v: st.v, amount: st.n * h.amount })));
    const over = leftOver(rows, counted);
    const moved = (side, vals) => vals.flatMap((v) => changedRows(rows, side, v));
    const froms = moved(0, over.left), tos = moved(1, over.right);
    for (const r of froms) r.st.word = wordFor(r.v, over.right, false);
    for (const r of tos) r.st.word = wordFor(r.v, over.left, true);
    for (const f of froms) {
      for (const t of tos.filter((x) => !closeTo(x.v, f.v))) {
        changes.push({ el, v: f.v, w: t.v, from: f.h.sp, to: t.h.sp, fromWhere: f.st.where, toWhere: t.st.where,
          word: t.v > f.v ? 'oxidised' : 'reduced' });
      }
    }
  }
  return changes;
}

// Holdings, changes -> the note on averaged numbers {el, holders, unmarked} when a molecule
// holds several atoms of carbon with hydrogen (its number is an average over them), or null;
// `unmarked` (and `only`) when the changes are the averages' alone (carbon the only element
// changing, in such a molecule), so that nothing is marked.
function averagesOf(held, changes) {
  const organic = (sp) => sp.counts[AVERAGED] >= 2 && sp.counts.H > 0;
  const holders = [...new Map(held.filter((h) => organic(h.sp)).map((h) => [h.key, h.sp])).values()];
  if (!holders.length) return { note: null, only: false };
  const only = changes.length > 0 && changes.every((c) => c.el === AVERAGED)
    && changes.some((c) => organic(c.from) || organic(c.to));
  return { note: { el: AVERAGED, holders, unmarked: only }, only };
}

// Typed sides, the balanced answer (or null) -> {entries, changes, averages}: `entries` each
// distinct typed species once, in order, with its oxidation numbers {sp, side, on, how, sets,
// states: {element: [{v, where, word}]}, words: {element: the words of its states joined}};
// `changes` from which substance to which each element changes (none when the numbers are
// averages alone); `averages` the note on averaged numbers, or null. The answer's coefficients
// count the atoms when it holds every typed substance; else numbers alone are compared.
export function redoxAccount(L, R, answer) {
  const typed = [...L.map((sp) => ({ sp, side: 0, coef: 1 })), ...R.map((sp) => ({ sp, side: 1, coef: 1 }))];
  const byAnswer = answer && [...answer.L.map((sp, i) => ({ sp, side: 0, coef: answer.cl[i] })),
    ...answer.R.map((sp, i) => ({ sp, side: 1, coef: answer.cr[i] }))];
  const covers = byAnswer && typed.every((t) => t.sp.e || byAnswer.some((a) => a.side === t.side && spKey(a.sp) === spKey(t.sp)));
  const held = holdings(covers ? byAnswer : typed);
  let changes = markChanges(held, !!covers);
  const avg = averagesOf(held, changes);
  if (avg.only) {
    for (const h of held) for (const st of h.states[AVERAGED] || []) st.word = '';
    changes = [];
  }
  const shown = new Set();
  const entries = typed.filter(({ sp }) => !sp.e && !shown.has(spKey(sp)) && shown.add(spKey(sp))).map(({ sp, side }) => {
    const h = held.find((x) => x.key === spKey(sp) && x.side === side) || holdings([{ sp, side, coef: 1 }])[0];
    const states = Object.fromEntries(Object.entries(h.states).map(([el, sts]) => [el, sts.map(({ v, where, word }) => ({ v, where, word: word || '' }))]));
    const words = Object.fromEntries(Object.entries(h.ox.on).map(([el, v]) => [el, v === null || !states[el] ? ''
      : [...new Set(states[el].flatMap((s) => s.word.split(' and ')).filter(Boolean))].join(' and ')]));
    return { sp, side, on: h.ox.on, how: h.ox.how, sets: h.ox.sets, states, words };
  });
  return { entries, changes, averages: avg.note };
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

// Entries -> true when one state of an element in a reactant is both oxidised and reduced:
// disproportionation (Cl₂ to Cl⁻ and ClO⁻), not two states meeting in one (NH₄NO₃ to N₂O).
export function disproportionates(entries) {
  return entries.some(({ side, states }) => side === 0
    && Object.values(states).some((sts) => sts.some((s) => s.word === 'oxidised and reduced')));
}
