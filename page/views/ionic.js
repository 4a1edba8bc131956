/*---- Ionic equations and mixing predictions ----*/
import { copyable } from './markup.js';
import { B } from '../shell/query.js';
import { READ } from '../chem/reading.js';
import { IONIC } from '../chem/ionic.js';
const IONIC_HINT = 'Add state symbols, e.g. (aq), to see the ionic equation.';
const IONIC_NONE = 'No net reaction: every ion is a spectator.';
const IONIC_WORKED = 'Worked on the net ionic equation.';

// [left, right] Terms -> the equation with states, copyable.
function copyTerms([A, Z]) {
  const sp = (T) => T.map((t) => t[0]), cf = (T) => T.map((t) => t[1]);
  return copyable(B.eqHTML(sp(A), sp(Z), cf(A), cf(Z)), READ.termsText(A, Z));
}

// Ionic result (or null), species lists -> the ionic view: notes, then the complete and net
// ionic equations and the spectators, or the hint to add state symbols. While a student checks
// typed coefficients the Balancer leaves it out until the answer is shown.
export function ionicView(ion, L, R) {
  if (!ion) return IONIC.stateHint(L, R) ? `<p class="ionic-hint">${IONIC_HINT}</p>` : '';
  const notes = ion.notes.map((n) => `<p class="badt">${n.html}</p>`).join('');
  if (!ion.split) return notes;
  const spect = ion.spectators.map(B.fHTML).join(', ') || 'none';
  const body = '<h3>Ionic equations</h3>'
    + `<p class="ionic-full"><span class="ionic-lbl">Complete ionic equation</span>${copyTerms(ion.full)}</p>`
    + (ion.net ? `<p class="ionic-net"><span class="ionic-lbl">Net ionic equation</span>${copyTerms(ion.net)}</p>`
      : `<p class="ionic-none">${IONIC_NONE}</p>`)
    + `<p class="spectators">Spectator ions: ${spect}</p>`;
  return notes + body;
}

// Ionic result, chosen medium, the half-reaction view's markup maker -> the method worked on the
// net ionic equation, said so, with its result copyable; '' when that does not work either.
export function ionicHalf(ion, medium, halfHTML) {
  const h = ion?.net && IONIC.halfOnNet(ion.net, medium);
  if (!h) return '';
  const eq = `<p class="ionic-worked">${IONIC_WORKED}</p>`
    + `<p class="eqbig">${copyable(B.hh(h.r.L, h.r.R), READ.termsText(h.r.L, h.r.R))}</p>`;
  return halfHTML(h.r, h.medium, eq);
}
