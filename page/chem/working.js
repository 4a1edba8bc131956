/*---- The working under the reacting quantities ----*/
// One line per step, as an exam answer sets it out: each typed quantity turned into an amount,
// which reactant runs out, the ratio from the equation, then each mass, volume and concentration,
// the yields and the atom economies. Intermediate figures keep 4 significant figures; each answer's
// last line says to how many it is given. A number and its unit are joined by a no-break space,
// so no line on paper parts them.
import { massText, pctText, sigText } from './moles.js';
import { R_GAS } from './conditions.js';
import { MASS_UNITS, VOLUME_UNITS } from './units.js';

const NB = '\u00a0';
const MINUS = '\u2212';
const TIMES = '\u00d7';
const DIVIDE = '\u00f7';
// Intermediate figures: enough to carry the answer's figures through without rounding it twice.
const WORK_SIG = 4;
const MSG_BACK = (name) => `Only products are given, so the reactants are worked out backwards from ${name}.`;
const MSG_EXACT_WORK = 'The reactants react exactly: nothing is left over.';
export const MSG_OVER_100 = 'A yield over 100% means the product was not pure or not dry.';

/*-- Figures and units --*/

// Number -> its working figure (4 significant figures).
const w = (x) => sigText(x, WORK_SIG);
// Figure, unit -> the two held together.
const u = (x, unit) => x + NB + unit;
// Count -> "1 Mg reacts" or "2 HCl react": the verb's ending for a coefficient.
const one = (k) => k === 1;
// Significant figures -> the note closing an answer's last line.
const sf = (n) => ` (${n} significant figures)`;

// Typed volume part -> the same in dm³ as written in working: "0.0250 dm³", "(25.0 ÷ 1000) dm³".
function dm3Text(v) {
  if (v.unit === 'dm\u00b3') return u(v.text, v.unit);
  return v.unit === 'cm\u00b3' ? `(${v.text} ${DIVIDE} 1000)${NB}dm\u00b3` : `(${v.text} ${TIMES} 1000)${NB}dm\u00b3`;
}

// Conditions, volume unit -> the molar volume in that unit, as the question gives it.
const molarVolume = (cond, unit) => u(sigText(cond.mv / VOLUME_UNITS[unit], 3), unit + '/mol');

// Conditions -> pressure in Pa and temperature in K, as the working writes them.
const pascals = (cond) => u(String(Number((cond.kPa * 1000).toPrecision(6))), 'Pa');
const kelvin = (cond) => u(String(Math.round(cond.K * 100) / 100), 'K');
const GAS_R = u(String(R_GAS), 'J/(mol\u00b7K)');

/*-- Typed quantities as amounts --*/

// Row, its reading, molar mass text, what follows the name (" present") -> the lines that turn
// what was typed into an amount in mol.
function amountLines(d, M, tail, cond) {
  const { parts, mol } = d.g, name = d.name + tail;
  if (parts.mass) {
    const m = parts.mass;
    const grams = m.unit === 'g' ? u(m.text, 'g') : u(w(m.base), 'g');
    return [...(m.unit === 'g' ? [] : [`Mass of ${name} = ${u(m.text, m.unit)} = ${grams}`]),
      `Amount of ${name} = ${grams} ${DIVIDE} ${u(M, 'g/mol')} = ${u(w(mol), 'mol')}`];
  }
  if (parts.amount) {
    const a = parts.amount;
    return [`Amount of ${name} = ${u(a.text, a.unit)}` + (a.unit === 'mol' ? '' : ` = ${u(w(mol), 'mol')}`)];
  }
  const v = parts.vol, c = parts.conc, cg = parts.concg;
  if (d.g.gas) {
    if (cond.ideal) {
      return [`Amount of ${name} = pV ${DIVIDE} RT = ${pascals(cond)} ${TIMES} ${u(w(v.base / 1000), 'm\u00b3')} ${DIVIDE} `
        + `(${GAS_R} ${TIMES} ${kelvin(cond)}) = ${u(w(mol), 'mol')}`];
    }
    return [`Amount of ${name} = ${u(v.text, v.unit)} ${DIVIDE} ${molarVolume(cond, v.unit)} = ${u(w(mol), 'mol')}`];
  }
  const conc = c ? u(c.text, c.unit) : u(w(d.g.c), 'mol/dm\u00b3');
  return [...(cg ? [`Concentration of ${d.name} = ${u(cg.text, cg.unit)} ${DIVIDE} ${u(M, 'g/mol')} = ${conc}`] : []),
    `Amount of ${name} = ${dm3Text(v)} ${TIMES} ${conc} = ${u(w(mol), 'mol')}`];
}

/*-- Which reactant runs out --*/

