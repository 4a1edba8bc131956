/*---- The type of a reaction ----*/
// Decided from the species of the balanced equation and their oxidation numbers alone: typed
// state symbols may inform it (a solid product of solutions is a precipitate), typed words never.
import { saltParts, solubility } from './salts.js';
import { spKey } from './species.js';
import { redoxSummary, disproportionates } from './redox.js';

// The types in the order they are listed.
const TYPES = ['precipitation', 'neutralisation', 'combustion', 'displacement', 'thermal decomposition',
  'redox', 'disproportionation'];
// Anions that make a base of their compound (an alkali, a metal oxide, a carbonate).
const BASIC_ANIONS = ['OH', 'O', 'CO3', 'HCO3'];
const OXYGEN = 'O2|0';
const WATER_KEY = 'H2O|0';

/*-- What each substance is --*/

// Species -> true for an element on its own (Mg, O₂, Cl₂).
const isElement = (sp) => !sp.e && !sp.charge && Object.keys(sp.counts).length === 1;

// Species -> true for an acid: H⁺, or a compound of hydrogen with an anion of the ion table.
const isAcid = (sp) => (sp.f === 'H' && sp.charge === 1) || saltParts(sp)?.cat.f === 'H';

// Species -> true for a base: OH⁻, CO₃²⁻ or HCO₃⁻, ammonia, or a hydroxide, oxide, carbonate or
// hydrogencarbonate of a metal or ammonium.
function isBase(sp) {
  if (sp.charge) return sp.charge < 0 && BASIC_ANIONS.includes(sp.f) && sp.f !== 'O';
  if (sp.f === 'NH3') return true;
  const p = saltParts(sp);
  return !!p && p.cat.f !== 'H' && BASIC_ANIONS.includes(p.an.f);
}

// Species -> true when it does not dissolve: typed (s), else an ionic compound the solubility
// rules call insoluble or sparingly soluble (a state other than (s) typed says it dissolves).
function comesOut(sp) {
  if (sp.state) return sp.state === 's';
  const p = saltParts(sp);
  return !!p && p.cat.f !== 'H' && ['insoluble', 'sparingly'].includes(solubility(p.cat.f, p.an.f));
}

// Species -> true when it stands in solution: typed (aq), else an ion, an acid, or a compound the
// solubility rules call soluble.
function inSolution(sp) {
  if (sp.state) return sp.state === 'aq';
  if (sp.charge) return true;
  const p = saltParts(sp);
  return !!p && (p.cat.f === 'H' || solubility(p.cat.f, p.an.f) === 'soluble');
}

// Species -> true for an oxide of one other element (CO₂, H₂O, MgO, Fe₂O₃) or nitrogen.
const isOxideOrNitrogen = (sp) => sp.f === 'N2' || (!sp.charge && 'O' in sp.counts && Object.keys(sp.counts).length === 2);

/*-- The rules --*/

// Sides -> true when solutions (a gas may join them) give a product that does not dissolve.
function precipitation(L, R) {
  const taking = L.filter((sp) => spKey(sp) !== WATER_KEY);
  return taking.length >= 2 && taking.every((sp) => inSolution(sp) || sp.state === 'g')
    && taking.some(inSolution) && R.some((sp) => comesOut(sp) && !L.some((x) => spKey(x) === spKey(sp)));
}

// Sides -> true when an acid meets a base and water forms (or, with ammonia, its salt).
function neutralisation(L, R) {
  if (!L.some(isAcid) || !L.some(isBase)) return false;
  return R.some((sp) => spKey(sp) === WATER_KEY) || (L.some((sp) => sp.f === 'NH3') && R.some((sp) => /NH4/.test(sp.f)));
}

// Sides -> true when one substance burns in oxygen to oxides (and nitrogen).
function combustion(L, R) {
  const fuel = L.filter((sp) => spKey(sp) !== OXYGEN);
  return L.some((sp) => spKey(sp) === OXYGEN) && fuel.length === 1 && !fuel[0].charge && R.every(isOxideOrNitrogen);
}

// Sides -> true when an element takes the place of another in a compound: the element put in
// ends in a compound, and the element that comes out was in one.
function displacement(L, R) {
  const inCompound = (side, el) => side.some((sp) => !isElement(sp) && el in sp.counts);
  const goesIn = L.filter((sp) => isElement(sp) && spKey(sp) !== OXYGEN);
  const comesOutEl = R.filter(isElement);
  return L.length >= 2 && goesIn.some((x) => {
    const el = Object.keys(x.counts)[0];
    return inCompound(R, el) && comesOutEl.some((y) => Object.keys(y.counts)[0] !== el && inCompound(L, Object.keys(y.counts)[0]));
  });
}

// Sides -> true when one compound breaks down into two or more substances.
const decomposition = (L, R) => L.length === 1 && !L[0].charge && !isElement(L[0]) && R.length >= 2;

// The balanced answer {L, R}, the entries and changes of the redox account (chem/redox.js) ->
// the reaction's types in their order, [{type, ox, red}]: ox and red the elements oxidised and
// reduced, for redox; none for a half-equation (its electrons are no reaction of their own).
export function reactionTypes({ L, R }, entries, moves) {
  if ([...L, ...R].some((sp) => sp.e)) return [];
  const sum = redoxSummary(entries);
  const found = {
    precipitation: precipitation(L, R),
    neutralisation: neutralisation(L, R),
    combustion: combustion(L, R),
    displacement: displacement(L, R),
    'thermal decomposition': decomposition(L, R),
    redox: moves.length > 0,
    disproportionation: moves.length > 0 && disproportionates(entries),
  };
  return TYPES.filter((t) => found[t]).map((type) => (type === 'redox' ? { type, ...sum } : { type }));
}
