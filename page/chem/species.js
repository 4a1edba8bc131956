/*---- Species as the Balancer compares, supplies and writes them ----*/
import { BAL } from '../engine/bal.js';

// Sums of fractional counts (hydrates) may differ in the last bits: closer than this is equal.
export const EPS = 1e-9;
// Two counts -> true when equal to within EPS.
export const closeTo = (a, b) => Math.abs(a - b) < EPS;
// The minus sign of charges and oxidation numbers (never the hyphen).
export const MINUS = '\u2212';

// The arrow of a reversible reaction, kept in the answer and its text when typed ("<=>", "⇌").
export const EQUILIBRIUM = '\u21cc';

// A substance's identity: formula and charge ("e" for the electron); states play no part.
export const spKey = (sp) => (sp.e ? 'e' : sp.f + '|' + sp.charge);

// The records a solution supplies and a half-equation adds, read once and shared.
const frozen = (sp) => Object.freeze({ ...sp, counts: Object.freeze({ ...sp.counts }) });
export const WATER = frozen(BAL.parseSpecies('H2O'));
export const PROTON = frozen(BAL.parseSpecies('H+'));
export const HYDROXIDE = frozen(BAL.parseSpecies('OH-'));
export const ELECTRON = frozen(BAL.parseSpecies('e-'));

// Species -> true for water, H⁺ or OH⁻ (in any state), which a solution supplies.
export const isSupplied = (sp) => [WATER, PROTON, HYDROXIDE].some((s) => spKey(s) === spKey(sp));

// Species list -> those a solution does not supply (all but H₂O, H⁺ and OH⁻).
export const unsupplied = (side) => side.filter((sp) => !isSupplied(sp));

const SUBS = '\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089';
const SUPS = '\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079';

// Digits and signs ("-5", "2+") -> the same in superscript: "⁻⁵", "²⁺".
export const superscript = (t) => [...String(t)]
  .map((c) => (c === '+' ? '\u207a' : c === '-' || c === MINUS ? '\u207b' : SUPS[c])).join('');

// Charge -> its superscript text: "²⁻", "⁺".
const supCharge = (q) => superscript((Math.abs(q) === 1 ? '' : Math.abs(q)) + (q > 0 ? '+' : '-'));

// Species -> its formula in plain text, as the renderer draws it with Unicode sub- and
// superscripts in place of markup: "H₂", "SO₄²⁻", "CuSO₄·5H₂O", "CaSO₄·½H₂O", "e⁻".
export function plainFormula(sp) {
  if (sp.e) return 'e\u207b';
  const key = sp.f + '|' + sp.charge;
  let text = plainByKey.get(key);
  if (text === undefined) {
    if (plainByKey.size >= MAX_PLAIN) plainByKey.clear();
    text = plainOf(sp);
    plainByKey.set(key, text);
  }
  return text;
}

// Formula and charge -> the plain text: the table's rows, the working and the half-reactions
// write the same species at every keystroke. Bounded, since a paste can bring any number of them.
const plainByKey = new Map();
const MAX_PLAIN = 1000;

// Species (not the electron) -> its plain text, as plainFormula.
function plainOf(sp) {
  const f = sp.f
    .replace(/\.([\d,]*)/g, (_, k) => '\u00b7' + k.replace(',5', '\u00bd').replace(/^0(?=\u00bd)/, ''))
    .replace(/([A-Za-z)\]])(\d+)/g, (_, c, d) => c + [...d].map((x) => SUBS[x]).join(''));
  return sp.charge ? f + supCharge(sp.charge) : f;
}
