/*---- Equation workbench: the Balancer's controls ----*/
// Wired at load; the work they set off (views/update.js) is compiled when first asked for.
import { $, $$ } from '../shell/query.js';
import { HEAT } from '../data/heating.js';
import { renderCatalogue } from './table.js';
import {
  wbUpdate, wbFill, answerToggled, fillKnown, workingText, quantityInput, practise, practiseMass, worksheet,
} from './update.js';

// A click on a prediction's catalogue link -> the catalogue opened, unfiltered, at that row,
// its equation in focus.
function openCatalogueRow(link) {
  const h = HEAT[Number(link.dataset.heat)];
  $('#fq').value = '';
  $('#fg').value = 'all';
  renderCatalogue();
  $('[data-tab=table]').click();
  const row = $$('#tbl tr').find((tr) => tr.cells[0]?.textContent === h.n);
  row?.scrollIntoView({ block: 'center' });
  (row?.querySelector('td.eqc[tabindex="0"]') || row?.cells[0])?.focus({ preventScroll: true });
}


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
    answerToggled(ev.target.open);
  }, true);
  // An example fills the box; the masses example a known quantity too.
  $$('#eqEx button').forEach((b) => b.addEventListener('click', () => {
    if (b.dataset.medium) $(`[name=medium][value=${b.dataset.medium}]`).checked = true;
    wbFill($('.exq', b).textContent);
    if (b.dataset.known) fillKnown(b.dataset.known);
  }));
  $('#tbl').addEventListener('click', (ev) => openFromCatalogue(ev.target.closest('.eqc')));
  // A prediction's link opens the catalogue at its row.
  $('#eqPredict').addEventListener('click', (ev) => {
    const link = ev.target.closest('a.catlink');
    if (!link) return;
    ev.preventDefault();
    openCatalogueRow(link);
  });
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
  // Typing in a known-quantity or yield box refreshes its table; the conditions rebuild it.
  $('#pane-balance').addEventListener('input', (ev) => {
    if (ev.target.matches('#eqMolesPart input, #gasTemp, #gasPres')) quantityInput(ev.target);
  });
  $('#pane-balance').addEventListener('change', (ev) => {
    if (ev.target.matches('#molarVol')) quantityInput(ev.target);
  });
  // Practice: its work waits with the update path until one of its buttons is first pressed.
  $('#practise').addEventListener('click', practise);
  $('#practiseMass').addEventListener('click', practiseMass);
  $('#sheet').addEventListener('click', worksheet);
}
