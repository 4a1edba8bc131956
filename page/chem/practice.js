/*---- Practice exercises and worksheets ----*/
const PRACTICE = (() => {
'use strict';
return Object.freeze({});
})();
