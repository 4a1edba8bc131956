/*---- Heating table ----*/
import { B, $, $$ } from '../shell/query.js';
import { EQ_TEXT } from '../engine/terms.js';
import { HEAT } from '../data/heating.js';
const HEAT_ARROW = '<span title="heat">→<sup>Δ</sup></span>';
const NO_DECOMP = '<span class="muted">no decomposition</span>';
const TBL_HEAD = '<tr><th>Substance</th><th>On heating</th><th>What you observe</th></tr>';
const NO_MATCH = '<tr><td colspan="3" class="muted">No match.</td></tr>';

// Equation -> markup with its written coefficients (the parser drops them: "2CaSO4.0.5H2O"
// shows 2) and a heat arrow.
function eqH(e) {
  const { L, R } = B.parseEquation(e);
  const cf = EQ_TEXT.writtenCoefs(e);
  return B.eqHTML(L, R, cf.slice(0, L.length), cf.slice(L.length), HEAT_ARROW);
}

// Gives every catalogue entry its index and rendered equation, once, before any other use.
export function decorateCatalogue() {
  HEAT.forEach((h, k) => {
    h.k = k;
    h.html = h.e === null ? NO_DECOMP : eqH(h.e);
  });
}

// Formula text as searched: lower case, no spaces or dots.
const bareF = (s) => s.toLowerCase().replace(/[\s.]/g, '');

// -> entries of the group (or "all") whose name, formula or observation has the text.
function pickHeat(text, grp) {
  const q = text.trim().toLowerCase();
  const qf = bareF(q);
  return HEAT.filter((h) => (grp === 'all' || h.g === grp) && (!q
    || h.n.toLowerCase().includes(q)
    || bareF(h.e === null ? h.f : h.e).includes(qf)
    || h.obs.toLowerCase().includes(q)));
}

// Entries -> table markup, a group row whenever the group changes.
function rowsHTML(list) {
  if (!list.length) return TBL_HEAD + NO_MATCH;
  let html = TBL_HEAD;
  list.forEach((h, i) => {
    if (!i || list[i - 1].g !== h.g) html += '<tr class="grp"><td colspan="3">' + h.g + '</td></tr>';
    html += '<tr><td><b>' + h.n + '</b></td><td class="eqc">' + h.html + '</td><td>' + h.obs + '</td></tr>';
  });
  return html;
}

// Rebuilds the table from the search box and group selector; each equation cell can then be
// reached by Tab and opened in the Balancer (the cells' markup stays as it is).
export function renderCatalogue() {
  $('#tbl').innerHTML = rowsHTML(pickHeat($('#fq').value, $('#fg').value));
  for (const td of $$('#tbl td.eqc')) {
    if (td.querySelector('.arr')) {
      td.tabIndex = 0;
      td.title = 'Open in the Balancer';
    }
  }
}

// Fills the group selector with the catalogue's groups, in their order.
export function fillGroups() {
  const groups = [...new Set(HEAT.map((h) => h.g))];
  $('#fg').innerHTML = '<option value="all">All groups</option>' + groups.map((g) => '<option>' + g + '</option>').join('');
}

// The search box and the selector rebuild the table as they change.
export function bindSearch() {
  $('#fq').addEventListener('input', renderCatalogue);
  $('#fg').addEventListener('change', renderCatalogue);
}
