// The page's modules imported as they stand in page/ (Node reads them as ES modules), so the
// engine, chem and data tests need neither the assembled page nor a browser. The shipped bytes
// are tested by the tests that load the assembled page (assembled-page.js).
'use strict';
const path = require('node:path');

const { provideJsonBlocks } = require('./json-blocks');

const PAGE_DIR = path.join(__dirname, '..', '..', 'page');
// The modules read the page's JSON blocks (names) on first use, as the page does.
provideJsonBlocks();

// Path under page/ ("chem/reading.js") -> the module's exports.
const pageModule = (rel) => require(path.join(PAGE_DIR, rel));

// The page-global constants of the data-and-engine script, from their modules.
function engine() {
  return {
    ...pageModule('data/elements.js'),
    ...pageModule('data/heating.js'),
    ...pageModule('data/gastests.js'),
    ...pageModule('engine/bal.js'),
  };
}

module.exports = { PAGE_DIR, pageModule, engine };
