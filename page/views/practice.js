/*---- Practice and worksheets in the Balancer: builders, and the buttons' work ----*/
// Compiled with the Balancer's update path (views/update.js) when first asked for; the bank is
// parsed, and each level's entries read, when practice or a worksheet is first asked for. The
// Balancer asks here whether an exercise is in its box and how it is marked; this file fills
// the box as typing would, so the Balancer rebuilds through its one update path.
import { $, B } from '../shell/query.js';
import { HEAT } from '../data/heating.js';
import {
  bankLevel, workedEntry, drawBalance, drawForMass, markBalance, attemptKey, scoreStep,
  scoreText, massQuestion, markMass, massWorking, makeSheet, readSheetNo, answerText,
} from '../chem/practice.js';
import { eqText } from '../chem/reading.js';
import { esc, items, copyable } from './markup.js';
import { sayOnce } from './say.js';

const SHEET_TITLE = (n) => `Worksheet ${n}`;
const SHEET_ATOMS_EXAM = 'rounded atomic masses, as on exam data sheets';
const SHEET_ATOMS_IUPAC = 'IUPAC atomic masses';
const ANSWERS = 'Answers';
const BALANCE = 'Balance:';
const completeIn = (medium) => `Complete with H\u2082O, H\u207a or OH\u207b and electrons where they belong (${medium} solution), and balance:`;

/*-- Builders: records in, markup out --*/

// Equation {L, R, cl, cr} (coefficients optional) -> its markup carrying its text, with Copy.
const eqCopy = ({ L, R, cl, cr }) => copyable(B.eqHTML(L, R, cl, cr), eqText(L, R, cl, cr));

// Mass question -> #massQ markup: the question, the balanced equation, the atomic masses asked for.
function massQuestionHTML(q) {
  return `<p>${esc(q.text)}</p><p class="eqbig">${eqCopy(workedEntry(q.entry).answer)}</p>`
    + `<p class="small muted">${esc(q.atoms)}</p>`;
}

// Mass marking {right, text, working} -> #massMark markup: the marking, then the working.
function massMarkHTML(m) {
  return `<p class="${m.right ? 'okt' : 'badt'}">${esc(m.text)}</p>`
    + (m.working.length ? `<ol class="working">${items(m.working.map(esc))}</ol>` : '');
}

// Entry to balance -> the exercise as a sheet prints it: what to do, then the skeleton.
function balanceExercise(e) {
  return `<li class="ws-bal"><p>${workedEntry(e).completed ? completeIn(e.medium) : BALANCE}</p>`
    + `<p class="eqbig">${B.eqHTML(e.L, e.R)}</p></li>`;
}

// Entry to balance -> its answer, with how it was reached for a completed skeleton.
function balanceAnswer(e) {
  const { answer } = workedEntry(e);
  return `<li><p class="eqbig">${eqMarkup(answer)}</p>`
    + (answer.how ? `<p class="small">${answer.how}</p>` : '') + '</li>';
}

// Equation {L, R, cl, cr} -> its markup.
const eqMarkup = ({ L, R, cl, cr }) => B.eqHTML(L, R, cl, cr);

// Mass question -> the exercise as a sheet prints it, with its balanced equation.
const massExercise = (q) => `<li class="ws-mass"><p>${esc(q.text)}</p>`
  + `<p class="eqbig">${eqMarkup(workedEntry(q.entry).answer)}</p></li>`;

// Mass question -> its answer with the working.
const massAnswer = (q) => `<li><p><b>${answerText(q)} g</b></p><ol class="working">${items(massWorking(q).map(esc))}</ol></li>`;

// Sheet -> #sheetOut markup: heading, the ten exercises with room for working, then the
// answers with working (behind a disclosure on screen, on a page of their own on paper).
function sheetHTML(s) {
  const atoms = s.exam ? SHEET_ATOMS_EXAM : SHEET_ATOMS_IUPAC;
  const exercises = [...s.balance.map(balanceExercise), ...s.mass.map(massExercise)].join('');
  const answers = [...s.balance.map(balanceAnswer), ...s.mass.map(massAnswer)].join('');
  return `<article class="ws" aria-labelledby="wsTitle"><div class="ws-tools">`
    + '<button class="btn" type="button" id="sheetPrint">Print</button> '
    + '<button class="btn" type="button" id="sheetClose">Close</button></div>'
    + `<h3 id="wsTitle">${SHEET_TITLE(s.number)}</h3><p class="ws-meta">Level ${s.level}, ${atoms}. `
    + 'Name: ____________________</p>'
    + `<ol class="ws-ex">${exercises}</ol>`
    + `<details class="ws-ans"><summary>${ANSWERS}</summary><h3>${ANSWERS}: ${SHEET_TITLE(s.number).toLowerCase()},`
    + ` level ${s.level}</h3><ol>${answers}</ol></details></article>`;
}

/*-- State of this visit --*/

// The bank as parsed, and each level's entries once read.
let bankData = null;
const levels = new Map();
// The balancing exercise drawn: {entry, scored, pending, last (the last attempt's key)}, or null.
let draw = null;
// Whether that exercise is in the box: an example or a catalogue equation put there leaves it.
let inBox = false;
// Balanced first time, of the draws scored.
const tally = { right: 0, of: 0 };
// Set by Enter in the box: the next rebuild counts what is typed as an attempt.
let enterPressed = false;
// The reacting-mass question shown, or null.
let massQ = null;
// Whether the controls that only matter once practice has begun are bound.
let wired = false;

