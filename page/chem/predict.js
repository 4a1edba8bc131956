/*---- What happens: reactants and an arrow with nothing after it ----*/
// Each rule a school uses to predict products, tried in turn on what was typed: ions mixed,
// a metal with an acid or a salt solution, a halogen with a halide solution, an acid with an
// alkali, base or carbonate, burning in oxygen, two solutions mixed, and one substance heated
// as the heating catalogue gives it. Each prediction says in one sentence which rule it used.
import { ELS } from '../data/elements.js';
import { HEAT } from '../data/heating.js';
import { REACTIVITY, WITH_WATER, HALOGENS, OXIDES, NO_OXIDE } from '../data/reactivity.js';
import { BAL } from '../engine/bal.js';
import { saltParts, solubility, formulaOf } from './salts.js';
import { mixing, ionProduct } from './ionic.js';
import { speciesName, usualState } from './names.js';
import { spKey } from './species.js';

const ruleMetalAcid = (m) => `A metal and an acid: ${m} is above hydrogen in the reactivity series, so it gives a salt and hydrogen.`;
const noneMetalAcid = (m) => `No reaction: ${m} is below hydrogen in the reactivity series, so it gives no hydrogen with dilute acids.`;
const ruleDisplace = (a, b) => `Displacement: ${a} is more reactive than ${b}, so it displaces ${b} from its compound in solution.`;
const noneDisplace = (a, b) => `No reaction: ${a} is less reactive than ${b}.`;
const RULE_ALKALI = 'Neutralisation: an acid and an alkali give a salt and water.';
const RULE_BASE = 'Neutralisation: an acid and a base give a salt and water.';
const RULE_AMMONIA = 'Neutralisation: an acid and ammonia give an ammonium salt.';
const RULE_CARBONATE = 'An acid and a carbonate give a salt, water and carbon dioxide.';
const RULE_HYDROGENCARBONATE = 'An acid and a hydrogencarbonate give a salt, water and carbon dioxide.';
const ruleBurns = (fuel) => `Complete combustion: in plenty of oxygen ${fuel} burns to carbon dioxide and water.`;
const ruleOxide = (el, oxide) => `Burning in oxygen: ${el} gives its oxide${oxide ? ', ' + oxide : ''}.`;
const noneOxide = (el) => `No reaction: ${el} does not burn in oxygen.`;
const ruleIons = (made) => `Ions mixed: they form ${made}.`;
const RULE_IONS_WATER = 'Neutralisation: hydrogen ions and hydroxide ions form water.';
const noneIons = (made) => `No reaction: ${made} dissolves, so the ions stay in solution.`;
const RULE_PRECIPITATE = 'Precipitation: two solutions swap their ions, and the product that does not dissolve forms as a solid.';
const NONE_MIX = 'No reaction: mixing these two solutions forms no precipitate, water or gas.';
const ruleHeat = (name) => `Thermal decomposition, as the heating catalogue gives it for ${name}.`;
const noneHeat = (name) => `No decomposition: the heating catalogue gives none for ${name} at Bunsen temperatures.`;
const hintStates = (f) => `Add (aq) to a solution, e.g. ${f}(aq), to see what happens.`;

/*-- What each reactant is --*/

// Species -> its one element's symbol when it is an element on its own (Mg, Cl₂), else ''.
const elementOf = (sp) => (!sp.e && !sp.charge && Object.keys(sp.counts).length === 1 ? Object.keys(sp.counts)[0] : '');
const isMetal = (el) => ELS.some((e) => e.s === el && e.m === 'Metal');
// Metal or hydrogen -> its place in the reactivity series (0 the most reactive), or -1.
const rank = (el) => REACTIVITY.findIndex(([s]) => s === el);
// Metal -> the charge of its ion in displacement and with acids.
const chargeOf = (el) => REACTIVITY[rank(el)][1];

// Species -> its name, or its formula where the tables know no name.
const called = (sp) => speciesName({ ...sp, state: '' }) || sp.f;

// Species -> its ions {cat, an} when it is a compound of ions (an acid too), else null.
const ionsOf = (sp) => (sp.charge ? null : saltParts(sp));

// Species -> true when it may be a solution: typed (aq), or typed with no state (the hint then
// asks for one).
const maybeSolution = (sp) => sp.state === 'aq' || !sp.state;

// Species -> its acid's anion {f, q} when it is an acid that may be in solution, else null.
function acidAnion(sp) {
  const p = ionsOf(sp);
  return p && p.cat.f === 'H' && maybeSolution(sp) ? p.an : null;
}

// Formula, state -> the species it reads as, in that state.
const made = (f, state) => ({ ...BAL.parseSpecies(f), state });

// Formula -> its species in the state it is usually in.
const usual = (f) => {
  const sp = BAL.parseSpecies(f);
  return { ...sp, state: usualState(sp) };
};

/*-- The rules on two reactants: each (a, b) -> {rule, R} or {none}, or null when it does not fit --*/

