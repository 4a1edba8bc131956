/*---- How the Balancer reads what students type ----*/
const READ = (() => {
'use strict';
return {};
})();
