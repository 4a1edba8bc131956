/*---- Moles and masses on the Balancer ----*/
import { $, B, $$ } from '../shell/query.js';
import { formulaMass, massText, pctText } from '../chem/moles.js';
import { quantityRows, figures } from '../chem/quantities.js';
import { conditionsOf, MOLAR_VOLUMES } from '../chem/conditions.js';
import { MINUS } from '../chem/species.js';
import { waterShare } from '../chem/hydrate.js';
import { esc, items, COPY_BUTTON } from './markup.js';

// Longest text a quantity box or a condition box takes: a pasted page stops at the box.
const BOX_CHARS = 100;
const INTRO = 'Type any quantity you know: a mass (g, kg, mg, t), an amount (mol), a gas volume (cm3, dm3), '
  + 'or for a solution its volume and concentration, e.g. 25.0 cm3 of 0.100 mol/dm3.';
// Cells the figures fill, by class: what a keystroke refreshes.
const FIGURES = ['mol', 'mass', 'vol', 'conc', 'concg', 'yield', 'ae'];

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

/*-- What the student typed and chose, kept while the equation changes around it --*/

// Row -> the key its typing is kept under: the same species at the same place keeps it.
const rowKey = (r) => r.at + ' ' + r.name;
// Row key -> {given, givenOk, actual, actualOk}: the texts of its boxes, and the last texts of
// each that were good (a refused text shows its message while the last good one counts).
const typed = new Map();
// The conditions gases are measured at: the molar volume chosen, and for "other" the texts typed.
const gas = { id: MOLAR_VOLUMES[0].id, temp: '25 \u00b0C', pres: '100 kPa' };
// The table on screen: {eq, exam, cond, rows, fig, cells: each row's cell markup by class}; null
// when none is shown.
let shown = null;

// Rows -> what was typed for each.
const typedFor = (rows) => rows.map((r) => typed.get(rowKey(r)) || {});

/*-- Markup --*/

// Units {mass, vol} -> the heads of the figure columns, by class (the card layout's labels too).
const heads = (units) => ({
  mm: 'Molar mass (g/mol)', given: 'Known quantity', mol: 'Amount (mol)', mass: `Mass (${units.mass})`,
  vol: `Volume (${units.vol})`, conc: 'Concentration (mol/dm\u00b3)', concg: 'Concentration (g/dm\u00b3)',
  actual: 'Actual yield', yield: 'Yield', ae: 'Atom economy',
});

// Box class, label, text, note {text, bad}, id of its message -> a quantity box with its message
// beside it, tied to it so a screen reader reads the message with the box.
function boxHTML(cls, label, text = '', n, id) {
  return `<input class="${cls}" aria-label="${esc(label)}" value="${esc(text)}" maxlength="${BOX_CHARS}"`
    + ` aria-describedby="${id}"${n.bad ? ' aria-invalid="true"' : ''}><span class="gm${n.bad ? '' : ' gi'}" id="${id}">${esc(n.text)}</span>`;
}

// Cells of a row (chem/quantities.js) -> the markup of each figure cell, by class: the figure,
// and for a reactant given beside another, the amount present under the amount that reacts.
function cellMarkup(c) {
  const out = {};
  for (const k of FIGURES) {
    const pr = c.present && c.present[k] ? `<span class="pr">of ${c.present[k]} present</span>` : '';
    out[k] = c[k] || pr ? `<span>${c[k]}${pr}</span>` : '';
  }
  out.tags = c.tag === 'limiting' ? '<span class="tag">limiting</span>'
    : c.tag === 'excess' ? `<span class="tag">in excess</span><span class="pr">${c.left}</span>` : '';
  return out;
}

// Row, whether it has the class's cell, its class, heads, cell markup -> the cell.
const figCell = (has, k, h, m) => (has ? `<td class="${k} num" data-label="${esc(h[k])}">${m[k]}` : '<td>');

