// Input generators for the fuzz run. Input number i of seed s is made by a
// generator seeded with (s, i) alone (tests/lib/seeded.js), so any input can be
// made again from those two numbers, in any order and in any thread. Each step
// below takes d: the draws of that generator, the element symbols the engine
// knows (d.valid) and the textbook lists to vary (d.lists).
'use strict';
const { seededRandom, draws } = require('./seeded');
const { LARGE, SKELETONS } = require('./textbook');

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

/*---- Formulas and species ----*/
const symbol = (d) => (d.chance(0.02) ? d.pick(BOGUS_SYMBOLS)
  : d.chance(0.6) ? d.pick(COMMON_SYMBOLS) : d.pick(d.valid));
const digits = (d, n) => Array.from({ length: n }, (_, i) => (i ? d.int(0, 9) : d.int(1, 9))).join('');

// A count after a symbol or group: mostly none or small, now and then huge.
function count(d) {
  const x = d.r();
  if (x < 0.5) return '';
  if (x < 0.88) return String(d.int(2, 9));
  if (x < 0.94) return String(d.int(10, 99));
  if (x < 0.96) return d.chance(0.5) ? '0' : '1';
  if (x < 0.99) return digits(d, d.int(3, 17));
  return digits(d, d.int(300, 330));
}

// Symbols with counts, and brackets nested up to three deep, now and then unclosed or mismatched.
function group(d, depth) {
  let s = '';
  for (let i = d.int(1, depth ? 3 : 4); i > 0; i--) {
    if (depth < 3 && d.chance(0.18)) {
      const open = d.chance(0.8) ? '(' : '[';
      const close = d.chance(0.97) ? (open === '(' ? ')' : ']') : d.pick([')', ']', '']);
      s += open + group(d, depth + 1) + close + (d.chance(0.6) ? String(d.int(2, 6)) : count(d));
    } else {
      s += symbol(d) + count(d);
    }
  }
  return s;
}

// A formula, now and then with a leading multiplier or dotted parts such as hydrate water.
function formula(d) {
  let s = (d.chance(0.03) ? d.pick(HYDRATE_MULT) : '') + group(d, 0);
  if (d.chance(0.12)) {
    for (let i = d.int(1, 2); i > 0; i--) {
      s += d.pick(DOTS) + d.pick(HYDRATE_MULT) + (d.chance(0.8) ? 'H2O' : group(d, 1));
    }
  }
  return s;
}

const superscript = (digitText) => [...digitText].map((c) => SUP[+c]).join('');

// A charge for formula f in one of the notation's spellings, or none.
function charge(d, f) {
  if (d.chance(0.55)) return '';
  const n = d.chance(0.05) ? d.int(10, 14) : d.int(1, 4);
  const sign = d.chance(0.5) ? '+' : '-';
  const mag = n === 1 && d.chance(0.5) ? '' : String(n);
  switch (d.int(0, 8)) {
    case 0: return '^' + mag + sign;
    case 1: return '^{' + mag + sign + '}';
    case 2: return '{' + mag + sign + '}';
    case 3: return '[' + mag + sign + ']';
    case 4: return /^[A-Z][a-z]?$/.test(f) ? String(d.int(1, 9)) + sign : sign;
    case 5: return String(d.int(1, 9)) + sign;
    case 6: return sign.repeat(Math.min(n, 4));
    case 7: return superscript(mag) + (sign === '+' ? '\u207a' : '\u207b');
    default: return sign;
  }
}

const subscripted = (d, s) => s.replace(/\d/g, (c) => (d.chance(0.7) ? SUB[+c] : c));

// A species: an electron, or a formula with charge and state, digits now and then as subscripts.
function species(d) {
  if (d.chance(0.04)) return d.pick(ELECTRONS) + (d.chance(0.1) ? d.pick(STATES) : '');
  const f = formula(d);
  let s = f + charge(d, f) + (d.chance(0.15) ? d.pick(STATES) : '');
  if (d.chance(0.08)) s = subscripted(d, s);
  return s;
}
const someSpecies = (d) => Array.from({ length: d.int(1, 3) }, () => species(d));

/*---- Texts in general ----*/
// Random edits: insert, delete or replace a few characters.
function mutate(d, s) {
  const cs = [...s];
  for (let k = d.int(1, 3); k > 0; k--) {
    const i = d.int(0, cs.length);
    const ch = d.chance(0.85) ? d.pick(ALPHABET) : d.pick(ODDITIES);
    const op = d.int(0, 2);
    if (op === 0 || !cs.length) cs.splice(i, 0, ch);
    else if (op === 1) cs.splice(Math.min(i, cs.length - 1), 1);
    else cs[Math.min(i, cs.length - 1)] = ch;
  }
  return cs.join('');
}

function randomText(d) {
  const n = d.chance(0.97) ? d.int(0, 30) : d.int(31, 400);
  let s = '';
  for (let i = 0; i < n; i++) s += d.chance(0.93) ? d.pick(ALPHABET) : d.pick(ODDITIES);
  return s;
}

/*---- Equations ----*/
const coefficient = (d) => (d.chance(0.7) ? '' : d.chance(0.95) ? String(d.int(2, 12))
  : d.pick(['0', '1', digits(d, 12), '1.5', '2 ']));
const joinTerms = (terms, spaced) => terms.join(spaced ? ' + ' : '+');

