/*---- Self-check quiz ----*/
import { HEAT } from '../data/heating.js';
import { B, $, $$ } from '../shell/query.js';
const QUIZ_LEN = 10;
const Q_RIGHT = 'Correct.';
const Q_WRONG = 'Not quite.';
const Q_NEXT = 'Next question →';
const Q_LAST = 'See score';
const Q_AGAIN = 'New quiz';
const Q_MISSED = 'Missed, with the right answers:';

// Product questions: real decompositions, hydrates left out.
export const PROD = HEAT.filter((h) => h.e && h.g !== 'Physical changes' && h.g !== 'Sulfates & hydrates');

// Always in this order, so the pattern is learnt, not the layout.
const NIT_OPTS = ['metal nitrite + oxygen', 'metal oxide + nitrogen dioxide + oxygen',
  'metal + nitrogen dioxide + oxygen', 'no reaction'];
const [NITRITE, OXIDE, METAL] = NIT_OPTS;
const NIT = [
  ['NaNO3', NITRITE], ['KNO3', NITRITE], ['Mg(NO3)2', OXIDE], ['Cu(NO3)2', OXIDE],
  ['Pb(NO3)2', OXIDE], ['Zn(NO3)2', OXIDE], ['AgNO3', METAL], ['Hg(NO3)2', METAL],
  ['LiNO3', OXIDE], ['Ca(NO3)2', OXIDE],
];
const NIT_WHY = 'Group 1 nitrates (except Li) give the nitrite and O₂; most other nitrates give the oxide,'
  + ' NO₂ and O₂; nitrates of the least reactive metals (Ag, Hg) give the metal.';

// Non-empty list -> a uniformly chosen item.
const rnd = (xs) => xs[Math.floor(Math.random() * xs.length)];

// List -> a shuffled copy (Fisher–Yates).
function shuf(xs) {
  const r = xs.slice();
  for (let i = r.length - 1; i > 0; i--) {
    const j = Math.floor(Math.random() * (i + 1));
    [r[i], r[j]] = [r[j], r[i]];
  }
  return r;
}

// Name -> lower case for a question, its Roman numeral kept: copper(II).
const qName = (n) => n.toLowerCase().replace(/\([ivx]+\)/g, (r) => r.toUpperCase());

// Entry -> its products as markup, no coefficients or states.
export const prodStr = (h) => B.parseEquation(h.e).R.map((sp) => B.fHTML(sp)).join(' + ');

// -> up to four options: the answer, then candidates in order, no repeats.
function fillOpts(a, cands) {
  const o = [a];
  for (const c of cands) if (o.length < 4 && !o.includes(c)) o.push(c);
  return o;
}

// Product question: distractors from the entry's own group first.
function q1() {
  const h = rnd(PROD), a = prodStr(h);
  const own = PROD.filter((x) => x !== h && x.g === h.g).map(prodStr).filter((p) => p !== a);
  const other = PROD.filter((x) => x.g !== h.g).map(prodStr);
  return {
    q: `What are the products when <b>${qName(h.n)}</b> is heated?`,
    o: shuf(fillOpts(a, [...shuf(own), ...shuf(other)])),
    a,
    why: `${h.html}. ${h.obs}`,
  };
}

// Nitrate-pattern question.
function q2() {
  const [f, a] = rnd(NIT);
  return { q: `Heating ${B.fHTML(B.parseSpecies(f))} gives…`, o: NIT_OPTS.slice(), a, why: NIT_WHY };
}

// Gas-identification question.
function q3b() {
  const T = [
    ['Oxygen', 'relights a glowing splint'],
    ['Carbon dioxide', 'turns lime water milky'],
    ['Ammonia', 'turns damp red litmus blue'],
    ['Water vapour', 'turns anhydrous copper(II) sulfate from white to blue'],
    ['Sulfur dioxide', 'turns acidified potassium dichromate(VI) from orange to green'],
    ['Hydrogen', 'burns with a squeaky pop'],
  ];
  const [gas, test] = rnd(T);
  const others = T.map((p) => p[0]).filter((g) => g !== gas);
  return { q: `Which gas ${test}?`, o: shuf(fillOpts(gas, shuf(others))), a: gas, why: `${gas} ${test}.` };
}

