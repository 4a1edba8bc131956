/*---- Completing skeletons and half-equations ----*/
const COMPLETE = (() => {
'use strict';
return Object.freeze({});
})();
