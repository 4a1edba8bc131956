/*---- Reading typed quantities ----*/
// What a student types in a known-quantity box ("25.0 g", "2,5 g", "1 000 kg", "21.30 cm3 of
// 0.100 mol/dm3", "0.1M"), read by one pass over its characters: no pattern that can try the
// same digits more than one way, so a pasted page costs time in proportion to its length.
import { superscript } from './species.js';

export const MSG_AMOUNT = 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.';
export const MSG_RANGE = 'This quantity is outside what the table works with.';
const MSG_UNIT = (u) => `Unknown unit "${u}": use g, kg, mg, t, mol, dm3 or cm3.`;
const MSG_WORDS = (w) => `Not understood: "${w}". Type a number and its unit, e.g. 25 g or 25.0 cm3 of 0.100 mol/dm3.`;
const MSG_TEMP = 'Enter a temperature, e.g. 25 °C or 298 K.';
const MSG_PRES = 'Enter a pressure, e.g. 100 kPa, 101325 Pa or 1 atm.';

// A typed number must lie within these, in the unit it is typed in.
const SMALLEST = 1e-9;
const LARGEST = 1e12;
// Past this many characters a message quotes only the start of what it did not understand.
const QUOTE_CHARS = 30;

// Unit as typed, lower case, "³" and "⁻" as "3" and "-", spaces and "^" dropped -> [what it
// measures, its display form, how many grams, moles, dm³, mol/dm³ or g/dm³ one of it is].
// "M" (mol/dm³) is read in capitals only: "m" alone is no unit of chemistry.
const UNITS = {
  g: ['mass', 'g', 1], gram: ['mass', 'g', 1], grams: ['mass', 'g', 1],
  kg: ['mass', 'kg', 1e3], mg: ['mass', 'mg', 1e-3],
  t: ['mass', 't', 1e6], tonne: ['mass', 't', 1e6], tonnes: ['mass', 't', 1e6],
  mol: ['amount', 'mol', 1], mole: ['amount', 'mol', 1], moles: ['amount', 'mol', 1], mmol: ['amount', 'mmol', 1e-3],
  dm3: ['volume', 'dm\u00b3', 1], l: ['volume', 'dm\u00b3', 1], litre: ['volume', 'dm\u00b3', 1], litres: ['volume', 'dm\u00b3', 1],
  cm3: ['volume', 'cm\u00b3', 1e-3], ml: ['volume', 'cm\u00b3', 1e-3], m3: ['volume', 'm\u00b3', 1e3],
  'mol/dm3': ['conc', 'mol/dm\u00b3', 1], 'moldm-3': ['conc', 'mol/dm\u00b3', 1], 'mol/l': ['conc', 'mol/dm\u00b3', 1],
  'moll-1': ['conc', 'mol/dm\u00b3', 1], M: ['conc', 'mol/dm\u00b3', 1],
  'g/dm3': ['concg', 'g/dm\u00b3', 1], 'gdm-3': ['concg', 'g/dm\u00b3', 1], 'g/l': ['concg', 'g/dm\u00b3', 1], 'gl-1': ['concg', 'g/dm\u00b3', 1],
};
// Grams or dm³ in one of each unit an answer may be given in (the display forms above).
export const MASS_UNITS = { g: 1, kg: 1e3, mg: 1e-3, t: 1e6 };
export const VOLUME_UNITS = { 'dm\u00b3': 1, 'cm\u00b3': 1e-3, 'm\u00b3': 1e3 };
// Temperature and pressure units, read the same way -> [display form, kelvin offset or kPa factor].
const TEMPERATURE_UNITS = { '': ['\u00b0C', 273.15], '\u00b0c': ['\u00b0C', 273.15], c: ['\u00b0C', 273.15], oc: ['\u00b0C', 273.15], k: ['K', 0] };
const PRESSURE_UNITS = { '': ['kPa', 1], kpa: ['kPa', 1], pa: ['Pa', 1e-3], atm: ['atm', 101.325] };

/*-- Characters --*/

const isDigit = (c) => c >= '0' && c <= '9';
// Spaces that may stand between words, or between groups of three digits (the thin and
// no-break spaces included, as word processors and phones write them).
const isSpace = (c) => c === ' ' || c === '\t' || c === '\u00a0' || c === '\u2009' || c === '\u202f';
const isSign = (c) => c === '-' || c === '+' || c === '\u2212';

