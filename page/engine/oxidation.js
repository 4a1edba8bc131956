/*---- Oxidation numbers ----*/
import { MINUS, ARROW } from './render.js';
import { ELX } from './lookup.js';
import { G1, G2, PEROX, COMMON, XOK, PREF_O, PREF_NO, NEGV, NEGV_O, MAXON } from './oxrules.js';
import { EPS } from './fractions.js';
const OX_TIMES = '\u00d7';
const OX_DENOMS = [2, 3, 4, 5, 6, 8];
const OX_BLEACH = ['CaOCl2', 'Ca(OCl)Cl', 'CaCl(OCl)'];
const OX_BSG = ['B', 'Si', 'Ge'];
const OXL = {
  bleach: 'Bleaching powder is Ca²⁺ with one Cl⁻ and one OCl⁻ (hypochlorite) ion, so its two Cl ' +
    `atoms differ: ${MINUS}1 in Cl⁻ and +1 in OCl⁻ (0 is only the average).`,
  unit: `NH₄⁺ is treated as a unit: N ${MINUS}3, H +1.`,
  twoStates: `So this compound has N in two states: ${MINUS}3 (in NH₄⁺) and `,
  peroxIon: `O in the peroxide ion is ${MINUS}1.`,
  alone: 'An element on its own has oxidation number 0.',
  ion: 'For a monatomic ion the oxidation number equals the charge.',
  carbonyl: 'In a metal carbonyl the CO ligands are neutral molecules ' +
    `(C +2, O ${MINUS}2), so the metal is 0.`,
  F: `F is always ${MINUS}1.`,
  Al: 'Al is +3.',
  hBSG: `H is ${MINUS}1 here: B, Si and Ge are less electronegative than H.`,
  hMetal: `H with a metal (metal hydride) is ${MINUS}1.`,
  hNon: 'H is +1 with nonmetals.',
  // O by its PEROX value
  [-1]: `O in a peroxide is ${MINUS}1.`,
  [-1 / 2]: `O in a superoxide is ${MINUS}½.`,
  [-1 / 3]: `O in an ozonide is ${MINUS}1/3.`,
  oUsual: `O is ${MINUS}2 (usual).`,
  giveUp: 'The oxidation numbers here cannot be found from the simple rules alone ' +
    '(the compound needs its structure).',
};

// Symbol -> electronegativity, 0 where none.
function oxEn(e) {
  return ELX.get(e).en || 0;
}

// Element, value (null: given up) -> records it.
function oxSet(st, e, v) {
  st.on.set(e, v === 0 ? 0 : v);
  st.un = st.un.filter((u) => u !== e);
}

// Values, skip -> sum of value × count over the others that have one.
function oxSum(st, vals, skip) {
  let sum = 0;
  for (const [e, n] of st.cs) if (e !== skip && vals.has(e)) sum += vals.get(e) * n;
  return sum;
}

// -> [value, line] for hydrogen.
function oxHydrogen(st) {
  const syms = st.cs.map(([e]) => e);
  const metalOr = (e, also) => e === 'H' || ELX.get(e).m === 'Metal' || also.includes(e);
  if (syms.every((e) => metalOr(e, OX_BSG)) && syms.some((e) => OX_BSG.includes(e))) {
    return [-1, OXL.hBSG];
  }
  return syms.every((e) => metalOr(e, [])) ? [-1, OXL.hMetal] : [1, OXL.hNon];
}

// Element -> [value, line] of its fixed rule, or null.
function oxFixed(st, e) {
  if (e === 'F') return [-1, OXL.F];
  if (G1.has(e)) return [1, `${e} (group 1) is +1.`];
  if (G2.has(e)) return [2, `${e} (group 2) is +2.`];
  if (e === 'Al') return [3, OXL.Al];
  if (e === 'H') return oxHydrogen(st);
  if (e !== 'O') return null;
  const perox = st.charge === 0 ? PEROX[st.f] : undefined;
  if (perox !== undefined) return [perox, OXL[perox]];
  return st.cnt.has('F') ? null : [-2, OXL.oUsual];
}

// -> the first open metal with usual charges, if any.
function oxMetal(st) {
  return st.un.find((e) => ELX.get(e).m === 'Metal' && COMMON[e]);
}

// Two open: the metal's charge leaves its partner a familiar value.
function oxPair(st) {
  const m = oxMetal(st);
  const x = st.un.find((e) => e !== m);
  if (!m || !x || !XOK[x]) return;
  const rest = st.charge - oxSum(st, st.on);
  const pref = (st.cnt.has('O') ? PREF_O : PREF_NO)[x] || [];
  let pick = null;
  let best = Infinity;
  COMMON[m].forEach((q, i) => {
    const v = (rest - q * st.cnt.get(m)) / st.cnt.get(x);
    if (!Number.isInteger(v) || !XOK[x].includes(v)) return;
    const p = pref.indexOf(v);
    const score = i + (p < 0 ? 10 : p);
    if (score < best) [pick, best] = [q, score];
  });
  if (pick === null) return;
  oxSet(st, m, pick);
  st.how.push(`${m} takes its usual charge +${pick} here (the rest of the formula is a familiar ion).`);
}

