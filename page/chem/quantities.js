/*---- Reacting quantities: the table's figures ----*/
// From what a student typed in the known-quantity and actual-yield boxes under a balanced
// equation: the amount of reaction, which reactant runs out, every row's amount, mass, volume and
// concentration in the units of the question and to its significant figures, the yields and atom
// economies, a message for each box, and the working (chem/working.js).
import { molarMass, massText, pctText, sigText, percentOf } from './moles.js';
import { plainFormula } from './species.js';
import { readTyped, MASS_UNITS, VOLUME_UNITS } from './units.js';
import { rowKind, ROOM } from './conditions.js';
import { workingLines, MSG_OVER_100 } from './working.js';

const MSG_NO_UNIT = 'Give a unit: g, mol, cm3 or dm3.';
const MSG_NOT_GAS = 'Not a gas here: give a mass (g) or an amount (mol).';
const MSG_NOT_SOLUTION = (name) => `Not a solution here: write ${name}(aq) for one, or give a mass (g) or an amount (mol).`;
const MSG_NO_CONDITIONS = 'Give the temperature and pressure above for a gas volume.';
const MSG_FROM_REACTANTS = 'Worked out from the reactants: type it under Actual yield for the percentage yield.';
const MSG_ACTUAL = 'An actual yield must be more than 0: enter the mass obtained, e.g. 12.0 g.';
const MSG_ACTUAL_KIND = 'An actual yield is a mass, an amount or a gas volume, e.g. 12.0 g.';
const MSG_ALONE = 'A volume or a concentration alone gives no amount: give both, e.g. 25.0 cm3 of 0.100 mol/dm3, or a quantity of another substance.';
const MSG_EXACT = 'The given reactants react exactly: nothing is left over.';
const msgLimit = (name, left) => `Limiting reactant: ${name}. Left over: ${left}.`;

// Answers are given to the fewest significant figures of the typed quantities, within these.
const FEWEST_SIG = 2;
const MOST_SIG = 4;
// With nothing typed to count, as most exam answers are given.
const USUAL_SIG = 3;
// Closer than this, relatively, a figure is the typed quantity itself and is shown as typed.
const SAME = 1e-9;

/*-- The rows --*/

// Equation {L, R, coef}, conditions -> the table's rows: one for each species but electrons,
// {at: its place in the equation, sp, k, product, kind ("gas", "solution" or "pure"), loose (no
// state typed: a gas may then be dissolved), mm, mx (exam molar mass), name}.
export function quantityRows({ L, R, coef }, cond = ROOM) {
  return [...L, ...R].flatMap((sp, i) => {
    const product = i >= L.length;
    return sp.e ? [] : [{ at: i, sp, k: coef[i], product, kind: rowKind(sp, cond), loose: !sp.state,
      mm: molarMass(sp), mx: molarMass(sp, true), name: plainFormula(sp) }];
  });
}

/*-- Reading the boxes --*/

// A quantity read (units.js), its row, molar mass, conditions -> what it gives in a known
// box: {mol (NaN when it gives no amount), c (mol/dm³ of a solution), svol (dm³ of a solution),
// gas (a gas volume), parts: the typed parts by kind (mass, amount, vol, conc, concg), sig}, or
// {error}.
function givenUse(q, r, mm, cond) {
  const dissolved = r.kind === 'solution' || (r.kind === 'gas' && r.loose);
  const use = (extra) => ({ mol: NaN, c: NaN, svol: NaN, gas: false, sig: q.sig, parts: {}, ...extra });
  if (q.kind === 'none') return r.kind === 'pure' ? use({ mol: q.base / mm, parts: { mass: { ...q, unit: 'g' } } }) : { error: MSG_NO_UNIT };
  if (q.kind === 'mass') return use({ mol: q.base / mm, parts: { mass: q } });
  if (q.kind === 'amount') return use({ mol: q.base, parts: { amount: q } });
  if (q.kind === 'volume' && !q.conc) {
    if (r.kind === 'solution') return use({ svol: q.base, parts: { vol: q } });
    if (r.kind !== 'gas') return { error: MSG_NOT_GAS };
    return cond.mv > 0 ? use({ mol: q.base / cond.mv, gas: true, parts: { vol: q } }) : { error: MSG_NO_CONDITIONS };
  }
  if (!dissolved) return { error: MSG_NOT_SOLUTION(r.name) };
  const cq = q.conc || q, c = cq.kind === 'conc' ? cq.base : cq.base / mm;
  if (!q.conc) return use({ c, parts: { [q.kind]: q } });
  return use({ c, svol: q.base, mol: q.base * c, sig: Math.min(q.sig, cq.sig), parts: { vol: q, [cq.kind]: cq } });
}