// Text, index -> the first index at or after it that is not a space.
function skipSpaces(s, i) {
  while (i < s.length && isSpace(s[i])) i++;
  return i;
}

// Text, index -> the index after the run of digits starting there.
function skipDigits(s, i) {
  while (i < s.length && isDigit(s[i])) i++;
  return i;
}

// Text, index -> the index after the word starting there (up to a space or the end).
function wordEnd(s, i) {
  while (i < s.length && !isSpace(s[i])) i++;
  return i;
}

/*-- Numbers --*/

// Digits of a number (no point) and whether a point was typed -> its significant figures. A
// whole number ending in zero ("10", "200", "320") counts as 3, the exams' reading, unless its
// other digits are more.
function sigFigures(digits, point) {
  let a = 0, b = digits.length;
  while (a < b && digits[a] === '0') a++;
  if (point) return b - a;
  while (b > a && digits[b - 1] === '0') b--;
  return b < digits.length ? Math.max(3, b - a) : b - a;
}

// Text, index -> the integer digits from there, with groups of exactly three digits after a
// space read as thousands ("1 000", "25 000 000"), and the index after them. Each group is read
// once, so the whole costs one pass.
function integerPart(s, i) {
  let j = skipDigits(s, i), digits = s.slice(i, j);
  if (!digits || digits.length > 3) return [digits, j];
  while (isSpace(s[j] || '') && skipDigits(s, j + 1) === j + 4) {
    digits += s.slice(j + 1, j + 4);
    j += 4;
  }
  return [digits, j];
}

// Text, index -> the number written there, {value, sign, sig, text (as typed: a comma decimal as a
// point, thousands spaces gone, an exponent as "× 10ⁿ"), end}, or null when no digit starts it.
// A comma is a decimal mark only between digits; an exponent is "e" and a whole number.
export function readNumber(s, i) {
  let j = i, sign = 1;
  if (isSign(s[j] || '')) {
    sign = s[j] === '+' ? 1 : -1;
    j = skipSpaces(s, j + 1);
  }
  const [whole, k] = integerPart(s, j);
  j = k;
  let frac = '', point = false;
  if ((s[j] === '.' && (whole || isDigit(s[j + 1] || ''))) || (s[j] === ',' && whole && isDigit(s[j + 1] || ''))) {
    const end = skipDigits(s, j + 1);
    frac = s.slice(j + 1, end);
    point = true;
    j = end;
  }
  if (!whole && !frac) return null;
  let exp = '';
  if ((s[j] === 'e' || s[j] === 'E') && (isDigit(s[j + 1] || '') || (isSign(s[j + 1] || '') && isDigit(s[j + 2] || '')))) {
    const start = isSign(s[j + 1]) ? j + 2 : j + 1, end = skipDigits(s, start);
    exp = (s[j + 1] === '+' || isDigit(s[j + 1]) ? '' : '-') + s.slice(start, end);
    j = end;
  }
  const value = sign * Number((whole || '0') + '.' + (frac || '0') + 'e' + (exp || '0'));
  const text = (sign < 0 ? '\u2212' : '') + (whole || '0') + (frac ? '.' + frac : '')
    + (exp ? ' \u00d7 10' + superscript(Number(exp)) : '');
  return { value, sign, sig: sigFigures(whole + frac, point), text, end: j };
}

/*-- Units --*/

// Unit as typed -> its key in the tables: lower case but for "M", superscripts as digits.
function unitKey(u) {
  if (u === 'M') return u;
  return u.toLowerCase().replace(/\u00b3/g, '3').replace(/[\u207b\u2212]/g, '-').replace(/\^/g, '').replace(/\s/g, '');
}

// Text, index -> the unit word there {key, raw, end} (two or three words when they make a
// concentration: "mol dm-3", "g / dm3"), or null at the end of the text.
function unitAt(s, i) {
  const a = skipSpaces(s, i);
  if (a >= s.length) return null;
  const end = wordEnd(s, a);
  let best = { key: unitKey(s.slice(a, end)), raw: s.slice(a, end), end };
  let j = end;
  for (let words = 2; words <= 3; words++) {
    const b = skipSpaces(s, j);
    if (b >= s.length) break;
    j = wordEnd(s, b);
    const key = unitKey(s.slice(a, j));
    if (Object.hasOwn(UNITS, key) && UNITS[key][0].startsWith('conc')) best = { key, raw: s.slice(a, j), end: j };
  }
  return best;
}

