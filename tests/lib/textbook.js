// Textbook equations the fuzz inputs vary and the bench times: shared by tests/ and bench/.
'use strict';

// Large textbook equations, 8 to 10 species, each with one balanced form.
const LARGE = [
  'K4Fe(CN)6 + KMnO4 + H2SO4 -> KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O',
  '[Cr(N2H4CO)6]4[Cr(CN)6]3 + KMnO4 + H2SO4 -> K2Cr2O7 + MnSO4 + CO2 + KNO3 + K2SO4 + H2O',
  'Na2Cr2O7 + K4[Fe(SCN)6] + H2SO4 -> Fe2(SO4)3 + Cr2(SO4)3 + CO2 + H2O + Na2SO4 + K2SO4 + NO2',
  'K4[Fe(SCN)6] + K2Cr2O7 + H2SO4 -> Fe2(SO4)3 + Cr2(SO4)3 + CO2 + H2O + K2SO4 + KNO3',
  'CuSCN + KIO3 + HCl -> CuSO4 + KCl + HCN + ICl + H2O',
  'Fe36Si5 + H3PO4 + K2Cr2O7 -> FePO4 + SiO2 + K3PO4 + H2O + CrPO4',
  'Cu3P + K2Cr2O7 + H2SO4 -> CuSO4 + H3PO4 + K2SO4 + Cr2(SO4)3 + H2O',
  'K4Fe(CN)6 + Ce(NO3)4 + KOH -> Ce(OH)3 + Fe(OH)3 + H2O + K2CO3 + KNO3',
  'Fe(CN)6^4- + MnO4- + H+ -> Fe3+ + Mn2+ + NO3- + CO2 + H2O',
];

// Redox skeletons for the half-reaction method, with their medium.
const SKELETONS = [
  ['MnO4- + Fe2+ -> Mn2+ + Fe3+', 'acidic'],
  ['MnO4- + I- -> MnO2 + I2', 'basic'],
  ['Cl2 -> Cl- + ClO3-', 'basic'],
  ['H2O2 -> H2O + O2', 'acidic'],
  ['Cu + NO3- -> Cu2+ + NO', 'acidic'],
  ['S2O3^2- + I2 -> S4O6^2- + I-', 'acidic'],
  ['Cr2O7^2- + Fe2+ -> Cr3+ + Fe3+', 'acidic'],
  ['Cr2O7^2- + I- -> Cr3+ + I2', 'acidic'],
  ['MnO4- + C2O4^2- -> Mn2+ + CO2', 'acidic'],
  ['MnO4- + SO3^2- -> MnO2 + SO4^2-', 'basic'],
  ['Cr(OH)3 + ClO3- -> CrO4^2- + Cl-', 'basic'],
  ['Zn + H+ -> Zn2+ + H2', 'basic'],
];

module.exports = { LARGE, SKELETONS };
