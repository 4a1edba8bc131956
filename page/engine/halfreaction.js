/*---- Half-reaction method ----*/
function halfMethod() { throw new Error('Not built yet.'); }