// Two ions of opposite charge -> what they form: a precipitate, water, a gas, or nothing.
function ionsMixed(a, b) {
  if (!(a.charge > 0 && b.charge < 0) || a.e || b.e) return null;
  const out = ionProduct({ f: a.f, q: a.charge }, { f: b.f, q: b.charge });
  const name = out.species.map(called).join(' and ');
  if (!out.line) return { none: noneIons(name) };
  const water = out.species.length === 1 && out.species[0].f === 'H2O';
  const gas = out.species.some((sp) => sp.f === 'CO2');
  return { rule: water ? RULE_IONS_WATER : gas ? RULE_CARBONATE : ruleIons(name), R: out.species, lines: [out.line] };
}

// A metal and an acid -> the salt and hydrogen, or no reaction for a metal below hydrogen.
// Nitric acid is left out: it oxidises metals to oxides of nitrogen rather than hydrogen.
function metalAcid(a, b) {
  const el = elementOf(a), an = acidAnion(b);
  if (!el || !isMetal(el) || !an || rank(el) < 0 || b.f === 'HNO3') return null;
  if (rank(el) > rank('H')) return { none: noneMetalAcid(called(a)) };
  return { rule: ruleMetalAcid(called(a)), R: [usual(formulaOf({ f: el, q: chargeOf(el) }, an)), made('H2', 'g')] };
}

// A metal and a salt solution -> displacement of the less reactive metal, or no reaction.
function metalSalt(a, b) {
  const el = elementOf(a), p = ionsOf(b);
  if (!el || !isMetal(el) || !p || !isMetal(p.cat.f) || el === p.cat.f || rank(el) < 0 || rank(p.cat.f) < 0) return null;
  if (WITH_WATER.includes(el)) return null;
  if (!maybeSolution(b)) return null;
  if (!b.state) return { hint: hintStates(b.f) };
  const [m, n] = [called(a), called({ f: p.cat.f, counts: { [p.cat.f]: 1 }, charge: 0 })];
  if (rank(el) > rank(p.cat.f)) return { none: noneDisplace(m, n) };
  const salt = made(formulaOf({ f: el, q: chargeOf(el) }, p.an), 'aq');
  return { rule: ruleDisplace(m, n), R: [salt, made(p.cat.f, 's')] };
}

// A halogen and a halide (a salt solution or the ion) -> displacement of the less reactive
// halogen, or no reaction.
function halogenHalide(a, b) {
  const x = elementOf(a), p = ionsOf(b);
  const y = p ? p.an.f : b.charge === -1 ? b.f : '';
  if (a.f !== x + '2' || !HALOGENS.includes(x) || !HALOGENS.includes(y) || x === y) return null;
  if (p && !maybeSolution(b)) return null;
  if (p && !b.state) return { hint: hintStates(b.f) };
  const [hx, hy] = [called(a), called(made(y + '2', ''))];
  if (HALOGENS.indexOf(x) > HALOGENS.indexOf(y)) return { none: noneDisplace(hx, hy) };
  const left = p ? made(formulaOf(p.cat, { f: x, q: -1 }), 'aq') : made(x + '-', 'aq');
  return { rule: ruleDisplace(hx, hy), R: [left, made(y + '2', 'aq')] };
}

// An acid and an alkali, a base (a metal oxide or hydroxide) or ammonia -> a salt and water.
function acidBase(a, b) {
  const an = acidAnion(a);
  if (!an) return null;
  if (b.f === 'NH3' && !b.charge) return { rule: RULE_AMMONIA, R: [usual(formulaOf({ f: 'NH4', q: 1 }, an))] };
  const p = ionsOf(b);
  if (!p || p.cat.f === 'H' || !['OH', 'O'].includes(p.an.f)) return null;
  const alkali = p.an.f === 'OH' && solubility(p.cat.f, 'OH') !== 'insoluble';
  return { rule: alkali ? RULE_ALKALI : RULE_BASE, R: [usual(formulaOf(p.cat, an)), made('H2O', 'l')] };
}

// An acid and a carbonate or hydrogencarbonate -> a salt, water and carbon dioxide.
function acidCarbonate(a, b) {
  const an = acidAnion(a), p = ionsOf(b);
  if (!an || !p || p.cat.f === 'H' || !['CO3', 'HCO3'].includes(p.an.f)) return null;
  const rule = p.an.f === 'CO3' ? RULE_CARBONATE : RULE_HYDROGENCARBONATE;
  return { rule, R: [usual(formulaOf(p.cat, an)), made('H2O', 'l'), made('CO2', 'g')] };
}

// Species -> "a hydrocarbon" or "an alcohol" (one O, saturated) when it burns to CO₂ and water.
function fuelKind(sp) {
  const els = Object.keys(sp.counts).sort().join();
  if (sp.charge || !sp.counts.C) return '';
  if (els === 'C,H') return 'a hydrocarbon';
  return els === 'C,H,O' && sp.counts.O === 1 && sp.counts.H === 2 * sp.counts.C + 2 ? 'an alcohol' : '';
}

