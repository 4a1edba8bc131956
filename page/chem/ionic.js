/*---- Ionic equations ----*/
const IONIC = (() => {
'use strict';
return Object.freeze({});
})();
