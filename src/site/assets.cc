/*
 * Holds the site's stylesheet and browser script as raw string literals and hands each out as a
 * view of static storage, so a caller has nothing to free. In the browser the script's start
 * function first unfolds the long lists, then puts sort buttons in the table headers, then
 * attaches the filters, and last sets up the search box. That order matters: a long list's table
 * is only text inside its noscript element until it is unfolded, so the later steps could not find
 * it. Sorting and filtering meet in the table's qvrList, which holds the row order and the current
 * match.
 */
#include "site/assets.h"

namespace qvr::site {

// Several rules tie in specificity and depend on their order: "tbody tr.best td" must follow the
// even-row rule, or a best row in an even place would lose its highlight. The sticky cells carry
// their own solid background because the other cells slide beneath them, and the second column's
// left of 2.6rem equals the first column's fixed width, so the two must change together. The media
// blocks stand last so that they win over equal selectors above. In a raw literal the backslashes
// of \25B2 reach the browser untouched, and the text may hold anything but the closing )css"
// sequence.
std::string_view StyleSheet() {
  // Fonts the reader already has; nothing is fetched from anywhere.
  return R"css(:root {
  --ink: #1d2733;
  --muted: #5b6572;
  --line: #d5dbe3;
  --band: #f3f5f8;
  --accent: #3a6ea5;
  --head: #1f3550;
  --best: #fff6d6;
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body {
  margin: 0;
  color: var(--ink);
  background: #fff;
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif;
}
a { color: var(--accent); }
header.site {
  background: var(--head);
  color: #fff;
  padding: 0.7rem 1rem;
  display: flex;
  flex-wrap: wrap;
  align-items: baseline;
  gap: 0.4rem 1.5rem;
}
header.site .brand { color: #fff; font-size: 1.25rem; font-weight: 700; text-decoration: none; }
header.site nav { display: flex; flex-wrap: wrap; gap: 0.3rem 1rem; }
header.site nav a { color: #dfe8f3; text-decoration: none; }
header.site nav a:hover, header.site nav a[aria-current] { color: #fff; text-decoration: underline; }
/* The search box, at the header's end; its suggestions open under it, above the page. */
header.site form.search { position: relative; display: flex; gap: 0.3rem; margin-left: auto; align-self: center; }
form.search input { font: inherit; width: 15rem; max-width: 100%; padding: 0.2rem 0.5rem; border: 1px solid #8fa4bf;
  border-radius: 4px; }
form.search button { font: inherit; padding: 0.2rem 0.6rem; color: var(--head); background: #dfe8f3; border: 0;
  border-radius: 4px; cursor: pointer; }
form.search input:focus-visible, form.search button:focus-visible { outline: 2px solid #9cc3ee; outline-offset: 1px; }
.unseen { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }
#search-suggestions { position: absolute; top: 100%; right: 0; z-index: 10; min-width: 100%; width: max-content;
  max-width: min(26rem, calc(100vw - 2rem)); margin: 0.25rem 0 0; padding: 0.2rem 0; list-style: none;
  color: var(--ink); background: #fff; border: 1px solid var(--line); border-radius: 4px;
  box-shadow: 0 4px 14px rgba(0, 0, 0, 0.25); }
#search-suggestions li { padding: 0.3rem 0.7rem; cursor: pointer; overflow: hidden; text-overflow: ellipsis;
  white-space: nowrap; }
#search-suggestions li:hover, #search-suggestions li[aria-selected="true"] { background: #e4edf7; }
#search-suggestions li[aria-selected="true"] { box-shadow: inset 3px 0 0 var(--accent); }
#search-suggestions .detail { margin-left: 0.6rem; color: var(--muted); font-size: 0.8rem; }
main { max-width: 1180px; margin: 0 auto; padding: 1rem; }
h1 { font-size: 1.6rem; margin: 0.4rem 0 0.2rem; }
h2 { font-size: 1.25rem; margin: 1.8rem 0 0.6rem; padding-bottom: 0.2rem; border-bottom: 2px solid var(--line); }
h3 { font-size: 1rem; margin: 0.8rem 0 0.4rem; }
h4 { font-size: 0.95rem; margin: 0 0 0.4rem; }
p.lead { color: var(--muted); margin-top: 0; }
p.note { color: var(--muted); font-size: 0.9rem; }
.facts { display: flex; flex-wrap: wrap; gap: 0.5rem 1.5rem; margin: 0.6rem 0; padding: 0; list-style: none; }
.facts li b { display: block; font-size: 1.3rem; }
.facts li { color: var(--muted); font-size: 0.85rem; }
.scroll { overflow-x: auto; margin-bottom: 0.6rem; }
/* A table wider than the screen scrolls under its first column, which names the row. */
.scroll th:first-child, .scroll td:first-child { position: sticky; left: 0; z-index: 1; background: #fff; }
.scroll tbody tr:nth-child(even) td:first-child { background: var(--band); }
.scroll tbody tr.best td:first-child { background: var(--best); }
.scroll td:first-child, .scroll th:first-child { box-shadow: inset -1px 0 0 var(--line); }
/* A table of places keeps its narrow place column and the name after it in view. */
.scroll table.placed th:first-child, .scroll table.placed td:first-child {
  width: 2.6rem; min-width: 2.6rem; max-width: 2.6rem; box-shadow: none; }
.scroll table.placed :is(th, td):nth-child(2) { position: sticky; left: 2.6rem; z-index: 1; background: #fff;
  box-shadow: inset -1px 0 0 var(--line); }
.scroll table.placed tbody tr:nth-child(even) td:nth-child(2) { background: var(--band); }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.25rem 0.5rem; border-bottom: 1px solid var(--line); white-space: nowrap; }
th { text-align: left; font-size: 0.8rem; color: var(--muted); font-weight: 600; background: #fff; }
th.n, td.n { text-align: right; }
/* The skills that changed wrap, each skill's before and now kept on one line. */
table.development td:last-child { white-space: normal; min-width: 16rem; }
table.development .skill { white-space: nowrap; }
tbody tr:nth-child(even) td { background: var(--band); }
tbody tr.best td { background: var(--best); }
td.name { font-weight: 600; }
tfoot th, tfoot td { font-weight: 700; border-top: 2px solid var(--line); border-bottom: 0; text-align: right; }
tfoot th { text-align: left; color: var(--ink); font-size: inherit; }
p.csv { margin: 0 0 1rem; font-size: 0.8rem; }
p.filter input { font: inherit; padding: 0.2rem 0.4rem; min-width: 16rem; max-width: 100%; }
p.filter output { color: var(--muted); font-size: 0.85rem; margin-left: 0.5rem; }
p.note.warning { color: #8a4b00; }
p.purpose { color: var(--muted); font-size: 0.85rem; margin: 0 0 0.4rem; }
.figure { color: var(--muted); }
ul.names { margin: 0.2rem 0 0.6rem; padding-left: 1.2rem; }
ul.record { display: grid; grid-template-columns: repeat(auto-fill, minmax(9rem, 1fr)); gap: 0.4rem 1rem;
  margin: 0.8rem 0; padding: 0; list-style: none; }
ul.record li { border-left: 3px solid var(--line); padding-left: 0.5rem; }
ul.record span { display: block; color: var(--muted); font-size: 0.8rem; }
table.pool td:first-child { font-weight: 600; }
table.pool td:nth-child(n+4) { text-align: right; }
.star { color: #b7860b; }
th button {
  all: inherit;
  cursor: pointer;
  padding: 0;
  border: 0;
  /* Of its header cell it takes the looks, not the place or the size. */
  display: inline-block;
  position: static;
  width: auto;
  min-width: 0;
  max-width: none;
  box-shadow: none;
}
th button:focus-visible { outline: 2px solid var(--accent); }
th[aria-sort="ascending"] button::after { content: " \25B2"; }
th[aria-sort="descending"] button::after { content: " \25BC"; }
.pos {
  display: inline-block;
  min-width: 2.1em;
  padding: 0 0.3em;
  border-radius: 0.6em;
  font-size: 0.75rem;
  font-weight: 700;
  text-align: center;
  color: #fff;
  background: #6b7684;
}
.pos-c { background: #3a6ea5; }
.pos-lw { background: #2e7d4f; }
.pos-rw { background: #7a5aa6; }
.pos-d { background: #b86a1b; }
.pos-g { background: #b3403a; }
.up { color: #2e7d4f; }
.down { color: #b3403a; }
.grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(250px, 1fr)); gap: 1rem; }
.card { border: 1px solid var(--line); border-radius: 6px; padding: 0.7rem; }
.card table { width: 100%; }
.card td, .card th { padding: 0.15rem 0.3rem; white-space: normal; }
ol.places { margin: 0; padding-left: 1.4rem; }
ol.places li { margin: 0.15rem 0; }
ol.places .figures { color: var(--muted); font-size: 0.85rem; }
svg.chart { width: 100%; max-width: 720px; height: auto; display: block; margin: 0.4rem 0 1rem; }
.chart-box { overflow-x: auto; }
.pager { display: grid; grid-template-columns: 1fr auto 1fr; gap: 1rem; margin-top: 2rem; }
.pager .previous { grid-column: 1; }
.pager .all { grid-column: 2; }
.pager .next { grid-column: 3; text-align: right; }
footer { max-width: 1180px; margin: 2rem auto 1rem; padding: 0 1rem; color: var(--muted); font-size: 0.8rem; }
@media (max-width: 600px) {
  body { font-size: 14px; }
  main { padding: 0.6rem; }
  th, td { padding: 0.2rem 0.35rem; }
  h1 { font-size: 1.35rem; }
  svg.chart { min-width: 560px; }
  header.site form.search { width: 100%; margin-left: 0; }
  form.search input { flex: 1; width: auto; }
  #search-suggestions { left: 0; max-width: none; width: auto; }
}
@media print {
  body { font-size: 10pt; color: #000; }
  header.site { background: none; color: #000; padding: 0; border-bottom: 1px solid #000; }
  header.site .brand { color: #000; }
  header.site nav, header.site form.search, .pager { display: none; }
  main { max-width: none; padding: 0; }
  .scroll { overflow: visible; }
  thead { display: table-header-group; }
  tr, .card, svg.chart, ul.record { break-inside: avoid; }
  /* A heading stays on the page of what it heads. */
  h1, h2, h3, h4 { break-after: avoid; page-break-after: avoid; }
  .scroll th:first-child, .scroll td:first-child, .scroll table.placed :is(th, td):nth-child(2) {
    position: static; box-shadow: none; }
  p.filter, p.csv { display: none; }
  a { color: inherit; text-decoration: none; }
  tbody tr:nth-child(even) td { background: none; }
  th[aria-sort] button::after { content: none; }
}
)css";
}

// A column counts as numeric only when every key is a number, empty or an en dash, so one word
// makes it sort as text. "+5" reads as 5, and blanks become null, which stays last in both
// directions. The first click on a numeric column gives descending order, on text ascending; later
// clicks flip aria-sort. Ties keep their present order through the index. In a plain table the
// filter pairs rows[i] with texts[i], which survives sorting because only the elements move; in a
// long list, sort replaces list.rows and update applies the kept match again.
std::string_view SortScript() {
  // Unfolding needs "<tbody>" followed by a newline and one row per line; a line break inside a
  // row would split it. With 400 rows, printing draws 150, 150 and 100. cellKey takes piece column
  // + 1 because piece 0 is what precedes the first cell. Search keys start with a space, so " an"
  // marks a word's beginning: "an li" scores 2 on "Anna Lind" and 1 on "Ivan Lind". Page links
  // come from places in the index, so its order must match the page numbers. Cancelling mousedown
  // keeps the box focused; otherwise blur would hide the suggestions before the click lands.
  return R"js(// Sorts a table by the column whose header is clicked; the next click reverses the order.
// Figures sort as numbers, most first; text sorts alphabetically; an empty cell or a dash
// always goes last. A filter box shows only the rows that hold every word typed into it,
// whatever the case and the accents of either. A long list comes as text, which costs the
// browser little to read: it is made into its table here, and its rows are drawn a few
// screens at a time as the reader scrolls. The search box of every page suggests the players
// and teams of the site's index (search-index.js) as one types.
// The pages read just as well without this script; the filter boxes show only with it.
(function () {
  "use strict";
  var chunk = 150;
  function keyOf(cell) {
    var key = cell.getAttribute("data-sort");
    return (key === null ? cell.textContent : key).trim();
  }
  function numberOf(text) {
    if (text === "" || text === "\u2013") return null;
    var n = Number(text.replace(/^\+/, ""));
    return isNaN(n) ? undefined : n;
  }
  // The five references of the pages' escaping, as the characters they stand for.
  var entities = { "&amp;": "&", "&lt;": "<", "&gt;": ">", "&quot;": "\"", "&#39;": "'" };
  function decoded(html) {
    return html.replace(/&(?:amp|lt|gt|quot|#39);/g, function (e) { return entities[e]; });
  }
  // A long list: each row's HTML, one a line, made into its element only once it is drawn;
  // the rows the filter leaves, and how many of those are drawn.
  function List(table, lines) {
    var list = this;
    this.body = table.tBodies[0];
    this.rows = lines.map(function (html) { return { html: html, element: null, text: null }; });
    this.match = null;
    this.update();
    function more() { list.more(); }
    window.addEventListener("scroll", more, { passive: true });
    window.addEventListener("resize", more);
    table.addEventListener("focusin", more);
    // A page printed holds every row the filter leaves.
    window.addEventListener("beforeprint", function () { list.more(true); });
  }
  List.prototype.update = function () {
    var match = this.match;
    this.shown = match ? this.rows.filter(match) : this.rows;
    this.body.textContent = "";
    this.drawn = 0;
    this.more();
  };
  // More rows while the list's end is within two screens of the window; `all`: every row.
  List.prototype.more = function (all) {
    while (this.drawn < this.shown.length &&
           (all || this.drawn === 0 || this.body.getBoundingClientRect().bottom < 3 * window.innerHeight)) {
      var rows = this.shown.slice(this.drawn, this.drawn + chunk);
      var unmade = rows.filter(function (row) { return !row.element; });
      if (unmade.length) {
        var made = document.createElement("template");
        made.innerHTML = "<table><tbody>" + unmade.map(function (row) { return row.html; }).join("\n") +
          "</tbody></table>";
        var elements = made.content.querySelector("tbody").rows;
        unmade.forEach(function (row, i) { row.element = elements[i]; });
      }
      var fragment = document.createDocumentFragment();
      rows.forEach(function (row) { fragment.appendChild(row.element); });
      this.body.appendChild(fragment);
      this.drawn += rows.length;
    }
  };
  // The text of a row of a long list, without its markup; its cells apart.
  function rowText(row) {
    if (row.text === null) row.text = folded(decoded(row.html.replace(/<[^>]*>/g, " ")));
    return row.text;
  }
  // The key of a cell of a row of a long list, as keyOf gives it for a cell drawn.
  function cellKey(row, column) {
    var cell = row.html.split(/<t[dh](?=[\s>])/)[column + 1];
    if (cell === undefined) return "";
    var sorted = /^[^>]*\sdata-sort="([^"]*)"/.exec(cell);
    return decoded(sorted ? sorted[1] : cell.slice(cell.indexOf(">") + 1).replace(/<[^>]*>/g, "")).trim();
  }
  function sort(table, column, header) {
    var list = table.qvrList;
    var body = table.tBodies[0];
    var rows = list ? list.rows : Array.prototype.slice.call(body.rows);
    var keys = rows.map(function (row, index) {
      if (list) return { row: row, index: index, text: cellKey(row, column) };
      var cell = row.cells[column];
      return { row: row, index: index, text: cell ? keyOf(cell) : "" };
    });
    var numeric = keys.every(function (k) { return numberOf(k.text) !== undefined; });
    var current = header.getAttribute("aria-sort");
    var descending = current ? current === "ascending" : numeric;
    keys.forEach(function (k) { k.value = numeric ? numberOf(k.text) : (k.text === "\u2013" ? null : k.text); });
    keys.sort(function (a, b) {
      if (a.value === null || b.value === null) {
        if (a.value === b.value) return a.index - b.index;
        return a.value === null ? 1 : -1;
      }
      var order = numeric ? a.value - b.value : a.value.localeCompare(b.value);
      if (descending) order = -order;
      return order || a.index - b.index;
    });
    Array.prototype.forEach.call(header.parentNode.cells, function (th) { th.removeAttribute("aria-sort"); });
    header.setAttribute("aria-sort", descending ? "descending" : "ascending");
    if (list) {
      list.rows = keys.map(function (k) { return k.row; });
      list.update();
      return;
    }
    var fragment = document.createDocumentFragment();
    keys.forEach(function (k) { fragment.appendChild(k.row); });
    body.appendChild(fragment);
  }
  function prepare(table) {
    if (!table.tHead || !table.tBodies.length) return;
    var headers = table.tHead.rows[table.tHead.rows.length - 1].cells;
    Array.prototype.forEach.call(headers, function (header, column) {
      var button = document.createElement("button");
      button.type = "button";
      while (header.firstChild) button.appendChild(header.firstChild);
      header.appendChild(button);
      button.addEventListener("click", function () { sort(table, column, header); });
    });
  }
  // The text of a long list becomes its table, in the place of the text: the table without
  // its rows, which the list keeps as text, a line each.
  function unfold(noscript) {
    var text = noscript.textContent;
    var start = text.indexOf("<tbody>\n"), end = text.lastIndexOf("</tbody>");
    if (start < 0 || end < start) return;
    var made = document.createElement("template");
    made.innerHTML = text.slice(0, start) + "<tbody></tbody>" + text.slice(end + 8);
    var table = made.content.querySelector("table");
    noscript.parentNode.replaceChild(made.content, noscript);
    var lines = text.slice(start + 8, end).split("\n").filter(function (line) { return line !== ""; });
    if (table && table.tBodies.length) table.qvrList = new List(table, lines);
  }
  // Letters without their accents, in lower case: "Muller" finds "M\u00fcller", "sorensen"
  // "S\u00f8rensen". What does not come apart into a letter and its marks is spelt out.
  var spelt = { "\u00f8": "o", "\u00e6": "ae", "\u0153": "oe", "\u00df": "ss", "\u00f0": "d", "\u0111": "d",
                "\u0142": "l", "\u00fe": "th", "\u0131": "i" };
  function folded(text) {
    return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase()
      .replace(/[\u00f8\u00e6\u0153\u00df\u00f0\u0111\u0142\u00fe\u0131]/g, function (c) { return spelt[c]; });
  }
  function wordsOf(text) { return folded(text).split(/\s+/).filter(Boolean); }
  // The words the search box sent, for the page its form goes to without the script.
  function asked() {
    var match = /[?&]q=([^&#]*)/.exec(location.search);
    if (!match) return "";
    try { return decodeURIComponent(match[1].replace(/\+/g, " ")); } catch (e) { return ""; }
  }
  function filter(input, first) {
    var table = document.getElementById(input.getAttribute("data-filter"));
    var box = input.closest("p");
    if (!table || !table.tBodies.length || !box) return;
    var list = table.qvrList;
    var rows = list ? list.rows : Array.prototype.slice.call(table.tBodies[0].rows);
    // A long list's texts are made as the first words are typed, not as the page opens.
    var texts = list ? null : rows.map(function (row) { return folded(row.textContent); });
    var count = document.createElement("output");
    box.appendChild(count);
    function apply() {
      var words = wordsOf(input.value);
      var match = function (row, i) {
        var text = list ? rowText(row) : texts[i];
        return words.every(function (word) { return text.indexOf(word) >= 0; });
      };
      var shown = 0;
      if (list) {
        list.match = words.length ? match : null;
        list.update();
        shown = list.shown.length;
      } else {
        rows.forEach(function (row, i) {
          var keep = match(row, i);
          if (row.hidden === keep) row.hidden = !keep;
          if (keep) shown += 1;
        });
      }
      count.textContent = words.length ? shown + " of " + rows.length : "";
    }
    input.addEventListener("input", apply);
    box.hidden = false;
    if (first && asked()) input.value = asked();
    apply();
  }
  // The search box: the names of search-index.js that hold every word typed, those that begin
  // with them first; arrows choose one, Enter goes to it. Enter on none sends the form to the
  // all-time players, whose filter takes the words.
  function search(form, index) {
    var input = form.querySelector("input");
    var entries = null;
    var found = [];
    var active = -1;
    var list = document.createElement("ul");
    list.id = "search-suggestions";
    list.setAttribute("role", "listbox");
    list.setAttribute("aria-label", "Players and teams");
    list.hidden = true;
    form.appendChild(list);
    input.setAttribute("role", "combobox");
    input.setAttribute("aria-autocomplete", "list");
    input.setAttribute("aria-controls", list.id);
    input.setAttribute("aria-expanded", "false");
    function entry(name, detail, href) {
      return { name: name, detail: detail, href: href, key: " " + folded(name) };
    }
    function made() {
      var all = [];
      index.teams.forEach(function (team, i) {
        var abbrev = decoded(team[1]);
        var e = entry(decoded(team[0]), abbrev ? "Team \u00b7 " + abbrev : "Team", "team-" + (i + 1) + ".html");
        e.key += " " + folded(abbrev);
        all.push(e);
      });
      index.players.forEach(function (player, i) {
        all.push(entry(decoded(player[0]), decoded(player[1]), "players/" + (i + 1) + ".html"));
      });
      return all;
    }
    // -1 for a name without every word; more for each word that begins one of its words.
    function score(key, words) {
      var points = 0;
      for (var i = 0; i < words.length; ++i) {
        if (key.indexOf(words[i]) < 0) return -1;
        if (key.indexOf(" " + words[i]) >= 0) points += 1;
      }
      return points;
    }
    function choose(at) {
      var options = list.children;
      if (active >= 0 && options[active]) options[active].removeAttribute("aria-selected");
      active = at;
      if (active >= 0 && options[active]) {
        options[active].setAttribute("aria-selected", "true");
        input.setAttribute("aria-activedescendant", options[active].id);
        options[active].scrollIntoView({ block: "nearest" });
      } else {
        input.removeAttribute("aria-activedescendant");
      }
    }
    function close() {
      choose(-1);
      list.hidden = true;
      input.setAttribute("aria-expanded", "false");
    }
    function go(e) { location.href = new URL(e.href, document.baseURI).href; }
    function suggest() {
      var words = wordsOf(input.value);
      entries = entries || made();
      var scored = [];
      if (words.length) {
        entries.forEach(function (e, i) {
          var points = score(e.key, words);
          if (points >= 0) scored.push({ e: e, points: points, i: i });
        });
        scored.sort(function (a, b) { return b.points - a.points || a.i - b.i; });
      }
      found = scored.slice(0, 8).map(function (s) { return s.e; });
      list.textContent = "";
      active = -1;
      input.removeAttribute("aria-activedescendant");
      found.forEach(function (e, i) {
        var option = document.createElement("li");
        option.id = "search-suggestion-" + i;
        option.setAttribute("role", "option");
        var name = document.createElement("span");
        name.textContent = e.name;
        var detail = document.createElement("span");
        detail.className = "detail";
        detail.textContent = e.detail;
        option.appendChild(name);
        option.appendChild(detail);
        option.addEventListener("mousedown", function (event) { event.preventDefault(); });
        option.addEventListener("click", function () { go(e); });
        list.appendChild(option);
      });
      list.hidden = found.length === 0;
      input.setAttribute("aria-expanded", found.length ? "true" : "false");
    }
    input.addEventListener("input", suggest);
    input.addEventListener("focus", function () { if (input.value) suggest(); });
    input.addEventListener("blur", close);
    input.addEventListener("keydown", function (event) {
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        if (list.hidden) suggest();
        if (!found.length) return;
        event.preventDefault();
        // Past the last, the box itself again, then the first.
        var next = active + (event.key === "ArrowDown" ? 1 : -1);
        choose(next >= found.length ? -1 : next < -1 ? found.length - 1 : next);
      } else if (event.key === "Enter" && active >= 0 && found[active]) {
        event.preventDefault();
        go(found[active]);
      } else if (event.key === "Escape" && !list.hidden) {
        event.preventDefault();
        close();
      }
    });
  }
  function start() {
    Array.prototype.forEach.call(document.querySelectorAll("noscript.long-list"), unfold);
    Array.prototype.forEach.call(document.querySelectorAll("table.sortable"), prepare);
    Array.prototype.forEach.call(document.querySelectorAll("input[data-filter]"), function (input, i) {
      filter(input, i === 0);
    });
    var form = document.querySelector("form.search");
    if (form && window.qvrSearch) search(form, window.qvrSearch);
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
)js";
}

}  // namespace qvr::site
