/*---- Element lookup ----*/
import { ELS } from '../data/elements.js';
export const SUP = '⁰¹²³⁴⁵⁶⁷⁸⁹';
export const SUB = '₀₁₂₃₄₅₆₇₈₉';
// Symbol -> element record: those of ELS (H to Rn), then Ra to Am, which ELS stops short of,
// named by their symbols, then the hydrogen isotopes D and T.
export const ELX = new Map(ELS.map((r) => [r.s, r]));
[['Ra', 88, 0.9], ['Ac', 89, 1.1], ['Th', 90, 1.3], ['Pa', 91, 1.5], ['U', 92, 1.38],
  ['Np', 93, 1.36], ['Pu', 94, 1.28], ['Am', 95, 1.3]].forEach(([s, Z, en]) => {
  ELX.set(s, { s, n: s, m: 'Metal', Z, en });
});
ELX.set('D', { s: 'D', n: 'Deuterium', m: 'Nonmetal', Z: 1, en: 2.2 });
ELX.set('T', { s: 'T', n: 'Tritium', m: 'Nonmetal', Z: 1, en: 2.2 });
