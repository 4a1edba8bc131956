/*---- Equation workbench: the Balancer's box, its one update path and its controls ----*/
import { $, $$, B } from '../shell/query.js';
import { HEAT } from '../data/heating.js';
import { readBox } from '../chem/reading.js';
import { workOut } from '../chem/workout.js';
import { whatHappens } from '../chem/predict.js';
import { esc } from './markup.js';
import { balancerView, readAsHTML } from './balancer.js';
import { mixSeen } from './ionic.js';
import { massView, molesHidden, bindQuantities } from './moles.js';
import { renderCatalogue } from './table.js';

// Quiet for this long after a keystroke before the summary is read out: one announcement, not 40.
const SAY_AFTER_MS = 1000;

// Prediction (chem/predict.js whatHappens) -> #eqPredict: the sentence naming its rule, and for
// the heating catalogue its observation and a link to its row.
function predictHTML(p) {
  const h = p.heat;
  return `<p>${esc(p.rule || p.none)}</p>` + (h ? `<p>${esc(h.obs)}</p><p><a href="#table" class="catlink"`
    + ` data-heat="${h.k}">See ${esc(h.n[0].toLowerCase() + h.n.slice(1))} in the heating catalogue</a></p>` : '');
}

// The box as read, its prediction, medium, whether the hidden answer is open, exam masses ->
// the containers for what happens: the rule, then the predicted equation worked through the
// Balancer as if typed, with what is seen.
function predictionView(read, p, medium, open, exam) {
  const named = read.named ? { eqRead: readAsHTML(read.reactants, [], null) } : {};
  const seen = p.lines && mixSeen(p);
  const said = { eqPredict: predictHTML(p), eqPpt: seen ? seen.html : '', ...named };
  if (p.none) return { ...said, say: p.none };
  const predicted = { ...read, L: p.L, R: p.R, reread: false, coefs: null, zero: '', arrow: '' };
  const out = balancerView(workOut(predicted, medium, open), open, exam);
  return { ...out, ...said, say: p.rule + ' ' + out.say };
}

// The box as read, medium, whether the hidden answer is open, exam masses -> every container's
// content and the summary: the box read once, worked out once, then built into markup. Without
// an arrow, hints on the formula come before the engine's arrow message.
function wbView(read, medium, open, exam) {
  if (read.over) return { eqMsg: read.over, say: read.over };
  if (!read.text.trim()) return {};
  if (read.formula) {
    const named = read.named ? { eqRead: 'Read as: ' + B.fHTML(read.formula) } : {};
    return { ...named, eqMass: massView(read.formula, exam), say: 'Formula mass worked out.' };
  }
  const p = whatHappens(read);
  if (p && (p.rule || p.none)) return predictionView(read, p, medium, open, exam);
  if (read.error) {
    const hints = [...read.hints, p?.hint].filter(Boolean);
    const [msg, ...rest] = read.equation ? [read.error, ...hints] : [...hints, read.error];
    const named = read.named && read.reactants ? { eqRead: readAsHTML(read.reactants, [], null) } : {};
    return { ...named, eqMsg: msg, eqHint: rest.map(esc).join(' '), say: msg };
  }
  return balancerView(workOut(read, medium, open), open, exam);
}

// A click on a prediction's catalogue link -> the catalogue opened, unfiltered, at that row,
// its equation in focus.
function openCatalogueRow(link) {
  const h = HEAT[Number(link.dataset.heat)];
  $('#fq').value = '';
  $('#fg').value = 'all';
  renderCatalogue();
  $('[data-tab=table]').click();
  const row = $$('#tbl tr').find((tr) => tr.cells[0]?.textContent === h.n);
  row?.scrollIntoView({ block: 'center' });
  (row?.querySelector('td.eqc[tabindex="0"]') || row?.cells[0])?.focus({ preventScroll: true });
}

const TEXT_BOXES = ['eqMsg', 'eqCheck', 'eqType'];
const HTML_BOXES = ['eqRead', 'eqHint', 'eqPredict', 'eqBal', 'eqPpt', 'eqIonic', 'eqMass', 'eqMoles', 'eqAtoms', 'eqOx', 'eqHalf'];
let sayTimer = 0;
// Whether the hidden answer was open at the last rebuild: a toggle that changes it rebuilds.
let answerOpen = false;

// Rebuilds each container in one assignment; an opened answer stays open. The summary is read
// out once typing has paused, from the one live region.
function wbUpdate() {
  answerOpen = !!$('#eqBal details')?.open;
  molesHidden();
  const read = readBox($('#eqIn').value);
  const out = wbView(read, $('[name=medium]:checked').value, answerOpen, $('#arExam').checked);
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
  $('#eqPredict').addEventListener('click', (ev) => {
    const link = ev.target.closest('a.catlink');
    if (!link) return;
    ev.preventDefault();
    openCatalogueRow(link);
  });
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
  // The exam switch rebuilds what the Balancer shows (the formula mass, or the equation with its
  // table) in the masses chosen.
  $('#arExam').addEventListener('input', wbUpdate);
  bindQuantities();
}
