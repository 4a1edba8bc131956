'use strict';
// The page's byte budget: the launcher carries it and a student's browser loads it whole.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { PAGE } = require('../lib/assembled-page');

const CEILING = 160000;

test(`the assembled page stays within ${CEILING} bytes`, () => {
  const size = fs.statSync(PAGE).size;
  assert.ok(size <= CEILING, `${size} bytes`);
});
