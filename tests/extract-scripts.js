// Writes the page's two inline scripts, as assembled, to build/page-scripts/
// so ESLint checks exactly the code the page runs: the engine and views
// sources are fragments of one scope that use each other's names, which a
// check of each file alone would call undefined.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { pageScripts } = require('./lib/assembled-page');

const out = path.join(__dirname, '..', 'build', 'page-scripts');
const [dataAndEngine, views] = pageScripts();
fs.mkdirSync(out, { recursive: true });
fs.writeFileSync(path.join(out, 'data-and-engine.js'), dataAndEngine);
fs.writeFileSync(path.join(out, 'views.js'), views);
