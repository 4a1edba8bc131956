export const GASTEST = [
  ['Oxygen, O₂', 'Relights a glowing splint'],
  ['Carbon dioxide, CO₂', 'Turns lime water (Ca(OH)₂ solution) milky'],
  ['Hydrogen, H₂', 'Burns with a squeaky pop when a lighted splint is brought near'],
  ['Ammonia, NH₃', 'Pungent smell; turns damp red litmus blue; white fumes with HCl'],
  ['Nitrogen dioxide, NO₂', 'Brown gas; turns damp blue litmus red'],
  ['Sulfur dioxide, SO₂', 'Choking smell; turns acidified potassium dichromate(VI) from orange to green'],
  ['Water vapour, H₂O', 'Turns anhydrous copper(II) sulfate from white to blue, or blue cobalt chloride paper pink'],
  ['Hydrogen chloride, HCl', 'White fumes with ammonia; turns damp blue litmus red'],
  ['Chlorine, Cl₂', 'Yellow-green; bleaches damp litmus paper'],
];
