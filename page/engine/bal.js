/*---- The engine's thirteen operations, as the page offers them ----*/
import { parseEquation, parseSpecies } from './parser.js';
import { balance, atomTable } from './balance.js';
import { eqHTML, fHTML, spHTML, hh } from './render.js';
import { oxNums, fmtON } from './oxidation.js';
import { halfMethod } from './halfreaction.js';
import { gcd, lcm } from './fractions.js';
export const BAL = {
  parseEquation, parseSpecies, balance, eqHTML, atomTable, oxNums, fmtON,
  halfMethod, fHTML, spHTML, hh, gcd, lcm,
};
