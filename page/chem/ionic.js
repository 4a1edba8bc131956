/*---- Ionic equations ----*/
import { IONS, STRONG_ACIDS, PPT_COLOURS, BREAKS_DOWN } from '../data/ions.js';
import { ELS } from '../data/elements.js';
import { BAL } from '../engine/bal.js';
import { eqText } from './reading.js';
import { spKey, isSupplied, PROTON, HYDROXIDE, EPS } from './species.js';
import { saltParts, solubility, formulaOf } from './salts.js';
const NO_PPT = 'No precipitate: all the possible products dissolve.';
const insolubleNote = (f) => `${f} does not dissolve in water: did you mean ${f}(s)?`;

/*---- Splitting a formula into its ions ----*/
// The oxide ion, the anion a hydroxide that loses water leaves behind.
const OXIDE = { f: 'O', q: -2 };

// Formula, charge -> the ion as a species record in solution.
const ion = (f, q) => ({ ...BAL.parseSpecies(f), charge: q, state: 'aq' });

// Species -> its ions as Terms [[cation, count], [anion, count]], or null for a formula that cannot
// be split: Fe2(SO4)3 -> 2Fe³⁺ + 3SO₄²⁻.
export function split(sp) {
  const p = saltParts(sp);
  return p && [[ion(p.cat.f, p.cat.q), p.cat.n], [ion(p.an.f, p.an.q), p.an.m]];
}

/*---- Which species an ionic equation writes as ions ----*/
// Text with states ("NH3(aq) + H2O(l)") -> its species.
const madeOf = (text) => text.split(' + ').map((t) => BAL.parseSpecies(t));

// Species -> {terms: what one formula unit is written as, split: whether that is ions, note}.
// Only (aq) compounds split: strong acids, and salts and hydroxides that dissolve (sparingly
// soluble ones too, as limewater is calcium hydroxide in solution). "NH4OH" is ammonia and water.
export function written(sp) {
  const whole = { terms: [[sp, 1]], split: false };
  const p = sp.state === 'aq' && saltParts(sp);
  if (!p || p.an.f === 'O') return whole;
  const ions = { terms: split(sp), split: true };
  if (p.cat.f === 'H') return STRONG_ACIDS.includes(sp.f) ? ions : whole;
  if (p.cat.f === 'NH4' && p.an.f === 'OH') return { terms: madeOf('NH3(aq) + H2O(l)').map((m) => [m, 1]), split: true };
  const s = solubility(p.cat.f, p.an.f);
  if (s === 'insoluble') {
    const text = insolubleNote(sp.f), html = insolubleNote(BAL.fHTML(sp));
    return { ...whole, note: { text, html } };
  }
  return s ? ions : whole;
}

// Species -> a key equal for the same formula, charge and state: an ion in solution and the
// same formula as a solid are different terms of an ionic equation.
const key = (sp) => spKey(sp) + '|' + sp.state;

// Written forms, coefficients -> one side's Terms, the same species gathered in first-seen order.
function gather(forms, coefs) {
  const out = new Map();
  forms.forEach((w, i) => w.terms.forEach(([sp, n]) => {
    out.set(key(sp), [sp, (out.get(key(sp))?.[1] || 0) + n * coefs[i]]);
  }));
  return [...out.values()];
}

// Terms of both sides -> the same divided by the common factor of all coefficients.
function lowest(A, Z) {
  const g = [...A, ...Z].reduce((a, [, c]) => BAL.gcd(a, c), 0) || 1;
  const div = (T) => T.map(([sp, c]) => [sp, c / g]);
  return [div(A), div(Z)];
}

// Complete ionic sides -> {net: [left, right] or null when nothing is left, spectators}:
// an ion on both sides cancels only as far as it appears on both (so part of the chloride of
// HCl can be a spectator while the rest is oxidised).
function cancel([A, Z]) {
  // Each side's count of a species by its key: the first term of that key, as a search finds it.
  const counts = (T) => T.reduce((m, [s, c]) => (m.has(key(s)) ? m : m.set(key(s), c)), new Map());
  const byKey = new Map([[A, counts(A)], [Z, counts(Z)]]);
  const count = (T, sp) => byKey.get(T).get(key(sp)) || 0;
  const spectators = A.map(([sp]) => sp).filter((sp) => sp.charge && count(Z, sp));
  const gone = (sp) => (sp.charge ? Math.min(count(A, sp), count(Z, sp)) : 0);
  const left = (T) => T.map(([sp, c]) => [sp, c - gone(sp)]).filter(([, c]) => c > 0);
  const [L, R] = [left(A), left(Z)];
  return { net: L.length && R.length ? lowest(L, R) : null, spectators };
}