// Two lists of species texts -> an equation with coefficients and one of the arrows.
function equationOf(d, left, right, spaced = d.chance(0.8)) {
  const arrow = d.pick(ARROWS);
  return joinTerms(left.map((t) => coefficient(d) + t), spaced) + (spaced ? ' ' + arrow + ' ' : arrow)
    + joinTerms(right.map((t) => coefficient(d) + t), spaced);
}

const written = (atoms) => [...atoms].map(([e, n]) => e + (n > 1 ? n : '')).join('');

// An equation that has a balanced form by construction: the atoms of the
// left side (times whole coefficients) are dealt out to the right side.
function balanceable(d) {
  const pool = new Map();
  const left = [];
  for (let i = d.int(1, 3); i > 0; i--) {
    const atoms = new Map();
    for (let j = d.int(1, 3); j > 0; j--) atoms.set(d.pick(COMMON_SYMBOLS), d.int(1, 4));
    const k = d.int(1, 3);
    for (const [e, n] of atoms) pool.set(e, (pool.get(e) || 0) + n * k);
    left.push(written(atoms));
  }
  const right = dealOut(d, pool, d.int(1, 3)).filter((m) => m.size).map((m) => written(d.shuffle([...m])));
  return equationOf(d, left, right.length ? right : ['H2']);
}

// Atoms of a pool -> nr species (maps of element to count) sharing them out at random.
function dealOut(d, pool, nr) {
  const right = Array.from({ length: nr }, () => new Map());
  for (const [e, n] of pool) {
    let rest = n;
    const holders = d.shuffle([...right.keys()]).slice(0, d.int(1, nr));
    holders.forEach((h, i) => {
      const share = i === holders.length - 1 ? rest : d.int(0, rest);
      rest -= share;
      if (share) right[h].set(e, share);
    });
  }
  return right;
}

// Two redox couples, each turned one way, now and then with the solvent or a stray species.
function redox(d) {
  const a = d.pick(COUPLES);
  const b = d.pick(COUPLES);
  const left = [d.chance(0.5) ? a[0] : a[1], d.chance(0.5) ? b[0] : b[1]];
  const right = [left[0] === a[0] ? a[1] : a[0], left[1] === b[0] ? b[1] : b[0]];
  if (d.chance(0.3)) (d.chance(0.5) ? left : right).push(d.pick(SOLVENT));
  if (d.chance(0.15)) left.push(d.pick(COUPLES)[0]);
  return equationOf(d, d.shuffle(left), d.shuffle(right), d.chance(0.9));
}

// One equation of a list, as written or turned round, unspaced, with a term dropped or added,
// a number changed, or a few characters edited.
function fromList(d, list) {
  const text = d.pick(list);
  const x = d.r();
  if (x < 0.3) return text;
  if (x < 0.45) return text.split(' -> ').reverse().join(' -> ');
  if (x < 0.55) return text.replace(/ /g, '');
  if (x < 0.65) return withTermDroppedOrAdded(d, text);
  if (x < 0.75) return text.replace(/\d+/, () => String(d.int(0, 20)));
  return mutate(d, text);
}

function withTermDroppedOrAdded(d, text) {
  const [l, r] = text.split(' -> ').map((s) => s.split(' + '));
  const side = d.chance(0.5) ? l : r;
  if (side.length > 1) side.splice(d.int(0, side.length - 1), 1);
  else side.push(d.pick(COMMON_SYMBOLS) + count(d));
  return l.join(' + ') + ' -> ' + r.join(' + ');
}

// Random text, half the time with an arrow put in.
function textWithArrow(d) {
  const t = randomText(d);
  const i = d.int(0, t.length);
  return d.chance(0.5) ? t : t.slice(0, i) + d.pick(ARROWS) + t.slice(i);
}

function equationText(d) {
  const y = d.r();
  if (y < 0.2) return equationOf(d, someSpecies(d), someSpecies(d));
  if (y < 0.4) return balanceable(d);
  if (y < 0.6) return redox(d);
  if (y < 0.7) return fromList(d, d.lists.catalogue);
  if (y < 0.78) return fromList(d, d.lists.large);
  if (y < 0.86) return fromList(d, d.lists.skeletons);
  if (y < 0.93) return mutate(d, d.chance(0.5) ? balanceable(d) : redox(d));
  return textWithArrow(d);
}

/*---- One input ----*/
// -> { kind: 'species' | 'equation', text, medium }.
function oneInput(d) {
  const medium = d.chance(0.5) ? 'basic' : d.chance(0.9) ? 'acidic' : d.pick(['', 'Basic', 'neutral']);
  const x = d.r();
  if (x < 0.22) return { kind: 'species', text: species(d), medium };
  if (x < 0.27) return { kind: 'species', text: mutate(d, species(d)), medium };
  if (x < 0.32) return { kind: 'species', text: randomText(d), medium };
  return { kind: 'equation', text: equationText(d), medium };
}

// The element symbols of the page and the texts to vary -> (seed, index) -> that input.
function inputMaker(symbols, catalogue, large, skeletons) {
  const valid = [...symbols, ...EXTRA_SYMBOLS];
  const lists = { catalogue, large, skeletons };
  return (seed, index) => oneInput({ ...draws(seededRandom(seed, index)), valid, lists });
}

// The page's element and catalogue records -> the maker of the fuzz run's inputs.
function pageInputMaker(ELS, HEAT) {
  return inputMaker(ELS.map((e) => e.s), HEAT.filter((h) => h.e).map((h) => h.e), LARGE, SKELETONS.map(([t]) => t));
}

module.exports = { EXTRA_SYMBOLS, pageInputMaker };