// Typed reactants, the one running out first, numbers by row -> the lines comparing what each
// needs of the other with what is present, which runs out, and what is left of the others.
function limitLines(p, M) {
  const { ext, data, nums, units, sig } = p, L = ext.src, nL = L.g.mol;
  const lines = [];
  for (const d of ext.reac.filter((r) => r !== L)) {
    const nd = d.g.mol, needD = (nL * d.k) / L.k, needL = (nd * L.k) / d.k;
    lines.push(`From the equation, ${L.k} ${L.name} ${one(L.k) ? 'reacts' : 'react'} with ${d.k} ${d.name}: `
      + `${u(w(nL), 'mol')} of ${L.name} needs ${u(w(needD), 'mol')} of ${d.name}, and ${u(w(nd), 'mol')} is present.`);
    lines.push(`${u(w(nd), 'mol')} of ${d.name} needs ${u(w(needL), 'mol')} of ${L.name}, `
      + `but only ${u(w(nL), 'mol')} is present.`);
  }
  if (ext.exact) return [...lines, MSG_EXACT_WORK];
  const excess = data.filter((d, i) => ext.reac.includes(d) && d !== L && nums[i].left > 0);
  lines.push(`So ${L.name} runs out first: it is the limiting reactant, and ${excess.map((d) => d.name).join(' and ')} `
    + `${excess.length > 1 ? 'are' : 'is'} in excess.`);
  for (const d of excess) {
    const n = nums[data.indexOf(d)];
    lines.push(`Amount of ${d.name} left over = ${u(w(n.present), 'mol')} ${MINUS} ${u(w(n.mol), 'mol')} = ${u(w(n.left), 'mol')}`);
    lines.push(`Mass of ${d.name} left over = ${u(w(n.left), 'mol')} ${TIMES} ${u(M(d), 'g/mol')} = `
      + gramsTo(n.left * d.mm, units.mass, sig) + sf(sig));
  }
  return lines;
}

// Grams, the unit answers are in, significant figures -> "14.0 g", or "2.238 × 10⁸ g = 224 t".
function gramsTo(g, unit, sig) {
  const ans = u(sigText(g / MASS_UNITS[unit], sig), unit);
  return unit === 'g' ? ans : `${u(w(g), 'g')} = ${ans}`;
}

/*-- Each row from the equation --*/

// Source row, target row -> how the equation links them: "1 CaCO₃ gives 1 CaO".
function linkText(s, t) {
  const verb = !s.product ? (t.product ? ['gives', 'give'] : ['reacts with', 'react with'])
    : t.product ? ['forms with', 'form with'] : ['comes from', 'come from'];
  return `${s.k} ${s.name} ${verb[one(s.k) ? 0 : 1]} ${t.k} ${t.name}`;
}

// Amount of the source (working text), its coefficient, the target's (not equal) -> the ratio as worked.
function ratioText(amount, ks, kt) {
  if (ks === 1) return `${kt} ${TIMES} ${amount}`;
  return kt === 1 ? `${amount} ${DIVIDE} ${ks}` : `${amount} ${TIMES} ${kt} ${DIVIDE} ${ks}`;
}

// Row, its numbers, its cells, the source row's amount, molar mass text, the plan -> the lines of
// its amount from the equation (for any row but the source and the reactants in excess, whose
// amounts were compared already) and of each figure the table shows that was not typed.
function rowLines(d, n, cells, M, p) {
  const { ext, units, sig } = p, g = d.g || {}, parts = g.parts || {};
  const excess = cells.tag === 'excess', tail = excess ? ' that reacts' : '';
  const lines = [];
  if (d !== ext.src && !excess) {
    const s = ext.src, sn = w(s.g.mol);
    const ratio = s.k === d.k ? '' : ratioText(u(sn, 'mol'), s.k, d.k) + ' = ';
    lines.push(`From the equation, ${linkText(s, d)}, so amount of ${d.name} = ${ratio}${u(w(n.mol), 'mol')}`);
  }
  const typedHere = d === ext.src || excess ? parts : {};
  const amount = u(w(n.mol), 'mol');
  if (!(typedHere.mass && !excess)) {
    lines.push(`Mass of ${d.name}${tail} = ${amount} ${TIMES} ${u(M, 'g/mol')} = ${gramsTo(n.mol * d.mm, units.mass, sig)}${sf(sig)}`);
  }
  lines.push(...volumeLines(d, n, g, typedHere, excess, p));
  if (Number.isFinite(n.c) && !parts.concg) {
    const conc = parts.conc ? u(parts.conc.text, parts.conc.unit) : u(w(n.c), 'mol/dm\u00b3');
    lines.push(`Concentration of ${d.name} in g/dm\u00b3 = ${conc} ${TIMES} ${u(M, 'g/mol')} = ${u(sigText(n.c * d.mm, sig), 'g/dm\u00b3')}${sf(sig)}`);
  }
  return lines;
}

