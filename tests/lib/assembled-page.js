// The assembled page as built (build/TVQ_Quiventa.html): its path and address, its
// inline scripts, and its data-and-engine script loaded into Node, so the tests
// and the bench exercise the shipped bytes rather than the separate sources.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { pathToFileURL } = require('node:url');

const PAGE = process.env.QUIVENTA_PAGE || path.join(__dirname, '..', '..', 'build', 'TVQ_Quiventa.html');
const PAGE_URL = pathToFileURL(path.resolve(PAGE)).href;

// The text of every inline script of the page, in document order.
function pageScripts(html = fs.readFileSync(PAGE, 'utf8')) {
  return [...html.matchAll(/<script>\n([\s\S]*?)<\/script>/g)].map((m) => m[1]);
}

// Runs the first script in this realm (so deepStrictEqual sees ordinary
// arrays and objects), once, and returns its four top-level constants.
let engine = null;
function loadEngine() {
  if (!engine) {
    const [dataAndEngine] = pageScripts();
    vm.runInThisContext(dataAndEngine, { filename: 'TVQ_Quiventa.html#data-and-engine' });
    engine = vm.runInThisContext('({ ELS, HEAT, GASTEST, BAL })');
  }
  return engine;
}

module.exports = { PAGE, PAGE_URL, pageScripts, loadEngine };
