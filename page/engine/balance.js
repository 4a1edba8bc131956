/*---- Balancing by the null space ----*/
function balance() { throw new Error('Not built yet.'); }
function atomTable() { throw new Error('Not built yet.'); }