// Species lists, balanced coefficients -> null when no species is (aq); else {split: whether any
// compound is written as ions, full: the complete ionic equation as [left, right] Terms, net: the
// net ionic equation as [left, right] Terms (null: every ion is a spectator), spectators: ion
// species, notes: [{text, html}] for (aq) compounds that do not dissolve}.
export function ionicEquation(L, R, cl, cr) {
  if (![...L, ...R].some((sp) => sp.state === 'aq')) return null;
  const forms = [L.map(written), R.map(written)];
  const full = [gather(forms[0], cl), gather(forms[1], cr)];
  return {
    split: forms.flat().some((w) => w.split),
    full,
    ...cancel(full),
    notes: forms.flat().filter((w) => w.note).map((w) => w.note),
  };
}

// Species lists -> true when no state is typed yet some compound would be written as ions in
// solution: the cue to add state symbols.
export function stateHint(L, R) {
  const all = [...L, ...R];
  return all.every((sp) => !sp.state) && all.some((sp) => written({ ...sp, state: 'aq' }).split);
}

/*---- The half-reaction method on the net ionic equation ----*/

// Net ionic [left, right] Terms, chosen medium, whether to keep H₂O, H⁺ and OH⁻ -> {L, R,
// medium}: its species without H₂O, H⁺ and OH⁻ (the method adds them) unless kept, and without
// states; acidic when it holds H⁺, basic when it holds OH⁻, else the chosen medium. Null when a
// side would be left empty.
export function redoxSkeleton(net, medium, keepSupplied = false) {
  const holds = (s) => net.flat().some(([sp]) => spKey(sp) === spKey(s));
  const keep = (T) => T.filter(([sp]) => keepSupplied || !isSupplied(sp)).map(([sp]) => ({ ...sp, state: '' }));
  const [L, R] = net.map(keep);
  const med = holds(PROTON) ? 'acidic' : holds(HYDROXIDE) ? 'basic' : medium;
  return L.length && R.length ? { L, R, medium: med } : null;
}

// [left, right] Terms in lowest terms -> each side as sorted "coefficient formula charge" entries
// (states ignored): equal for the same equation with its species in any order.
const signature = (sides) => sides.map((T) => T.map(([sp, c]) => `${c} ${spKey(sp)}`).sort().join()).join(' -> ');

// Species -> the elements the half-reaction method pairs it by: all but H and O, if any.
const pairingEls = (sp) => {
  const els = Object.keys(sp.counts), other = els.filter((el) => el !== 'H' && el !== 'O');
  return other.length ? other : els;
};

// Species, its oxidation numbers, the other side's species with theirs -> true when the method
// pairs it with one of them: an element they share (H and O only where nothing else is) has a
// number on both sides, and the numbers differ (as the method compares them).
function paired(sp, on, others) {
  const own = pairingEls(sp);
  return others.some(([t, onT]) => pairingEls(t).some((el) => {
    const a = on[el] ?? undefined, b = onT[el] ?? undefined;
    return own.includes(el) && a !== undefined && b !== undefined && Math.abs(b - a) > EPS;
  }));
}

// Skeleton {L, R} -> true when the method's result cannot be its net ionic equation: a species
// other than H₂O, H⁺ and OH⁻, the only one of its formula and charge there, pairs with nothing on
// the other side. The method writes only the species of its two halves (each a pair's) and the
// H₂O, H⁺, OH⁻ and electrons it adds, so that species would be missing from its result.
export function cannotBeNet({ L, R }) {
  const withOn = (side) => side.filter((sp) => !sp.e).map((sp) => [sp, BAL.oxNums(sp).on]);
  const [l, r] = [withOn(L), withOn(R)];
  const keys = [...L, ...R].map(spKey);
  const alone = (sp) => !isSupplied(sp) && keys.indexOf(spKey(sp)) === keys.lastIndexOf(spKey(sp));
  return l.some(([sp, on]) => alone(sp) && !paired(sp, on, r)) || r.some(([sp, on]) => alone(sp) && !paired(sp, on, l));
}

