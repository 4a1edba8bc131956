/*---- Moles and masses ----*/
const MOLES = (() => {
'use strict';
return {};
})();
