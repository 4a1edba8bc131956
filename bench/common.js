// What the benchmark and the fuzz run share: paths, the textbook cases (from the
// test kit) and small statistics (the engine's messages are in tests/lib/engine-messages.js).
'use strict';
const path = require('node:path');
const { seededRandom } = require('../tests/lib/seeded');

const ROOT = path.join(__dirname, '..');
const BUILD = process.env.BENCH_BUILD || path.join(ROOT, 'build-bench');
// The page under test is the kit's: bench/run.sh and bench/fuzz.sh point QUIVENTA_PAGE at build-bench/.
const { PAGE } = require('../tests/lib/assembled-page');
const { LARGE, SKELETONS } = require('../tests/lib/textbook');
const WORST_FILE = path.join(BUILD, 'fuzz-worst.json');

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  const n = s.length;
  if (!n) return NaN;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

// Paired samples a[i], b[i] -> [low, high]: the 5th and 95th percentiles of the ratio of
// medians over 2,000 resamplings of the pairs (seeded, so a run repeats its interval).
// It shows how far one run's figure may move on a machine whose loads vary.
function ratioInterval(a, b, seed = 1) {
  const r = seededRandom(seed);
  const ratios = [];
  for (let k = 0; k < 2000; k++) {
    const pick = a.map(() => Math.floor(r() * a.length));
    ratios.push(median(pick.map((i) => a[i])) / median(pick.map((i) => b[i])));
  }
  ratios.sort((x, y) => x - y);
  return [ratios[100], ratios[1899]];
}

module.exports = {
  BUILD, PAGE, WORST_FILE, LARGE, SKELETONS, median, ratioInterval,
};
