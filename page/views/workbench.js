/*---- Equation workbench ----*/
import { READ } from '../chem/reading.js';
import { B, $, $$ } from '../shell/query.js';
import { COMPLETE } from '../chem/completion.js';
import { ionicHalf, ionicView } from './ionic.js';
import { IONIC } from '../chem/ionic.js';
import { molesView, massView, molesFill } from './moles.js';
import { esc, copyable, COPY_BUTTON } from './markup.js';
import { HEAT } from '../data/heating.js';
// Sums of fractional counts (hydrates) may differ in the last bits: closer than this is equal.
const EPS = 1e-9;
// Two counts -> true when equal to within EPS.
const closeTo = (a, b) => Math.abs(a - b) < EPS;
// Markup items -> the inside of a list.
const items = (xs) => '<li>' + xs.join('<li>');
const MINUS = '\u2212';
const ANSWER_HIDDEN = 'Show the answer';
// Number of independent forms -> the message for an equation that mixes reactions.
const MSG_MULTI = (dim) => `This has ${dim} independent balanced forms: it mixes separate reactions.`;
// Quiet for this long after a keystroke before the summary is read out: one announcement, not 40.
const SAY_AFTER_MS = 1000;

// Atom rows [label, left, right] (numbers, or exact [n, d] pairs) -> a table, each row marked;
// charges signed as the page writes them ("+24", "−8").
function atomsHTML(rows) {
  const shown = (label, v) => {
    const t = Array.isArray(v) ? READ.fracText(v) : String(v);
    return (label === 'charge' && t !== '0' && t[0] !== '-' ? '+' + t : t).replace('-', MINUS);
  };
  const same = (l, r) => (Array.isArray(l) ? l[0] * r[1] === r[0] * l[1] : closeTo(l, r));
  return '<table class="kvt"><tr><th>Element<th>Left<th>Right<th>Balanced'
    + rows.map(([el, l, r]) => `<tr><td>${el}<td>${shown(el, l)}<td>${shown(el, r)}`
      + (same(l, r) ? '<td class="okt">\u2713 yes' : '<td class="badt">\u2717 no')).join('') + '</table>';
}

// Species lists, coefficients, plain text -> the answer's equation, named for screen readers and
// carrying its text in the engine's notation, so it can be copied back or pasted into notes.
function answerHTML(L, R, cl, cr, text) {
  return `<div class="eqcp"><div class="eqline" role="math" aria-label="${esc('Balanced equation: ' + text)}"`
    + ` data-text="${esc(text)}">${B.eqHTML(L, R, cl, cr)}</div>${COPY_BUTTON}</div>`;
}

// Element, oxidation number in one species, its side (0 left, 1 right), every entry -> "oxidised",
// "reduced", both joined by "and", or "". The one answer to "what changes", for the list and
// the half-reaction section alike: a number that also occurs for the element on the other side
// is taken to stay (the O of H2O beside NaOH), so only numbers found on one side alone are marked.
function redoxWord(el, v, side, all) {
  const other = all.filter((x) => x.side !== side && typeof x.on[el] === 'number').map((x) => x.on[el]);
  if (!other.length || other.some((w) => closeTo(w, v))) return '';
  const higher = other.some((w) => w > v), lower = other.some((w) => w < v);
  const rises = side ? lower : higher, falls = side ? higher : lower;
  return [rises && 'oxidised', falls && 'reduced'].filter(Boolean).join(' and ');
}

// Sides -> each distinct species with its oxidation numbers, reasons and change words.
function redoxEntries(L, R) {
  const all = [...L, ...R].filter((sp) => !sp.e).map((sp) => ({ sp, side: +R.includes(sp), ...B.oxNums(sp) }));
  const seen = new Set();
  return all.filter(({ sp }) => !seen.has(sp.f + sp.charge) && seen.add(sp.f + sp.charge)).map((x) => ({
    ...x,
    words: Object.fromEntries(Object.entries(x.on).map(([el, v]) => [el, v === null ? '' : redoxWord(el, v, x.side, all)])),
  }));
}

