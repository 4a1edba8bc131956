/*---- Species and equation parser ----*/
import { SUB, SUP, ELX } from './lookup.js';
import { EQ_TEXT } from './terms.js';
const PARSE_EMPTY = 'Empty formula';
const PARSE_BRACKETS = 'Unbalanced brackets';
const PARSE_ARROW = 'Use an arrow (->) between reactants and products.';
const PARSE_SIDES = 'Both sides need at least one substance.';
const PARSE_SAME = 'The same substances are on both sides \u2014 nothing reacts.';
const parseUnknownMsg = (el) => `Unknown element "${el}"`;
const parseUnexpectedMsg = (ch, s) => `Unexpected "${ch}" in ${s}`;

const SP_STATE = /\((s|l|g|aq)\)\s*$/i;
const SP_ELECTRON = /^e(?:\^|-|\^-|\(-\))?$/i;
// Charges written after a caret, in braces or in square brackets.
const SP_CHARGE_MARKED = [/\^(\d*)([+-])$/, /\{(\d*)([+-])\}$/, /\[(\d*)([+-])\]$/];
const SP_ION = /^([A-Z][a-z]?)(\d)([+-])$/;
const SP_TWO_DIGIT_ION = /(\d)(\d)([+-])$/;
// "0.5" or "1.5" opening a dot part before a formula: its point becomes a comma.
const SP_DECIMAL = /(^|\.)(\d+)\.(\d+)(?=[A-Z([])/g;

// Species text -> the same in plain ASCII, trimmed (plain ASCII without ^ and * is kept).
function cleanSp(s) {
  if (!/[^\x20-\x29\x2b-\x5d\x5f-\x7e]/.test(s)) return s.trim();
  s = s.replace(/[\u2080-\u2089]/g, (c) => SUB.indexOf(c));
  s = s.replace(/[\u2070\u00b9\u00b2\u00b3\u2074-\u2079]+/g,
    (run) => '^' + [...run].map((c) => SUP.indexOf(c)).join(''));
  // Only text up to the last "}" can hold "^{...}": cutting there keeps it linear.
  const end = s.lastIndexOf('}') + 1;
  s = s.slice(0, end).replace(/\^\{([^}]*)\}/g, '^$1') + s.slice(end);
  s = s.replace(/\u207a/g, '^+').replace(/\u207b/g, '^-');
  s = s.replace(/\^\s*\^/g, '^').replace(/\^(\d+)\^([+-])/g, '^$1$2');
  return s.replace(/[\u00b7\u2022\u2219*]/g, '.').trim();
}

// Sign, magnitude -> charge (never -0).
function spSigned(sign, mag) {
  return mag === 0 ? 0 : sign === '-' ? -mag : mag;
}

// Text without state -> [text without charge, charge]; first fit wins.
function spCharge(t) {
  if (!'+-}]'.includes(t.slice(-1) || '_')) return [t, 0];
  let m;
  for (const re of SP_CHARGE_MARKED) {
    if ((m = re.exec(t))) return [t.slice(0, m.index), spSigned(m[2], m[1] ? Number(m[1]) : 1)];
  }
  if ((m = SP_ION.exec(t))) return [m[1], spSigned(m[3], Number(m[2]))];
  if (!t.includes('^') && (m = SP_TWO_DIGIT_ION.exec(t))) {
    return [t.slice(0, m.index + 1), spSigned(m[3], Number(m[2]))];
  }
  let i = t.length;
  while (i > 0 && (t[i - 1] === '+' || t[i - 1] === '-')) i--;
  return i < t.length ? [t.slice(0, i), spSigned(t[i], t.length - i)] : [t, 0];
}

// Atoms × multiplier; nought of anything stays nought, never NaN.
function spMul(a, k) {
  return a === 0 || k === 0 ? 0 : a * k;
}

// Adds the counts of `from` × k into `into` (new symbols go last).
function spAdd(into, from, k) {
  for (const el of Object.keys(from)) into[el] = (into[el] || 0) + spMul(from[el], k);
}

// Text, index -> [the number there, or 1, index after it].
function spDigits(s, i) {
  let j = i;
  while (j < s.length && s[j] >= '0' && s[j] <= '9') j++;
  return [j > i ? Number(s.slice(i, j)) : 1, j];
}

// Group text -> counts by symbol in order of appearance; throws.
function parseGroup(s) {
  const stack = [{}];
  let i = 0;
  while (i < s.length) {
    const ch = s[i];
    if (ch === '(' || ch === '[') {
      stack.push({});
      i++;
    } else if (ch === ')' || ch === ']') {
      const [k, j] = spDigits(s, i + 1);
      const inner = stack.pop();
      if (!stack.length) throw new Error(PARSE_BRACKETS);
      spAdd(stack[stack.length - 1], inner, k);
      i = j;
    } else if (ch >= 'A' && ch <= 'Z') {
      const el = s[i + 1] >= 'a' && s[i + 1] <= 'z' ? s.slice(i, i + 2) : ch;
      if (!ELX.has(el)) throw new Error(parseUnknownMsg(el));
      const [n, j] = spDigits(s, i + el.length);
      const top = stack[stack.length - 1];
      top[el] = (top[el] || 0) + n;
      i = j;
    } else {
      throw new Error(parseUnexpectedMsg(String.fromCodePoint(s.codePointAt(i)), s));
    }
  }
  if (stack.length > 1) throw new Error(PARSE_BRACKETS);
  return stack[0];
}

// -> a fresh electron record.
function spElectron() {
  return { f: 'e', counts: {}, charge: -1, state: '', e: true };
}

// Species text -> Species; throws.
export function parseSpecies(raw) {
  let t = cleanSp(raw);
  let state = '';
  const st = SP_STATE.exec(t);
  if (st) {
    state = st[1].toLowerCase();
    t = t.slice(0, st.index).trim();
  }
  if (SP_ELECTRON.test(t.replace(/\s+/g, ''))) return spElectron();
  const [body, charge] = spCharge(t);
  const bare = body.replace(/\s+/g, '');
  if (!bare) throw new Error(PARSE_EMPTY);
  const f = bare.replace(SP_DECIMAL, '$1$2,$3');
  const counts = {};
  for (const part of f.split('.')) {
    const run = /^[\d,]*/.exec(part)[0];
    const k = run ? Number(run.replace(',', '.')) : 1;
    // A run such as "1,2,3" is no number: refuse it, never count NaN atoms.
    if (Number.isNaN(k)) throw new Error(parseUnexpectedMsg(',', part));
    spAdd(counts, parseGroup(part.slice(run.length)), k);
  }
  return { f, counts, charge, state };
}


// Species -> text equal for the same formulas and charges in any order.
function eqSignature(side) {
  return side.map((sp) => sp.f + ' ' + sp.charge).sort().join('\n');
}

// Equation text -> {L, R}, species in order; throws.
export function parseEquation(eq) {
  const sides = EQ_TEXT.terms(eq);
  if (!sides) throw new Error(PARSE_ARROW);
  // Coefficients are the views' business: only the species are read here.
  const [L, R] = sides.map((terms) => terms.map((t) => parseSpecies(t.text)));
  if (!L.length || !R.length) throw new Error(PARSE_SIDES);
  if (eqSignature(L) === eqSignature(R)) throw new Error(PARSE_SAME);
  return { L, R };
}
