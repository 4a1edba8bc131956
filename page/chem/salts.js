/*---- Salts: the ions a formula is made of, the formula two ions make, whether it dissolves ----*/
// Shared by the ionic equations, the names of compounds and the predictions, so a formula is cut
// into its ions by one rule wherever the Balancer needs it.
import { IONS, SOLUBILITY } from '../data/ions.js';
import { ELS } from '../data/elements.js';
import { BAL } from '../engine/bal.js';

// The whole of a cation: ammonium (bracketed with a count, or alone) or an element with its count.
const CATION = /^(?:\(NH4\)(\d+)|NH4|([A-Z][a-z]?)(\d*))$/;
const BRACKETED = /^\((.+)\)(\d+)$/;
const MONATOMIC_COUNT = /^([A-Z][a-z]?)(\d+)$/;

// Text -> {f, n}: the cation and its count when the text is one whole cation, else null.
function cationOf(t) {
  const m = CATION.exec(t);
  return m && { f: m[2] || 'NH4', n: +(m[1] || m[3] || 1) };
}

// Text -> every {f, q, m} of the ion table it reads as: one whole anion (alone, bracketed with a
// count, or one element with its count), each charge the table gives that formula.
function anionsOf(t) {
  const [, f, m] = BRACKETED.exec(t) || MONATOMIC_COUNT.exec(t) || [t, t, 1];
  return IONS.filter(([a, q]) => a === f && q < 0).map(([, q]) => ({ f, q, m: +m }));
}

// Formula -> every [cation {f, n}, anion {f, q, m}] it can be cut into, the cation written
// first (Ca(NO3)2) before the cuts with it last (CH3COONa, (CH3COO)2Pb).
export function ionCuts(f) {
  const out = [];
  for (const last of [false, true]) {
    for (let i = 1; i < f.length; i++) {
      const [c, a] = last ? [f.slice(i), f.slice(0, i)] : [f.slice(0, i), f.slice(i)];
      const cat = cationOf(c);
      if (cat) out.push(...anionsOf(a).map((an) => [cat, an]));
    }
  }
  return out;
}

// Cation {f, n}, anion {f, q, m} -> the cation's charge from neutrality, or 0 where none fits:
// ammonium and hydrogen (of no oxide or hydroxide) are 1+; a metal's must be a whole positive number.
export function cationCharge(cat, an) {
  const q = an.m * -an.q / cat.n;
  if (cat.f === 'H' && ['O', 'OH'].includes(an.f)) return 0;
  const metal = ELS.some((e) => e.s === cat.f && e.m === 'Metal');
  return (['H', 'NH4'].includes(cat.f) ? q === 1 : metal && Number.isInteger(q) && q > 0) ? q : 0;
}

// Species -> {cat: {f, n, q}, an: {f, q, m}} from the first cut whose charges fit, or null when
// it is no simple salt, acid or base (a molecule, an ion already, a hydrate, a complex).
export function saltParts(sp) {
  if (sp.charge) return null;
  if (!partsByFormula.has(sp.f)) {
    if (partsByFormula.size >= MAX_REMEMBERED) partsByFormula.clear();
    partsByFormula.set(sp.f, firstFit(sp.f));
  }
  const p = partsByFormula.get(sp.f);
  return p && { cat: { ...p.cat }, an: { ...p.an } };
}

// Formula -> the first cut into ions whose charges fit, as saltParts gives it, or null.
function firstFit(f) {
  for (const [cat, an] of ionCuts(f)) {
    const q = cationCharge(cat, an);
    if (q) return { cat: { ...cat, q }, an };
  }
  return null;
}

// Formula -> its cut into ions: the names, the ionic equations, the predictions and the type of
// reaction all ask it of the same few formulas at every keystroke, so each is cut once. Bounded,
// since a paste can bring any number of formulas.
const partsByFormula = new Map();
const MAX_REMEMBERED = 1000;

// Cation formula, anion formula -> "soluble", "sparingly", "insoluble", or undefined (no rule).
export function solubility(cat, an) {
  const fits = (list, x) => list === '*' || list.includes(x);
  return SOLUBILITY.find(([cs, as]) => fits(cs, cat) && fits(as, an))?.[2];
}

// Cation {f, q}, anion {f, q} -> the compound's formula: cation first, ethanoate and methanoate
// first when single (CH3COONa, CH3COOH), a polyatomic ion bracketed when more than one.
export function formulaOf(cat, an) {
  const g = BAL.gcd(cat.q, -an.q), n = -an.q / g, m = cat.q / g;
  const part = (f, k) => (k === 1 ? f : (/^[A-Z][a-z]?$/.test(f) ? f : `(${f})`) + k);
  const c = part(cat.f, n), a = part(an.f, m);
  return an.f.endsWith('COO') && m === 1 ? a + c : c + a;
}

// Species -> whether it stands in water as a solution: an acid (hydrogen with an anion of the
// table), or a salt or hydroxide the solubility rules call soluble or sparingly soluble (limewater).
// Oxides, insoluble salts and what cannot be split into ions (molecules, hydrates) do not.
export function dissolves(sp) {
  const p = saltParts(sp);
  if (!p || p.an.f === 'O') return false;
  return p.cat.f === 'H' || ['soluble', 'sparingly'].includes(solubility(p.cat.f, p.an.f));
}
