/*---- The Balancer's answer, atoms, oxidation numbers and half-reactions as markup ----*/
// Builders only: records in, markup out. Nothing here reads the page.
import { B } from '../shell/query.js';
import { termsText } from '../chem/reading.js';
import { fracText } from '../chem/exact.js';
import { closeTo, MINUS } from '../chem/species.js';
import { speciesName } from '../chem/names.js';
import { esc, items, copyable, COPY_BUTTON } from './markup.js';
import { ionicView, ionicWorkedHTML } from './ionic.js';
import { molesView } from './moles.js';

const ANSWER_HIDDEN = 'Show the answer';
const TYPE_LEAD = 'Type of reaction: ';
const IONS_ASSUMED = 'Worked on the ions, with the compounds that dissolve taken as in solution.';
const averagesNote = (el, holders, unmarked) => `The oxidation numbers of ${el} in ${holders} are averages over the`
  + ` molecule's ${el} atoms${unmarked ? ', so no change is marked' : ''}.`;

// Atom rows [label, left, right] (numbers, or exact [n, d] pairs) -> a table, each row marked;
// charges signed as the page writes them ("+24", "−8").
function atomsHTML(rows) {
  const shown = (label, v) => {
    const t = Array.isArray(v) ? fracText(v) : String(v);
    return (label === 'charge' && t !== '0' && t[0] !== '-' ? '+' + t : t).replace('-', MINUS);
  };
  const same = (l, r) => (Array.isArray(l) ? l[0] * r[1] === r[0] * l[1] : closeTo(l, r));
  return '<table class="kvt"><tr><th>Element<th>Left<th>Right<th>Balanced'
    + rows.map(([el, l, r]) => `<tr><td>${el}<td>${shown(el, l)}<td>${shown(el, r)}`
      + (same(l, r) ? '<td class="okt">\u2713 yes' : '<td class="badt">\u2717 no')).join('') + '</table>';
}

// Species -> its markup, carrying its name as a title where the tables know one.
function namedHTML(sp) {
  const name = speciesName(sp);
  return name ? `<span title="${esc(name)}">${B.spHTML(sp)}</span>` : B.spHTML(sp);
}

// Answer {L, R, cl, cr, arrow} -> its equation's markup, each species named by its title.
function namedEqHTML({ L, R, cl, cr, arrow }) {
  const side = (list, c) => list.map((sp, i) => (c[i] === 1 ? '' : `<b class="cf">${c[i]}</b>`) + namedHTML(sp)).join(' + ');
  return `${side(L, cl)} <span class="arr">${arrow || '\u2192'}</span> ${side(R, cr)}`;
}

// Answer {L, R, cl, cr, text, arrow} -> its equation, named for screen readers and carrying its
// text in the engine's notation, so it can be copied back or pasted into notes.
function answerHTML(ans) {
  return `<div class="eqcp"><div class="eqline" role="math" aria-label="${esc('Balanced equation: ' + ans.text)}"`
    + ` data-text="${esc(ans.text)}">${namedEqHTML(ans)}</div>${COPY_BUTTON}</div>`;
}

// Element, its states [{v, where, word}] -> "N −3 in NH₄⁺ (oxidised), N +5 in NO₃⁻ (reduced)".
function statesHTML(el, states) {
  return states.map(({ v, where, word }) => el + ' ' + B.fmtON(v) + (where && ` in ${where}`)
    + (word && ` <em class="${word === 'reduced' ? 'redt' : 'okt'}">(${word})</em>`)).join(', ');
}

// Species, where in it (or '') -> "HNO₃", "the NH₄⁺ of NH₄NO₃".
const inHTML = (sp, where) => (where ? `the ${where} of ` : '') + B.fHTML(sp);

// Changes (chem/redox.js), entries -> one line an element: where its number changes, and the
// substances holding it where it does not ("N is reduced from +5 in HNO₃ to +2 in NO; N in
// Cu(NO₃)₂ is unchanged").
function movesHTML(moves, entries) {
  const els = [...new Set(moves.map((m) => m.el))];
  return els.map((el) => {
    const said = moves.filter((m) => m.el === el).map((m) => `${el} is ${m.word} from ${B.fmtON(m.v)} in `
      + `${inHTML(m.from, m.fromWhere)} to ${B.fmtON(m.w)} in ${inHTML(m.to, m.toWhere)}`);
    const still = entries.filter(({ states }) => states[el] && states[el].every((st) => !st.word)).map(({ sp }) => B.fHTML(sp));
    if (still.length) said.push(`${el} in ${listed(still)} is unchanged`);
    return `<p class="moves">${said.join('; ')}.</p>`;
  }).join('');
}

// Texts -> "a", "a and b", "a, b and c".
const listed = (xs) => (xs.length > 1 ? xs.slice(0, -1).join(', ') + ' and ' : '') + xs.at(-1);

