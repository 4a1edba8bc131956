/*---- Moles and masses ----*/
// uses: AR, AR_EXAM (atomicweights.js); BAL.parseSpecies
const MOLES = (() => {
'use strict';
const MSG_NO_AR = (el) => `No atomic weight for ${el}`;

// Element symbol, exam rounding -> the atomic weight as printed: "15.999", "[97]", or on exam
// data sheets "16", "35.5"; throws for a symbol the table lacks.
function arText(el, exam = false) {
  if (!Object.hasOwn(AR, el)) throw new Error(MSG_NO_AR(el));
  const t = AR[el];
  if (!exam || t[0] === '[') return t;
  return Object.hasOwn(AR_EXAM, el) ? AR_EXAM[el] : String(Math.round(Number(t)));
}

// Printed atomic weight -> its number (brackets dropped).
const arNumber = (t) => Number(t[0] === '[' ? t.slice(1, -1) : t);

// Species record (or formula text), exam rounding -> molar mass in g/mol; electrons and
// charges add nothing. Throws the parser's message for text it cannot read.
function molarMass(species, exam = false) {
  const sp = typeof species === 'string' ? BAL.parseSpecies(species) : species;
  let m = 0;
  for (const el of Object.keys(sp.counts)) m += sp.counts[el] * arNumber(arText(el, exam));
  return m;
}

return Object.freeze({ arText, molarMass });
})();
