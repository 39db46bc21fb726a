// For the browser test only: types the words after the page's # (two words when there is
// none; none for "#asked") into the players' filter box, as a person would, and writes into the page how many rows
// are left shown, of how many the list holds, and their names. A long list draws only some of
// its rows at a time: how many it holds is what its filter says it left them of ("1 of 330").
(function () {
  "use strict";
  var input = document.querySelector("input[data-filter]");
  if (!input || input.closest("p").hidden) {
    document.body.setAttribute("data-filtered", "||no filter box shown");
    return;
  }
  var table = document.getElementById(input.getAttribute("data-filter"));
  var drawn = table.tBodies[0].rows.length;
  // "#asked": the words came with the page's address, from a search box without the script.
  if (location.hash !== "#asked") {
    input.value = decodeURIComponent(location.hash.slice(1)) || "o'neil SONS";
    input.dispatchEvent(new Event("input"));
  } else {
    drawn = Infinity;
  }
  var rows = Array.prototype.slice.call(table.tBodies[0].rows);
  var shown = rows.filter(function (row) { return !row.hidden; });
  var names = shown.map(function (row) { return row.cells[0].textContent.trim(); }).join(",");
  var said = /^(\d+) of (\d+)$/.exec(input.closest("p").querySelector("output").textContent);
  var total = said ? Number(said[2]) : rows.length;
  if (said && Number(said[1]) !== shown.length) names += " (the box says " + said[0] + ")";
  if (drawn < Math.min(total, 100)) names += " (only " + drawn + " rows drawn before filtering)";
  document.body.setAttribute("data-filtered", shown.length + "|" + total + "|" + names);
})();
