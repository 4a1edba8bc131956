/*---- Species and equation parser ----*/
function parseSpecies() { throw new Error('Not built yet.'); }
function parseEquation() { throw new Error('Not built yet.'); }
