// For the browser test only: the page's # is WORDS=NAME or WORDS=NAME=go. Types the words into
// the search box of the page's header, as a person would, presses the down arrow until the
// suggestion of the name is chosen (the second suggestion, for the name "second"), and writes
// into the page the suggestions shown, the one chosen and whether the box says its list is
// open; with "go", then presses Enter, which goes to the page chosen. Without "go" the
// suggestions stay open, for a screenshot.
(function () {
  "use strict";
  var asked = decodeURIComponent(location.hash.slice(1)).split("=");
  var input = document.getElementById("site-search");
  var list = document.getElementById("search-suggestions");
  if (!input || !list) {
    document.body.setAttribute("data-search", "||no search box made");
    return;
  }
  input.focus();
  input.value = asked[0];
  input.dispatchEvent(new Event("input", { bubbles: true }));
  var options = Array.prototype.slice.call(list.querySelectorAll("[role=option]"));
  var names = options.map(function (o) { return o.firstChild.textContent; });
  var chosen = "";
  var wanted = asked[1] === "second" ? names[1] : asked[1];
  for (var i = 0; i < options.length && wanted && chosen !== wanted; ++i) {
    input.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", bubbles: true, cancelable: true }));
    var active = document.getElementById(input.getAttribute("aria-activedescendant") || "");
    chosen = active && active.getAttribute("aria-selected") === "true" ? active.firstChild.textContent : "";
  }
  document.body.setAttribute("data-search", names.length + "|" + names.join(",") + "|" + chosen + "|" +
                             input.getAttribute("aria-expanded"));
  if (chosen && asked[2] === "go") {
    input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
  }
})();
