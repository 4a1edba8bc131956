/*---- Gases and the conditions they are measured at ----*/
// The molar volume a question gives (or pV = nRT at its temperature and pressure), and from the
// temperature which substances of an equation are gases, solutions or neither.
import { BOILING_POINTS } from '../data/boilingpoints.js';
import { dissolves } from './salts.js';
import { WATER, spKey } from './species.js';
import { readTemperature, readPressure } from './units.js';

// The gas constant, J/(mol·K), as data sheets print it.
export const R_GAS = 8.314;
// Room temperature when judging what is a gas: 25 °C, at which nitrogen dioxide (boiling at
// 21 °C) is the brown gas every exam calls it.
const ROOM_K = 298.15;
const ZERO_C = 273.15;

// The choices of select#molarVol: id, molar volume in dm³/mol (none: pV = nRT), its label, the
// temperature (K) and pressure (kPa) it stands for.
export const MOLAR_VOLUMES = [
  { id: 'rtp', mv: 24.0, label: '24.0 dm\u00b3 (room temperature and pressure)', K: ROOM_K, kPa: 101.325 },
  { id: 'stp', mv: 22.7, label: '22.7 dm\u00b3 (0 \u00b0C, 100 kPa)', K: ZERO_C, kPa: 100 },
  { id: 'stp1', mv: 22.4, label: '22.4 dm\u00b3 (0 \u00b0C, 1 atm)', K: ZERO_C, kPa: 101.325 },
  { id: 'other', mv: NaN, label: 'Other conditions', K: NaN, kPa: NaN },
];

const BOILING = new Map(BOILING_POINTS);

// Choice id, typed temperature and pressure (read only for "other") -> the conditions {id, mv
// (dm³/mol; NaN while the temperature or pressure is unreadable), K, kPa, ideal (pV = nRT),
// temp, pres (typed texts as read), notes: {temp, pres} messages ('' when good)}. Until a good
// temperature is typed, substances are judged at room temperature.
export function conditionsOf(id, temp = '', pres = '') {
  const c = MOLAR_VOLUMES.find((m) => m.id === id) || MOLAR_VOLUMES[0];
  if (c.id !== 'other') return { ...c, ideal: false, notes: { temp: '', pres: '' } };
  const T = readTemperature(temp), p = readPressure(pres);
  const ok = !T.error && !p.error;
  return {
    ...c, ideal: true, K: T.error ? ROOM_K : T.K, kPa: p.error ? NaN : p.kPa, temp: T.text, pres: p.text,
    mv: ok ? (R_GAS * T.K) / p.kPa : NaN, notes: { temp: T.error || '', pres: p.error || '' },
  };
}

// The default: room temperature and pressure.
export const ROOM = conditionsOf('rtp');

// Species, kelvin -> whether it boils below that temperature (by the table; a substance not in
// it is no gas).
export function boilsAt(sp, K) {
  const bp = !sp.charge && !sp.e && BOILING.get(sp.f);
  return typeof bp === 'number' && K - ZERO_C > bp;
}

// Species, conditions -> how the table takes it: "gas", "solution" or "pure" (a solid or a liquid
// weighed out). A typed state decides; with none, a gas by its boiling point, an ion, an acid or
// a salt that dissolves is a solution, and water, elements and the rest are weighed.
export function rowKind(sp, cond = ROOM) {
  if (sp.state) return { g: 'gas', aq: 'solution' }[sp.state] || 'pure';
  if (boilsAt(sp, cond.K)) return 'gas';
  if (sp.charge) return 'solution';
  if (spKey(sp) === spKey(WATER) || Object.keys(sp.counts).length === 1) return 'pure';
  return dissolves(sp) ? 'solution' : 'pure';
}
