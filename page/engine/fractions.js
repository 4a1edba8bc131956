/*---- Exact fractions as [numerator, denominator] ----*/
// Past 2^53 doubles skip whole numbers: refuse rather than round silently.
const MSG_TOO_LARGE = 'The numbers in this equation are too large to balance exactly.';
// Oxidation numbers are doubles, and averages such as 8/3 are not exact: closer than this is equal.
export const EPS = 1e-9;

// a, b -> greatest common divisor, not negative; NaN for non-finite (no endless loop).
export function gcd(a, b) {
  a = Math.abs(a);
  b = Math.abs(b);
  if (!Number.isFinite(a) || !Number.isFinite(b)) return NaN;
  while (b !== 0) [a, b] = [b, a % b];
  return a;
}

// a, b (non-zero) -> least common multiple, signed.
export function lcm(a, b) {
  return a / gcd(a, b) * b;
}

// x -> x while integers that large are exact, else throws.
export function fsafe(x) {
  if (!(Math.abs(x) <= Number.MAX_SAFE_INTEGER)) throw new Error(MSG_TOO_LARGE);
  return x;
}

// n, d (not 0) -> n/d reduced, denominator positive; throws.
export function fr(n, d = 1) {
  if (d < 0) [n, d] = [-n, -d];
  const g = gcd(fsafe(n), fsafe(d)) || 1;
  const f = [n / g + 0, d / g]; // + 0 turns −0 into 0
  if (!f.every(Number.isSafeInteger)) throw new Error(MSG_TOO_LARGE);
  return f;
}

// Fractions a, b -> a − b; throws past 2^53.
export function fsub(a, b) {
  return fr(fsafe(a[0] * b[1]) - fsafe(b[0] * a[1]), a[1] * b[1]);
}
// Fractions a, b -> a × b; throws past 2^53.
export function fmul(a, b) {
  return fr(a[0] * b[0], a[1] * b[1]);
}
// Fractions a, b (b not 0) -> a ÷ b; throws past 2^53.
export function fdiv(a, b) {
  return fr(a[0] * b[1], a[1] * b[0]);
}