// Metal m, charge q -> whether the others can take allowed values.
function oxTrial(st, m, q) {
  const vals = new Map(st.on).set(m, q);
  const rest = st.un.filter((e) => e !== m).sort((a, b) => oxEn(b) - oxEn(a));
  let i = 0;
  while (rest.length - i > 1) {
    // No usual negative value: counted as 0, and the walk ends.
    const neg = NEGV[rest[i]];
    vals.set(rest[i++], neg === undefined ? 0 : neg);
    if (neg === undefined) break;
  }
  if (rest.length - i !== 1) return false;
  const e = rest[i];
  const v = (st.charge - oxSum(st, vals, e)) / st.cnt.get(e);
  return Number.isInteger(v) && (!XOK[e] || XOK[e].includes(v));
}

// Three or more open: the metal takes the first charge that works.
function oxMany(st) {
  const m = oxMetal(st);
  if (!m) return;
  const pick = COMMON[m].find((q) => oxTrial(st, m, q)) ?? COMMON[m][0];
  oxSet(st, m, pick);
  st.how.push(`${m} takes its usual charge +${pick} here.`);
}

// While several are open, the most electronegative takes its negative value.
function oxNegatives(st) {
  while (st.un.length > 1) {
    const e = st.un.reduce((a, b) => (oxEn(b) > oxEn(a) ? b : a));
    const v = e === 'O' ? NEGV_O : NEGV[e];
    if (v === undefined) return;
    oxSet(st, e, v);
    st.how.push(`${e} is the most electronegative of the remaining elements, so it takes its ` +
      `usual negative value ${MINUS}${-v}.`);
  }
}

// Last element, value -> whether peroxo groups explain a value over its maximum.
function oxPeroxo(st, e, v) {
  const max = MAXON[e];
  const nO = st.cnt.get('O');
  if (max === undefined || !(v > max + EPS) || st.on.get('O') !== -2) return false;
  const p = Math.round((v - max) * st.cnt.get(e) / 2 * 1e6) / 1e6;
  if (!Number.isInteger(p) || p < 1 || 2 * p > nO) return false;
  const avg = (-2 * (nO - 2 * p) - 2 * p) / nO;
  st.how.push(`Sum of oxidation numbers = charge would give ${e} ${fmtON(v)}, above its maximum ` +
    `of +${max}. So the ion contains ${p} peroxo (O\u2013O) group${p > 1 ? 's' : ''}: ${e} is ` +
    `+${max}, ${2 * p} O atoms are ${MINUS}1 and the other ${nO - 2 * p} are ${MINUS}2 ` +
    `(average O ${fmtON(avg)}).`);
  oxSet(st, e, max);
  oxSet(st, 'O', avg);
  return true;
}

// Last element, value -> the line summing up to the charge.
function oxSumLine(st, e, v) {
  const n = st.cnt.get(e);
  const terms = st.cs.filter(([s]) => s !== e)
    .map(([s, c]) => `+ ${c > 1 ? c + OX_TIMES : ''}(${fmtON(st.on.get(s))})`);
  const lead = n > 1 ? `${n} ${OX_TIMES} ` : '';
  const note = Number.isInteger(v) ? '' : ' (an average value)';
  return `Sum of oxidation numbers = charge (${st.charge}): ${lead}${e} ${terms.join(' ')} = ` +
    `${st.charge} ${ARROW} ${e} = ${fmtON(v)}${note}.`;
}

// The last element takes what the charge leaves, if in reach.
function oxLast(st) {
  if (st.un.length !== 1) return;
  const e = st.un[0];
  const n = st.cnt.get(e);
  const v = (st.charge - oxSum(st, st.on, e)) / n;
  if (oxPeroxo(st, e, v)) return;
  // No atoms of it, or too many to count exactly: give up.
  if (!Number.isFinite(v) || !Number.isFinite(n) || Math.abs(v) > 8) {
    oxSet(st, e, null);
    st.how.push(OXL.giveUp);
    return;
  }
  oxSet(st, e, v);
  st.how.push(oxSumLine(st, e, v));
}

// One-element species -> [element, value, line].
function oxSingle(st) {
  const [[e, n]] = st.cs;
  if (st.f === 'O2' && st.charge === -2) return [e, -1, OXL.peroxIon];
  const v = st.charge / n;
  if (!Number.isFinite(v) || (st.charge !== 0 && !Number.isFinite(n))) return [e, null, OXL.giveUp];
  return [e, v, st.charge === 0 ? OXL.alone : OXL.ion];
}

