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

// Samples -> [low, high]: the 5th and 95th percentiles of stat(picks) over 2,000 resamplings
// of the sample indices with replacement (seeded, so a run repeats its interval). It shows how
// far one run's figure may move on a machine whose loads vary.
function resampledInterval(n, stat, seed = 1) {
  const r = seededRandom(seed);
  const values = [];
  for (let k = 0; k < 2000; k++) values.push(stat(Array.from({ length: n }, () => Math.floor(r() * n))));
  values.sort((x, y) => x - y);
  return [values[100], values[1899]];
}

// Paired samples a[i], b[i] -> the interval of the ratio of their medians; pairs are resampled
// whole, so loads made side by side stay together.
const ratioInterval = (a, b) => resampledInterval(a.length, (pick) => median(pick.map((i) => a[i])) / median(pick.map((i) => b[i])));

// Samples -> the interval of their median.
const medianInterval = (a) => resampledInterval(a.length, (pick) => median(pick.map((i) => a[i])));

module.exports = {
  BUILD, PAGE, WORST_FILE, LARGE, SKELETONS, median, ratioInterval, medianInterval,
};