// A quantity read, its row, molar mass, conditions -> what it gives in an actual-yield box:
// {mol, parts} as givenUse, or {error}.
function actualUse(q, r, mm, cond) {
  const use = (mol, parts) => ({ mol, parts, sig: q.sig });
  if (q.kind === 'none') return r.kind === 'pure' ? use(q.base / mm, { mass: { ...q, unit: 'g' } }) : { error: MSG_NO_UNIT };
  if (q.kind === 'mass') return use(q.base / mm, { mass: q });
  if (q.kind === 'amount') return use(q.base, { amount: q });
  if (q.kind !== 'volume' || q.conc) return { error: MSG_ACTUAL_KIND };
  if (r.kind !== 'gas') return { error: MSG_NOT_GAS };
  return cond.mv > 0 ? use(q.base / cond.mv, { vol: q }) : { error: MSG_NO_CONDITIONS };
}

// Typed text, the last text of the box that was good, what a reading gives, the message for a
// number not above 0 -> [what counts (the text's, or while it is refused the last good one's;
// null for nothing), message ('' when the text is good)]. So a refused box leaves the other
// rows as they were.
function boxRead(text, ok, use, notPositive) {
  const read = (t) => {
    const q = readTyped(t);
    if (!q) return null;
    if (q.error) return { error: q.notPositive && notPositive ? notPositive : q.error };
    return use(q);
  };
  const now = read(text);
  if (!now?.error) return [now, ''];
  const before = read(ok);
  return [before && !before.error ? before : null, now.error];
}

/*-- The amount of reaction --*/

// Rows with their readings -> {x: the amount of reaction in mol (NaN when nothing gives one),
// mode ("forward" from one reactant, "limit" with two or more, "back" from products, or ''),
// src (the row it is worked from: the reactant that runs out first, or the product that needs the
// most), reac (the reactants given), ignored (products given beside a reactant)}.
function extentOf(data) {
  const has = (d) => d.k > 0 && d.g?.mol > 0;
  const per = (d) => d.g.mol / d.k;
  const reac = data.filter((d) => !d.product && has(d)), prods = data.filter((d) => d.product && has(d));
  if (reac.length) {
    const src = reac.reduce((a, b) => (per(b) < per(a) ? b : a));
    return { x: per(src), mode: reac.length > 1 ? 'limit' : 'forward', src, reac, ignored: prods };
  }
  if (prods.length) {
    const src = prods.reduce((a, b) => (per(b) > per(a) ? b : a));
    return { x: per(src), mode: 'back', src, reac: [], ignored: [] };
  }
  return { x: NaN, mode: '', src: null, reac: [], ignored: [] };
}

// Readings that count -> the significant figures of the answers: the fewest typed, within 2 to 4.
function sigOf(used) {
  const n = Math.min(...used.map((g) => g.sig));
  return Number.isFinite(n) ? Math.min(MOST_SIG, Math.max(FEWEST_SIG, n)) : USUAL_SIG;
}

// Readings that count, in row order (known boxes, then actual yields), whether any row is a gas ->
// {mass, vol}: the units answers are given in, those of the first mass and the first volume typed;
// else grams, and dm³ for gases or cm³ for solutions alone.
function unitsOf(readings, anyGas) {
  const first = (kind) => readings.find((g) => g.parts[kind])?.parts[kind].unit;
  return { mass: first('mass') || 'g', vol: first('vol') || (anyGas ? 'dm\u00b3' : 'cm\u00b3') };
}

/*-- Each row's figures --*/

// Rows with readings, the extent -> per row the numbers behind its cells: {mol (reacting), present
// (mol typed, for a reactant given beside another), left (mol left over), vol (dm³ that reacts
// or forms), volPresent, c (mol/dm³)}.
function numbersOf(data, ext, cond) {
  return data.map((d) => {
    const g = d.g || {}, mol = d.k * ext.x;
    const present = ext.mode === 'limit' && ext.reac.includes(d) ? g.mol : NaN;
    const c = g.c > 0 ? g.c : g.svol > 0 ? mol / g.svol : NaN;
    const vol = g.c > 0 ? mol / g.c : d.kind === 'gas' ? mol * cond.mv : g.svol > 0 ? g.svol : NaN;
    const volPresent = g.c > 0 ? g.svol : d.kind === 'gas' ? present * cond.mv : NaN;
    return { mol, present, left: present - mol, vol, volPresent, c };
  });
}

// Value in base units (g, mol, dm³, mol/dm³, g/dm³), unit of its column and how many base units
// one is, the typed part it may be, significant figures -> the cell's text: the typed text when it
// is that quantity in that unit, else the value to those figures ('' for none).
function cellText(v, unit, f, typed, sig) {
  if (!Number.isFinite(v)) return '';
  if (typed && typed.unit === unit && Math.abs(v - typed.base) <= SAME * typed.base) return typed.text;
  return sigText(v / f, sig);
}

