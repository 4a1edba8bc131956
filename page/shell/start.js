/*---- Start-up: what runs at load, in order ----*/
import { decorateCatalogue, fillGroups, bindSearch, renderCatalogue } from '../views/table.js';
import { fillGasTable } from '../views/gastable.js';
import { bindQuiz } from '../views/quiz.js';
import { bindBalancer } from '../views/workbench.js';
import { bindTabs, followDeepLinks, bindDownload, publishHook } from './navigation.js';

decorateCatalogue();
fillGroups();
bindSearch();
renderCatalogue();
fillGasTable();
bindQuiz();
bindBalancer();
bindTabs();
followDeepLinks();
bindDownload();
publishHook();
