// The page's JSON blocks for the Node tests: page.html names each block's id and the data file
// included in it, and the modules read a block through document.getElementById on first use.
// This gives them that one call, answered from the same files the page is assembled from.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const PAGE_DIR = path.join(__dirname, '..', '..', 'page');

const BLOCK = /<script type="application\/json" id="([\w-]+)">\s*<!-- include (\S+) -->\s*<\/script>/g;

// -> {id: the included file's text} for every JSON block of the page template.
function jsonBlocks() {
  const html = fs.readFileSync(path.join(PAGE_DIR, 'shell', 'page.html'), 'utf8');
  return Object.fromEntries([...html.matchAll(BLOCK)].map(([, id, rel]) => [id, fs.readFileSync(path.join(PAGE_DIR, rel), 'utf8')]));
}

// Gives the Node realm a document answering getElementById for the JSON blocks alone.
function provideJsonBlocks() {
  const blocks = jsonBlocks();
  globalThis.document = { getElementById: (id) => (id in blocks ? { textContent: blocks[id] } : null) };
  return blocks;
}

module.exports = { jsonBlocks, provideJsonBlocks };
