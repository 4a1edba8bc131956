'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { BAL } = require('../lib/assembled-page').loadEngine();

test('BAL offers exactly its thirteen operations, in order', () => {
  assert.deepEqual(Object.keys(BAL), [
    'parseEquation', 'parseSpecies', 'balance', 'eqHTML', 'atomTable', 'oxNums', 'fmtON',
    'halfMethod', 'fHTML', 'spHTML', 'hh', 'gcd', 'lcm',
  ]);
  for (const op of Object.values(BAL)) assert.equal(typeof op, 'function');
});
