// The one seeded generator of the tests and the bench. Number i of seed s comes
// from a generator seeded with (s, i) alone, so a failing case or a fuzz input
// can be made again from those two numbers, in any order and in any thread.
'use strict';

// 32-bit mixing of two numbers (splitmix style), for seeding.
function mix(a, b) {
  let h = (a ^ Math.imul(b + 0x9e3779b9, 0x85ebca6b)) >>> 0;
  h = Math.imul(h ^ (h >>> 16), 0x7feb352d);
  h = Math.imul(h ^ (h >>> 15), 0x846ca68b);
  return (h ^ (h >>> 16)) >>> 0;
}

// sfc32: a small fast generator with a 128-bit state; returns floats in [0, 1).
function seededRandom(seed, index = 0) {
  let a = mix(seed, index), b = mix(a, 1), c = mix(b, 2), d = 1;
  const next = () => {
    const t = (((a + b) >>> 0) + d) >>> 0;
    d = (d + 1) >>> 0;
    a = b ^ (b >>> 9);
    b = (c + (c << 3)) >>> 0;
    c = (c << 21) | (c >>> 11);
    c = (c + t) >>> 0;
    return t / 4294967296;
  };
  for (let i = 0; i < 12; i++) next();
  return next;
}

// The draws a case generator needs, all from one generator r.
function draws(r) {
  const int = (a, b) => a + Math.floor(r() * (b - a + 1));
  const pick = (xs) => xs[Math.floor(r() * xs.length)];
  const chance = (p) => r() < p;
  // In place, Fisher-Yates; returns xs.
  const shuffle = (xs) => {
    for (let i = xs.length - 1; i > 0; i--) {
      const j = int(0, i);
      [xs[i], xs[j]] = [xs[j], xs[i]];
    }
    return xs;
  };
  return { r, int, pick, chance, shuffle };
}

module.exports = { seededRandom, draws };
