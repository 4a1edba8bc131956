/*---- Ionic equations ----*/
// uses: BAL (parseSpecies, balance, halfMethod, fHTML, gcd); IONS, SOLUBILITY, STRONG_ACIDS,
// BREAKS_DOWN, PPT_COLOURS (ions.js); ELS; EQ_TEXT (terms.js); READ.eqText (reading.js)
const IONIC = (() => {
'use strict';
const NO_PPT = 'No precipitate: all the possible products dissolve.';
const insolubleNote = (f) => `${f} does not dissolve in water: did you mean ${f}(s)?`;

// A cation written first: ammonium (bracketed with a count, or alone) or an element with its count.
const CATION_FIRST = /^(?:\((NH4)\)(\d+)|(NH4)|([A-Z][a-z]?)(\d*))(.+)$/;
// The whole of a cation written last: ammonium or an element, with its count.
const CATION_ONLY = /^(?:\((NH4)\)(\d+)|(NH4)|([A-Z][a-z]?)(\d*))$/;
const BRACKETED = /^\((.+)\)(\d+)$/;
const MONATOMIC_COUNT = /^([A-Z][a-z]?)(\d+)$/;

/*---- The ion tables, indexed on first use (nothing is built at page load) ----*/
let index = null;
// -> lookups over the data of ions.js and ELS.
function tables() {
  if (index) return index;
  const anions = IONS.filter(([, q]) => q < 0);
  index = {
    anion: new Map(anions.map(([f, q]) => [f, q])),
    // Longest first, so "CH3COO" is tried before anything it starts with.
    prefixes: anions.map(([f]) => f).sort((a, b) => b.length - a.length),
    name: new Map(IONS.map(([f, q, n]) => [f + '|' + q, n])),
    metal: new Set(ELS.filter((e) => e.m === 'Metal').map((e) => e.s)),
    strong: new Set(STRONG_ACIDS),
    breaks: new Map(BREAKS_DOWN.map(([c, a, made, seen]) => [c + '|' + a, { made, seen }])),
    colour: new Map(PPT_COLOURS),
    ions: new Map(),
  };
  return index;
}

// Formula, charge -> the ion as a frozen species record in solution (shared between calls).
function ion(f, q) {
  const { ions } = tables();
  const k = f + '|' + q;
  if (!ions.has(k)) {
    const sp = BAL.parseSpecies(`${f}^${Math.abs(q)}${q > 0 ? '+' : '-'}(aq)`);
    ions.set(k, Object.freeze({ ...sp, counts: Object.freeze(sp.counts) }));
  }
  return ions.get(k);
}

/*---- Splitting a formula into its ions ----*/
// Regex match of a cation -> {f, n}: its formula and count.
const cationOf = (m) => (m[1] ? { f: 'NH4', n: +m[2] } : m[3] ? { f: 'NH4', n: 1 } : { f: m[4], n: m[5] ? +m[5] : 1 });

// Text after the cation -> {f, q, m}: the anion, its charge and count; or null.
function anionPart(rest) {
  const { anion } = tables();
  if (anion.has(rest)) return { f: rest, q: anion.get(rest), m: 1 };
  const x = BRACKETED.exec(rest) || MONATOMIC_COUNT.exec(rest);
  return x && anion.has(x[1]) ? { f: x[1], q: anion.get(x[1]), m: +x[2] } : null;
}

// Formula -> [cation, anion] written anion first (CH3COONa, (CH3COO)2Ca), or null.
function anionFirst(f) {
  const { anion, prefixes } = tables();
  const x = /^\(([^()]+)\)(\d+)(.+)$/.exec(f);
  if (x && anion.has(x[1])) {
    const c = CATION_ONLY.exec(x[3]);
    return c && [cationOf(c), { f: x[1], q: anion.get(x[1]), m: +x[2] }];
  }
  for (const p of prefixes) {
    const c = f.startsWith(p) && CATION_ONLY.exec(f.slice(p.length));
    if (c) return [cationOf(c), { f: p, q: anion.get(p), m: 1 }];
  }
  return null;
}

// Cation {f, n}, anion {f, q, m} -> the cation's charge from neutrality, or 0 where none fits:
// ammonium and hydrogen are 1+; a metal's must come out a whole positive number.
function cationCharge(cat, an) {
  const neg = an.m * -an.q;
  if (!(cat.n >= 1 && an.m >= 1)) return 0;
  if (cat.f === 'H') return an.f !== 'O' && an.f !== 'OH' && cat.n === neg ? 1 : 0;
  if (cat.f === 'NH4') return cat.n === neg ? 1 : 0;
  const q = neg / cat.n;
  return tables().metal.has(cat.f) && Number.isInteger(q) && q > 0 ? q : 0;
}

// Formula -> {cat: {f, n, q}, an: {f, q, m}}, or null when it is no simple salt, acid or base.
function parts(f) {
  if (f.includes('.')) return null;
  const m = CATION_FIRST.exec(f);
  const first = m && anionPart(m[6]);
  const pair = first ? [cationOf(m), first] : anionFirst(f);
  const q = pair ? cationCharge(...pair) : 0;
  return q ? { cat: { ...pair[0], q }, an: pair[1] } : null;
}

// Species -> its ions as Terms [[cation, count], [anion, count]], or null for a formula that cannot
// be split (a molecule, an ion already, a hydrate, a complex): Fe2(SO4)3 -> 2Fe³⁺ + 3SO₄²⁻.
function split(sp) {
  const p = !sp.e && !sp.charge && parts(sp.f);
  return p ? [[ion(p.cat.f, p.cat.q), p.cat.n], [ion(p.an.f, p.an.q), p.an.m]] : null;
}

// Cation formula, anion formula -> "soluble", "sparingly", "insoluble", or undefined (no rule).
function solubility(cat, an) {
  const fits = (list, x) => list === '*' || list.includes(x);
  return SOLUBILITY.find(([cs, as]) => fits(cs, cat) && fits(as, an))?.[2];
}

/*---- Which species an ionic equation writes as ions ----*/
// Text with states ("NH3(aq) + H2O(l)") -> Terms, one of each.
const madeOf = (text) => text.split(' + ').map((t) => [BAL.parseSpecies(t), 1]);

// Species -> {terms: what one formula unit is written as, split: whether that is ions, note}.
// Only (aq) compounds split: strong acids, and salts and hydroxides that dissolve (sparingly
// soluble ones too, as limewater is calcium hydroxide in solution). "NH4OH" is ammonia and water.
function written(sp) {
  const whole = { terms: [[sp, 1]], split: false };
  const p = sp.state === 'aq' && !sp.e && !sp.charge && parts(sp.f);
  if (!p || p.an.f === 'O') return whole;
  const ions = { terms: split(sp), split: true };
  if (p.cat.f === 'H') return tables().strong.has(sp.f) ? ions : whole;
  if (p.cat.f === 'NH4' && p.an.f === 'OH') return { terms: madeOf('NH3(aq) + H2O(l)'), split: true };
  const s = solubility(p.cat.f, p.an.f);
  if (s === 'insoluble') {
    const text = insolubleNote(sp.f), html = insolubleNote(BAL.fHTML(sp));
    return { ...whole, note: { text, html } };
  }
  return s ? ions : whole;
}

// Written forms, coefficients -> one side's Terms, the same species gathered in first-seen order.
function gather(forms, coefs) {
  const out = new Map();
  forms.forEach((w, i) => {
    for (const [sp, n] of w.terms) {
      const k = `${sp.f}|${sp.charge}|${sp.state}`;
      if (!out.has(k)) out.set(k, [sp, 0]);
      out.get(k)[1] += n * coefs[i];
    }
  });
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
  const k = (sp) => `${sp.f}|${sp.charge}|${sp.state}`;
  const right = new Map(Z.map(([sp, c]) => [k(sp), c]));
  const gone = new Map(), spectators = [];
  for (const [sp, c] of A) {
    const n = sp.charge ? Math.min(c, right.get(k(sp)) || 0) : 0;
    if (n > 0) {
      gone.set(k(sp), n);
      spectators.push(sp);
    }
  }
  const left = (T) => T.map(([sp, c]) => [sp, c - (gone.get(k(sp)) || 0)]).filter(([, c]) => c > 0);
  const [L, R] = [left(A), left(Z)];
  return { net: L.length && R.length ? lowest(L, R) : null, spectators };
}

// Species lists, balanced coefficients -> null when no species is (aq); else {split: whether any
// compound is written as ions, full: the complete ionic equation as [left, right] Terms, net: the
// net ionic equation as [left, right] Terms (null: every ion is a spectator), spectators: ion
// species, notes: [{text, html}] for (aq) compounds that do not dissolve}.
function ionicEquation(L, R, cl, cr) {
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
function stateHint(L, R) {
  const all = [...L, ...R];
  return all.every((sp) => !sp.state) && all.some((sp) => written({ ...sp, state: 'aq' }).split);
}

/*---- The half-reaction method on the net ionic equation ----*/
const isWater = (sp) => sp.f === 'H2O' && !sp.charge;
const isHplus = (sp) => sp.f === 'H' && sp.charge === 1;
const isOHminus = (sp) => sp.f === 'OH' && sp.charge === -1;

// Net ionic [left, right] Terms, chosen medium -> {L, R, medium}: its species without H₂O, H⁺ and
// OH⁻ (the method adds them) and without states; acidic when it holds H⁺, basic when it holds
// OH⁻, else the chosen medium. Null when a side would be left empty.
function redoxSkeleton(net, medium) {
  const all = net.flat().map(([sp]) => sp);
  const keep = (T) => T.map(([sp]) => sp).filter((sp) => !isWater(sp) && !isHplus(sp) && !isOHminus(sp))
    .map((sp) => ({ ...sp, state: '' }));
  const [L, R] = net.map(keep);
  const med = all.some(isHplus) ? 'acidic' : all.some(isOHminus) ? 'basic' : medium;
  return L.length && R.length ? { L, R, medium: med } : null;
}

// [left, right] Terms -> text naming each species (formula and charge, states ignored) with its
// signed coefficient in lowest terms: equal for the same equation written in any order.
function signature([A, Z]) {
  const [l, r] = lowest(A, Z), out = new Map();
  const add = (T, s) => T.forEach(([sp, c]) => {
    const k = sp.f + '|' + sp.charge;
    out.set(k, (out.get(k) || 0) + s * c);
  });
  add(l, 1);
  add(r, -1);
  return [...out].filter(([, c]) => c !== 0).sort().join(' ');
}

// Net ionic Terms, chosen medium -> {r: the half-reaction method's result on its skeleton, medium},
// or null when the method fails there or its result differs from the net ionic equation.
function halfOnNet(net, medium) {
  const sk = redoxSkeleton(net, medium);
  if (!sk) return null;
  try {
    const r = BAL.halfMethod(sk.L, sk.R, sk.medium);
    return signature([r.L, r.R]) === signature(net) ? { r, medium: sk.medium } : null;
  } catch {
    return null;
  }
}

/*---- What forms when two solutions are mixed ----*/
// Parts of a species -> true when it stands in solution as ions or as an acid's molecules.
function dissolved(sp, p) {
  if (!p || sp.state !== 'aq' || p.an.f === 'O') return false;
  return p.cat.f === 'H' || ['soluble', 'sparingly'].includes(solubility(p.cat.f, p.an.f));
}

// Cation {f, q}, anion {f, q} -> the compound's formula: cation first, ethanoate and methanoate
// first when single (CH3COONa, CH3COOH), a polyatomic ion bracketed when more than one.
function formulaOf(cat, an) {
  const g = BAL.gcd(cat.q, -an.q), n = -an.q / g, m = cat.q / g;
  const part = (f, k) => (k === 1 ? f : (/^[A-Z][a-z]?$/.test(f) ? f : `(${f})`) + k);
  const c = part(cat.f, n), a = part(an.f, m);
  return /^H?C/.test(an.f) && an.f.includes('COO') && m === 1 ? a + c : c + a;
}

// Cation, anion -> {species: what they form with states, seen: a sentence or '', ppt} where ppt is
// {sp, verdict} for a product that comes out of solution.
function product(cat, an) {
  const br = tables().breaks.get(cat.f + '|' + an.f);
  if (br) return { species: madeOf(br.made).map(([sp]) => sp), seen: br.seen };
  const f = formulaOf(cat, an);
  const verdict = cat.f === 'H' ? 'soluble' : solubility(cat.f, an.f);
  const sp = BAL.parseSpecies(`${f}(${verdict === 'soluble' ? 'aq' : 's'})`);
  return { species: [sp], seen: '', ppt: verdict === 'soluble' ? null : { sp, verdict } };
}

// Cation {f, q} -> its name ("iron(III)"), from the ion table or else the element's name.
function cationName(cat) {
  const t = tables().name.get(cat.f + '|' + cat.q);
  return t || ELS.find((e) => e.s === cat.f).n.toLowerCase();
}

// Precipitate {sp, verdict}, its ions -> {text, html} of "Silver chloride, AgCl, forms as a white
// precipitate.", sparingly soluble ones called so.
function pptLine({ sp, verdict }, cat, an) {
  const name = cationName(cat) + ' ' + tables().name.get(an.f + '|' + an.q);
  const colour = tables().colour.get(sp.f);
  const end = ` forms as ${colour ? (/^[aeiou]/.test(colour) ? 'an ' : 'a ') + colour : 'a'} precipitate`
    + (verdict === 'sparingly' ? ' (it is sparingly soluble).' : '.');
  const say = (f) => name[0].toUpperCase() + name.slice(1) + ', ' + f + ',' + end;
  return { text: say(sp.f), html: say(BAL.fHTML(sp)) };
}

// Two reactant species -> null unless both are (aq) ionic compounds (acids too) with different
// partners to swap; else {L, R: products, cl, cr, text: the balanced equation in plain text,
// lines: [{text, html}] of what is seen}, or {L, R: null, lines: [no precipitate]}.
function predict(L) {
  const [p1, p2] = L.map((sp) => !sp.charge && !sp.e && parts(sp.f));
  if (!dissolved(L[0], p1) || !dissolved(L[1], p2)) return null;
  if (p1.cat.f === 'H' && p2.cat.f === 'H') return null;
  const none = { L, R: null, lines: [{ text: NO_PPT, html: NO_PPT }] };
  if (p1.cat.f === p2.cat.f || p1.an.f === p2.an.f) return none;
  const made = [[p1.cat, p2.an], [p2.cat, p1.an]].map(([c, a]) => ({ c, a, ...product(c, a) }));
  const lines = made.flatMap((x) => [x.ppt && pptLine(x.ppt, x.c, x.a), x.seen && { text: x.seen, html: x.seen }])
    .filter(Boolean);
  if (!lines.length) return none;
  const R = made.flatMap((x) => x.species);
  let res;
  try {
    res = BAL.balance(L, R);
  } catch {
    return null;
  }
  if (!res.coef) return null;
  const cl = res.coef.slice(0, 2), cr = res.coef.slice(2);
  return { L, R, cl, cr, text: READ.eqText(L, R, cl, cr), lines };
}

// Text typed into the box -> the prediction (as predict) when it holds two species and an arrow
// with nothing after it, else null so the usual handling (and message) applies.
function mixing(text) {
  const sides = EQ_TEXT.terms(text);
  if (!sides || sides[1].length || sides[0].length !== 2) return null;
  try {
    return predict(sides[0].map((t) => BAL.parseSpecies(t.text)));
  } catch {
    return null;
  }
}

return Object.freeze({
  split, solubility, written, ionicEquation, stateHint, redoxSkeleton, halfOnNet, predict, mixing, NO_PPT,
});
})();
