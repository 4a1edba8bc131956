/*---- Equation workbench: the Balancer's box, its one update path and its controls ----*/
import { $, $$ } from '../shell/query.js';
import { HEAT } from '../data/heating.js';
import { readBox } from '../chem/reading.js';
import { workOut } from '../chem/workout.js';
import { mixing } from '../chem/ionic.js';
import { esc } from './markup.js';
import { balancerView } from './balancer.js';
import { mixSeen } from './ionic.js';
import { massView, molesHidden, bindQuantities, fillKnown, workingText } from './moles.js';
import { formulaView, formulaReadAs } from './formula.js';

// Quiet for this long after a keystroke before the summary is read out: one announcement, not 40.
const SAY_AFTER_MS = 1000;

// The box as read, medium, whether the hidden answer is open, exam masses -> every container's
// content and the summary: the box read once, worked out once, then built into markup.
function wbView(read, medium, open, exam) {
  if (read.over) return { eqMsg: read.over, say: read.over };
  if (!read.text.trim()) return {};
  if (read.composition || read.hydrate) return formulaView(read, exam);
  if (read.formula) return { eqRead: formulaReadAs(read), eqMass: massView(read.formula, exam), say: 'Formula mass worked out.' };
  const mix = mixing(read);
  if (mix) {
    const seen = mixSeen(mix);
    if (!mix.R) return { eqPpt: seen.html, say: seen.text };
    // The predicted equation, worked through the Balancer as if typed.
    const predicted = { ...read, L: mix.L, R: mix.R, reread: false, coefs: null, zero: '' };
    return { ...balancerView(workOut(predicted, medium, open), open, exam), eqPpt: seen.html };
  }
  if (read.error) return { eqMsg: read.error, eqHint: read.hints.map(esc).join(' '), say: read.error };
  return balancerView(workOut(read, medium, open), open, exam);
}

const TEXT_BOXES = ['eqMsg', 'eqCheck'];
const HTML_BOXES = ['eqRead', 'eqHint', 'eqBal', 'eqPpt', 'eqIonic', 'eqFormula', 'eqMass', 'eqMoles', 'eqAtoms', 'eqOx', 'eqHalf'];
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
  // An example fills the box; the masses example a known quantity too.
  $$('#eqEx button').forEach((b) => b.addEventListener('click', () => {
    if (b.dataset.medium) $(`[name=medium][value=${b.dataset.medium}]`).checked = true;
    wbFill($('.exq', b).textContent);
    if (b.dataset.known) fillKnown(b.dataset.known);
  }));
  $('#tbl').addEventListener('click', (ev) => openFromCatalogue(ev.target.closest('.eqc')));
  // Opened by the keyboard, the equation's box takes the focus: the cell left behind is hidden.
  $('#tbl').addEventListener('keydown', (ev) => {
    if ((ev.key === 'Enter' || ev.key === ' ') && ev.target.matches('.eqc') && openFromCatalogue(ev.target)) {
      ev.preventDefault();
      $('#eqIn').focus();
    }
  });

  // One listener for every Copy button of the Balancer: the equation's text, or the working's,
  // goes to the clipboard.
  $('#pane-balance').addEventListener('click', (ev) => {
    const b = ev.target.closest('button.copy');
    const text = b?.dataset.copy === 'work' ? workingText() : b?.parentNode.querySelector('[data-text]')?.dataset.text;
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
