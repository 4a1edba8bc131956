/*---- Ionic equations ----*/
const IONIC = (() => {
'use strict';
return {};
})();