// Net ionic Terms, chosen medium -> {r: the half-reaction method's result on its skeleton, medium},
// or null when the method fails there or its result differs from the net ionic equation. The
// skeleton leaves out H₂O, H⁺ and OH⁻ first; where that fails it keeps them, for H⁺ reduced to
// H₂ (Mg + 2H⁺) or water to H₂ (Na + H₂O). A skeleton whose result cannot be the net ionic
// equation is not tried.
export function halfOnNet(net, medium) {
  for (const keepSupplied of [false, true]) {
    const sk = redoxSkeleton(net, medium, keepSupplied);
    if (!sk || cannotBeNet(sk)) continue;
    try {
      const r = BAL.halfMethod(sk.L, sk.R, sk.medium);
      if (signature(lowest(r.L, r.R)) === signature(net)) return { r, medium: sk.medium };
    } catch {
      // The method cannot split this skeleton: the next one, or none.
    }
  }
  return null;
}

/*---- What forms when two solutions are mixed ----*/
// Ion formula, charge -> its name ("iron(III)"), from the ion table or else the element's name.
function nameOf(f, q) {
  const row = IONS.find((x) => x[0] === f && x[1] === q);
  return row ? row[2] : ELS.find((e) => e.s === f).n.toLowerCase();
}

// Precipitate, its verdict, its ions -> {text, html} of "Silver chloride, AgCl, forms as a white
// precipitate.", sparingly soluble ones called so.
function pptLine(sp, verdict, cat, an) {
  const name = nameOf(cat.f, cat.q) + ' ' + nameOf(an.f, an.q);
  const colour = PPT_COLOURS.find(([f]) => f === sp.f)?.[1];
  const end = ` forms as a ${colour ? colour + ' ' : ''}precipitate`
    + (verdict === 'sparingly' ? ' (it is sparingly soluble).' : '.');
  const say = (f) => name[0].toUpperCase() + name.slice(1) + ', ' + f + ',' + end;
  return { text: say(sp.f), html: say(BAL.fHTML(sp)) };
}

// Cation, anion -> {species: what they form, with states; line: {text, html} of what is seen, or
// false when it stays in solution unseen}. A pair that breaks down into a precipitate (silver
// hydroxide to silver oxide) has that precipitate named, with the oxide ion for its anion.
export function ionProduct(cat, an) {
  const br = BREAKS_DOWN.find(([c, a]) => c === cat.f && a === an.f);
  if (br) {
    const species = madeOf(br[2]);
    return { species, line: br[3] ? { text: br[3], html: br[3] } : pptLine(species[0], 'insoluble', cat, OXIDE) };
  }
  const verdict = cat.f === 'H' ? 'soluble' : solubility(cat.f, an.f);
  const sp = BAL.parseSpecies(`${formulaOf(cat, an)}(${verdict === 'soluble' ? 'aq' : 's'})`);
  return { species: [sp], line: verdict !== 'soluble' && pptLine(sp, verdict, cat, an) };
}

// Two reactant species -> null unless both are (aq) ionic compounds (acids too) with different
// partners to swap; else {L, R: products, cl, cr, text: the balanced equation in plain text,
// lines: [{text, html}] of what is seen}, or {L, R: null, lines: [no precipitate]}; throws the
// balancer's message.
function predict(L) {
  const [p1, p2] = L.map(saltParts);
  // An acid, weak or strong, stands in solution as molecules or ions: either swaps partners.
  const dissolved = (sp, p) => (p?.cat.f === 'H' && sp.state === 'aq') || written(sp).split;
  if (!dissolved(L[0], p1) || !dissolved(L[1], p2)) return null;
  if (p1.cat.f === 'H' && p2.cat.f === 'H') return null;
  const none = { L, R: null, lines: [{ text: NO_PPT, html: NO_PPT }] };
  if (p1.cat.f === p2.cat.f || p1.an.f === p2.an.f) return none;
  const made = [ionProduct(p1.cat, p2.an), ionProduct(p2.cat, p1.an)];
  const lines = made.map((x) => x.line).filter(Boolean);
  if (!lines.length) return none;
  const R = made.flatMap((x) => x.species), res = BAL.balance(L, R);
  if (!res.coef) return null;
  const cl = res.coef.slice(0, 2), cr = res.coef.slice(2);
  return { L, R, cl, cr, text: eqText(L, R, cl, cr), lines };
}

// The box as read -> the prediction (as predict) when it holds two species and an arrow with
// nothing after it, else null so the usual handling (and message) applies.
export function mixing(read) {
  if (!read.pair) return null;
  try {
    return predict(read.pair);
  } catch {
    return null;
  }
}

