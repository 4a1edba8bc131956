/*---- Formulas from data: water of crystallisation ----*/
import { BAL } from '../engine/bal.js';
import { molarMass, fixed } from './moles.js';
import { WATER } from './species.js';

const MSG_MASSES = 'Give each mass in grams, more than 0.';
const MSG_NOT_LESS = 'The mass after heating must be less than the mass before: the difference is the water driven off.';
const MSG_NO_WATER = (x) => `These masses give x = ${x}, less than one water for each formula unit: check the masses.`;
const MSG_SALT = 'Give the formula of the salt before ".xH2O", as in CuSO4.xH2O.';

// A part of a hydrate's formula after a dot that is water, with its count ("5H2O", "0,5H2O").
const WATER_PART = /^(\d+(?:,\d+)?)?H2O$/;

// Digits after the point in a typed number.
const places = (t) => (t.split('.')[1] || '').length;

// Hydrate as read {salt (species), text, before, after (masses as typed)}, exam rounding ->
// {msg} for masses or a salt that cannot give x; else the working: {water: mass driven off as
// text, mrWater, mrSalt, nWater, nSalt (mol), x: their ratio before rounding, whole: x to the
// nearest whole number, formula: the hydrate with it}.
export function waterOfCrystallisation({ salt, before, after }, exam = false) {
  if (salt.e || salt.charge || /\.|x/.test(salt.f)) return { msg: MSG_SALT };
  const m1 = Number(before), m2 = Number(after);
  if (!(m1 > 0 && m2 > 0)) return { msg: MSG_MASSES };
  if (!(m2 < m1)) return { msg: MSG_NOT_LESS };
  const water = fixed(m1 - m2, Math.max(places(before), places(after)));
  const mrWater = molarMass(WATER, exam), mrSalt = molarMass(salt, exam);
  const nWater = Number(water) / mrWater, nSalt = m2 / mrSalt, x = nWater / nSalt, whole = Math.round(x);
  if (whole < 1) return { msg: MSG_NO_WATER(fixed(x, 2)) };
  const formula = BAL.parseSpecies(`${salt.f}.${whole}H2O`);
  return { msg: '', water, mrWater, mrSalt, nWater, nSalt, x, whole, formula };
}

// Species, exam rounding -> its water of crystallisation {k: waters for each formula unit, mrWater,
// mass: k × Mr(H2O), pct: that share of the molar mass}, or null for a formula with none.
export function waterShare(sp, exam = false) {
  const k = sp.f.split('.').slice(1).reduce((n, part) => {
    const m = WATER_PART.exec(part);
    return m ? n + (m[1] ? Number(m[1].replace(',', '.')) : 1) : n;
  }, 0);
  if (!k) return null;
  const mrWater = molarMass(WATER, exam), mass = k * mrWater;
  return { k, mrWater, mass, pct: (100 * mass) / molarMass(sp, exam) };
}
