/*---- Chemical notation as markup ----*/
const HTML_MINUS = '\u2212';

// Coefficient -> its markup, or nothing when it is exactly 1.
function cfHTML(k) {
  return k === 1 ? '' : '<b class="cf">' + k + '</b>';
}

// Species -> markup of its formula and charge (no state); the electron is always e with a minus.
function fHTML(sp) {
  if (sp.e) return 'e<sup>' + HTML_MINUS + '</sup>';
  const h = sp.f
    .replace(/\.([\d,]*)/g, (_, k) => '\u00b7' + k.replace(',5', '\u00bd').replace(/^0\u00bd/, '\u00bd'))
    .replace(/([A-Za-z)\]])(\d+)/g, '$1<sub>$2</sub>');
  if (!sp.charge) return h;
  const mag = Math.abs(sp.charge);
  return h + '<sup>' + (mag === 1 ? '' : mag) + (sp.charge > 0 ? '+' : HTML_MINUS) + '</sup>';
}

// Species and flag (true when omitted) -> fHTML, then the state in span.st when flagged and set.
function spHTML(sp, st = true) {
  return fHTML(sp) + (st && sp.state ? '<span class="st">(' + sp.state + ')</span>' : '');
}

// Two species lists, optional coefficient lists and arrow markup -> markup of the equation.
function eqHTML(L, R, cl, cr, arrow = '\u2192') {
  const side = (list, c) => list.map((sp, i) => (c ? cfHTML(c[i]) : '') + spHTML(sp)).join(' + ');
  return side(L, cl) + ' <span class="arr">' + arrow + '</span> ' + side(R, cr);
}

// Two lists of [species, coefficient] -> markup of the equation, without states.
function hh(A, B) {
  const side = (terms) => terms.map(([sp, k]) => cfHTML(k) + fHTML(sp)).join(' + ');
  return side(A) + ' \u2192 ' + side(B);
}
