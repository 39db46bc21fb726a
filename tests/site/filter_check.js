// For the browser test only: types the words after the page's # (two words when there is
// none) into the players' filter box, as a person would, and writes into the page how many rows
// are left shown, of how many, and their names.
(function () {
  "use strict";
  var input = document.querySelector("input[data-filter]");
  if (!input || input.closest("p").hidden) {
    document.body.setAttribute("data-filtered", "||no filter box shown");
    return;
  }
  var table = document.getElementById(input.getAttribute("data-filter"));
  input.value = decodeURIComponent(location.hash.slice(1)) || "o'neil SONS";
  input.dispatchEvent(new Event("input"));
  var rows = Array.prototype.slice.call(table.tBodies[0].rows);
  var shown = rows.filter(function (row) { return !row.hidden; });
  var names = shown.map(function (row) { return row.cells[0].textContent.trim(); }).join(",");
  document.body.setAttribute("data-filtered", shown.length + "|" + rows.length + "|" + names);
})();