// Colour-change question, explained by the catalogue's observation.
function q4() {
  const C = [
    ['Copper(II) carbonate', 'green → black'],
    ['Zinc oxide', 'white → yellow (back to white on cooling)'],
    ['Copper(II) sulfate pentahydrate', 'blue → white'],
    ['Cobalt(II) chloride hexahydrate', 'pink → blue'],
    ['Lead(II) nitrate', 'white → reddish-brown residue (yellow when cold)'],
    ['Mercury(II) oxide', 'red → silvery droplets'],
    ['Iron(II) sulfate heptahydrate', 'pale green → white, then reddish-brown'],
    ['Ammonium dichromate', 'orange → green'],
  ];
  const [name, a] = rnd(C);
  const others = C.map((p) => p[1]).filter((c) => c !== a);
  const h = HEAT.find((x) => x.n.startsWith(name));
  return {
    q: `What colour change is seen when <b>${qName(name)}</b> is heated?`,
    o: shuf(fillOpts(a, shuf(others))),
    a,
    why: h ? h.obs : '',
  };
}

export const QG = [q1, q2, q3b, q4];
let QZ = [], qi = 0, sc = 0;

// A fresh quiz: the four generators in turn, then shuffled.
export function newQuiz() {
  const qs = [];
  for (let k = 0; k < QUIZ_LEN; k++) qs.push(QG[k % 4]());
  QZ = shuf(qs);
  qi = 0;
  sc = 0;
  showQ();
}

// Shows the current question, or the score after the last.
function showQ() {
  const body = $('#quizBody');
  if (qi >= QZ.length) {
    const missed = QZ.filter((z) => z.missed).map((z) => `<li>${z.q} Answer: <b>${z.a}</b></li>`).join('');
    body.innerHTML = `<h3>Score: ${sc} / ${QZ.length}</h3><button class="btn pri" id="qAgain">${Q_AGAIN}</button>`
      + (missed && `<p>${Q_MISSED}</p><ul>${missed}</ul>`);
    $('#qAgain', body).addEventListener('click', () => newQuiz());
    return;
  }
  const z = QZ[qi];
  body.innerHTML = `<p class="muted">Question ${qi + 1} of ${QZ.length} · Score ${sc}</p>`
    + `<h3 class="qq">${z.q}</h3><div class="qopts">`
    + z.o.map((o) => `<button class="qo">${o}</button>`).join('')
    + '</div><div class="qfb" aria-live="polite"></div>';
  const btns = $$('.qo', body);
  btns.forEach((b, i) => b.addEventListener('click', () => answerQ(z, btns, i)));
}

// Marks question z's options once option i is chosen; offers the next step.
function answerQ(z, btns, i) {
  // Options are distinct, so the position identifies the answer.
  const right = z.o[i] === z.a;
  if (right) sc++;
  btns.forEach((b, j) => {
    b.disabled = true;
    if (z.o[j] === z.a) b.classList.add('ok');
  });
  if (!right) {
    btns[i].classList.add('bad');
    z.missed = true;
  }
  const fb = $('#quizBody .qfb');
  fb.innerHTML = `<p class="${right ? 'okt' : 'badt'}"><b>${right ? Q_RIGHT : Q_WRONG}</b> ${z.why}</p>`
    + `<button class="btn pri">${qi + 1 < QZ.length ? Q_NEXT : Q_LAST}</button>`;
  const next = $('button', fb);
  next.addEventListener('click', () => {
    qi++;
    showQ();
    $('#quizBody button').focus();
  });
  next.focus();
}

// The first quiz is made when the tab is first opened, not at load.
export function openQuiz() {
  if (!QZ.length) newQuiz();
}

// Binds the tab's own New quiz button.
export function bindQuiz() {
  $('#quizNew').addEventListener('click', () => newQuiz());
}
