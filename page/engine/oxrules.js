/*---- Oxidation-number rule tables ----*/
// Group 1 (+1), group 2 (+2); halogens usually -1.
export const G1 = new Set(['Li', 'Na', 'K', 'Rb', 'Cs', 'Fr']);
export const G2 = new Set(['Be', 'Mg', 'Ca', 'Sr', 'Ba', 'Ra']);
const HAL = ['Cl', 'Br', 'I'];
// O in neutral peroxides, superoxides and ozonides, by exact formula.
export const PEROX = {
  KO3: -1 / 3, RbO3: -1 / 3, CsO3: -1 / 3,
  H2O2: -1, Na2O2: -1, K2O2: -1, BaO2: -1, CaO2: -1, Li2O2: -1, SrO2: -1, MgO2: -1,
  KO2: -1 / 2, NaO2: -1 / 2, RbO2: -1 / 2, CsO2: -1 / 2,
};
// A metal's usual charges, most usual first.
export const COMMON = {
  Ag: [1], Cu: [2, 1], Fe: [3, 2], Pb: [2, 4], Sn: [2, 4], Hg: [2, 1], Zn: [2], Cd: [2],
  Ni: [2, 3], Co: [2, 3], Sc: [3], Ce: [3, 4], Mn: [2, 3, 4, 6, 7], Cr: [3, 2, 6], Au: [3, 1],
  Pt: [2, 4], Tl: [1, 3], Bi: [3, 5], Ga: [3], In: [3], Ti: [4, 3], V: [5, 4, 3, 2], U: [6, 4],
};
const HALOK = [-1, 1, 3, 5, 7];
// Values the partner of a metal may take.
export const XOK = {
  N: [-3, -2, -1, 1, 2, 3, 4, 5], S: [-2, -1, 2, 4, 6], C: [-4, -3, -2, -1, 0, 1, 2, 3, 4],
  P: [-3, 1, 3, 5], Cl: HALOK, Br: HALOK, I: HALOK, Se: [-2, 4, 6], Te: [-2, 4, 6], B: [3],
  Si: [4, -4], As: [-3, 3, 5], Mn: [2, 3, 4, 6, 7], Cr: [2, 3, 6], Sb: [3, 5], Mo: [6, 4], W: [6],
  V: [5, 4], Fe: [2, 3, 6], Zn: [2], Sn: [2, 4], Pb: [2, 4], O: [-2],
};
// The partner's preferred values, with O and without.
export const PREF_O = {
  N: [5, 3], S: [6, 4], C: [4], P: [5, 3], Cl: [7, 5, 3, 1], Br: [5, 7, 3, 1], I: [5, 7],
  Se: [6, 4], Cr: [6], Mn: [7, 6], As: [5, 3], Sb: [5], Si: [4], B: [3],
};
export const PREF_NO = {
  N: [-3], S: [-2, -1], C: [-4], P: [-3], Cl: [-1], Br: [-1], I: [-1], Se: [-2], Te: [-2],
  As: [-3], Si: [-4],
};
// Highest oxidation numbers.
export const MAXON = {
  Xe: 8, Os: 8, Ru: 8, Mn: 7, Re: 7, Tc: 7, Cl: 7, Br: 7, I: 7, S: 6, Se: 6, Te: 6, Cr: 6,
  Mo: 6, W: 6, N: 5, P: 5, As: 5, Sb: 5, V: 5, Nb: 5, Ta: 5, Ti: 4, Zr: 4, C: 4, Si: 4, Ge: 4,
  Sn: 4, Pb: 4, B: 3,
};
// Usual negative values; O's counts only when it is the most electronegative.
export const NEGV = {
  ...Object.fromEntries(HAL.map((e) => [e, -1])),
  S: -2, Se: -2, Te: -2, N: -3, P: -3, As: -3, C: -4,
};
export const NEGV_O = -2;
