/*---- How the Balancer reads what students type ----*/
// uses: BAL.parseSpecies
const READ = (() => {
'use strict';

// Species -> its formula and charge as plain text the parser reads back to the same species
// ("Fe2+", "SO4^2-", "e-"): after a digit, a charge is marked with a caret so it reads as one.
function spText(sp) {
  if (sp.e) return 'e-';
  const f = sp.f.replace(/,/g, '.');
  if (!sp.charge) return f;
  const mag = Math.abs(sp.charge), sign = sp.charge > 0 ? '+' : '-';
  const caret = f + '^' + (mag === 1 ? '' : mag) + sign;
  if (mag > 1 && /\d$/.test(f)) return caret;
  const plain = f + (mag === 1 ? '' : mag) + sign;
  const back = BAL.parseSpecies(plain);
  return back.f === sp.f && back.charge === sp.charge ? plain : caret;
}

// Coefficient (a number, or [numerator, denominator]) -> its text, nothing for 1.
function coefText(k) {
  const [n, d] = Array.isArray(k) ? k : [k, 1];
  if (String(n) === String(d)) return '';
  return String(d) === '1' ? String(n) : n + '/' + d + ' ';
}

// Species lists and coefficients (optional) -> the equation as plain text in the engine's
// notation, coefficients before formulas, states kept: "2MnO4- + 5H2O2 + 6H+ -> ...".
function eqText(L, R, cl, cr) {
  const side = (list, c) => list.map((sp, i) => (c ? coefText(c[i]) : '') + spText(sp)
    + (sp.state ? '(' + sp.state + ')' : '')).join(' + ');
  return side(L, cl) + ' -> ' + side(R, cr);
}

// Two Term lists ([species, coefficient] pairs) -> the same plain text.
function termsText(A, Z) {
  return eqText(A.map((t) => t[0]), Z.map((t) => t[0]), A.map((t) => t[1]), Z.map((t) => t[1]));
}

return Object.freeze({ spText, eqText, termsText });
})();
