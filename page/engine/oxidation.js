/*---- Oxidation numbers ----*/
function oxNums() { throw new Error('Not built yet.'); }
function fmtON() { return '?'; }
