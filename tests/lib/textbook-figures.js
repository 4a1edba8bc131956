// Figures as a textbook writes them, for tests that work out the Balancer's answers on their own.
'use strict';

// Number, significant figures -> as a textbook writes it ("2.00", "0.0852", "12300", "1.44 × 10⁸").
function sig(x, n) {
  const a = Math.abs(x);
  if (a >= 1e6 || a < 1e-4) {
    const e = Math.floor(Math.log10(a));
    return (x / 10 ** e).toFixed(n - 1) + ' × 10' + [...String(e)].map((d) => (d === '-' ? '⁻' : '⁰¹²³⁴⁵⁶⁷⁸⁹'[d])).join('');
  }
  const p = x.toPrecision(n);
  return p.includes('e') ? String(Number(p)) : p;
}

module.exports = { sig };
