// The elements H to Rn, Z the position plus one: symbol, American name, metal class (M Metal,
// N Nonmetal, S Metalloid) and Pauling electronegativity (- where none is tabled).
const ELS = `H Hydrogen N 2.2, He Helium N -, Li Lithium M 0.98, Be Beryllium M 1.57, B Boron S 2.04,
C Carbon N 2.55, N Nitrogen N 3.04, O Oxygen N 3.44, F Fluorine N 3.98, Ne Neon N -,
Na Sodium M 0.93, Mg Magnesium M 1.31, Al Aluminum M 1.61, Si Silicon S 1.9, P Phosphorus N 2.19,
S Sulfur N 2.58, Cl Chlorine N 3.16, Ar Argon N -, K Potassium M 0.82, Ca Calcium M 1,
Sc Scandium M 1.36, Ti Titanium M 1.54, V Vanadium M 1.63, Cr Chromium M 1.66, Mn Manganese M 1.55,
Fe Iron M 1.83, Co Cobalt M 1.88, Ni Nickel M 1.91, Cu Copper M 1.9, Zn Zinc M 1.65,
Ga Gallium M 1.81, Ge Germanium S 2.01, As Arsenic S 2.18, Se Selenium N 2.55, Br Bromine N 2.96,
Kr Krypton N 3, Rb Rubidium M 0.82, Sr Strontium M 0.95, Y Yttrium M 1.22, Zr Zirconium M 1.33,
Nb Niobium M 1.6, Mo Molybdenum M 2.16, Tc Technetium M 1.9, Ru Ruthenium M 2.2, Rh Rhodium M 2.28,
Pd Palladium M 2.2, Ag Silver M 1.93, Cd Cadmium M 1.69, In Indium M 1.78, Sn Tin M 1.96,
Sb Antimony S 2.05, Te Tellurium S 2.1, I Iodine N 2.66, Xe Xenon N 2.6, Cs Cesium M 0.79,
Ba Barium M 0.89, La Lanthanum M 1.1, Ce Cerium M 1.12, Pr Praseodymium M 1.13, Nd Neodymium M 1.14,
Pm Promethium M 1.13, Sm Samarium M 1.17, Eu Europium M 1.2, Gd Gadolinium M 1.2, Tb Terbium M 1.1,
Dy Dysprosium M 1.22, Ho Holmium M 1.23, Er Erbium M 1.24, Tm Thulium M 1.25, Yb Ytterbium M 1.1,
Lu Lutetium M 1.27, Hf Hafnium M 1.3, Ta Tantalum M 1.5, W Tungsten M 2.36, Re Rhenium M 1.9,
Os Osmium M 2.2, Ir Iridium M 2.2, Pt Platinum M 2.28, Au Gold M 2.54, Hg Mercury M 2,
Tl Thallium M 1.62, Pb Lead M 2.33, Bi Bismuth M 2.02, Po Polonium M 2, At Astatine N 2.2,
Rn Radon N 2.2`.split(',').map((row, i) => {
  const [s, n, m, en] = row.trim().split(' ');
  return { s, n, m: m === 'M' ? 'Metal' : m === 'N' ? 'Nonmetal' : 'Metalloid', Z: i + 1, en: en === '-' ? null : +en };
});