// Entries -> {ox, red}: the elements marked oxidised and those marked reduced, anywhere.
function redoxSummary(entries) {
  const ox = new Set(), red = new Set();
  for (const { words } of entries) {
    for (const [el, w] of Object.entries(words)) {
      if (w.includes('oxidised')) ox.add(el);
      if (w.includes('reduced')) red.add(el);
    }
  }
  return { ox: [...ox], red: [...red] };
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

// Entries, summary -> why the half-reaction method cannot split a reaction the list calls redox:
// one element goes both ways, or one substance holds both the oxidised and the reduced element.
function noSplitWhy(entries, { ox, red }) {
  const both = ox.find((el) => red.includes(el));
  if (both) {
    return `${both} is both oxidised and reduced here, so the half-reaction method cannot split this`
      + ' into one oxidation and one reduction.';
  }
  const holder = entries.find(({ sp }) => ox.some((el) => el in sp.counts) && red.some((el) => el in sp.counts));
  return holder && `The element oxidised (${ox.join(', ')}) and the element reduced (${red.join(', ')})`
    + ` are in one substance, ${B.fHTML(holder.sp)}, so the half-reaction method cannot split this`
    + ' into one oxidation and one reduction.';
}

// Sides, medium, whether the answer above is a completed skeleton -> the half-reaction method's
// result on the sides, or else, for a completed skeleton, on it without the water, H⁺ and OH⁻
// typed (the method adds its own), as the completion did; throws.
function halfResult(L, R, medium, completed) {
  try {
    return B.halfMethod(L, R, medium);
  } catch (e) {
    if (!completed) throw e;
    const l = COMPLETE.unsupplied(L), r = COMPLETE.unsupplied(R);
    if (l.length === L.length && r.length === R.length || !l.length || !r.length) throw e;
    return B.halfMethod(l, r, medium);
  }
}

// Summary of what changes, whether electrons stand in the answer -> why the method has nothing
// to split, in the words of the list above, or ''.
function halfWhy(entries, sum, electrons) {
  if (electrons && !(sum.ox.length && sum.red.length)) {
    return `This is a half-equation: ${sum.ox.length ? 'an oxidation' : 'a reduction'} on its own,`
      + ' balanced with electrons above.';
  }
  return sum.ox.length && sum.red.length ? noSplitWhy(entries, sum) : '';
}

// Half-reaction result, medium, markup of its result (by default the result, copyable) ->
// heading, result and steps.
function halfHTML(r, medium, eq = `<p class="eqbig">${copyable(B.hh(r.L, r.R), READ.termsText(r.L, r.R))}</p>`) {
  return `<h3>Half-reactions (${medium} solution)</h3>${eq}`
    + r.steps.map((s) => `<h4>${s.t}</h4>` + (s.list ? `<ol>${items(s.list)}</ol>` : `<p>${s.h}`)).join('');
}

// Sides, medium, entries, the answer above (or null), its ionic equations (or null) -> the
// half-reaction section: the method on the sides, else on the net ionic equation, else why not.
function halfView(L, R, medium, entries, ans, ion) {
  try {
    return halfHTML(halfResult(L, R, medium, !!ans?.how), medium);
  } catch (e) {
    const onNet = ionicHalf(ion, medium, halfHTML);
    if (onNet) return onNet;
    const electrons = !!ans && [...ans.L, ...ans.R].some((sp) => sp.e);
    const why = halfWhy(entries, redoxSummary(entries), electrons);
    if (!why) return `<p>${esc(e.message)}`;
    return `<p>${why}` + (ans && !electrons ? ' The balanced equation above is complete.' : '');
  }
}

// Species as read, exact typed coefficients -> the species rendered, for "Read as:".
function readAsHTML(L, R, coefs) {
  const n = L.length;
  const cf = coefs && coefs.map((c) => (c[0] === c[1] ? 1 : READ.fracText(c)));
  return 'Read as: ' + B.eqHTML(L, R, cf && cf.slice(0, n), cf && cf.slice(n));
}

// Species lists, medium -> the answer: the balancer's one form, or a completion of the skeleton;
// {L, R, cl, cr, text, how} or {msg, next} when there is none.
function answerOf(L, R, medium) {
  let res;
  try {
    res = B.balance(L, R);
  } catch (e) {
    res = { msg: e.message };
  }
  if (res.coef) {
    const cl = res.coef.slice(0, L.length), cr = res.coef.slice(L.length);
    return { L, R, cl, cr, text: READ.eqText(L, R, cl, cr), how: '' };
  }
  const done = COMPLETE.complete(L, R, medium);
  if (done && done.L) return { ...done, cl: done.cl.map(Number), cr: done.cr.map(Number) };
  return { msg: res.multi ? MSG_MULTI(res.dim) : res.msg, next: done ? done.next : '' };
}

// The box as read, medium, whether the hidden answer is open -> what each container shows, and
// the short summary a screen reader hears; throws the parser's message.
function wbResult(read, medium, open) {
  const { L, R } = B.parseEquation(read.text);
  const ans = answerOf(L, R, medium);
  const verdict = read.coefs && (read.zero ? { text: read.zero } : READ.judge(L, R, read.coefs));
  const hide = !!read.coefs && !open;
  const eq = ans.L && answerHTML(ans.L, ans.R, ans.cl, ans.cr, ans.text) + (ans.how && `<p class="how">${ans.how}</p>`);
  const rows = verdict ? verdict.rows : ans.L && B.atomTable(ans.L, ans.R, ans.cl, ans.cr);
  const entries = redoxEntries(L, R);
  const changes = entries.some(({ words }) => Object.values(words).some(Boolean));
  const ion = ans.L ? IONIC.ionicEquation(ans.L, ans.R, ans.cl, ans.cr) : null;
  // Reacting quantities under a balanced equation: the student's own coefficients when they
  // balance, else the answer, unless that is hidden.
  const mine = verdict && verdict.balanced && read.coefs.map((c) => Number(c[0]) / Number(c[1]));
  return {
    eqRead: read.reread ? readAsHTML(L, R, read.coefs) : '',
    eqMsg: ans.msg || '',
    eqHint: [...read.hints, ans.next || ''].filter(Boolean).map(esc).join(' '),
    eqCheck: verdict ? verdict.text : '',
    eqBal: read.coefs && eq ? `<details${open ? ' open' : ''}><summary>${ANSWER_HIDDEN}</summary>${eq}</details>` : eq || '',
    eqAtoms: rows && rows.length ? atomsHTML(rows) : '',
    eqOx: oxHTML(entries),
    eqIonic: hide || !ans.L ? '' : ionicView(ion, L, R),
    eqMoles: mine ? molesView(L, R, mine) : !hide && ans.L ? molesView(ans.L, ans.R, [...ans.cl, ...ans.cr]) : '',
    eqHalf: changes && !hide ? halfView(L, R, medium, entries, ans.L ? ans : null, ion) : '',
    say: verdict ? verdict.text : ans.L ? 'Balanced: ' + ans.text : ans.msg,
  };
}

// Prediction (IONIC.mixing), the box as read, medium, whether the answer is open -> what each
// container shows: the predicted equation worked through the Balancer as if typed, and what is
// seen in #eqPpt.
function mixView(mix, read, medium, open) {
  const seen = `<p>${mix.lines.map((l) => l.html).join(' ')}</p>`;
  if (!mix.R) return { eqPpt: seen, say: mix.lines.map((l) => l.text).join(' ') };
  const typed = { ...read, text: READ.eqText(mix.L, mix.R), reread: false, coefs: null, zero: '' };
  return { ...wbResult(typed, medium, open), eqPpt: seen };
}

// Box text, medium, whether the hidden answer is open -> every container's content and the summary.
function wbView(box, medium, open) {
  const read = READ.readBox(box);
  if (read.over) return { eqMsg: read.over, say: read.over };
  if (!read.text.trim()) return {};
  const mass = !read.equation && massView(read.text);
  if (mass) return { eqMass: mass, say: 'Formula mass worked out.' };
  try {
    const mix = IONIC.mixing(read.text);
    return mix ? mixView(mix, read, medium, open) : wbResult(read, medium, open);
  } catch (e) {
    const hint = read.hints.map(esc).join(' ');
    return { eqMsg: e.message, eqHint: hint, say: e.message };
  }
}

const TEXT_BOXES = ['eqMsg', 'eqCheck'];
const HTML_BOXES = ['eqRead', 'eqHint', 'eqBal', 'eqPpt', 'eqIonic', 'eqMass', 'eqMoles', 'eqAtoms', 'eqOx', 'eqHalf'];
let sayTimer = 0;
// Whether the hidden answer was open at the last rebuild: a toggle that changes it rebuilds.
let answerOpen = false;

// Rebuilds each container in one assignment; an opened answer stays open. The summary is read
// out once typing has paused, from the one live region.
function wbUpdate() {
  answerOpen = !!$('#eqBal details')?.open;
  const out = wbView($('#eqIn').value, $('[name=medium]:checked').value, answerOpen);
  for (const id of TEXT_BOXES) $('#' + id).textContent = out[id] || '';
  $('#eqPrint').textContent = $('#eqIn').value;
  for (const id of HTML_BOXES) $('#' + id).innerHTML = out[id] || '';
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => { $('#eqSay').textContent = out.say || ''; }, SAY_AFTER_MS);
}

