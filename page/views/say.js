/*---- The Balancer's one live region ----*/
import { $ } from '../shell/query.js';

// Quiet for this long after a keystroke before the summary is read out: one announcement, not 40.
const SAY_AFTER_MS = 1000;
let sayTimer = 0;

// Text -> read out from #eqSay once typing has paused, replacing what was waiting to be said.
export function sayOnce(text) {
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => { $('#eqSay').textContent = text || ''; }, SAY_AFTER_MS);
}
