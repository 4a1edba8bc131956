/*---- Exact numbers: BigInt fractions as [numerator, denominator], and the one null-space solver ----*/
// The engine keeps its own arithmetic in doubles below 2^53; what the Balancer judges and
// completes is worked here in BigInt, exact at any size.

// BigInt -> its absolute value.
export const babs = (a) => (a < 0n ? -a : a);

// BigInts -> their greatest common divisor, not negative.
export function bgcd(a, b) {
  a = babs(a);
  b = babs(b);
  while (b) [a, b] = [b, a % b];
  return a;
}

// n, d (BigInt, d not 0) -> the reduced fraction, denominator positive.
export function q(n, d) {
  if (d < 0n) [n, d] = [-n, -d];
  const g = bgcd(n, d) || 1n;
  return [n / g, d / g];
}
export const qadd = (a, b) => q(a[0] * b[1] + b[0] * a[1], a[1] * b[1]);
export const qmul = (a, b) => q(a[0] * b[0], a[1] * b[1]);

// Decimal text "4.5" or "-12" -> its exact fraction.
export function decimalFrac(text) {
  const [whole, part = ''] = text.split('.');
  return q(BigInt(whole + part), 10n ** BigInt(part.length));
}

// A number (finite, within 2^53), a BigInt or an [n, d] pair -> the exact fraction, or null.
// A count such as 0.5 or 4.5 is taken at its shortest decimal form, which is what was typed.
export function frac(x) {
  if (Array.isArray(x)) return BigInt(x[1]) === 0n ? null : q(BigInt(x[0]), BigInt(x[1]));
  if (typeof x === 'bigint') return [x, 1n];
  if (!(Math.abs(x) <= Number.MAX_SAFE_INTEGER)) return null;
  const text = String(x);
  return /^-?\d+(\.\d+)?$/.test(text) ? decimalFrac(text) : null;
}

// Fraction -> "8", "-3" or "7/2".
export const fracText = ([n, d]) => (d === 1n ? String(n) : `${n}/${d}`);

// Integer rows (worked in place), column count -> {dim: the null space's dimension, v: for
// dimension 1 its vector in lowest terms, first entry positive}. Fraction-free Gauss-Jordan
// (Bareiss): each step divides exactly by the previous pivot, so entries stay minors of the
// matrix, exact at any size without a common factor taken out of every row at every step.
export function nullVector(rows, ncol) {
  const M = rows, piv = [];
  let prev = 1n;
  for (let c = 0; c < ncol && piv.length < M.length; c++) {
    const r = piv.length, p = M.findIndex((row, i) => i >= r && row[c] !== 0n);
    if (p < 0) continue;
    [M[r], M[p]] = [M[p], M[r]];
    const pv = M[r][c];
    for (let i = 0; i < M.length; i++) {
      if (i === r) continue;
      const k = M[i][c];
      M[i] = M[i].map((x, j) => (x * pv - M[r][j] * k) / prev);
    }
    prev = pv;
    piv.push(c);
  }
  const dim = ncol - piv.length;
  if (dim !== 1) return { dim };
  // Every pivot ends equal to the last one, prev: the free column at prev and each pivot's
  // column at minus its row's entry in the free column solve every row.
  const f = [...Array(ncol).keys()].find((c) => !piv.includes(c));
  const v = Array(ncol).fill(0n);
  v[f] = prev;
  piv.forEach((c, r) => { v[c] = -M[r][f]; });
  const g = v.reduce(bgcd, 0n) * (v.find((x) => x !== 0n) < 0n ? -1n : 1n);
  return { dim, v: v.map((x) => x / g) };
}
