/*---- Moles and masses on the Balancer ----*/
import { $, B, $$ } from '../shell/query.js';
import { formulaMass, massText, pctText, isGas, molarMass, figures } from '../chem/moles.js';
import { plainFormula, MINUS } from '../chem/species.js';
import { waterShare } from '../chem/hydrate.js';
import { esc } from './markup.js';

// One formula, exam rounding -> #eqMass markup: its formula mass worked out, element by element.
export function massView(sp, exam) {
  const fm = formulaMass(sp, exam), mr = massText(fm.mr, exam);
  const rows = fm.rows.map((r) => `<tr><td>${r.el}<td>${r.n} \u00d7 ${r.ar} = ${r.subText}`
    + `<td class="num">${pctText(r.pct)} %`).join('');
  return `<h3>Formula mass of ${B.fHTML(sp)}</h3><p class="eqbig">M<sub>r</sub> = ${mr}; molar mass ${mr} g/mol</p>`
    + `<table class="kvt mwork"><tr><th>Element<th>Atoms \u00d7 A<sub>r</sub> = mass<th class="num">% by mass${rows}`
    + `<tr><th>Total<th>${mr}<th class="num">100 %</table>`
    + waterHTML(sp, exam)
    + (sp.charge ? `<p class="small muted">An ion of charge ${chargeText(sp.charge)}: the electrons it gained or lost add no mass.` : '');
}

// Charge -> "2+", "1−": the size always, then the sign, as the working names it.
const chargeText = (q) => Math.abs(q) + (q > 0 ? '+' : MINUS);

// Species, exam rounding -> the line giving a hydrate's share of water by mass, or ''.
function waterHTML(sp, exam) {
  const w = waterShare(sp, exam);
  if (!w) return '';
  const k = String(w.k).replace('.5', '\u00bd').replace(/^0(?=\u00bd)/, '');
  return `<p>Water of crystallisation, ${k}H<sub>2</sub>O: ${w.k} \u00d7 ${massText(w.mrWater, exam)} = ${massText(w.mass, exam)},`
    + ` which is ${pctText(w.pct)} % of the mass.`;
}

// Input class, label, text, message -> a quantity box, with its message beside it if it has one
// (the table is rebuilt at each keystroke in the equation: the fewer elements the better).
function boxHTML(cls, label, text = '', note = '') {
  return `<input class="${cls}" aria-label="${esc(label)}" value="${esc(text)}"`
    + (note ? ` aria-invalid="true"><span class="gm">${esc(note)}</span>` : '>');
}

// Equation {L, R, coef} -> the table's rows: one for each species but electrons, {at: its place
// in the equation, sp, k, product, gas, mm, mx (exam molar mass), name}.
function quantityRows({ L, R, coef }) {
  return [...L, ...R].flatMap((sp, i) => {
    const product = i >= L.length;
    return sp.e ? [] : [{ at: i, sp, k: coef[i], product, gas: isGas(sp, product),
      mm: molarMass(sp), mx: molarMass(sp, true), name: plainFormula(sp) }];
  });
}

/*-- What the student typed, kept while the equation changes around it --*/

// Row -> the key its typing is kept under: the same species at the same place keeps it.
const rowKey = (r) => r.at + ' ' + r.name;
// Row key -> {given, givenOk, actual, actualOk}: the texts of its boxes, and the last texts of
// each that were good (a refused text shows its message while the last good one counts).
const typed = new Map();
// The table on screen: its rows and whether exam masses were used; null when none is shown.
let shown = null;

// Rows -> what was typed for each.
const typedFor = (rows) => rows.map((r) => typed.get(rowKey(r)) || {});

// Equation {L, R, coef}, exam rounding -> #eqMoles markup: a row for each species but electrons,
// with the figures of what was typed for the same species; the table is then the one on screen.
export function molesView(eq, exam) {
  const rows = quantityRows(eq), t = typedFor(rows);
  const fig = figures(rows, t, exam);
  shown = { rows, exam };
  const body = rows.map((r, j) => {
    const c = fig.cells[j], n = fig.notes[j];
    return `<tr data-sp="${r.at}" data-k="${r.k}">`
      + `<td class="sp">${r.k === 1 ? '' : `<b class="cf">${r.k}</b>`}${B.spHTML(r.sp)}<td class="mm num">${c.mm}`
      + `<td>${boxHTML('given', 'Known quantity of ' + r.name, t[j].given, n.given)}`
      + `<td class="mol num">${c.mol}<td class="mass num">${c.mass}`
      + (r.gas ? `<td class="vol num">${c.vol}` : '<td>')
      + (r.product ? `<td>${boxHTML('actual', 'Actual yield of ' + r.name, t[j].actual, n.actual)}`
        + `<td class="yield num">${c.yield}<td class="ae num">${c.ae}` : '<td colspan="3">');
  }).join('');
  return '<h3>Reacting quantities</h3><p class="small muted">Type any quantity you know: a mass (g, kg, mg, t), '
    + 'an amount (mol) or, for a gas, a volume (dm3, cm3; 24.0 dm\u00b3 a mole at room temperature and pressure).</p>'
    + '<div class="mtw"><table class="kvt moles"><thead><tr><th>Substance<th class="num">Molar mass (g/mol)'
    + '<th>Known quantity<th class="num">Amount (mol)<th class="num">Mass (g)<th class="num">Gas volume (dm\u00b3)'
    + '<th>Actual yield<th class="num">Yield<th class="num">Atom economy</thead>'
    + `<tbody>${body}</tbody></table></div><p id="eqMolesMsg">${esc(fig.msg)}</p>`;
}

// The Balancer rebuilt without a table of reacting quantities.
export const molesHidden = () => { shown = null; };

// Box, its message ('' when its text is good) -> the message shown beside it.
function molesNote(box, note) {
  let beside = box.nextElementSibling;
  if (!beside && note) {
    beside = document.createElement('span');
    beside.className = 'gm';
    box.after(beside);
  }
  if (beside) beside.textContent = note;
  if (note) box.setAttribute('aria-invalid', 'true');
  else box.removeAttribute('aria-invalid');
}

// A quantity typed into box (its row's j-th row of the table on screen) -> kept, and the table's
// computed cells and messages refreshed; the boxes stay as typed.
function quantityTyped(box) {
  const tr = box.closest('tr'), trs = $$('#eqMoles tr[data-sp]'), j = trs.indexOf(tr);
  if (!shown || j < 0) return;
  const key = rowKey(shown.rows[j]), was = typed.get(key) || {};
  typed.set(key, { ...was, [box.className]: box.value });
  const t = typedFor(shown.rows), fig = figures(shown.rows, t, shown.exam);
  trs.forEach((row, i) => {
    for (const [k, v] of Object.entries(fig.cells[i])) {
      const cell = $('.' + k, row);
      if (cell) cell.textContent = v;
    }
    for (const b of $$('input', row)) molesNote(b, fig.notes[i][b.className]);
  });
  const note = fig.notes[j][box.className];
  if (!note) typed.set(key, { ...typed.get(key), [box.className + 'Ok']: box.value });
  $('#eqMolesMsg').textContent = fig.msg;
}

// Typing in a known-quantity or yield box refreshes its table.
export function bindQuantities() {
  $('#pane-balance').addEventListener('input', (ev) => {
    if (ev.target.matches('#eqMoles input')) quantityTyped(ev.target);
  });
}
