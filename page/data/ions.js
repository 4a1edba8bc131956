/*---- Ions, solubility and precipitate colours ----*/
// Sources, so a teacher can check each line against the printed table:
// - ions and their charges: CCEA GCSE Chemistry Data Leaflet, "Symbols of selected ions";
//   the chlorate, phosphate and sulfur oxoanions as any GCSE/A-level text names them.
// - solubility: Pearson Edexcel International GCSE Chemistry (4CH1, 2017), point 2.34, "general
//   rules for predicting the solubility of ionic compounds in water", and the CCEA Data Leaflet's
//   "Solubility in cold water" (calcium sulfate slightly soluble); fluorides, sulfides,
//   phosphates and the hydroxides of strontium and barium from Whitten, Davis, Peck and
//   Stanley, General Chemistry, Table 4-8 "Solubility guidelines for common ionic compounds in
//   water"; chromates and strontium sulfate from "Solubility rules for common ionic compounds in
//   water", General Chemistry for Gee-Gees (eCampusOntario), Appendix K; cyanides, thiocyanates and
//   thiosulfates from the Solubility Chart of the CRC Handbook of Chemistry and Physics.
// - precipitate colours: Cambridge IGCSE Chemistry 0620 (2023-2025), "Notes for use in
//   qualitative analysis" (silver halides, barium sulfate, the hydroxides); the carbonates as the
//   heating catalogue describes them; lead(II) iodide and the chromates as the classic
//   precipitation demonstrations show them; magnesium hydroxide, lead(II) chloride, lead(II)
//   sulfate and barium carbonate (white) and silver oxide (brown) from the physical form given in
//   "Physical Constants of Inorganic Compounds" of the CRC Handbook of Chemistry and Physics,
//   whose Solubility Chart the solubility rules cite.

// formula, charge, name: one ion a line. Metal cations not listed still split (their charge
// comes from neutrality) and are called by the element's name; these rows name the others.
export const IONS = [
  ['NH4', 1, 'ammonium'],
  ['Cs', 1, 'caesium'],
  ['Cu', 1, 'copper(I)'],
  ['Cu', 2, 'copper(II)'],
  ['Fe', 2, 'iron(II)'],
  ['Fe', 3, 'iron(III)'],
  ['Pb', 2, 'lead(II)'],
  ['Pb', 4, 'lead(IV)'],
  ['Mn', 2, 'manganese(II)'],
  ['Ni', 2, 'nickel(II)'],
  ['Co', 2, 'cobalt(II)'],
  ['Cr', 3, 'chromium(III)'],
  ['Sn', 2, 'tin(II)'],
  ['Sn', 4, 'tin(IV)'],
  ['Hg', 2, 'mercury(II)'],
  ['Al', 3, 'aluminium'],
  ['NO3', -1, 'nitrate'],
  ['NO2', -1, 'nitrite'],
  ['SO4', -2, 'sulfate'],
  ['SO3', -2, 'sulfite'],
  ['HSO4', -1, 'hydrogensulfate'],
  ['CO3', -2, 'carbonate'],
  ['HCO3', -1, 'hydrogencarbonate'],
  ['PO4', -3, 'phosphate'],
  ['HPO4', -2, 'hydrogenphosphate'],
  ['H2PO4', -1, 'dihydrogenphosphate'],
  ['OH', -1, 'hydroxide'],
  ['CH3COO', -1, 'ethanoate'],
  ['HCOO', -1, 'methanoate'],
  ['C2O4', -2, 'ethanedioate'],
  ['MnO4', -1, 'manganate(VII)'],
  ['MnO4', -2, 'manganate(VI)'],
  ['CrO4', -2, 'chromate'],
  ['Cr2O7', -2, 'dichromate'],
  ['ClO', -1, 'chlorate(I)'],
  ['ClO3', -1, 'chlorate(V)'],
  ['ClO4', -1, 'chlorate(VII)'],
  ['CN', -1, 'cyanide'],
  ['SCN', -1, 'thiocyanate'],
  ['S2O3', -2, 'thiosulfate'],
  ['S4O6', -2, 'tetrathionate'],
  ['F', -1, 'fluoride'],
  ['Cl', -1, 'chloride'],
  ['Br', -1, 'bromide'],
  ['I', -1, 'iodide'],
  ['O', -2, 'oxide'],
  ['S', -2, 'sulfide'],
];

