// Input generators for the fuzz run. Input number i of seed s is made by a
// generator seeded with (s, i) alone, so any input can be made again from
// those two numbers, in any order and in any thread.
'use strict';

// 32-bit mixing of two numbers (splitmix style), for seeding.
function mix(a, b) {
  let h = (a ^ Math.imul(b + 0x9e3779b9, 0x85ebca6b)) >>> 0;
  h = Math.imul(h ^ (h >>> 16), 0x7feb352d);
  h = Math.imul(h ^ (h >>> 15), 0x846ca68b);
  return (h ^ (h >>> 16)) >>> 0;
}

// sfc32: a small fast generator with a 128-bit state; returns floats in [0, 1).
function prng(seed, index) {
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

const EXTRA_SYMBOLS = ['Ra', 'Ac', 'Th', 'Pa', 'U', 'Np', 'Pu', 'Am', 'D', 'T'];
const COMMON_SYMBOLS = ['H', 'O', 'C', 'N', 'S', 'Cl', 'Na', 'K', 'Fe', 'Cu', 'Mn', 'Cr', 'Ca',
  'Mg', 'Al', 'Zn', 'Pb', 'Ag', 'I', 'Br', 'P', 'F', 'Ba', 'Li', 'Sn', 'Hg', 'Co', 'Ni', 'Si', 'B'];
const BOGUS_SYMBOLS = ['Xx', 'Q', 'J', 'Ph', 'Me', 'Et', 'Zz', 'L', 'Ab', 'Uuo', 'A', 'E'];
const DOTS = ['.', '.', '.', '\u00b7', '\u2022', '\u2219', '*'];
const ARROWS = ['->', '->', '->', '=>', '=', '<=>', '\u2192', '\u27f6', '\u21cc', '\u21d2'];
const STATES = ['(s)', '(l)', '(g)', '(aq)', '(S)', '(AQ)', '(Aq)', ' (l)', '(g) '];
const ELECTRONS = ['e', 'e-', 'e^-', 'e(-)', 'e\u207b', 'e^{-}', 'E-', 'e^', 'e-(aq)', 'e+'];
const HYDRATE_MULT = ['', '2', '3', '5', '6', '7', '10', '12', '0.5', '1.5', '2.5', '0.25', '0.1', '00', '0'];
const SUB = '\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089';
const SUP = '\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079';
// Characters a user may paste: the notation's own, its Unicode forms, and oddities.
const ALPHABET = [...'ABCDEFGHIKLMNOPRSTUVWXYZabcdeghiklmnoprsuy0123456789()[]{}^+-.*, =<>e',
  ...SUB, ...SUP, '\u207a', '\u207b', '\u00b7', '\u2022', '\u2219', '\u2192', '\u27f6', '\u21cc',
  '\u21d2', '\u2212', '\u00bd'];
const ODDITIES = ['\u00a0', '\u2028', '\u2029', '\ufeff', '\u200b', '\u200d', '\u200f', '\u0301',
  '\ud83d\ude00', '\ud800', '\udc00', '\uff28', '\u0130', '\u0131', '\u00df', '\u0000', '\t', '\n',
  '\r', '\v', '\f', '\u3000', '\u1680', '\u2168', '\u212b', '\u2126', '"', '\\', '<', '&', '$&'];

// Redox couples: [reduced or oxidised form, the other form], for skeletons that often work.
const COUPLES = [
  ['Fe2+', 'Fe3+'], ['MnO4-', 'Mn2+'], ['MnO4-', 'MnO2'], ['Cr2O7^2-', 'Cr3+'], ['I-', 'I2'],
  ['Cl-', 'Cl2'], ['Cl2', 'ClO3-'], ['Cu', 'Cu2+'], ['NO3-', 'NO'], ['NO3-', 'NO2'],
  ['SO3^2-', 'SO4^2-'], ['S2O3^2-', 'S4O6^2-'], ['H2O2', 'O2'], ['H2O2', 'H2O'], ['Zn', 'Zn2+'],
  ['Ag', 'Ag+'], ['C2O4^2-', 'CO2'], ['Sn2+', 'Sn4+'], ['Br-', 'Br2'], ['BrO3-', 'Br-'],
  ['IO3-', 'I2'], ['H2S', 'S'], ['Cr(OH)3', 'CrO4^2-'], ['ClO-', 'Cl-'], ['H+', 'H2'],
  ['PbO2', 'Pb2+'], ['As2O3', 'H3AsO4'], ['NH3', 'N2'], ['N2H4', 'N2'], ['MnO4^2-', 'MnO4-'],
  ['Fe', 'Fe2+'], ['Hg2^2+', 'Hg2+'], ['UO2^2+', 'U4+'], ['VO2+', 'VO^2+'], ['Ce4+', 'Ce3+'],
  ['Co3+', 'Co2+'], ['Fe3O4', 'Fe2O3'], ['NH4+', 'NO3-'], ['HNO2', 'NO3-'], ['ClO4-', 'Cl-'],
];
const SOLVENT = ['H+', 'H2O', 'OH-', 'H2O(l)', 'H^+'];

// A generator of inputs over the element symbols the engine knows.
function makeGenerator(symbols) {
  const valid = [...symbols, ...EXTRA_SYMBOLS];
  return (r, catalogue, large, skeletons) => {
    const int = (a, b) => a + Math.floor(r() * (b - a + 1));
    const pick = (xs) => xs[Math.floor(r() * xs.length)];
    const chance = (p) => r() < p;

    const symbol = () => (chance(0.02) ? pick(BOGUS_SYMBOLS)
      : chance(0.6) ? pick(COMMON_SYMBOLS) : pick(valid));
    const digits = (n) => Array.from({ length: n }, (_, i) => (i ? int(0, 9) : int(1, 9))).join('');
    const count = () => {
      const x = r();
      if (x < 0.5) return '';
      if (x < 0.88) return String(int(2, 9));
      if (x < 0.94) return String(int(10, 99));
      if (x < 0.96) return chance(0.5) ? '0' : '1';
      if (x < 0.99) return digits(int(3, 17));
      return digits(int(300, 330));
    };
    const group = (depth) => {
      let s = '';
      for (let i = int(1, depth ? 3 : 4); i > 0; i--) {
        if (depth < 3 && chance(0.18)) {
          const open = chance(0.8) ? '(' : '[';
          const close = chance(0.97) ? (open === '(' ? ')' : ']') : pick([')', ']', '']);
          s += open + group(depth + 1) + close + (chance(0.6) ? String(int(2, 6)) : count());
        } else {
          s += symbol() + count();
        }
      }
      return s;
    };
    const formula = () => {
      let s = (chance(0.03) ? pick(HYDRATE_MULT) : '') + group(0);
      if (chance(0.12)) {
        for (let i = int(1, 2); i > 0; i--) {
          s += pick(DOTS) + pick(HYDRATE_MULT) + (chance(0.8) ? 'H2O' : group(1));
        }
      }
      return s;
    };
    const sup = (d) => [...d].map((c) => SUP[+c]).join('');
    const charge = (f) => {
      if (chance(0.55)) return '';
      const n = chance(0.05) ? int(10, 14) : int(1, 4);
      const sign = chance(0.5) ? '+' : '-';
      const mag = n === 1 && chance(0.5) ? '' : String(n);
      switch (int(0, 8)) {
        case 0: return '^' + mag + sign;
        case 1: return '^{' + mag + sign + '}';
        case 2: return '{' + mag + sign + '}';
        case 3: return '[' + mag + sign + ']';
        case 4: return /^[A-Z][a-z]?$/.test(f) ? String(int(1, 9)) + sign : sign;
        case 5: return String(int(1, 9)) + sign;
        case 6: return sign.repeat(Math.min(n, 4));
        case 7: return sup(mag) + (sign === '+' ? '\u207a' : '\u207b');
        default: return sign;
      }
    };
    const subscripted = (s) => s.replace(/\d/g, (d) => (chance(0.7) ? SUB[+d] : d));
    const species = () => {
      if (chance(0.04)) return pick(ELECTRONS) + (chance(0.1) ? pick(STATES) : '');
      const f = formula();
      let s = f + charge(f) + (chance(0.15) ? pick(STATES) : '');
      if (chance(0.08)) s = subscripted(s);
      return s;
    };

    // Random edits: insert, delete or replace a few characters.
    const mutate = (s) => {
      const cs = [...s];
      for (let k = int(1, 3); k > 0; k--) {
        const i = int(0, cs.length);
        const ch = chance(0.85) ? pick(ALPHABET) : pick(ODDITIES);
        const op = int(0, 2);
        if (op === 0 || !cs.length) cs.splice(i, 0, ch);
        else if (op === 1) cs.splice(Math.min(i, cs.length - 1), 1);
        else cs[Math.min(i, cs.length - 1)] = ch;
      }
      return cs.join('');
    };
    const coefficient = () => (chance(0.7) ? '' : chance(0.95) ? String(int(2, 12)) : pick(['0', '1', digits(12), '1.5', '2 ']));
    const join = (terms, spaced) => terms.join(spaced ? ' + ' : '+');
    const equationOf = (left, right, spaced = chance(0.8)) => {
      const arrow = pick(ARROWS);
      return join(left.map((t) => coefficient() + t), spaced) + (spaced ? ' ' + arrow + ' ' : arrow)
        + join(right.map((t) => coefficient() + t), spaced);
    };
    const shuffle = (xs) => {
      for (let i = xs.length - 1; i > 0; i--) {
        const j = int(0, i);
        [xs[i], xs[j]] = [xs[j], xs[i]];
      }
      return xs;
    };

    // An equation that has a balanced form by construction: the atoms of the
    // left side (times whole coefficients) are dealt out to the right side.
    const balanceable = () => {
      const pool = new Map();
      const left = [];
      for (let i = int(1, 3); i > 0; i--) {
        const atoms = new Map();
        for (let j = int(1, 3); j > 0; j--) atoms.set(pick(COMMON_SYMBOLS), int(1, 4));
        const k = int(1, 3);
        for (const [e, n] of atoms) pool.set(e, (pool.get(e) || 0) + n * k);
        left.push([...atoms].map(([e, n]) => e + (n > 1 ? n : '')).join(''));
      }
      const nr = int(1, 3);
      const right = Array.from({ length: nr }, () => new Map());
      for (const [e, n] of pool) {
        let rest = n;
        const holders = shuffle([...right.keys()]).slice(0, int(1, nr));
        holders.forEach((h, i) => {
          const share = i === holders.length - 1 ? rest : int(0, rest);
          rest -= share;
          if (share) right[h].set(e, share);
        });
      }
      const rt = right.filter((m) => m.size)
        .map((m) => shuffle([...m]).map(([e, n]) => e + (n > 1 ? n : '')).join(''));
      return equationOf(left, rt.length ? rt : ['H2']);
    };
    const redox = () => {
      const a = pick(COUPLES);
      const b = pick(COUPLES);
      const left = [chance(0.5) ? a[0] : a[1], chance(0.5) ? b[0] : b[1]];
      const right = [left[0] === a[0] ? a[1] : a[0], left[1] === b[0] ? b[1] : b[0]];
      if (chance(0.3)) (chance(0.5) ? left : right).push(pick(SOLVENT));
      if (chance(0.15)) left.push(pick(COUPLES)[0]);
      return equationOf(shuffle(left), shuffle(right), chance(0.9));
    };
    const fromList = (list) => {
      const text = pick(list);
      const x = r();
      if (x < 0.3) return text;
      if (x < 0.45) return text.split(' -> ').reverse().join(' -> ');
      if (x < 0.55) return text.replace(/ /g, '');
      if (x < 0.65) {
        const [l, rr] = text.split(' -> ').map((s) => s.split(' + '));
        const side = chance(0.5) ? l : rr;
        if (side.length > 1) side.splice(int(0, side.length - 1), 1);
        else side.push(pick(COMMON_SYMBOLS) + count());
        return l.join(' + ') + ' -> ' + rr.join(' + ');
      }
      if (x < 0.75) return text.replace(/\d+/, () => String(int(0, 20)));
      return mutate(text);
    };
    const randomText = () => {
      const n = chance(0.97) ? int(0, 30) : int(31, 400);
      let s = '';
      for (let i = 0; i < n; i++) s += chance(0.93) ? pick(ALPHABET) : pick(ODDITIES);
      return s;
    };

    // One input: { kind: 'species' | 'equation', text, medium }.
    const medium = chance(0.5) ? 'basic' : chance(0.9) ? 'acidic' : pick(['', 'Basic', 'neutral']);
    const x = r();
    if (x < 0.22) return { kind: 'species', text: species(), medium };
    if (x < 0.27) return { kind: 'species', text: mutate(species()), medium };
    if (x < 0.32) return { kind: 'species', text: randomText(), medium };
    const eqText = (() => {
      const y = r();
      if (y < 0.2) return equationOf(Array.from({ length: int(1, 3) }, species), Array.from({ length: int(1, 3) }, species));
      if (y < 0.4) return balanceable();
      if (y < 0.6) return redox();
      if (y < 0.7) return fromList(catalogue);
      if (y < 0.78) return fromList(large);
      if (y < 0.86) return fromList(skeletons);
      if (y < 0.93) return mutate(chance(0.5) ? balanceable() : redox());
      const t = randomText();
      const i = int(0, t.length);
      return chance(0.5) ? t : t.slice(0, i) + pick(ARROWS) + t.slice(i);
    })();
    return { kind: 'equation', text: eqText, medium };
  };
}

module.exports = { prng, makeGenerator };
