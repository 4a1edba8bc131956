/*---- The reactivity series, the halogens and the oxides elements burn to ----*/
// Sources, so a teacher can check each line against the printed table:
// - reactivity series: Pearson Edexcel International GCSE Chemistry (4CH1, 2017), point 2.17
//   "the order of reactivity of these metals: potassium, sodium, lithium, calcium, magnesium,
//   aluminium, zinc, iron, copper, silver, gold", with hydrogen between iron and copper as in
//   AQA GCSE Chemistry 8462, 4.4.1.2; the other metals placed by their standard electrode
//   potentials, CRC Handbook of Chemistry and Physics, 97th edition (2016), "Electrochemical
//   series" (barium −2.91 V, manganese −1.19, chromium −0.74, nickel −0.26, tin −0.14,
//   lead −0.13, mercury +0.85, platinum +1.18).
// - the charge each metal's ion takes in these reactions (iron(II) with dilute acids and salt
//   solutions): the ions of the CCEA GCSE Chemistry Data Leaflet, as data/ions.js cites it, and
//   the CRC electrode potentials.
// - the halogens' order: AQA GCSE Chemistry 8462, 4.1.2.6, "a more reactive halogen can
//   displace a less reactive halogen from an aqueous solution of its salt".
// - the oxides: AQA GCSE Chemistry 8462, 4.4.1.1 (metal oxides) and 4.7.1.3 (combustion).

// symbol, charge of its ion in displacement and with acids: most reactive first; 'H' marks
// hydrogen's place. Metals above it give hydrogen with dilute acids; those below do not.
export const REACTIVITY = [
  ['K', 1],
  ['Na', 1],
  ['Li', 1],
  ['Ba', 2],
  ['Ca', 2],
  ['Mg', 2],
  ['Al', 3],
  ['Mn', 2],
  ['Zn', 2],
  ['Cr', 3],
  ['Fe', 2],
  ['Ni', 2],
  ['Sn', 2],
  ['Pb', 2],
  ['H', 1],
  ['Cu', 2],
  ['Hg', 2],
  ['Ag', 1],
  ['Pt', 2],
  ['Au', 3],
];

// Metals that react with the water of a solution before anything else, so they displace no
// metal from a salt solution.
export const WITH_WATER = ['K', 'Na', 'Li', 'Ba', 'Ca'];

// The halogens, most reactive first (fluorine reacts with the water itself, so it is left out).
export const HALOGENS = ['Cl', 'Br', 'I'];

// element as written alone, the oxide it burns to in plenty of oxygen: one a line.
export const OXIDES = [
  ['Li', 'Li2O'],
  ['Na', 'Na2O'],
  ['K', 'K2O'],
  ['Mg', 'MgO'],
  ['Ca', 'CaO'],
  ['Ba', 'BaO'],
  ['Al', 'Al2O3'],
  ['Zn', 'ZnO'],
  ['Fe', 'Fe2O3'],
  ['Cu', 'CuO'],
  ['Pb', 'PbO'],
  ['Sn', 'SnO2'],
  ['H2', 'H2O'],
  ['C', 'CO2'],
  ['S', 'SO2'],
  ['P', 'P4O10'],
  ['Si', 'SiO2'],
];

// Elements that do not burn in oxygen.
export const NO_OXIDE = ['Ag', 'Au', 'Pt', 'N2', 'He', 'Ne', 'Ar'];
