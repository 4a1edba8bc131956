'use strict';
// A guard against accidents, not a budget: the page's budget is its start-up time, which
// `make bench` measures. An image or a data dump pasted into a source would show here.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { PAGE } = require('../lib/assembled-page');

const CEILING = 600000;

test(`the assembled page stays within ${CEILING} bytes`, () => {
  const size = fs.statSync(PAGE).size;
  assert.ok(size <= CEILING, `${size} bytes`);
});
