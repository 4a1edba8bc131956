'use strict';
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  { ignores: ['node_modules/', 'build/', 'build-*/'] },
  js.configs.recommended,
  {
    files: ['tests/**/*.js', 'bench/**/*.js', 'eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
  },
  {
    // Code handed to page.evaluate runs in the browser, where the page's scripts define these.
    files: ['tests/page/**/*.js', 'tests/lib/browser.js', 'bench/**/*.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser, BAL: 'readonly', HT: 'readonly' } },
  },
  {
    // Every page file is a module: what it uses from another file it imports by name.
    files: ['page/**/*.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.browser } },
  },
];
