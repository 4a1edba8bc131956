/*---- Formulas from data as markup: the empirical formula worked out, and water of crystallisation ----*/
// Builders only: the box as read in, markup out; the arithmetic is chem/composition.js and
// chem/hydrate.js.
import { B } from '../shell/query.js';
import { empiricalFormula } from '../chem/composition.js';
import { waterOfCrystallisation } from '../chem/hydrate.js';
import { massText, sigText, pctText, fixed } from '../chem/moles.js';
import { plainFormula } from '../chem/species.js';
import { esc } from './markup.js';

const DIVIDE = '\u00f7';
const TIMES = '\u00d7';
const DASH = '\u2014';

// Number -> four significant figures, for amounts a ratio is then worked from.
function sig4(x) {
  const p = x.toPrecision(4);
  return p.includes('e') ? sigText(x) : p;
}

/*-- Empirical and molecular formula --*/

// Composition as read, its working (or null) -> "Read as" for it: each element with its figure,
// the rest worked out, then the molar mass.
function compositionReadAs({ items, mr }, w) {
  const fig = (x, i) => (x.unit === 'rest'
    ? `${x.el} the rest` + (w?.rows ? ` (${pctText(w.rows[i].value)}%)` : '')
    : `${x.el} ${x.text}${x.unit === '%' ? '%' : ' g'}`);
  return 'Read as a composition by mass: ' + esc(items.map(fig).join(', ')) + (mr ? `; M<sub>r</sub> ${esc(mr)}` : '');
}

// Working -> the exam table: element, % or mass, ÷ Ar, amount, ÷ smallest, ratio, (× the
// multiplier,) whole-number ratio.
function compositionTable(w) {
  const pct = w.unit === '%', k = w.k;
  const head = ['Element', pct ? '%' : 'Mass (g)', `${DIVIDE} A<sub>r</sub>`, pct ? 'Amount in 100 g (mol)' : 'Amount (mol)',
    `${DIVIDE} smallest`, 'Ratio', ...(k > 1 ? [`${TIMES} ${k}`] : []), 'Whole-number ratio'];
  const rows = w.rows.map((r) => {
    const cells = [r.rest ? `${pctText(r.value)} (the rest)` : esc(r.text), `${DIVIDE} ${r.ar}`, sigText(r.amount),
      `${DIVIDE} ${sigText(w.smallest)}`, fixed(r.ratio, 2), ...(k > 1 ? [fixed(r.scaled, 2)] : []), k ? String(r.whole) : DASH];
    return `<tr><td>${r.el}` + cells.map((c) => `<td class="num">${c}`).join('');
  });
  // A phone scrolls the table in its own box, which the keyboard can reach to scroll it too.
  return `<div class="mtw" tabindex="0" role="region" aria-label="Empirical formula working"><table class="kvt ework"><thead><tr>${head.map((h, i) => `<th${i ? ' class="num"' : ''}>${h}`).join('')}`
    + `</thead><tbody>${rows.join('')}</tbody></table></div>`;
}

// Working -> what was done to make the ratios whole, each figure rounded named.
function wholeHTML(w) {
  if (!w.k) return `<p class="badt">${esc(w.none)}</p>`;
  const how = w.k === 1 ? 'The ratios are whole numbers, each to within 0.1.'
    : `Every ratio is multiplied by ${w.k}: the smallest multiplier from 1 to 6 that brings each within 0.1 of a whole number.`;
  const taken = [...new Set(w.rounded.map((x) => `${x.fig} is taken as ${x.whole}.`))];
  return `<p>${[how, ...taken].join(' ')}</p>`;
}

// Working, exam rounding -> the empirical formula, then the molecular formula from the molar mass.
function formulasHTML(w, exam) {
  if (!w.formula) return '';
  const emp = `<p class="eqbig">Empirical formula ${B.fHTML(w.formula)}; formula mass ${massText(w.mass, exam)}</p>`;
  const m = w.molecular;
  if (!m) return emp;
  if (m.msg) return emp + `<p class="badt">${esc(m.msg)}</p>`;
  return emp + `<p>M<sub>r</sub> ${w.mr} ${DIVIDE} ${massText(w.mass, exam)} = ${fixed(m.n, 2)}, so the molecular formula is`
    + ` the empirical formula ${TIMES} ${m.multiple}.</p>`
    + `<p class="eqbig">Molecular formula ${B.fHTML(m.formula)}; formula mass ${massText(m.mass, exam)}</p>`;
}

// Working -> the summary a screen reader hears.
function compositionSay(w) {
  if (!w.formula) return w.none;
  const m = w.molecular;
  return `Empirical formula ${plainFormula(w.formula)}.` + (m?.formula ? ` Molecular formula ${plainFormula(m.formula)}.` : '');
}

// Composition as read, exam rounding -> what the Balancer shows for it.
function compositionView(comp, exam) {
  const w = empiricalFormula(comp, exam);
  if (w.msg) return { eqRead: compositionReadAs(comp, null), eqMsg: w.msg, say: w.msg };
  return {
    eqRead: compositionReadAs(comp, w),
    eqFormula: '<h3>Empirical formula from the composition</h3>' + compositionTable(w) + wholeHTML(w) + formulasHTML(w, exam),
    say: compositionSay(w),
  };
}

/*-- Water of crystallisation --*/

// Hydrate as read, exam rounding -> what the Balancer shows for it: the hint alone without its
// masses, else x worked out from them.
function hydrateView(h, hints, exam) {
  if (!h.before) return { eqHint: hints.map(esc).join(' '), say: hints.join(' ') };
  const salt = B.fHTML(h.salt), hydrate = salt + '\u00b7xH<sub>2</sub>O';
  const eqRead = `Read as: ${hydrate}, ${esc(h.before)} g before heating and ${esc(h.after)} g after.`;
  const w = waterOfCrystallisation(h, exam);
  if (w.msg) return { eqRead, eqMsg: w.msg, say: w.msg };
  const rows = [
    ['Mass of water driven off', `${esc(h.before)} \u2212 ${esc(h.after)} = ${w.water} g`],
    [`Amount of water, M<sub>r</sub> ${massText(w.mrWater, exam)}`, `${w.water} ${DIVIDE} ${massText(w.mrWater, exam)} = ${sig4(w.nWater)} mol`],
    [`Amount of ${salt}, M<sub>r</sub> ${massText(w.mrSalt, exam)}`, `${esc(h.after)} ${DIVIDE} ${massText(w.mrSalt, exam)} = ${sig4(w.nSalt)} mol`],
    [`Water : ${salt}`, `${sig4(w.nWater)} ${DIVIDE} ${sig4(w.nSalt)} = ${fixed(w.x, 2)}`],
  ];
  return {
    eqRead,
    eqFormula: `<h3>Water of crystallisation in ${hydrate}</h3><table class="kvt mwork">`
      + rows.map(([k, v]) => `<tr><th>${k}<td>${v}`).join('') + '</table>'
      + `<p class="eqbig">x = ${w.whole} (${fixed(w.x, 2)} to the nearest whole number): ${B.fHTML(w.formula)}</p>`,
    say: `x = ${w.whole}: ${plainFormula(w.formula)}.`,
  };
}

// The box as read, holding a composition or a hydrate with x, exam rounding -> each container's
// markup and the summary.
export function formulaView(read, exam) {
  return read.composition ? compositionView(read.composition, exam) : hydrateView(read.hydrate, read.hints, exam);
}

// The box as read, holding one formula -> "Read as" for it where it was not read literally.
export const formulaReadAs = (read) => (read.reread ? 'Read as: ' + B.spHTML(read.formula) : '');
