/*---- The Balancer's answer, atoms, oxidation numbers and half-reactions as markup ----*/
// Builders only: records in, markup out. Nothing here reads the page.
import { B } from '../shell/query.js';
import { termsText } from '../chem/reading.js';
import { fracText } from '../chem/exact.js';
import { closeTo, MINUS } from '../chem/species.js';
import { esc, items, copyable, COPY_BUTTON } from './markup.js';
import { ionicView, ionicWorkedHTML } from './ionic.js';
import { molesView } from './moles.js';

const ANSWER_HIDDEN = 'Show the answer';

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

// Answer {L, R, cl, cr, text} -> its equation, named for screen readers and carrying its text in
// the engine's notation, so it can be copied back or pasted into notes.
function answerHTML({ L, R, cl, cr, text }) {
  return `<div class="eqcp"><div class="eqline" role="math" aria-label="${esc('Balanced equation: ' + text)}"`
    + ` data-text="${esc(text)}">${B.eqHTML(L, R, cl, cr)}</div>${COPY_BUTTON}</div>`;
}

// Entries -> the oxidation-number list, changes marked, reasons behind a disclosure.
function oxHTML(entries) {
  const lis = entries.map(({ sp, on, how, words }) => {
    const nums = Object.entries(on).map(([el, v]) => el + ' ' + B.fmtON(v)
      + (words[el] && ` <em class="${words[el] === 'reduced' ? 'redt' : 'okt'}">(${words[el]})</em>`));
    return `<li>${B.fHTML(sp)}: ${nums.join(', ')}`
      + (how.length ? `<details><summary>Why</summary><ul>${items(how.map(esc))}</ul></details>` : '');
  });
  return lis.length ? '<h3>Oxidation numbers</h3><ul>' + lis.join('') + '</ul>' : '';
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
    return halfStepsHTML(h.r, h.medium, (h.onNet ? ionicWorkedHTML() : '') + eq);
  }
  if (h.half) return `<p>This is a half-equation: ${h.half === 'oxidation' ? 'an oxidation' : 'a reduction'} on its own, balanced with electrons above.`;
  if (h.why) return `<p>${noSplitHTML(h.why)}` + (h.complete ? ' The balanced equation above is complete.' : '');
  return `<p>${esc(h.msg)}`;
}

// Species as read, exact typed coefficients -> the species rendered, for "Read as:".
function readAsHTML(L, R, coefs) {
  const n = L.length;
  const cf = coefs && coefs.map((c) => (c[0] === c[1] ? 1 : fracText(c)));
  return 'Read as: ' + B.eqHTML(L, R, cf && cf.slice(0, n), cf && cf.slice(n));
}

// Worked-out record (chem/workout.js workOut), whether the hidden answer is open, the typed
// quantities and exam switch for the reacting-quantities table -> what each container shows,
// and the short summary a screen reader hears.
export function balancerView(w, open, exam) {
  const { read, answer, verdict } = w;
  const eq = answer && answerHTML(answer) + (answer.how && `<p class="how">${answer.how}</p>`);
  const rows = verdict ? verdict.rows : answer && B.atomTable(answer.L, answer.R, answer.cl, answer.cr);
  return {
    eqRead: read.reread ? readAsHTML(w.L, w.R, read.coefs) : '',
    eqMsg: w.msg,
    eqHint: [...read.hints, w.next].filter(Boolean).map(esc).join(' '),
    eqCheck: verdict ? verdict.text : '',
    eqBal: read.coefs && eq ? `<details${open ? ' open' : ''}><summary>${ANSWER_HIDDEN}</summary>${eq}</details>` : eq || '',
    eqAtoms: rows && rows.length ? atomsHTML(rows) : '',
    eqOx: oxHTML(w.entries),
    eqIonic: w.hide || !answer ? '' : ionicView(w.ion, w.stateHint),
    eqMoles: w.quantities ? molesView(w.quantities, exam) : '',
    eqHalf: w.half ? halfHTML(w.half) : '',
    say: verdict ? verdict.text : answer ? 'Balanced: ' + answer.text : w.msg,
  };
}
