/*
 * Builds one table in two forms, HTML and CSV, from the same calls, so that both hold the same
 * rows in the same order. A constructor makes the headings, then Row() opens a row and the cell
 * methods fill it, while Totals() turns the cells that follow into a row of their own. A row is
 * ended by the next Row() or by the end of the table, so the pieces fit only in the order start,
 * rows, end. Html() and Csv() join them in one go; the Take methods hand over the rows so far and
 * empty the buffers.
 */
#include "site/figure_table.h"

#include <charconv>

#include "site/html.h"

namespace qvr::site {

namespace {

// A cell's start, as `<td class="n">` or, with a key to sort by, `<td class="n" data-sort="`:
// one piece each, for the cells of every table of every page.
struct CellStart {
  std::string_view plain;
  std::string_view sorted;
};

// The first index is 0 for td and 1 for th, the second is the kind. A sorted piece ends inside the
// open quote of data-sort, which AppendCell() closes after the key.
constexpr CellStart kCellStarts[2][3] = {
    {{"<td class=\"n\">", "<td class=\"n\" data-sort=\""},
     {"<td class=\"name\">", "<td class=\"name\" data-sort=\""},
     {"<td>", "<td data-sort=\""}},
    {{"<th class=\"n\">", "<th class=\"n\" data-sort=\""},
     {"<th class=\"name\">", "<th class=\"name\" data-sort=\""},
     {"<th>", "<th data-sort=\""}},
};

// `kind` is 0 for a figure, 1 for a name and 2 for other text, as kCellStarts has them.
void AppendCell(std::string& out, bool heading, size_t kind, std::string_view sort, std::string_view html) {
  const CellStart& start = kCellStarts[heading ? 1 : 0][kind];
  // An empty key leaves the attribute out altogether. Neither the key nor the cell's contents are
  // escaped here, so both must come ready for markup.
  if (sort.empty()) {
    out += start.plain;
  } else {
    out += start.sorted;
    out += sort;
    out += "\">";
  }
  out += html;
  out += heading ? "</th>" : "</td>";
}

}  // namespace

namespace {

// Writes a column's heading to both heads, so that they stay in step. The CSV text is quoted as
// text even over a column of figures, so a heading +/- is written as '+/- there.
void AppendHeading(std::string& head, std::string& csv, std::string_view html, std::string_view title, bool figure,
                   std::string_view text, bool first) {
  head += figure ? "<th scope=\"col\" class=\"n\"" : "<th scope=\"col\"";
  if (!title.empty()) {
    head += " title=\"";
    head += title;
    head += '"';
  }
  head += '>';
  head += html;
  head += "</th>";
  if (!first) csv += ',';
  AppendCsvField(csv, text, false);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // so that a spreadsheet reads the names as UTF-8

}  // namespace

// csv_ is set from the member csvName_, as the argument has been moved from by then; that works
// because csvName_ is declared before csv_. The first column is told by its address, so two equal
// headings do no harm.
FigureTable::FigureTable(std::span<const Column> columns, std::string csvName)
    : csvHead_(kByteOrderMark), csvName_(std::move(csvName)), csv_(!csvName_.empty()) {
  for (const Column& c : columns) AppendHeading(head_, csvHead_, c.heading, c.title, c.figure, c.heading, &c == columns.data());
  csvHead_ += "\r\n";
}

FigureTable::FigureTable(const std::vector<Heading>& headings, std::string csvName)
    : csvHead_(kByteOrderMark), csvName_(std::move(csvName)), csv_(!csvName_.empty()) {
  for (const Heading& h : headings) AppendHeading(head_, csvHead_, h.html, h.title, h.figure, h.text, &h == headings.data());
  csvHead_ += "\r\n";
}

// Takes over the headings alone, no rows or totals. The CSV's first line is made even for a table
// without a file name, so such a table can still be the pattern for tables that have one.
FigureTable::FigureTable(const FigureTable& columns, std::string csvName)
    : head_(columns.head_), csvHead_(columns.csvHead_), csvName_(std::move(csvName)), csv_(!csvName_.empty()) {}

void FigureTable::Row(std::string_view attributes) {
  // Ends the row before, not the new one; the last row stays open until HtmlEnd() and CsvEnd().
  // rows_ also counts rows already taken out, so the first Row() after a Take call still writes
  // the end that the piece given out lacks.
  if (rows_ > 0) {
    body_ += "</tr>\n";
    if (csv_) csvBody_ += "\r\n";
  }
  ++rows_;
  body_ += "<tr";
  body_ += attributes;
  body_ += '>';
  inTotals_ = false;
  firstCell_ = true;
}

// The totals get buffers of their own, so they follow the rows even when those were taken out
// earlier. A second call drops the totals entered before, and the next Row() sends cells to the
// body again. rows_ is left alone, so a table with nothing but totals still counts as empty in
// Html().
void FigureTable::Totals() {
  totals_.clear();
  csvTotals_.clear();
  totalled_ = true;
  inTotals_ = true;
  firstCell_ = true;
}

void FigureTable::AddCsvField(std::string_view text, bool figure) {
  std::string& csv = inTotals_ ? csvTotals_ : csvBody_;
  if (!firstCell_) csv += ',';
  AppendCsvField(csv, text, figure);
}

void FigureTable::Add(Kind kind, std::string_view html, std::string_view text, std::string_view sort) {
  // The first cell of the totals is the heading of their row.
  const bool heading = inTotals_ && firstCell_;
  AppendCell(inTotals_ ? totals_ : body_, heading, kind == Kind::Figure ? 0 : kind == Kind::Name ? 1 : 2, sort, html);
  if (csv_) AddCsvField(text, kind == Kind::Figure);
  // Cleared last, because the choice of a heading cell and the comma in AddCsvField() both depend
  // on it.
  firstCell_ = false;
}

void FigureTable::Name(std::string_view html, std::string_view text, std::string_view sort) {
  Add(Kind::Name, html, text, sort);
}

void FigureTable::Text(std::string_view html, std::string_view text, std::string_view sort) {
  Add(Kind::Text, html, text, sort);
}

void FigureTable::Figure(std::string_view html, std::string_view text, std::string_view sort) {
  Add(Kind::Figure, html, text, sort);
}

void FigureTable::Number(int64_t value) {
  // The longest int64_t takes 20 characters with its minus, so the conversion cannot run out of
  // room.
  char digits[24];
  const std::string_view text(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  const bool heading = inTotals_ && firstCell_;
  AppendCell(inTotals_ ? totals_ : body_, heading, 0, {}, text);
  // Digits need no quotes in a CSV file.
  if (csv_) {
    // A negative figure goes in bare, as -5 and not '-5, just as AppendCsvField() writes a figure.
    std::string& csv = inTotals_ ? csvTotals_ : csvBody_;
    if (!firstCell_) csv += ',';
    csv += text;
  }
  firstCell_ = false;
}

void FigureTable::Position(uint8_t code) {
  std::string html;
  AppendPosition(html, code);
  // Sorted by code, so that the positions keep their usual order.
  char digits[4];
  // A code has three digits at most, 255, so four characters are enough.
  const std::string_view sort(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits));
  Add(Kind::Text, html, PositionLabel(code), sort);
}

std::string FigureTable::HtmlStart(std::string_view tableClass, std::string_view id) const {
  std::string out = "<div class=\"scroll\"><table";
  if (!id.empty()) {
    out += " id=\"";
    out += id;
    out += '"';
  }
  if (!tableClass.empty()) {
    out += " class=\"";
    out += tableClass;
    out += '"';
  }
  out += ">\n<thead><tr>";
  out += head_;
  out += "</tr></thead>\n<tbody>\n";
  return out;
}

void FigureTable::TakeHtmlRows(std::string& out) {
  out += body_;
  // rows_ keeps its count, which is how HtmlEnd() knows that a row is still open.
  body_.clear();
}

std::string FigureTable::HtmlEnd(std::string_view afterTable) const {
  std::string out = rows_ > 0 ? "</tr>\n</tbody>\n" : "</tbody>\n";
  if (totalled_) {
    out += "<tfoot><tr>";
    out += totals_;
    out += "</tr></tfoot>\n";
  }
  out += "</table></div>\n";
  out += afterTable;
  if (!csvName_.empty()) out += CsvLink(csvName_);
  return out;
}

std::string FigureTable::Html(std::string_view tableClass, std::string_view id) const {
  // The note replaces everything, the totals and the CSV link included.
  if (rows_ == 0) return "<p class=\"note\">Nobody.</p>\n";
  std::string out = HtmlStart(tableClass, id);
  out += body_;
  out += HtmlEnd();
  return out;
}

std::string FigureTable::CsvEnd() const {
  // Closes the line that Row() left open. Without rows there is nothing to close, as the header
  // line already has its CR LF.
  std::string out = rows_ > 0 ? "\r\n" : "";
  if (totalled_) out += csvTotals_ + "\r\n";
  return out;
}

std::string FigureTable::Csv() const { return csvHead_ + csvBody_ + CsvEnd(); }

void FigureTable::AddCsv(CsvFiles* files) const {
  if (files && !csvName_.empty()) files->emplace_back(std::string(kCsvFolder) + "/" + csvName_, Csv());
}

void FigureTable::TakeCsvRows(std::string& out) {
  out += csvBody_;
  csvBody_.clear();
}

void AppendCsvField(std::string& out, std::string_view text, bool figure) {
  // Text that a spreadsheet would take for a formula stays text behind a '.
  const bool guarded = !figure && !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
  // A space at either end calls for quotes too, as do a comma, a quote and a line break.
  const bool plain = text.find_first_of(",\"\r\n") == std::string_view::npos &&
                     (text.empty() || ((guarded || text.front() != ' ') && text.back() != ' '));
  if (plain) {
    if (guarded) out += '\'';
    out += text;
    return;
  }
  out += '"';
  // The ' goes inside the quotes, so the text =a,b is written as "'=a,b".
  if (guarded) out += '\'';
  for (const char c : text) {
    // A quote within the text is doubled: 6"2 becomes "6""2".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string CsvField(std::string_view text, bool figure) {
  std::string field;
  AppendCsvField(field, text, figure);
  return field;
}

// The link is relative to the page, and the name goes into it as it is, so it must need no
// escaping.
std::string CsvLink(std::string_view csvName) {
  return "<p class=\"csv\"><a href=\"" + std::string(kCsvFolder) + "/" + std::string(csvName) + "\">These figures as CSV</a></p>\n";
}

}  // namespace qvr::site
