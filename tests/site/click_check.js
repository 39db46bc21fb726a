// For the browser test only: clicks the "G" header of the skaters' season table twice, as a
// person would, and writes the goals column as it stood before and after each click into the
// page, where the test reads it back.
(function () {
  "use strict";
  var table = null;
  var column = -1;
  Array.prototype.forEach.call(document.querySelectorAll("table.sortable"), function (t) {
    if (table) return;
    Array.prototype.forEach.call(t.tHead.rows[0].cells, function (th, i) {
      if (!table && th.textContent.trim() === "G") {
        table = t;
        column = i;
      }
    });
  });
  if (!table) {
    document.body.setAttribute("data-check", "no table with a G column");
    return;
  }
  var header = table.tHead.rows[0].cells[column];
  function goals() {
    return Array.prototype.map.call(table.tBodies[0].rows, function (row) {
      return row.cells[column].textContent.trim();
    }).join(",");
  }
  var before = goals();
  var button = header.querySelector("button");
  if (!button) {
    document.body.setAttribute("data-check", "the header is no button");
    return;
  }
  button.click();
  var first = goals() + ";" + header.getAttribute("aria-sort");
  button.click();
  var second = goals() + ";" + header.getAttribute("aria-sort");
  document.body.setAttribute("data-check", before + "|" + first + "|" + second);
})();