// Level -> its entries, the bank parsed from its JSON block on first use.
function entriesOf(level) {
  bankData ||= JSON.parse($('#bankData').textContent);
  if (!levels.has(level)) levels.set(level, bankLevel(bankData, HEAT, level));
  return levels.get(level);
}

// The level chosen.
const chosenLevel = () => Number($('#level').value);

/*-- Balancing --*/

// Scoring event -> the draw's score moved on, the tally and score line with it; true when the
// draw was scored by it.
function scored(event) {
  const step = scoreStep(draw, event);
  Object.assign(draw, { scored: step.scored, pending: step.pending });
  if (step.point === null) return false;
  tally.of++;
  if (step.point) tally.right++;
  $('#score').textContent = scoreText(tally);
  return true;
}

// -> true while a drawn exercise is in the Balancer's box (its answer then waits, and this file
// marks it).
export const exerciseInBox = () => inBox;

// The box filled with something else: the exercise is left (scored already if attempted).
export function leaveExercise() {
  inBox = false;
}

// Text -> in the Balancer's box, which rebuilds as after a keystroke.
function intoBox(text) {
  const box = $('#eqIn');
  box.value = text;
  box.dispatchEvent(new Event('input'));
}

// The box as read, whether the answer is open -> the marking of the exercise for the Balancer's
// update ({eqCheck, say}), or null where the box holds another equation.
export function exerciseMark(read, open) {
  const enter = enterPressed;
  enterPressed = false;
  const m = markBalance(draw.entry, read);
  if (m.state === 'other') return null;
  let event = open ? 'shown' : null;
  const key = attemptKey(read);
  if (!event && m.state !== 'blank' && (m.balanced || enter) && key !== draw.last) {
    draw.last = key;
    event = m.state === 'right' || m.state === 'over' ? m.state : 'wrong';
  }
  const counted = event && scored(event);
  return { eqCheck: m.text, say: counted ? `${m.text} ${scoreText(tally)}` : m.text };
}

// Practise or Next: a new exercise in the box at the chosen level, the cursor before its first
// formula.
export function nextExercise() {
  wire();
  if (draw) scored('leave');
  const entry = drawBalance(entriesOf(chosenLevel()), Math.random, draw?.entry);
  draw = { entry, scored: false, pending: false, last: '' };
  if (workedEntry(entry).completed) $(`[name=medium][value=${entry.medium}]`).checked = true;
  // An answer left open for the last exercise must not open this one's.
  $('#eqBal').innerHTML = '';
  inBox = true;
  intoBox(entry.text);
  $('#next').hidden = false;
  $('#score').textContent = scoreText(tally);
  const box = $('#eqIn');
  box.focus();
  box.setSelectionRange(0, 0);
}

/*-- Reacting masses --*/

// Practise reacting masses: a new question at the chosen level, in the masses the exam switch
// chooses; the answer box emptied and focused.
export function nextMassQuestion() {
  wire();
  const entry = drawForMass(entriesOf(chosenLevel()), Math.random, massQ?.entry);
  massQ = massQuestion(entry, Math.random, $('#arExam').checked);
  $('#massQ').innerHTML = massQuestionHTML(massQ);
  $('#massMark').innerHTML = '';
  $('#massForm').hidden = false;
  $('#massA').value = '';
  $('#massA').focus();
}

// The typed answer marked, the working shown and the marking read out once.
function markMassAnswer(ev) {
  ev.preventDefault();
  if (!massQ) return;
  const m = markMass(massQ, $('#massA').value);
  $('#massMark').innerHTML = massMarkHTML(m);
  sayOnce(m.text);
}

/*-- Worksheets --*/

// Worksheet: the sheet for the number typed, the chosen level and the exam switch, or why there
// is none.
export function showSheet() {
  wire();
  const number = readSheetNo($('#sheetNo').value), level = chosenLevel();
  if (number.error) {
    $('#sheetOut').innerHTML = `<p class="badt">${esc(number.error)}</p>`;
    return;
  }
  $('#sheetOut').innerHTML = sheetHTML(makeSheet(entriesOf(level), number, level, $('#arExam').checked));
  $('#sheetPrint').addEventListener('click', () => window.print());
  $('#sheetClose').addEventListener('click', () => {
    $('#sheetOut').innerHTML = '';
    $('#sheet').focus();
  });
  $('#wsTitle').tabIndex = -1;
  $('#wsTitle').focus();
}

/*-- Controls bound on first use --*/

// The controls that matter once practice has begun.
function wire() {
  if (wired) return;
  wired = true;
  $('#next').addEventListener('click', nextExercise);
  $('#massForm').addEventListener('submit', markMassAnswer);
  // Enter in the box counts what is typed as an attempt (the box itself never takes a new line).
  $('#eqIn').addEventListener('keydown', (ev) => {
    if (ev.key !== 'Enter' || !inBox) return;
    enterPressed = true;
    ev.target.dispatchEvent(new Event('input'));
    enterPressed = false;
  });
}