// [cations, anions, verdict]: '*' stands for any; the first rule that fits decides. A verdict is
// "soluble", "sparingly" (written as ions in solution, yet thrown down on mixing) or "insoluble".
// Oxides are in no rule: the oxide ion does not exist in water, so an oxide is never split.
export const SOLUBILITY = [
  [['Li', 'Na', 'K', 'Rb', 'Cs', 'NH4'], '*', 'soluble'],
  ['*', ['NO3', 'CH3COO'], 'soluble'],
  [['Ag', 'Pb'], ['Cl', 'Br', 'I'], 'insoluble'],
  ['*', ['Cl', 'Br', 'I'], 'soluble'],
  [['Mg', 'Ca', 'Sr', 'Ba', 'Pb'], ['F'], 'insoluble'],
  ['*', ['F'], 'soluble'],
  [['Ba', 'Pb', 'Sr'], ['SO4'], 'insoluble'],
  [['Ca'], ['SO4'], 'sparingly'],
  ['*', ['SO4'], 'soluble'],
  [['Ba'], ['OH'], 'soluble'],
  [['Ca', 'Sr'], ['OH'], 'sparingly'],
  ['*', ['OH', 'CO3', 'PO4', 'HPO4', 'SO3', 'S', 'CrO4', 'C2O4'], 'insoluble'],
  [['Ca', 'Sr', 'Ba', 'Hg'], ['CN'], 'soluble'],
  ['*', ['CN'], 'insoluble'],
  [['Ag'], ['SCN'], 'insoluble'],
  [['Ag', 'Pb'], ['S2O3'], 'insoluble'],
  ['*', ['NO2', 'HSO4', 'HCO3', 'H2PO4', 'HCOO', 'MnO4', 'Cr2O7', 'ClO', 'ClO3', 'ClO4', 'SCN', 'S2O3', 'S4O6'], 'soluble'],
];

// The strong acids: fully ionised in water, so written as H⁺ and the anion. Every other acid
// (CH3COOH, H2CO3, HF, H3PO4, H2SO3, H2S, ...) is weak and stays whole.
export const STRONG_ACIDS = ['HCl', 'HBr', 'HI', 'HNO3', 'H2SO4', 'HClO4', 'HClO3'];

// Cation, anion, what they become together (engine notation with states), what is seen:
// pairs that never stand as the compound their ions suggest, so "NH4OH", "H2CO3" and "AgOH" are
// never written. Silver and mercury(II) hydroxides lose water as they form, so their oxides
// come down; what is seen is left '' for the first product, named as any precipitate is.
export const BREAKS_DOWN = [
  ['H', 'OH', 'H2O(l)', 'Water forms: the acid is neutralised.'],
  ['H', 'CO3', 'H2O(l) + CO2(g)', 'Carbon dioxide is given off (fizzing).'],
  ['H', 'HCO3', 'H2O(l) + CO2(g)', 'Carbon dioxide is given off (fizzing).'],
  ['H', 'SO3', 'H2O(l) + SO2(g)', 'Sulfur dioxide is given off.'],
  ['H', 'S', 'H2S(g)', 'Hydrogen sulfide is given off.'],
  ['NH4', 'OH', 'NH3(g) + H2O(l)', 'Ammonia is given off (on warming).'],
  ['Ag', 'OH', 'Ag2O(s) + H2O(l)', ''],
  ['Hg', 'OH', 'HgO(s) + H2O(l)', ''],
];

// formula, colour of the precipitate: one a line.
export const PPT_COLOURS = [
  ['AgCl', 'white'],
  ['AgBr', 'cream'],
  ['AgI', 'yellow'],
  ['BaSO4', 'white'],
  ['PbI2', 'yellow'],
  ['Cu(OH)2', 'blue'],
  ['Fe(OH)2', 'green'],
  ['Fe(OH)3', 'red-brown'],
  ['Ca(OH)2', 'white'],
  ['Zn(OH)2', 'white'],
  ['Al(OH)3', 'white'],
  ['Cr(OH)3', 'green'],
  ['CaCO3', 'white'],
  ['MgCO3', 'white'],
  ['ZnCO3', 'white'],
  ['PbCO3', 'white'],
  ['CuCO3', 'green'],
  ['PbCrO4', 'yellow'],
  ['BaCrO4', 'yellow'],
  ['Ag2CrO4', 'red-brown'],
  ['Mg(OH)2', 'white'],
  ['PbCl2', 'white'],
  ['PbSO4', 'white'],
  ['BaCO3', 'white'],
  ['Ag2O', 'brown'],
];