// Entries, changes, the note on averages (or null) -> the oxidation-number list, each species
// with its name, changes marked (an element in two states shown in both), reasons behind a
// disclosure; then where each number changes, and why averaged numbers are not marked.
function oxHTML(entries, moves, averages) {
  const lis = entries.map(({ sp, on, how, states }) => {
    const name = speciesName(sp);
    const nums = Object.entries(on).map(([el, v]) => (states[el] ? statesHTML(el, states[el]) : el + ' ' + B.fmtON(v)));
    return `<li>${B.fHTML(sp)}${name && ', ' + esc(name)}: ${nums.join(', ')}`
      + (how.length ? `<details><summary>Why</summary><ul>${items(how.map(esc))}</ul></details>` : '');
  });
  if (!lis.length) return '';
  const avg = averages ? `<p class="averages">${averagesNote(averages.el, listed(averages.holders.map(B.fHTML)), averages.unmarked)}</p>` : '';
  return '<h3>Oxidation numbers</h3><ul>' + lis.join('') + '</ul>' + movesHTML(moves, entries) + avg;
}

// Types of the reaction (chem/reactiontype.js) -> the line naming them, or ''.
function typesHTML(types) {
  const said = types.map((t) => {
    if (t.type !== 'redox') return t.type;
    const both = t.ox.length === 1 && t.red.length === 1 && t.ox[0] === t.red[0];
    const is = (els, word) => `${listed(els)} ${els.length > 1 ? 'are' : 'is'} ${word}`;
    return `redox (${both ? is(t.ox, 'oxidised and reduced') : is(t.ox, 'oxidised') + '; ' + is(t.red, 'reduced')})`;
  });
  return said.length ? TYPE_LEAD + said.join(', ') + '.' : '';
}

// Half-reaction result, medium, markup of its equation -> heading, equation and steps.
function halfStepsHTML(r, medium, eq) {
  return `<h3>Half-reactions (${medium} solution)</h3>${eq}`
    + r.steps.map((s) => `<h4>${s.t}</h4>` + (s.list ? `<ol>${items(s.list)}</ol>` : `<p>${s.h}`)).join('');
}

// Why the method cannot split ({both} or {ox, red, holder}) -> the sentence.
function noSplitHTML({ both, ox, red, holder }) {
  const tail = ', so the half-reaction method cannot split this into one oxidation and one reduction.';
  return both ? `${both} is both oxidised and reduced here${tail}`
    : `The element oxidised (${ox.join(', ')}) and the element reduced (${red.join(', ')})`
      + ` are in one substance, ${B.fHTML(holder)}${tail}`;
}

// The half-reaction section as worked out (chem/workout.js halfSection) -> its markup.
function halfHTML(h) {
  if (h.r) {
    const eq = `<p class="eqbig">${copyable(B.hh(h.r.L, h.r.R), termsText(h.r.L, h.r.R))}</p>`;
    const how = h.assumed ? `<p class="ionic-worked">${IONS_ASSUMED}</p>` : h.onNet ? ionicWorkedHTML() : '';
    return halfStepsHTML(h.r, h.medium, how + eq);
  }
  if (h.half) return `<p>This is a half-equation: ${h.half === 'oxidation' ? 'an oxidation' : 'a reduction'} on its own, balanced with electrons above.`;
  if (h.why) return `<p>${noSplitHTML(h.why)}` + (h.complete ? ' The balanced equation above is complete.' : '');
  return `<p>${esc(h.msg)}`;
}

// Species as read, exact typed coefficients (or null), the arrow typed -> the species rendered,
// for "Read as:".
export function readAsHTML(L, R, coefs, arrow) {
  const n = L.length;
  const cf = coefs && coefs.map((c) => (c[0] === c[1] ? 1 : fracText(c)));
  return 'Read as: ' + B.eqHTML(L, R, cf && cf.slice(0, n), cf && cf.slice(n), arrow || undefined);
}

// Worked-out record (chem/workout.js workOut), whether the hidden answer is open, the typed
// quantities and exam switch for the reacting-quantities table -> what each container shows,
// and the short summary a screen reader hears.
export function balancerView(w, open, exam) {
  const { read, answer, verdict } = w;
  const eq = answer && answerHTML(answer) + (answer.how && `<p class="how">${answer.how}</p>`);
  const rows = verdict ? verdict.rows : answer && !w.hide && B.atomTable(answer.L, answer.R, answer.cl, answer.cr);
  return {
    eqRead: read.reread ? readAsHTML(w.L, w.R, read.coefs, read.arrow) : '',
    eqMsg: w.msg,
    eqHint: [...read.hints, w.next].filter(Boolean).map(esc).join(' '),
    eqCheck: verdict ? verdict.text : '',
    eqBal: (read.coefs || w.practising) && eq ? `<details${open ? ' open' : ''}><summary>${ANSWER_HIDDEN}</summary>${eq}</details>` : eq || '',
    eqType: typesHTML(w.types),
    eqAtoms: rows && rows.length ? atomsHTML(rows) : '',
    eqOx: oxHTML(w.entries, w.moves, w.averages),
    eqIonic: w.hide || !answer ? '' : ionicView(w.ion, w.stateHint),
    eqMoles: w.quantities ? molesView(w.quantities, exam) : '',
    eqHalf: w.half ? halfHTML(w.half) : '',
    say: verdict ? verdict.text : answer && !w.hide ? 'Balanced: ' + answer.text : w.msg,
  };
}
