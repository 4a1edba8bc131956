/*---- Exact fractions as [numerator, denominator] ----*/
// Past 2^53 doubles skip whole numbers, so a sum or product there may be
// silently rounded: the balancer refuses rather than answer wrongly.
const MSG_TOO_LARGE = 'The numbers in this equation are too large to balance exactly.';

// Two numbers; returns their greatest common divisor, never negative (gcd(a, 0) is |a|,
// and 0.5 for 4.5 and 1). NaN when either is NaN or infinite, where the loop would not end.
function gcd(a, b) {
  a = Math.abs(a);
  b = Math.abs(b);
  if (!Number.isFinite(a) || !Number.isFinite(b)) return NaN;
  while (b !== 0) [a, b] = [b, a % b];
  return a;
}

// Two non-zero numbers; returns their least common multiple with the sign of the product
// (NaN when either is NaN or infinite, or both are 0).
function lcm(a, b) {
  return a / gcd(a, b) * b;
}

// A number; returns it while whole numbers up to its size are exact, else throws MSG_TOO_LARGE.
function fsafe(x) {
  if (!(Math.abs(x) <= Number.MAX_SAFE_INTEGER)) throw new Error(MSG_TOO_LARGE);
  return x;
}

// n and d (default 1, not 0); returns n/d reduced, with a positive denominator and zero
// as [0, 1]; throws MSG_TOO_LARGE when a part is not finite or not a whole number below 2^53.
function fr(n, d = 1) {
  if (d < 0) [n, d] = [-n, -d];
  const g = gcd(fsafe(n), fsafe(d)) || 1;
  const f = [n / g + 0, d / g]; // + 0 turns −0 into 0
  if (!f.every(Number.isSafeInteger)) throw new Error(MSG_TOO_LARGE);
  return f;
}

// Two fractions; return a − b, a × b and a ÷ b (b not zero); throw MSG_TOO_LARGE as fr does.
function fsub(a, b) {
  return fr(fsafe(a[0] * b[1]) - fsafe(b[0] * a[1]), a[1] * b[1]);
}
function fmul(a, b) {
  return fr(a[0] * b[0], a[1] * b[1]);
}
function fdiv(a, b) {
  return fr(a[0] * b[1], a[1] * b[0]);
}