// A hydrocarbon or an alcohol and oxygen -> carbon dioxide and water.
function combustion(a, b) {
  const kind = fuelKind(a);
  if (!kind || b.f !== 'O2' || b.charge) return null;
  return { rule: ruleBurns(kind), R: [made('CO2', 'g'), made('H2O', 'l')] };
}

// An element and oxygen -> its oxide, or no reaction for an element that does not burn.
function elementOxygen(a, b) {
  if (b.f !== 'O2' || b.charge || !elementOf(a) || a.f === 'O2') return null;
  if (NO_OXIDE.includes(a.f)) return { none: noneOxide(called(a)) };
  const oxide = OXIDES.find(([el]) => el === a.f)?.[1];
  if (!oxide) return null;
  const sp = usual(oxide);
  return { rule: ruleOxide(called(a), speciesName({ ...sp, state: '' })), R: [sp] };
}

const PAIR_RULES = [ionsMixed, metalAcid, metalSalt, halogenHalide, acidBase, acidCarbonate, combustion, elementOxygen];

/*-- One substance heated --*/

// Catalogue row -> its name as a sentence takes it ("calcium carbonate (limestone)").
const rowName = (h) => h.n[0].toLowerCase() + h.n.slice(1);

// Catalogue equation's species, the state the substance is heated in -> the same with states:
// a solid heated gives solids and gases (steam, mercury vapour); a solution (calcium
// hydrogencarbonate, hydrogen peroxide) gives liquid water.
function heatedStates(L, R, state) {
  const hot = (sp) => {
    const s = usualState(sp);
    if (state === 'aq') return s;
    return s === 'l' ? 'g' : s === 'aq' ? 's' : s;
  };
  return { L: L.map((sp) => ({ ...sp, state })), R: R.map((sp) => ({ ...sp, state: hot(sp) })) };
}

// One species -> the heating catalogue's row for it: {rule, L, R, heat} with the catalogue's
// equation (with states when the species has one: heated as a solid unless the catalogue has
// it in solution), {none, heat} for a substance the catalogue says does not decompose, or null.
function heated(sp) {
  const key = spKey(sp);
  const h = HEAT.find((x) => (x.e ? spKey(BAL.parseEquation(x.e).L[0]) : spKey(BAL.parseSpecies(x.f))) === key);
  if (!h) return null;
  if (!h.e) return { none: noneHeat(rowName(h)), heat: h };
  const { L, R } = BAL.parseEquation(h.e);
  if (!sp.state) return { rule: ruleHeat(rowName(h)), L, R, heat: h };
  const inWater = /in solution/.test(h.n) || (usualState(sp) === 'aq' && !ionsOf(sp));
  const state = inWater ? 'aq' : sp.state === 'aq' ? 's' : sp.state;
  return { rule: ruleHeat(rowName(h)), ...heatedStates(L, R, state), heat: h };
}

/*-- The prediction --*/

// Mixing prediction (chem/ionic.js mixing) -> the sentence naming its rule.
function mixRule(mix) {
  if (!mix.R) return NONE_MIX;
  if (mix.R.some((sp) => sp.f === 'CO2')) return RULE_CARBONATE;
  return mix.R.some((sp) => sp.f === 'H2O') ? RULE_ALKALI : RULE_PRECIPITATE;
}

// Reactants, products of a rule (with states) -> {L, R}: with states where any reactant has one
// (those without take their usual state), without any where none was typed.
function withStates(L, R) {
  if (!L.some((sp) => sp.state)) return { L, R: R.map((sp) => ({ ...sp, state: '' })) };
  return { L: L.map((sp) => (sp.state ? sp : { ...sp, state: usualState(sp) })), R };
}

// Two reactants -> the first rule's prediction, tried both ways round; or the hint to add
// state symbols that one of them asked for; or null.
function paired(a, b) {
  let hint = null;
  for (const rule of PAIR_RULES) {
    for (const [x, y] of [[a, b], [b, a]]) {
      const p = rule(x, y);
      if (p && p.hint) hint = hint || p;
      else if (p) return p.R ? { ...p, ...withStates([a, b], p.R) } : p;
    }
  }
  return hint;
}

// The box as read -> what happens when reactants and an arrow have nothing after it: null when
// no rule fits (the box's own message stands); else {rule: the sentence naming the rule, L, R
// (the equation to balance, with states where typed or named), lines: what is seen (for
// #eqPpt), heat: the catalogue row} or {none: the sentence saying nothing happens, lines, heat}
// or {hint} asking for state symbols.
export function whatHappens(read) {
  const rs = read.reactants;
  if (!rs || rs.some((sp) => sp.e)) return null;
  if (rs.length === 1) return heated(rs[0]);
  if (rs.length !== 2) return null;
  const mix = mixing(read);
  if (mix) return mix.R ? { rule: mixRule(mix), L: mix.L, R: mix.R, lines: mix.lines } : { none: mixRule(mix), lines: mix.lines };
  const both = rs.map(ionsOf);
  const p = paired(...rs);
  if (!p && both.every((x) => x && x.cat.f !== 'H') && rs.every((sp) => !sp.state)) return { hint: hintStates(rs[0].f) };
  return p;
}
