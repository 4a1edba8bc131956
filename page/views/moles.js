/*---- Moles and masses on the Balancer ----*/
import { $, B, $$ } from '../shell/query.js';
import { MOLES } from '../chem/moles.js';
import { esc } from './markup.js';
const examOn = () => $('#arExam').checked;

// Text in the box -> #eqMass markup when it is one formula with no arrow, else '' (the parser
// refuses arrows, and formulas joined by a plus).
export function massView(text) {
  let sp;
  try {
    sp = B.parseSpecies(text);
  } catch {
    return '';
  }
  if (sp.e) return '';
  const exam = examOn(), fm = MOLES.formulaMass(sp, exam), mr = MOLES.massText(fm.mr, exam);
  const rows = fm.rows.map((r) => `<tr><td>${r.el}<td>${r.n} \u00d7 ${r.ar} = ${r.subText}`
    + `<td class="num">${MOLES.pctText(r.pct)} %`).join('');
  return `<h3>Formula mass of ${B.fHTML(sp)}</h3><p class="eqbig">M<sub>r</sub> = ${mr}; molar mass ${mr} g/mol</p>`
    + `<table class="kvt mwork"><tr><th>Element<th>Atoms \u00d7 A<sub>r</sub> = mass<th class="num">% by mass${rows}`
    + `<tr><th>Total<th>${mr}<th class="num">100 %</table>`
    + (sp.charge ? '<p class="small muted">An ion: the electrons it gained or lost add no mass.' : '');
}

// Table row -> what its boxes hold: {given, givenOk, actual, actualOk} (texts, the last two in
// a product's row only).
function typedIn(tr) {
  const g = $('.given', tr), a = $('.actual', tr);
  return { given: g.value, givenOk: g.dataset.ok, actual: a?.value, actualOk: a?.dataset.ok };
}

// Table row -> the record MOLES.figures takes, as the row carries it.
const rowOf = (tr) => JSON.parse(tr.dataset.row);

// Input class, label, text, last good text, message -> a quantity box, with its message beside it
// if it has one (the table is rebuilt at each keystroke in the equation: the fewer elements the better).
function boxHTML(cls, label, text = '', ok = '', note = '') {
  return `<input class="${cls}" aria-label="${esc(label)}" value="${esc(text)}"`
    + (ok ? ` data-ok="${esc(ok)}"` : '') + (note ? ` aria-invalid="true"><span class="gm">${esc(note)}</span>` : '>');
}

// Sides and coefficients of a balanced equation -> #eqMoles markup: a row for each species but
// electrons, with the figures of whatever the shown table held typed for the same species.
export function molesView(L, R, coef) {
  const kept = new Map($$('#eqMoles tr[data-sp]').map((tr) => [tr.dataset.sp + ' ' + rowOf(tr).name, typedIn(tr)]));
  const rows = [...L, ...R].flatMap((sp, i) => {
    const product = i >= L.length;
    return sp.e ? [] : [{ at: i, sp, k: coef[i], product, gas: MOLES.isGas(sp, product),
      mm: MOLES.molarMass(sp), mx: MOLES.molarMass(sp, true), name: MOLES.plainName(sp) }];
  });
  const typed = rows.map((r) => kept.get(r.at + ' ' + r.name) || {});
  const fig = MOLES.figures(rows, typed, examOn());
  const body = rows.map((r, j) => {
    const c = fig.cells[j], t = typed[j], n = fig.notes[j];
    return `<tr data-sp="${r.at}" data-k="${r.k}" data-row="${esc(JSON.stringify(r))}">`
      + `<td class="sp">${r.k === 1 ? '' : `<b class="cf">${r.k}</b>`}${B.spHTML(r.sp)}<td class="mm num">${c.mm}`
      + `<td>${boxHTML('given', 'Known quantity of ' + r.name, t.given, t.givenOk, n.given)}`
      + `<td class="mol num">${c.mol}<td class="mass num">${c.mass}`
      + (r.gas ? `<td class="vol num">${c.vol}` : '<td>')
      + (r.product ? `<td>${boxHTML('actual', 'Actual yield of ' + r.name, t.actual, t.actualOk, n.actual)}`
        + `<td class="yield num">${c.yield}<td class="ae num">${c.ae}` : '<td colspan="3">');
  }).join('');
  return '<h3>Reacting quantities</h3><p class="small muted">Type any quantity you know: a mass (g, kg, mg, t), '
    + 'an amount (mol) or, for a gas, a volume (dm3, cm3; 24.0 dm\u00b3 a mole at room temperature and pressure).</p>'
    + '<div class="mtw"><table class="kvt moles"><thead><tr><th>Substance<th class="num">Molar mass (g/mol)'
    + '<th>Known quantity<th class="num">Amount (mol)<th class="num">Mass (g)<th class="num">Gas volume (dm\u00b3)'
    + '<th>Actual yield<th class="num">Yield<th class="num">Atom economy</thead>'
    + `<tbody>${body}</tbody></table></div><p id="eqMolesMsg">${esc(fig.msg)}</p>`;
}

// Box, its message ('' when its text is good) -> the message shown beside it; a good text kept
// as the one that counts while a later text is refused.
function molesNote(box, note) {
  let beside = box.nextElementSibling;
  if (!beside && note) {
    beside = document.createElement('span');
    beside.className = 'gm';
    box.after(beside);
  }
  if (beside) beside.textContent = note;
  if (note) box.setAttribute('aria-invalid', 'true');
  else {
    box.removeAttribute('aria-invalid');
    box.dataset.ok = box.value;
  }
}

// Table -> its computed cells and messages refreshed from the boxes; the boxes stay as typed.
export function molesFill(table) {
  const trs = $$('tr[data-sp]', table);
  const fig = MOLES.figures(trs.map(rowOf), trs.map(typedIn), examOn());
  trs.forEach((tr, j) => {
    for (const [k, v] of Object.entries(fig.cells[j])) {
      const cell = $('.' + k, tr);
      if (cell) cell.textContent = v;
    }
    for (const box of $$('input', tr)) molesNote(box, fig.notes[j][box.className]);
  });
  $('#eqMolesMsg').textContent = fig.msg;
}

