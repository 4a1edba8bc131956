/*---- The Balancer's one update path: the box read, worked out and built into markup ----*/
// Compiled on first use: none of it is needed for the first paint.
import { $, $$, B } from '../shell/query.js';
import { readBox } from '../chem/reading.js';
import { workOut } from '../chem/workout.js';
import { whatHappens } from '../chem/predict.js';
import { esc } from './markup.js';
import { balancerView, readAsHTML } from './balancer.js';
import { mixSeen } from './ionic.js';
import { massView, molesHidden, fillFirstKnown, workingPlainText, quantityTyped, conditionsChanged } from './moles.js';
import { formulaView, formulaReadAs } from './formula.js';
import { sayOnce } from './say.js';
import { exerciseInBox, exerciseMark, leaveExercise, nextExercise, nextMassQuestion, showSheet } from './practice.js';

// Prediction (chem/predict.js whatHappens) -> #eqPredict: the sentence naming its rule, and for
// the heating catalogue its observation and a link to its row.
function predictHTML(p) {
  const h = p.heat;
  return `<p>${esc(p.rule || p.none)}</p>` + (h ? `<p>${esc(h.obs)}</p><p><a href="#table" class="catlink"`
    + ` data-heat="${h.k}">See ${esc(h.n[0].toLowerCase() + h.n.slice(1))} in the heating catalogue</a></p>` : '');
}

// The box as read, its prediction, medium, whether the hidden answer is open, exam masses,
// whether a practice exercise is in the box -> the containers for what happens: the rule, then
// the predicted equation worked through the Balancer as if typed, with what is seen.
function predictionView(read, p, medium, open, exam, practising) {
  const named = read.named ? { eqRead: readAsHTML(read.reactants, [], null) } : {};
  const seen = p.lines && mixSeen(p);
  const said = { eqPredict: predictHTML(p), eqPpt: seen ? seen.html : '', ...named };
  if (p.none) return { ...said, say: p.none };
  const predicted = { ...read, L: p.L, R: p.R, reread: false, coefs: null, zero: '', arrow: '' };
  const out = balancerView(workOut(predicted, medium, open, practising), open, exam);
  return { ...out, ...said, say: p.rule + ' ' + out.say };
}

// The box as read, medium, whether the hidden answer is open, exam masses, whether a practice
// exercise is in the box (its answer waits behind "Show the answer") -> every container's
// content and the summary: the box read once, worked out once, then built into markup. Without
// an arrow, hints on the formula come before the engine's arrow message.
function wbView(read, medium, open, exam, practising) {
  if (read.over) return { eqMsg: read.over, say: read.over };
  if (!read.text.trim()) return {};
  if (read.composition || read.hydrate) return formulaView(read, exam);
  if (read.formula) {
    const readAs = read.named ? 'Read as: ' + B.fHTML(read.formula) : formulaReadAs(read);
    return { eqRead: readAs, eqMass: massView(read.formula, exam), say: 'Formula mass worked out.' };
  }
  const p = whatHappens(read);
  if (p && (p.rule || p.none)) return predictionView(read, p, medium, open, exam, practising);
  if (read.error) {
    const hints = [...read.hints, p?.hint].filter(Boolean);
    const [msg, ...rest] = read.equation ? [read.error, ...hints] : [...hints, read.error];
    const named = read.named && read.reactants ? { eqRead: readAsHTML(read.reactants, [], null) } : {};
    return { ...named, eqMsg: msg, eqHint: rest.map(esc).join(' '), say: msg };
  }
  return balancerView(workOut(read, medium, open, practising), open, exam);
}

const TEXT_BOXES = ['eqMsg', 'eqCheck', 'eqType'];
const HTML_BOXES = ['eqRead', 'eqHint', 'eqPredict', 'eqBal', 'eqPpt', 'eqIonic', 'eqFormula', 'eqMass', 'eqMoles', 'eqAtoms',
  'eqOx', 'eqHalf'];
// Whether the hidden answer was open at the last rebuild: a toggle that changes it rebuilds.
let answerOpen = false;
// The box, the controls the update reads and the containers it fills: the page's own elements,
// there for its whole life, so each is looked up once rather than at every keystroke.
let parts = null;

// -> {box, print, answer, media, exam, text: [elements of TEXT_BOXES], html: [of HTML_BOXES]}.
function updateParts() {
  if (parts) return parts;
  const byId = (id) => document.getElementById(id);
  parts = {
    box: byId('eqIn'), print: byId('eqPrint'), answer: byId('eqBal'), media: $$('[name=medium]'), exam: byId('arExam'),
    text: TEXT_BOXES.map(byId), html: HTML_BOXES.map(byId),
  };
  return parts;
}

// Rebuilds each container in one assignment; an opened answer stays open. A practice exercise
// in the box keeps its answer hidden and is marked by practice. The summary is read out once
// typing has paused, from the one live region.
export function wbUpdate() {
  const p = updateParts();
  answerOpen = !!p.answer.querySelector('details')?.open;
  molesHidden();
  const read = readBox(p.box.value), practising = exerciseInBox();
  const out = wbView(read, p.media.find((r) => r.checked).value, answerOpen, p.exam.checked, practising);
  if (practising) Object.assign(out, exerciseMark(read, answerOpen));
  TEXT_BOXES.forEach((id, i) => { p.text[i].textContent = out[id] || ''; });
  p.print.textContent = p.box.value;
  HTML_BOXES.forEach((id, i) => { p.html[i].innerHTML = out[id] || ''; });
  sayOnce(out.say);
}

// Equation -> in the box, with its result shown; any practice exercise there is left.
export function wbFill(eq) {
  leaveExercise();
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

// Practise: a balancing exercise drawn into the box (views/practice.js).
export function practise() {
  nextExercise();
}

// Practise reacting masses: a new question.
export function practiseMass() {
  nextMassQuestion();
}

// Worksheet: the sheet for the number, level and masses chosen.
export function worksheet() {
  showSheet();
}
