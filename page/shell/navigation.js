/*---- Tabs, deep links, the offline copy and the HT hook ----*/
// Tab name -> marks its button, shows its pane alone, makes the first quiz on first opening.
const openTab = (t) => {
  $$('.tab').forEach((b) => b.classList.toggle('on', b.dataset.tab === t));
  $$('.pane').forEach((p) => { p.hidden = p.id !== 'pane-' + t; });
  if (t === 'quiz' && !QZ.length) newQuiz();
};
// A tab click rewrites the current history entry, so Back leaves the page rather than the tab.
$$('.tab').forEach((b) => b.addEventListener('click', () => {
  openTab(b.dataset.tab);
  history.replaceState(null, '', '#' + b.dataset.tab);
  window.scrollTo({ top: 0 });
}));

// Opens the tab the fragment names; outside input, so only compared with pane ids.
const fromHash = () => {
  let t;
  try { t = decodeURIComponent(location.hash.slice(1)); } catch { return; }
  if (t && $$('.pane').some((p) => p.id === 'pane-' + t)) openTab(t);
};
window.addEventListener('hashchange', fromHash);
fromHash();

// Saves the page as loaded; the object URL is kept so the download can finish.
$('#dlOffline').addEventListener('click', () => {
  const blob = new Blob(['<!DOCTYPE html>\n' + window.__SRC__], { type: 'text/html' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'TVQ_Quiventa_Offline.html';
  document.body.append(a);
  a.click();
  a.remove();
});

// The Download button toggles its menu; any other click closes it.
$('#dlBtn').addEventListener('click', (ev) => {
  ev.stopPropagation();
  $('#dlMenu').hidden = !$('#dlMenu').hidden;
});
document.addEventListener('click', () => { $('#dlMenu').hidden = true; });

window.HT = { _t: { QG, PROD, prodStr }, open: openTab };
