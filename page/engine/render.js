/*---- Chemical notation as markup ----*/
export const MINUS = '\u2212';
export const ARROW = '\u2192';
const MIDDOT = '\u00b7';
const HALF = '\u00bd';

// Coefficient -> markup, nothing for 1.
function cfHTML(k) {
  return k === 1 ? '' : '<b class="cf">' + k + '</b>';
}

// Species -> markup of formula and charge, no state.
export function fHTML(sp) {
  if (sp.e) return 'e<sup>' + MINUS + '</sup>';
  const h = sp.f
    .replace(/\.([\d,]*)/g, (_, k) => MIDDOT + k.replace(',5', HALF).replace(/^0(?=\u00bd)/, ''))
    .replace(/([A-Za-z)\]])(\d+)/g, '$1<sub>$2</sub>');
  if (!sp.charge) return h;
  const mag = Math.abs(sp.charge);
  return h + '<sup>' + (mag === 1 ? '' : mag) + (sp.charge > 0 ? '+' : MINUS) + '</sup>';
}

// Species, show state (default yes) -> fHTML, then the state in span.st.
export function spHTML(sp, st = true) {
  return fHTML(sp) + (st && sp.state ? '<span class="st">(' + sp.state + ')</span>' : '');
}

// L, R, optional coefficients and arrow -> equation markup.
export function eqHTML(L, R, cl, cr, arrow = ARROW) {
  const side = (list, c) => list.map((sp, i) => (c ? cfHTML(c[i]) : '') + spHTML(sp)).join(' + ');
  return side(L, cl) + ' <span class="arr">' + arrow + '</span> ' + side(R, cr);
}

// Two Term lists -> equation markup, without states.
export function hh(A, B) {
  const side = (terms) => terms.map(([sp, k]) => cfHTML(k) + fHTML(sp)).join(' + ');
  return side(A) + ' ' + ARROW + ' ' + side(B);
}