// Row with its reading and numbers, units, significant figures, total mass of the reactants ->
// its cells: {mm, mol, mass, vol, conc, concg, yield, ae, present: {mol, mass, vol} or null,
// tag ("limiting", "excess" or ''), left: what is left of a reactant in excess}.
function cellsOf(d, n, units, sig, ext, reactants, exam) {
  const parts = d.g?.parts || {};
  const mf = MASS_UNITS[units.mass], vf = VOLUME_UNITS[units.vol];
  const figs = (mol, vol) => ({
    mol: cellText(mol, 'mol', 1, parts.amount, sig), mass: cellText(mol * d.mm, units.mass, mf, parts.mass, sig),
    vol: cellText(vol, units.vol, vf, parts.vol, sig),
  });
  const excess = n.left > SAME * n.present;
  const yieldPct = d.product && d.a?.mol > 0 && n.mol > 0 ? percentOf(d.a.mol, n.mol) : NaN;
  return {
    mm: massText(d.mm, exam), ...figs(n.mol, n.vol),
    conc: cellText(n.c, 'mol/dm\u00b3', 1, parts.conc, sig), concg: cellText(n.c * d.mm, 'g/dm\u00b3', 1, parts.concg, sig),
    yield: Number.isFinite(yieldPct) ? pctText(yieldPct) + ' %' : '',
    ae: d.product ? pctText(percentOf(d.k * d.mm, reactants)) + ' %' : '',
    present: n.present > 0 ? figs(n.present, n.volPresent) : null,
    tag: ext.exact || !ext.reac.includes(d) ? '' : d === ext.src ? 'limiting' : excess ? 'excess' : '',
    left: excess ? `${sigText(n.left, sig)} mol (${sigText((n.left * d.mm) / mf, sig)} ${units.mass}) left over` : '',
    yieldPct,
  };
}

// Rows, extent, numbers, units, significant figures -> the sentence under the table: with two or
// more reactants given, which runs out first and what is left of each other; a note when only a
// volume or a concentration was typed; else ''.
function tableMessage(data, ext, nums, units, sig) {
  if (ext.mode === 'limit') {
    const left = data.map((d, i) => [d, nums[i]]).filter(([, n]) => n.left > SAME * n.present)
      .map(([d, n]) => `${sigText((n.left * d.mm) / MASS_UNITS[units.mass], sig)} ${units.mass} of ${d.name}`);
    return left.length ? msgLimit(ext.src.name, left.join(', ')) : MSG_EXACT;
  }
  return !ext.mode && data.some((d) => d.g && (d.g.c > 0 || d.g.svol > 0)) ? MSG_ALONE : '';
}

// Message, whether it refuses the text -> a box's note {text, bad}.
const note = (text, bad = true) => ({ text, bad: bad && !!text });

// Table rows (quantityRows), typed boxes per row [{given, givenOk, actual, actualOk}] (texts,
// any may be missing), {exam rounding, conditions} -> {cells (cellsOf), notes: [{given, actual}]
// (each {text, bad}), msg, units: {mass, vol}, sig, solutions (whether the concentration columns
// show), work: the working's lines}.
export function figures(rows, typed, { exam = false, cond = ROOM } = {}) {
  const data = rows.map((r, i) => {
    const mm = exam ? r.mx : r.mm, t = typed[i] || {};
    const [g, gNote] = boxRead(t.given, t.givenOk, (q) => givenUse(q, r, mm, cond));
    const [a, aNote] = boxRead(t.actual, t.actualOk, (q) => actualUse(q, r, mm, cond), MSG_ACTUAL);
    // The row with these added, as a spread would make it: spreading the row was the table's slowest line.
    return Object.assign({}, r, { mm, g, a, gNote, aNote });
  });
  const ext = extentOf(data);
  const counted = data.filter((d) => d.g && !ext.ignored.includes(d)).map((d) => d.g);
  const sig = sigOf(counted), units = unitsOf([...counted, ...data.filter((d) => d.a).map((d) => d.a)], data.some((d) => d.kind === 'gas'));
  const nums = numbersOf(data, ext, cond);
  // Nothing left over: so with one reactant given, or two that react exactly, none is tagged.
  ext.exact = ext.mode !== 'limit' || !nums.some((n) => n.left > SAME * n.present);
  const reactants = data.reduce((s, d) => s + (d.product ? 0 : d.k * d.mm), 0);
  const cells = data.map((d, i) => cellsOf(d, nums[i], units, sig, ext, reactants, exam));
  const notes = data.map((d, i) => ({
    given: d.gNote ? note(d.gNote) : ext.ignored.includes(d) ? note(MSG_FROM_REACTANTS, false) : note(''),
    actual: d.aNote ? note(d.aNote) : cells[i].yieldPct > 100 ? note(MSG_OVER_100, false) : note(''),
  }));
  return {
    cells, notes, units, sig, msg: tableMessage(data, ext, nums, units, sig),
    solutions: data.some((d) => d.kind === 'solution' || d.g?.c > 0 || d.g?.svol > 0),
    work: workingLines({ data, ext, nums, cells, units, sig, cond, exam, reactants }),
  };
}
