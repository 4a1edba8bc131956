/*---- Species and equation parser ----*/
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
const EQ_ARROW = /<=>|\u21cc|\u27f6|\u2192|->|=>|=/;
const EQ_SEP_COMPACT = /\+(?=\d*[A-Z([])/;
const EQ_SEP_SPACED = /(?<=\s)\+(?=[\s\dA-Z([e])|^\+/;
const EQ_COEF = /^\d+\s*(?=[A-Z([e])/;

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

// Adds the counts of `from` × k into `into` (new symbols go last). Here and below,
// indexed loops and plain returns: cheaper than iterators in the cold code of page load.
function spAdd(into, from, k) {
  const els = Object.keys(from);
  for (let i = 0; i < els.length; i++) into[els[i]] = (into[els[i]] || 0) + spMul(from[els[i]], k);
}

// Text, index -> the index after the digits that start there.
function spDigitsEnd(s, i) {
  while (i < s.length && s[i] >= '0' && s[i] <= '9') i++;
  return i;
}

// Text, start, end of its digits -> their number, or 1 for none.
const spNumber = (s, i, j) => (j > i ? Number(s.slice(i, j)) : 1);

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
      const j = spDigitsEnd(s, i + 1);
      const inner = stack.pop();
      if (!stack.length) throw new Error(PARSE_BRACKETS);
      spAdd(stack[stack.length - 1], inner, spNumber(s, i + 1, j));
      i = j;
    } else if (ch >= 'A' && ch <= 'Z') {
      const el = s[i + 1] >= 'a' && s[i + 1] <= 'z' ? s.slice(i, i + 2) : ch;
      if (!ELX.has(el)) throw new Error(parseUnknownMsg(el));
      const j = spDigitsEnd(s, i + el.length);
      const top = stack[stack.length - 1];
      top[el] = (top[el] || 0) + spNumber(s, i + el.length, j);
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

// A formula as the catalogue writes it ("Ca(NO3)2", "CuSO4.5H2O", "CaSO4.0.5H2O"):
// no blank, state, charge or electron, so nothing to clean or strip.
const SP_PLAIN = /^[A-Z(][A-Za-z\d()]*(?:\.(?:\d+\.\d+|\d*)[A-Z(][A-Za-z\d()]*)*$/;
// "E" alone is an electron, and a closing bracket may end a state such as "(s)".
const spIsPlain = (s) => s !== 'E' && s[s.length - 1] !== ')' && SP_PLAIN.test(s);

// Formula -> counts of its dot parts, each times its leading number; throws.
function spCounts(f) {
  // Most formulas are one part without a number: its group's counts, as they stand.
  if (!f.includes('.') && !(f[0] >= '0' && f[0] <= '9') && f[0] !== ',') return parseGroup(f);
  const counts = {};
  const parts = f.split('.');
  for (let p = 0; p < parts.length; p++) {
    const run = /^[\d,]*/.exec(parts[p])[0];
    const k = run ? Number(run.replace(',', '.')) : 1;
    // A run such as "1,2,3" is no number: refuse it, never count NaN atoms.
    if (Number.isNaN(k)) throw new Error(parseUnexpectedMsg(',', parts[p]));
    spAdd(counts, parseGroup(parts[p].slice(run.length)), k);
  }
  return counts;
}

// Species text -> Species; throws.
function parseSpecies(raw) {
  // The catalogue's formulas skip the clean-up: this keeps page load short.
  if (spIsPlain(raw)) {
    const f = raw.includes('.') ? raw.replace(SP_DECIMAL, '$1$2,$3') : raw;
    return { f, counts: spCounts(f), charge: 0, state: '' };
  }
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
  return { f, counts: spCounts(f), charge, state };
}

// Side text -> its species in order, leading coefficients dropped.
function eqSide(side, sep) {
  const terms = side.split(sep);
  const out = [];
  for (let i = 0; i < terms.length; i++) {
    const t = terms[i].trim();
    if (t) out.push(parseSpecies(t.replace(EQ_COEF, '')));
  }
  return out;
}

// Species -> text equal for the same formulas and charges in any order.
function eqSignature(side) {
  return side.map((sp) => sp.f + ' ' + sp.charge).sort().join('\n');
}

// Equation text -> {L, R}, species in order; throws.
function parseEquation(eq) {
  const sides = eq.replace(EQ_ARROW, '\u21d2').split('\u21d2');
  if (sides.length !== 2) throw new Error(PARSE_ARROW);
  const sep = /\s/.test(eq.trim()) ? EQ_SEP_SPACED : EQ_SEP_COMPACT;
  const L = eqSide(sides[0], sep);
  const R = eqSide(sides[1], sep);
  if (!L.length || !R.length) throw new Error(PARSE_SIDES);
  if (L.length === R.length && eqSignature(L) === eqSignature(R)) throw new Error(PARSE_SAME);
  return { L, R };
}
