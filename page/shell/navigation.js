/*---- Tabs, deep links, the offline copy and the HT hook ----*/
import { $$, $ } from './query.js';
import { openQuiz, QG, PROD, prodStr } from '../views/quiz.js';
// Element, {name: value} -> each attribute set on the element, values as text.
const attrs = (el, o) => Object.entries(o).forEach(([k, v]) => el.setAttribute(k, v));
// Scrolls the tab bar, never the window, until tab b is in sight.
const inBar = (b) => {
  const n = b.parentNode, r = b.getBoundingClientRect(), s = n.getBoundingClientRect();
  n.scrollLeft += Math.min(0, r.left - s.left) || Math.max(0, r.right - s.right);
};
// The same for a tab selected while the page is still loading (an address naming a tab): asking
// where the tab lies then would make the browser lay out the whole document at once, ahead of
// its own layout. A resize observer is told of the tab after that layout and before the frame
// is painted, so the bar is scrolled in the first frame the user sees, for no extra layout.
const inBarOnceLaidOut = (b) => {
  const laidOut = new ResizeObserver(() => {
    laidOut.disconnect();
    inBar(b);
  });
  laidOut.observe(b);
};
// Marks tab b selected or not: for the eye, assistive technology and the Tab key.
const markTab = (b, on) => {
  b.classList.toggle('on', on);
  attrs(b, { 'aria-selected': on, tabindex: on ? 0 : -1 });
};
// Tab name -> marks its button, shows its pane alone, makes the first quiz when first opened,
// then brings the tab into the bar: last, so the layout that needs is of the pane now shown.
const openTab = (t) => {
  $$('.tab').forEach((b) => markTab(b, b.dataset.tab === t));
  $$('.pane').forEach((p) => { p.hidden = p.id !== 'pane-' + t; });
  if (t === 'quiz') openQuiz();
  const on = $$('.tab').find((b) => b.dataset.tab === t);
  if (on) (document.readyState === 'loading' ? inBarOnceLaidOut : inBar)(on);
};
// Tab buttons: a click opens the tab and rewrites the current history entry, so Back leaves the
// page rather than the tab; arrows (wrapping), Home and End choose a tab as a click would.
export function bindTabs() {
  $$('.tab').forEach((b) => b.addEventListener('click', () => {
    openTab(b.dataset.tab);
    history.replaceState(null, '', '#' + b.dataset.tab);
    window.scrollTo({ top: 0 });
  }));
  attrs($('nav.tabs'), { role: 'tablist' });
  $$('.tab').forEach((b) => {
    const t = b.dataset.tab;
    attrs(b, { role: 'tab', id: 'tab-' + t, 'aria-controls': 'pane-' + t });
    attrs($('#pane-' + t), { role: 'tabpanel', 'aria-labelledby': b.id });
    markTab(b, b.matches('.on'));
  });
  $('nav.tabs').addEventListener('keydown', (ev) => {
    const tabs = $$('.tab'), i = tabs.indexOf(ev.target), n = tabs.length;
    const j = { ArrowLeft: (i + n - 1) % n, ArrowRight: (i + 1) % n, Home: 0, End: n - 1 }[ev.key];
    if (i < 0 || j === undefined || ev.altKey || ev.metaKey) return;
    ev.preventDefault();
    tabs[j].focus();
    tabs[j].click();
  });
}

// Opens the tab the fragment names; outside input, so only compared with pane ids.
const fromHash = () => {
  let t;
  try { t = decodeURIComponent(location.hash.slice(1)); } catch { return; }
  if (t && $$('.pane').some((p) => p.id === 'pane-' + t)) openTab(t);
};
// Opens the tab the address names now, and whenever the fragment changes.
export function followDeepLinks() {
  window.addEventListener('hashchange', fromHash);
  fromHash();
}

// Saves the page as loaded; the object URL is kept so the download can finish.
function saveOffline() {
  const blob = new Blob(['<!DOCTYPE html>\n' + window.__SRC__], { type: 'text/html' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'TVQ_Quiventa_Offline.html';
  document.body.append(a);
  a.click();
  a.remove();
}

// The Download button toggles its menu; any other click closes it.
const menu = (shut) => {
  $('#dlMenu').hidden = shut;
  attrs($('#dlBtn'), { 'aria-expanded': !shut, 'aria-controls': 'dlMenu' });
};

// Binds the download menu and its one entry, the offline copy.
export function bindDownload() {
  $('#dlOffline').addEventListener('click', saveOffline);
  menu(true);
  $('#dlBtn').addEventListener('click', (ev) => {
    ev.stopPropagation();
    menu(!$('#dlMenu').hidden);
  });
  document.addEventListener('click', () => menu(true));
}

// The hook for code outside the page's scripts: the quiz's generators and the tab opener.
export function publishHook() {
  window.HT = { _t: { QG, PROD, prodStr }, open: openTab };
}