// Equation -> in the box, with its result shown.
const wbFill = (eq) => {
  $('#eqIn').value = eq;
  wbUpdate();
};

// A catalogue row's equation cell -> the equation opened here, as a click on the tab would.
function openFromCatalogue(cell) {
  const row = cell?.parentNode;
  const h = row && HEAT.find((x) => x.e && x.n === row.cells[0].textContent);
  if (!h) return false;
  wbFill(h.e);
  $('[data-tab=balance]').click();
  return true;
}

// A typed quantity refreshes its table; the exam switch rebuilds what the Balancer shows (the
// formula mass, or the equation with its table) in the masses chosen.
function molesInput(ev) {
  if (ev.target.matches('#eqMoles input')) molesFill(ev.target.closest('table'));
  else if (ev.target.id === 'arExam') wbUpdate();
}

// Every control of the Balancer, and catalogue equations opening here.
export function bindBalancer() {
  $('#eqIn').addEventListener('input', wbUpdate);
  // One line of text: Enter never breaks the equation.
  $('#eqIn').addEventListener('keydown', (ev) => {
    if (ev.key === 'Enter') ev.preventDefault();
  });
  $$('[name=medium]').forEach((r) => r.addEventListener('change', wbUpdate));
  // Opening the answer shows what it hides below too (the half-reactions); toggle does not bubble.
  $('#eqBal').addEventListener('toggle', (ev) => {
    if (ev.target.open !== answerOpen) wbUpdate();
  }, true);
  $$('#eqEx button').forEach((b) => b.addEventListener('click', () => {
    if (b.dataset.medium) $(`[name=medium][value=${b.dataset.medium}]`).checked = true;
    wbFill($('.exq', b).textContent);
  }));
  $('#tbl').addEventListener('click', (ev) => openFromCatalogue(ev.target.closest('.eqc')));
  $('#tbl').addEventListener('keydown', (ev) => {
    if ((ev.key === 'Enter' || ev.key === ' ') && ev.target.matches('.eqc') && openFromCatalogue(ev.target)) {
      ev.preventDefault();
    }
  });

  // One listener for every Copy button of the Balancer: the equation's text goes to the clipboard.
  $('#pane-balance').addEventListener('click', (ev) => {
    const b = ev.target.closest('button.copy');
    const text = b?.parentNode.querySelector('[data-text]')?.dataset.text;
    if (text === undefined) return;
    const said = (word) => () => b.setAttribute('aria-label', word);
    try {
      navigator.clipboard.writeText(text).then(said('Copied'), said('Copy failed'));
    } catch {
      said('Copy failed')();
    }
  });
  $('#pane-balance').addEventListener('input', molesInput);
}