// Row, numbers, reading, what was typed of it, whether it is in excess, the plan -> the line of its
// gas volume, its volume of solution, or its concentration, whichever the table works out.
function volumeLines(d, n, g, typedHere, excess, p) {
  const { units, sig, cond } = p, tail = excess ? ' that reacts' : '';
  const amount = u(w(n.mol), 'mol'), ans = (dm3) => u(sigText(dm3 / VOLUME_UNITS[units.vol], sig), units.vol) + sf(sig);
  const inUnit = (dm3) => (units.vol === 'dm\u00b3' ? ans(dm3) : `${u(w(dm3), 'dm\u00b3')} = ${ans(dm3)}`);
  if (g.c > 0) {
    if (typedHere.vol && !excess) return [];
    const conc = g.parts.conc ? u(g.parts.conc.text, g.parts.conc.unit) : u(w(g.c), 'mol/dm\u00b3');
    return [`Volume of ${d.name} solution${tail} = ${amount} ${DIVIDE} ${conc} = ${inUnit(n.vol)}`];
  }
  if (g.svol > 0) {
    return [`Concentration of ${d.name} = ${amount} ${DIVIDE} ${dm3Text(g.parts.vol)} = ${u(sigText(n.c, sig), 'mol/dm\u00b3')}${sf(sig)}`];
  }
  if (d.kind !== 'gas' || !Number.isFinite(n.vol) || (typedHere.vol && !excess)) return [];
  if (cond.ideal) {
    const m3 = n.vol / 1000;
    const last = units.vol === 'm\u00b3' ? ans(n.vol) : `${u(w(m3), 'm\u00b3')} = ${ans(n.vol)}`;
    return [`Volume of ${d.name}${tail} = nRT ${DIVIDE} p = ${amount} ${TIMES} ${GAS_R} ${TIMES} ${kelvin(cond)} ${DIVIDE} ${pascals(cond)} = ${last}`];
  }
  return [`Volume of ${d.name}${tail} = ${amount} ${TIMES} ${molarVolume(cond, units.vol)} = ${ans(n.vol)}`];
}

/*-- Yields and atom economies --*/

// Product row, its numbers, its cells, molar mass text, the plan -> the line of its percentage
// yield, in the unit the actual yield was typed in, and the note when it is over 100%.
function yieldLines(d, n, cells, M, p) {
  if (!cells.yield) return [];
  const a = d.a.parts, theory = n.mol;
  let actual, expected;
  if (a.mass) [actual, expected] = [u(a.mass.text, a.mass.unit), u(w((theory * d.mm) / MASS_UNITS[a.mass.unit]), a.mass.unit)];
  else if (a.amount) [actual, expected] = [u(a.amount.text, a.amount.unit), u(w(a.amount.unit === 'mol' ? theory : theory * 1000), a.amount.unit)];
  else [actual, expected] = [u(a.vol.text, a.vol.unit), u(w((theory * p.cond.mv) / VOLUME_UNITS[a.vol.unit]), a.vol.unit)];
  const line = `Percentage yield of ${d.name} = ${actual} ${DIVIDE} ${expected} ${TIMES} 100 = ${u(pctText(cells.yieldPct), '%')}`;
  return cells.yieldPct > 100 ? [line, MSG_OVER_100] : [line];
}

// Product row, molar mass text by row, the plan -> the line of its atom economy: its mass in the
// equation over that of all the reactants.
function economyLine(d, M, p) {
  const term = (r) => (r.k === 1 ? M(r) : `${r.k} ${TIMES} ${M(r)}`);
  const reac = p.data.filter((r) => !r.product && r.k > 0).map(term);
  const all = reac.length > 1 ? `(${reac.join(' + ')})` : reac[0];
  return `Atom economy for ${d.name} = ${term(d)} ${DIVIDE} ${all} ${TIMES} 100 = ${u(pctText((100 * d.k * d.mm) / p.reactants), '%')}`;
}

// The plan of figures (quantities.js: rows with readings, extent, numbers, cells, units,
// significant figures, conditions, exam rounding, total mass of reactants) -> the working's
// lines, none when nothing gives an amount.
export function workingLines(p) {
  const { data, ext, nums, cells } = p;
  if (!ext.src) return [];
  const M = (d) => massText(d.mm, p.exam);
  const typed = ext.mode === 'limit' ? ext.reac : [ext.src];
  const lines = typed.flatMap((d) => amountLines(d, M(d), ext.mode === 'limit' ? ' present' : '', p.cond));
  if (ext.mode === 'limit') lines.push(...limitLines(p, M));
  if (ext.mode === 'back') lines.push(MSG_BACK(ext.src.name));
  const order = [ext.src, ...data.filter((d) => d !== ext.src && d.k > 0)];
  for (const d of order) {
    const i = data.indexOf(d);
    lines.push(...rowLines(d, nums[i], cells[i], M(d), p));
  }
  data.forEach((d, i) => lines.push(...(d.product ? yieldLines(d, nums[i], cells[i], M(d), p) : [])));
  data.forEach((d) => lines.push(...(d.product && p.reactants > 0 ? [economyLine(d, M, p)] : [])));
  return lines;
}