// -> the metal of a neutral carbonyl such as Ni(CO)4, or false.
function oxCarbonyl(st) {
  const m = /^([A-Z][a-z]?)\d*[([]CO[)\]]\d+$/.exec(st.f);
  return m !== null && st.charge === 0 && ELX.get(m[1])?.m === 'Metal' && m[1];
}

// Species (not the electron) -> {on (a Map), how}.
function oxCore(sp) {
  const cs = Object.entries(sp.counts);
  const st = {
    f: sp.f, charge: sp.charge, cs, cnt: new Map(cs), on: new Map(), how: [], un: cs.map(([e]) => e),
  };
  const metal = oxCarbonyl(st);
  if (cs.length === 1) {
    const [e, v, line] = oxSingle(st);
    oxSet(st, e, v);
    st.how.push(line);
  } else if (metal) {
    [[metal, 0], ['C', 2], ['O', -2]].forEach(([e, v]) => oxSet(st, e, v));
    st.how.push(OXL.carbonyl);
  } else {
    oxRules(st);
  }
  return { on: st.on, how: st.how };
}

// Several elements: fixed values, metal, negatives, then the last one.
function oxRules(st) {
  for (const [e] of st.cs) {
    const fixed = oxFixed(st, e);
    if (!fixed) continue;
    oxSet(st, e, fixed[0]);
    st.how.push(fixed[1]);
  }
  if (st.un.length === 2) oxPair(st);
  else if (st.un.length > 2) oxMany(st);
  oxNegatives(st);
  oxLast(st);
}

// Species -> {on, sets, how} (Maps), NH4+ units apart, or null.
function oxAmmonium(sp) {
  const unit = /^\(NH4\)(\d+)/.exec(sp.f) || /^NH4(?=[A-Z([])/.exec(sp.f);
  if (!unit) return null;
  const k = unit[1] === undefined ? 1 : Number(unit[1]);
  const cs = Object.entries(sp.counts)
    .map(([e, n]) => [e, n - (e === 'N' ? k : e === 'H' ? 4 * k : 0)])
    .filter(([e, n]) => n > 0 || (e !== 'N' && e !== 'H'));
  if (!cs.length) return null;
  const rest = Object.fromEntries(cs);
  const core = oxCore({ f: sp.f.slice(unit[0].length), counts: rest, charge: sp.charge - k, state: '' });
  const res = { on: core.on, sets: oxSets(core.on), how: [OXL.unit, ...core.how] };
  const n = oxJoin(res, 'N', -3, k, sp.counts.N, rest.N);
  oxJoin(res, 'H', 1, 4 * k, sp.counts.H, rest.H);
  if (n) res.how.push(`${OXL.twoStates}${fmtON(n[0])} (in the anion); ${fmtON(n[1])} is only the average.`);
  return res;
}

// NH4+ element -> records its values; [anion's value, average] or null.
function oxJoin(res, e, u, inUnits, all, inRest) {
  if (!(inRest > 0)) {
    res.on.set(e, u);
    res.sets.set(e, [u]);
    return null;
  }
  const v = res.on.get(e);
  const avg = v === null || v === undefined ? NaN : (u * inUnits + v * inRest) / all;
  if (!Number.isFinite(avg)) {
    // Open in the anion, so no average either.
    res.on.delete(e);
    res.sets.delete(e);
    return null;
  }
  res.on.set(e, avg === 0 ? 0 : avg);
  res.sets.set(e, [u, v]);
  return [v, avg];
}

// Values by element -> each as a one-element list.
function oxSets(on) {
  return new Map([...on].map(([e, v]) => [e, [v]]));
}

// Species -> OxResult {on, how, sets}, or null for the electron.
export function oxNums(sp) {
  if (sp.e) return null;
  let res = OX_BLEACH.includes(sp.f) ? {
    on: new Map([['Ca', 2], ['O', -2], ['Cl', 0]]),
    sets: new Map([['Ca', [2]], ['O', [-2]], ['Cl', [-1, 1]]]),
    how: [OXL.bleach],
  } : oxAmmonium(sp);
  if (!res) {
    const core = oxCore(sp);
    res = { on: core.on, sets: oxSets(core.on), how: core.how };
  }
  // Plain ordered records, like a species' counts.
  return { on: Object.fromEntries(res.on), how: res.how, sets: Object.fromEntries(res.sets) };
}

// Oxidation number -> display text ("?" when there is none).
export function fmtON(v) {
  if (typeof v !== 'number' || !Number.isFinite(v)) return '?';
  const whole = (x) => Math.abs(x - Math.round(x)) <= EPS;
  const d = whole(v) ? 1 : OX_DENOMS.find((dd) => whole(v * dd));
  let digits = d ? String(Math.abs(Math.round(v * d))) : Math.abs(v).toFixed(2);
  if (d > 1) digits += `/${d}`;
  if (/^0(\.00)?$/.test(digits)) return digits;
  return (v > 0 ? '+' : MINUS) + digits;
}
