/*---- Ionic equations and mixing predictions as markup ----*/
import { B } from '../shell/query.js';
import { termsText } from '../chem/reading.js';
import { copyable } from './markup.js';

const IONIC_HINT = 'Add state symbols, e.g. (aq), to see the ionic equation.';
const IONIC_NONE = 'No net reaction: every ion is a spectator.';
const IONIC_WORKED = 'Worked on the net ionic equation.';

// [left, right] Terms -> the equation with states, copyable.
function copyTerms([A, Z]) {
  const sp = (T) => T.map((t) => t[0]), cf = (T) => T.map((t) => t[1]);
  return copyable(B.eqHTML(sp(A), sp(Z), cf(A), cf(Z)), termsText(A, Z));
}

// Ionic result (or null), whether to hint at state symbols -> the ionic view: notes, then the
// complete and net ionic equations and the spectators, or the hint to add state symbols.
export function ionicView(ion, stateHint) {
  if (!ion) return stateHint ? `<p class="ionic-hint">${IONIC_HINT}</p>` : '';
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

// -> the line saying the half-reaction method was worked on the net ionic equation.
export const ionicWorkedHTML = () => `<p class="ionic-worked">${IONIC_WORKED}</p>`;

// Mixing prediction (chem/ionic.js mixing) -> what is seen, for #eqPpt, and as plain text.
export function mixSeen(mix) {
  return { html: `<p>${mix.lines.map((l) => l.html).join(' ')}</p>`, text: mix.lines.map((l) => l.text).join(' ') };
}