// Text, index -> what it says there as a message's quotation, cut short when long.
function quoteFrom(s, i) {
  const t = s.slice(skipSpaces(s, i)).trim();
  return t.length > QUOTE_CHARS ? t.slice(0, QUOTE_CHARS) + '\u2026' : t;
}

// Number read, unit key or '' -> the part {kind, unit (display), x (as typed), base (in g, mol,
// dm³, mol/dm³ or g/dm³), text, sig}, or {error} for a number out of range or not above 0.
function part(n, key) {
  const [kind, unit, f] = key ? UNITS[key] : ['none', '', 1];
  if (!(n.value > 0)) return { error: MSG_AMOUNT, notPositive: true };
  if (!(n.value >= SMALLEST && n.value <= LARGEST)) return { error: MSG_RANGE };
  return { kind, unit, x: n.value, base: n.value * f, text: n.text, sig: n.sig };
}

// Text, index after "of" or the volume -> the concentration of a solution written there
// ("0.100 mol/dm3", "0.1M") as a part with its end, or {error}, or null when none starts there.
function concentrationAt(s, i) {
  const n = readNumber(s, skipSpaces(s, i));
  if (!n) return null;
  const u = unitAt(s, n.end);
  if (!u || !Object.hasOwn(UNITS, u.key) || !UNITS[u.key][0].startsWith('conc')) return { error: MSG_WORDS(quoteFrom(s, i)) };
  const p = part(n, u.key);
  return p.error ? p : { ...p, end: u.end };
}

// Typed text -> null when blank; else the quantity {kind: "mass" | "amount" | "volume" | "conc" |
// "concg" | "none" (a bare number), unit, x, base, text, sig, conc (for a volume of a solution of
// known concentration: its part)} or {error: the message, notPositive when the number is 0 or less}.
export function readTyped(text) {
  const s = String(text ?? '');
  const i = skipSpaces(s, 0);
  if (i >= s.length || !s.slice(i).trim()) return null;
  const n = readNumber(s, i);
  if (!n || (n.end < s.length && !isSpace(s[n.end]) && !/[A-Za-z\u00b5\u00b0]/.test(s[n.end]))) return { error: MSG_AMOUNT };
  const u = unitAt(s, n.end);
  if (u && !Object.hasOwn(UNITS, u.key)) return { error: MSG_UNIT(u.raw.length > QUOTE_CHARS ? quoteFrom(u.raw, 0) : u.raw) };
  const q = part(n, u ? u.key : '');
  if (q.error) return q;
  let end = u ? u.end : s.length;
  if (q.kind === 'volume') {
    const after = unitAt(s, end);
    const of = after && after.key === 'of' ? after.end : end;
    const c = concentrationAt(s, of);
    if (c?.error) return c;
    if (c) {
      q.conc = c;
      end = c.end;
    }
  }
  if (skipSpaces(s, end) < s.length) return { error: MSG_WORDS(quoteFrom(s, end)) };
  return q;
}

// Typed text, the units it may take, the message for anything else -> {x, unit, text} with x in
// the table's unit through offset or factor, or {error}.
function readCondition(text, units, message) {
  const s = String(text ?? '');
  const n = readNumber(s, skipSpaces(s, 0));
  if (!n) return { error: message };
  const a = skipSpaces(s, n.end), key = unitKey(s.slice(a).trim());
  if (!Object.hasOwn(units, key) || !Number.isFinite(n.value)) return { error: message };
  return { x: n.value, unit: units[key][0], f: units[key][1], text: n.text };
}

// Typed temperature ("25", "25 °C", "298 K") -> {K, text (as typed, with its unit)} or {error}.
export function readTemperature(text) {
  const t = readCondition(text, TEMPERATURE_UNITS, MSG_TEMP);
  if (t.error) return t;
  const K = t.x + t.f;
  return K > 0 && K <= 1e5 ? { K, text: t.text + ' ' + t.unit } : { error: MSG_TEMP };
}

// Typed pressure ("100", "100 kPa", "101325 Pa", "1 atm") -> {kPa, text} or {error}.
export function readPressure(text) {
  const p = readCondition(text, PRESSURE_UNITS, MSG_PRES);
  if (p.error) return p;
  const kPa = p.x * p.f;
  return kPa > 0 && p.x >= SMALLEST && p.x <= LARGEST ? { kPa, text: p.text + ' ' + p.unit } : { error: MSG_PRES };
}