// Rows, figures, each row's cell markup, what was typed -> the table.
function tableHTML(rows, fig, cells, t) {
  const h = heads(fig.units), sol = fig.solutions;
  const th = (k, num = true) => `<th class="${num ? 'num ' : ''}${k}">${h[k]}`;
  const head = `<thead><tr><th>Substance${th('mm')}${th('given', false)}${th('mol')}${th('mass')}${th('vol')}`
    + (sol ? th('conc') + th('concg') : '') + `${th('actual', false)}${th('yield')}${th('ae')}</thead>`;
  const body = rows.map((r, j) => {
    const m = cells[j], n = fig.notes[j], dissolved = r.kind === 'solution' || (r.kind === 'gas' && r.loose);
    return `<tr data-sp="${r.at}" data-k="${r.k}">`
      + `<td class="sp">${r.k === 1 ? '' : `<b class="cf">${r.k}</b>`}${B.spHTML(r.sp)}<span class="tags">${m.tags}</span>`
      + `<td class="mm num" data-label="${esc(h.mm)}">${fig.cells[j].mm}`
      + `<td data-label="${h.given}">${boxHTML('given', 'Known quantity of ' + r.name, t[j].given, n.given, `qm${j}g`)}`
      + figCell(true, 'mol', h, m) + figCell(true, 'mass', h, m) + figCell(r.kind !== 'pure', 'vol', h, m)
      + (sol ? figCell(dissolved, 'conc', h, m) + figCell(dissolved, 'concg', h, m) : '')
      + (r.product ? `<td data-label="${h.actual}">${boxHTML('actual', 'Actual yield of ' + r.name, t[j].actual, n.actual, `qm${j}a`)}`
        + figCell(true, 'yield', h, m) + figCell(true, 'ae', h, m) : '<td colspan="3">');
  }).join('');
  return `<table class="kvt moles">${head}<tbody>${body}</tbody></table>`;
}

// Working lines -> the ordered list with its Copy button (empty when there is nothing to work).
function workHTML(lines) {
  if (!lines.length) return '';
  return `<div class="wkh"><h4 id="eqWorkH">Working</h4>${COPY_BUTTON.replace('class="btn copy"', 'class="btn copy" data-copy="work"')}</div>`
    + `<ol id="eqWork" aria-labelledby="eqWorkH">${items(lines.map(esc))}</ol>`;
}

// Conditions -> the choice of molar volume, with the temperature and pressure boxes for "Other".
function conditionsHTML(cond) {
  const opts = MOLAR_VOLUMES.map((m) => `<option value="${m.id}"${m.id === gas.id ? ' selected' : ''}>${m.label}</option>`).join('');
  const box = (id, label, text, msg) => `<label for="${id}">${label}</label><input id="${id}" maxlength="${BOX_CHARS}" value="${esc(text)}"`
    + ` aria-describedby="${id}Msg"${msg ? ' aria-invalid="true"' : ''}><span class="gm" id="${id}Msg">${esc(msg)}</span>`;
  return `<div class="ctl mcond"><label for="molarVol">Molar volume of a gas</label><select id="molarVol">${opts}</select>`
    + `<span class="mother"${cond.ideal ? '' : ' hidden'}>${box('gasTemp', 'Temperature', gas.temp, cond.notes.temp)}`
    + `${box('gasPres', 'Pressure', gas.pres, cond.notes.pres)}</span></div>`;
}

// Works out the table for the equation and conditions and keeps it as the one on screen;
// returns it.
function workTable(eq, exam) {
  const cond = conditionsOf(gas.id, gas.temp, gas.pres);
  const rows = quantityRows(eq, cond), fig = figures(rows, typedFor(rows), { exam, cond });
  shown = { eq, exam, cond, rows, fig, cells: fig.cells.map(cellMarkup) };
  return shown;
}

// The table on screen -> the markup of its part that a keystroke in a box may rebuild.
const tablePart = (s) => `<div class="mtw">${tableHTML(s.rows, s.fig, s.cells, typedFor(s.rows))}</div>`
  + `<p id="eqMolesMsg">${esc(s.fig.msg)}</p><div id="eqWorkBox">${workHTML(s.fig.work)}</div>`;

// Equation {L, R, coef}, exam rounding -> #eqMoles markup: the conditions of gases, a row for each
// species but electrons with the figures of what was typed for the same species, the message
// and the working; the table is then the one on screen.
export function molesView(eq, exam) {
  const s = workTable(eq, exam);
  return `<h3>Reacting quantities</h3><p class="small muted">${INTRO}</p>${conditionsHTML(s.cond)}`
    + `<div id="eqMolesPart">${tablePart(s)}</div>`;
}

// The Balancer rebuilt without a table of reacting quantities.
export const molesHidden = () => { shown = null; };

