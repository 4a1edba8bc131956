'use strict';
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  // page/ sources are fragments of one scope: they are checked as assembled.
  { ignores: ['node_modules/', 'page/', 'build/*', '!build/page-scripts/', 'build-*/'] },
  js.configs.recommended,
  {
    files: ['tests/**/*.js', 'bench/**/*.js', 'eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
  },
  {
    // Page code runs in the browser, inside the page's shared script scope.
    files: ['tests/page/**/*.js', 'tests/lib/browser.js', 'bench/**/*.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser, BAL: 'readonly', HT: 'readonly' } },
  },
  {
    files: ['build/page-scripts/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser, ELS: 'readonly', HEAT: 'readonly', GASTEST: 'readonly', BAL: 'readonly',
        EQ_TEXT: 'readonly', AR: 'readonly', AR_EXAM: 'readonly', IONS: 'readonly', BANK: 'readonly',
        READ: 'readonly', COMPLETE: 'readonly', MOLES: 'readonly', IONIC: 'readonly', PRACTICE: 'readonly',
        SOLUBILITY: 'readonly', STRONG_ACIDS: 'readonly', BREAKS_DOWN: 'readonly', PPT_COLOURS: 'readonly',
      },
    },
    rules: {
      'no-unused-vars': ['error', { vars: 'local' }],
      'no-redeclare': 'off',
    },
  },
];
