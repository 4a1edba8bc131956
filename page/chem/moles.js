/*---- Moles and masses ----*/
// uses: AR, AR_EXAM (atomicweights.js); BAL.parseSpecies
const MOLES = (() => {
'use strict';
const MSG_AMOUNT = 'Enter a positive amount, e.g. 10 g, 0.5 mol or 1.2 dm3.';
const MSG_TOO_LARGE = 'Too large: at most 10\u00b9\u00b2 g (a million tonnes).';
const MSG_NOT_GAS = 'Not a gas here: give a mass (g) or an amount (mol).';
const MSG_UNIT = (u) => `Unknown unit "${u}": use g, kg, mg, t, mol, dm3 or cm3.`;
const MSG_NO_AR = (el) => `No atomic weight for ${el}`;

// Volume of a mole of any gas at room temperature and pressure, in dm³.
const RTP = 24.0;
// The largest mass a typed quantity may stand for, in grams.
const MAX_GRAMS = 1e12;
// Unit as typed -> [what it measures, how many grams, moles or dm³ one of it is].
const UNITS = {
  '': ['g', 1], g: ['g', 1], kg: ['g', 1e3], mg: ['g', 1e-3], t: ['g', 1e6],
  mol: ['mol', 1], mole: ['mol', 1], moles: ['mol', 1],
  dm3: ['dm3', 1], 'dm\u00b3': ['dm3', 1], l: ['dm3', 1], cm3: ['dm3', 1e-3], 'cm\u00b3': ['dm3', 1e-3], ml: ['dm3', 1e-3],
};
// A typed quantity: a number (point and exponent allowed), then its unit, with or without a space.
const QUANTITY = /^([+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)\s*(\S*)$/i;
// Formulas that are gases when no state is written; the second list only as products, since
// as reactants without a state they are usually solutions.
const GASES = ' H2 O2 N2 Cl2 F2 CO2 CO NO NO2 N2O SO2 H2S CH4 C2H6 C3H8 C4H10 C2H4 C2H2 He Ne Ar ';
const PRODUCT_GASES = ' NH3 HCl ';
const DASH = '\u2014';
const SUBS = '\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089';
const SUPS = '\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079';

/*---- Atomic weights and formula masses ----*/

// Element symbol, exam rounding -> the atomic weight as printed: "15.999", "[97]", or on exam
// data sheets "16", "35.5"; throws for a symbol the table lacks.
function arText(el, exam = false) {
  if (!Object.hasOwn(AR, el)) throw new Error(MSG_NO_AR(el));
  const t = AR[el];
  if (!exam || t[0] === '[') return t;
  return Object.hasOwn(AR_EXAM, el) ? AR_EXAM[el] : String(Math.round(Number(t)));
}

// Printed atomic weight -> its number (brackets dropped).
const arNumber = (t) => Number(t[0] === '[' ? t.slice(1, -1) : t);

// Species record (or formula text), exam rounding -> molar mass in g/mol; electrons and
// charges add nothing. Throws the parser's message for text it cannot read.
function molarMass(species, exam = false) {
  const sp = typeof species === 'string' ? BAL.parseSpecies(species) : species;
  let m = 0;
  for (const el of Object.keys(sp.counts)) m += sp.counts[el] * arNumber(arText(el, exam));
  return m;
}

// Digits after the point in a printed number.
const decimals = (t) => (String(t).split('.')[1] || '').replace(']', '').length;

// Part, whole -> the part as a percentage of the whole (NaN when the whole is nothing).
const percent = (part, whole) => (whole > 0 ? (100 * part) / whole : NaN);

// Species, exam rounding, Mr -> the water of crystallisation after its dots as {k, mass, pct},
// or null when it has none.
function waterPart(sp, exam, mr) {
  let k = 0;
  for (const part of sp.f.split('.').slice(1)) {
    const m = /^([\d,]*)H2O$/.exec(part);
    if (m) k += m[1] ? Number(m[1].replace(',', '.')) : 1;
  }
  if (!k) return null;
  const mass = k * (2 * arNumber(arText('H', exam)) + arNumber(arText('O', exam)));
  return { k, mass, pct: percent(mass, mr) };
}

// Species, exam rounding -> {mr, rows, water}: a row per element in order of appearance,
// {el, n atoms, ar as printed, sub = n × ar (number), subText (exact, as worked by hand), pct
// of the mass}; water as waterPart gives it.
function formulaMass(sp, exam = false) {
  const mr = molarMass(sp, exam);
  const rows = Object.keys(sp.counts).map((el) => {
    const n = sp.counts[el], ar = arText(el, exam), sub = n * arNumber(ar);
    return { el, n, ar, sub, subText: sub.toFixed(decimals(ar) + decimals(n)), pct: percent(sub, mr) };
  });
  return { mr, rows, water: waterPart(sp, exam, mr) };
}

/*---- Names and figures as text ----*/

// Number -> superscript digits and sign.
const sup = (n) => [...String(n)].map((c) => (c === '-' ? '\u207b' : SUPS[c])).join('');

// Species -> its formula in plain text with Unicode sub- and superscripts: "H₂", "SO₄²⁻",
// "CuSO₄·5H₂O", "e⁻".
function plainName(sp) {
  if (sp.e) return 'e\u207b';
  const f = sp.f
    .replace(/\.([\d,]*)/g, (_, k) => '\u00b7' + k.replace(',5', '\u00bd').replace(/^0\u00bd/, '\u00bd'))
    .replace(/([A-Za-z)\]])(\d+)/g, (_, a, d) => a + [...d].map((c) => SUBS[c]).join(''));
  if (!sp.charge) return f;
  const mag = Math.abs(sp.charge);
  return f + (mag === 1 ? '' : sup(mag)) + (sp.charge > 0 ? '\u207a' : '\u207b');
}

// Number, decimal places -> fixed-point text rounded half up on the decimal value (so 0.125
// gives 0.13), or a dash for no number.
function fixed(x, d) {
  if (!Number.isFinite(x)) return DASH;
  const s = String(Number(x.toFixed(9)));
  return s.includes('e') ? x.toFixed(d) : Number(Math.round(s + 'e' + d) + 'e-' + d).toFixed(d);
}

// Number -> three significant figures, trailing zeros kept ("2.00", "0.0500", "12300"), as
// "1.23 × 10⁶" when very large or small, a dash for no number.
function sig3(x) {
  if (!Number.isFinite(x)) return DASH;
  if (x === 0) return '0';
  const a = Math.abs(x);
  if (a >= 1e6 || a < 1e-4) {
    const [m, e] = x.toExponential(2).split('e');
    return m + ' \u00d7 10' + sup(Number(e));
  }
  const p = x.toPrecision(3);
  return p.includes('e') ? String(Number(p)) : p;
}

// Molar mass, exam rounding -> 2 decimal places; 1 in exam mode when it is whole or a half.
function massText(m, exam = false) {
  return fixed(m, exam && Math.abs(m * 2 - Math.round(m * 2)) < 1e-9 ? 1 : 2);
}

// Percentage -> 1 decimal place (a dash for none).
const pctText = (x) => fixed(x, 1);

/*---- Reacting quantities ----*/

// Species, whether it is a product -> whether it counts as a gas: written (g), or with no
// state one of the common gases.
function isGas(sp, product) {
  if (sp.state) return sp.state === 'g';
  if (sp.e || sp.charge) return false;
  const t = ' ' + sp.f + ' ';
  return GASES.includes(t) || (product && PRODUCT_GASES.includes(t));
}

// Unit as typed -> [kind, factor], or null if unknown; "L", "mL", "G" and "KG" read as well.
function unitOf(u) {
  if (Object.hasOwn(UNITS, u)) return UNITS[u];
  const lower = u.toLowerCase();
  return Object.hasOwn(UNITS, lower) && lower !== 'mg' ? UNITS[lower] : null;
}

// Typed text, molar mass, whether a gas -> null when blank, {mol} for a good quantity, or
// {error: a short message} for anything else.
function readQuantity(text, mm, gas) {
  const t = String(text ?? '').trim();
  if (!t) return null;
  const m = QUANTITY.exec(t);
  const x = m ? Number(m[1]) : NaN;
  if (!(x > 0 && x < Infinity)) return { error: MSG_AMOUNT };
  const unit = unitOf(m[2]);
  if (!unit) return { error: MSG_UNIT(m[2]) };
  const [kind, f] = unit;
  if (kind === 'dm3' && !gas) return { error: MSG_NOT_GAS };
  const mol = kind === 'g' ? (x * f) / mm : kind === 'mol' ? x : (x * f) / RTP;
  if (!(mol * mm <= MAX_GRAMS)) return { error: MSG_TOO_LARGE };
  return mol > 0 ? { mol } : { error: MSG_AMOUNT };
}

// Rows [{k, product, gas, mm, given, actual}] (given and actual in mol or null) ->
// {rows: [{mol, g, dm3, yield, ae}], basis, limit, left: [{i, g}], back, unused}.
// The basis is the given reactant that runs out first (the smallest amount over its
// coefficient) or, with no reactant given, the given product that needs the most; limit is
// the basis when two or more reactants are given (else -1); left, each other given reactant's
// excess in grams; back, whether it works backwards from products; unused, product rows whose
// givens do not count because a reactant is given. Figures are NaN where there is no basis.
function react(rows) {
  const idx = rows.map((_, i) => i).filter((i) => rows[i].k > 0 && rows[i].given > 0);
  const reac = idx.filter((i) => !rows[i].product), prod = idx.filter((i) => rows[i].product);
  const from = reac.length ? reac : prod;
  const per = (i) => rows[i].given / rows[i].k;
  const basis = from.reduce((b, i) => (b < 0 || (reac.length ? per(i) < per(b) : per(i) > per(b)) ? i : b), -1);
  const x = basis < 0 ? NaN : per(basis);
  const reactants = rows.reduce((s, r) => s + (r.product ? 0 : r.k * r.mm), 0);
  const out = rows.map((r) => {
    const mol = r.k > 0 ? r.k * x : NaN;
    return {
      mol, g: mol * r.mm, dm3: r.gas ? mol * RTP : NaN,
      yield: r.product && r.actual > 0 ? percent(r.actual, mol) : NaN,
      ae: r.product ? percent(r.k * r.mm, reactants) : NaN,
    };
  });
  const excess = (i) => rows[i].given - rows[i].k * x;
  const left = reac.length > 1 ? reac.filter((i) => i !== basis)
    .map((i) => ({ i, g: excess(i) > 1e-9 * rows[i].given ? excess(i) * rows[i].mm : 0 })) : [];
  return { rows: out, basis, limit: reac.length > 1 ? basis : -1, left, back: !reac.length && prod.length > 0,
    several: prod.length > 1, unused: reac.length ? prod : [] };
}

// Result of react, species names -> the sentence under the table ('' when nothing to say).
function reactMessage(res, names) {
  const say = [];
  if (res.limit >= 0) {
    const left = res.left.filter((l) => l.g > 0).map((l) => `${sig3(l.g)} g of ${names[l.i]}`);
    say.push(left.length ? `Limiting reactant: ${names[res.limit]}. Left over: ${left.join(', ')}.`
      : 'The given reactants react exactly: nothing is left over.');
  }
  if (res.back) say.push(`Worked backwards from ${names[res.basis]}${res.several ? ', which needs the most' : ''}.`);
  if (res.unused.length) say.push('Quantities given for products are not used while a reactant is given.');
  return say.join(' ');
}

// One typed box: its text and its last good text -> [mol or null, message, whether the text is
// good]. A bad text shows its message while the last good one still counts, so the other rows
// stay as they were.
function typedBox(text, ok, mm, gas) {
  const q = readQuantity(text, mm, gas);
  if (!q || !q.error) return [q ? q.mol : null, '', true];
  const back = readQuantity(ok, mm, gas);
  return [back && !back.error ? back.mol : null, q.error, false];
}

// Table rows [{k, product, gas, mm, mx (exam molar mass), name}], typed boxes per row
// [{given, givenOk, actual, actualOk}] (texts, any may be missing), exam rounding ->
// {cells: [{mm, mol, mass, vol, yield, ae}], notes: [{given, actual}], good: [{given, actual}], msg}:
// every figure as text ('' where nothing follows), each box's message and whether its text is good.
function figures(rows, typed, exam = false) {
  const notes = [], good = [];
  const data = rows.map((r, i) => {
    const mm = exam ? r.mx : r.mm, t = typed[i] || {};
    const [given, gNote, gOk] = typedBox(t.given, t.givenOk, mm, r.gas);
    const [actual, aNote, aOk] = r.product ? typedBox(t.actual, t.actualOk, mm, r.gas) : [null, '', true];
    notes.push({ given: gNote, actual: aNote });
    good.push({ given: gOk, actual: aOk });
    return { k: r.k, product: r.product, gas: r.gas, mm, given, actual };
  });
  const res = react(data);
  const shown = (x, f) => (res.basis < 0 || !Number.isFinite(x) ? '' : f(x));
  const cells = res.rows.map((c, i) => ({
    mm: massText(data[i].mm, exam), mol: shown(c.mol, sig3), mass: shown(c.g, sig3),
    vol: shown(c.dm3, sig3), yield: shown(c.yield, (y) => pctText(y) + ' %'),
    ae: rows[i].product ? (Number.isFinite(c.ae) ? pctText(c.ae) + ' %' : DASH) : '',
  }));
  return { cells, notes, good, msg: reactMessage(res, rows.map((r) => r.name)) };
}

return Object.freeze({
  RTP, arText, molarMass, formulaMass, plainName, sig3, massText, pctText,
  isGas, readQuantity, react, reactMessage, figures,
});
})();