// The working on screen as plain text, one numbered line each, for the clipboard.
export const workingPlainText = () => (shown ? shown.fig.work.map((l, i) => `${i + 1}. ${l.replace(/\u00a0/g, ' ')}`).join('\n') : '');

/*-- Refreshing in place --*/

// Box, its note {text, bad} -> the message beside it, and the box marked when refused.
function showNote(box, n) {
  const beside = box.nextElementSibling;
  beside.textContent = n.text;
  beside.classList.toggle('gi', !n.bad);
  if (n.bad) box.setAttribute('aria-invalid', 'true');
  else box.removeAttribute('aria-invalid');
}

// The rebuilt part of the table, with the focus back in the box it was in, its caret where it was.
function rebuildPart() {
  const at = document.activeElement, tr = at?.closest('#eqMolesPart tr[data-sp]');
  const where = tr && [$$('#eqMolesPart tr[data-sp]').indexOf(tr), at.className, at.selectionStart, at.selectionEnd];
  $('#eqMolesPart').innerHTML = tablePart(shown);
  if (!where) return;
  const box = $(`input.${where[1]}`, $$('#eqMolesPart tr[data-sp]')[where[0]]);
  box.focus();
  box.setSelectionRange(where[2], where[3]);
}

// Figures worked out again for the table on screen -> the cells, heads, messages and working
// that changed, written in place (the boxes stay as typed); the part rebuilt when the columns do.
function refresh(before) {
  const was = shown.fig;
  workTable(shown.eq, shown.exam);
  const fig = shown.fig;
  if (fig.solutions !== was.solutions) return rebuildPart();
  const trs = $$('#eqMolesPart tr[data-sp]');
  const h = heads(fig.units), unitsChanged = h.mass !== heads(was.units).mass || h.vol !== heads(was.units).vol;
  trs.forEach((row, i) => {
    for (const [k, v] of Object.entries(shown.cells[i])) {
      if (v === before[i][k]) continue;
      const cell = $('.' + k, row);
      if (cell) cell.innerHTML = v;
    }
    if (unitsChanged) for (const k of ['mass', 'vol']) $(`td.${k}`, row)?.setAttribute('data-label', h[k]);
    for (const b of $$('input', row)) showNote(b, fig.notes[i][b.className]);
  });
  if (unitsChanged) for (const k of ['mass', 'vol']) $(`#eqMolesPart th.${k}`).textContent = h[k];
  $('#eqMolesMsg').textContent = fig.msg;
  if (fig.work.join('\n') !== was.work.join('\n')) $('#eqWorkBox').innerHTML = workHTML(fig.work);
}

// A quantity typed into box (in the table on screen) -> kept, and the table refreshed; a text
// that is good becomes the box's last good text.
export function quantityTyped(box) {
  const trs = $$('#eqMolesPart tr[data-sp]'), j = trs.indexOf(box.closest('tr'));
  if (!shown || j < 0) return;
  const key = rowKey(shown.rows[j]), cls = box.className;
  typed.set(key, { ...typed.get(key), [cls]: box.value });
  refresh(shown.cells);
  if (!shown.fig.notes[j][cls].bad) typed.set(key, { ...typed.get(key), [cls + 'Ok']: box.value });
}

// The conditions changed (a choice, or a temperature or pressure typed) -> kept; the rows
// judged again (what is a gas depends on them) and the table's part rebuilt.
export function conditionsChanged(el) {
  if (!shown) return;
  if (el.id === 'molarVol') gas.id = el.value;
  if (el.id === 'gasTemp') gas.temp = el.value;
  if (el.id === 'gasPres') gas.pres = el.value;
  workTable(shown.eq, shown.exam);
  const c = shown.cond;
  $('#eqMoles .mother').hidden = !c.ideal;
  for (const [id, msg] of [['gasTemp', c.notes.temp], ['gasPres', c.notes.pres]]) showNote($('#' + id), { text: msg, bad: !!msg });
  rebuildPart();
}

// A known quantity typed for the first substance of the table on screen, as the masses example
// does: kept, and the table shown with it.
export function fillFirstKnown(text) {
  if (!shown) return;
  typed.set(rowKey(shown.rows[0]), { given: text, givenOk: text });
  workTable(shown.eq, shown.exam);
  rebuildPart();
}
