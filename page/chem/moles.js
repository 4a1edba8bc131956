/*---- Moles and masses ----*/
const MOLES = (() => {
'use strict';
return Object.freeze({});
})();
