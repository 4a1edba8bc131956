/*---- The Balancer's one update path: the box read, worked out and built into markup ----*/
// Compiled on first use: none of it is needed for the first paint.
import { $ } from '../shell/query.js';
import { readBox } from '../chem/reading.js';
import { workOut } from '../chem/workout.js';
import { mixing } from '../chem/ionic.js';
import { esc } from './markup.js';
import { balancerView } from './balancer.js';
import { mixSeen } from './ionic.js';
import { massView, molesHidden, fillFirstKnown, workingPlainText, quantityTyped, conditionsChanged } from './moles.js';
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
export function wbUpdate() {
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
export function wbFill(eq) {
  $('#eqIn').value = eq;
  wbUpdate();
}

// The hidden answer opened or closed -> rebuilt when that changes what is shown below it.
export function answerToggled(open) {
  if (open !== answerOpen) wbUpdate();
}

// A known quantity for the first substance of the table on screen (the masses example).
export function fillKnown(text) {
  fillFirstKnown(text);
}

// -> the working under the reacting-quantities table as plain text, numbered.
export function workingText() {
  return workingPlainText();
}

// A keystroke in a known-quantity, yield or condition box -> its table refreshed.
export function quantityInput(box) {
  if (box.matches('#gasTemp, #gasPres, #molarVol')) conditionsChanged(box);
  else quantityTyped(box);
}
