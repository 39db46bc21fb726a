#include "site/figure_table.h"

#include "site/html.h"

namespace qvr::site {

namespace {

void AppendCell(std::string& out, const char* tag, std::string_view cls, std::string_view sort, std::string_view html) {
  out += '<';
  out += tag;
  if (!cls.empty()) {
    out += " class=\"";
    out += cls;
    out += '"';
  }
  if (!sort.empty()) {
    out += " data-sort=\"";
    out += sort;
    out += '"';
  }
  out += '>';
  out += html;
  out += "</";
  out += tag;
  out += '>';
}

}  // namespace

FigureTable::FigureTable(std::span<const Column> columns, std::string csvName) : csvName_(std::move(csvName)) {
  for (const Column& c : columns)
    headings_.push_back({std::string(c.heading), std::string(c.title), c.figure, std::string(c.heading)});
}

FigureTable::FigureTable(std::vector<Heading> headings, std::string csvName)
    : headings_(std::move(headings)), csvName_(std::move(csvName)) {}

void FigureTable::Row(std::string attributes) {
  rows_.push_back({std::move(attributes), {}});
  inTotals_ = false;
}

void FigureTable::Totals() {
  totals_ = TableRow{};
  inTotals_ = true;
}

void FigureTable::Add(Kind kind, std::string html, std::string text, std::string sort) {
  TableRow& row = inTotals_ ? *totals_ : rows_.back();
  row.cells.push_back({kind, std::move(html), std::move(text), std::move(sort)});
}

void FigureTable::Name(std::string html, std::string text, std::string sort) {
  Add(Kind::Name, std::move(html), std::move(text), std::move(sort));
}

void FigureTable::Text(std::string html, std::string text, std::string sort) {
  Add(Kind::Text, std::move(html), std::move(text), std::move(sort));
}

void FigureTable::Figure(std::string html, std::string text, std::string sort) {
  Add(Kind::Figure, std::move(html), std::move(text), std::move(sort));
}

void FigureTable::Number(int64_t value) {
  std::string text = NumberText(value);
  Add(Kind::Figure, text, text, {});
}

void FigureTable::Position(uint8_t code) {
  std::string html;
  AppendPosition(html, code);
  // Sorted by code, so that the positions keep their usual order.
  Add(Kind::Text, std::move(html), PositionLabel(code), NumberText(code));
}

std::string FigureTable::Html(std::string_view tableClass, std::string_view id) const {
  if (rows_.empty()) return "<p class=\"note\">Nobody.</p>\n";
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
  for (const Heading& h : headings_) {
    out += h.figure ? "<th scope=\"col\" class=\"n\"" : "<th scope=\"col\"";
    if (!h.title.empty()) out += " title=\"" + h.title + "\"";
    out += ">" + h.html + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  const auto cells = [&](const TableRow& row, bool heading) {
    for (size_t i = 0; i < row.cells.size(); ++i) {
      const Cell& c = row.cells[i];
      const char* cls = c.kind == Kind::Figure ? "n" : c.kind == Kind::Name ? "name" : "";
      AppendCell(out, heading && i == 0 ? "th" : "td", cls, c.sort, c.html);
    }
  };
  for (const TableRow& row : rows_) {
    out += "<tr" + row.attributes + ">";
    cells(row, false);
    out += "</tr>\n";
  }
  out += "</tbody>\n";
  if (totals_) {
    out += "<tfoot><tr>";
    cells(*totals_, true);
    out += "</tr></tfoot>\n";
  }
  out += "</table></div>\n";
  if (!csvName_.empty()) out += CsvLink(csvName_);
  return out;
}

std::string CsvField(std::string_view text, bool figure) {
  std::string field(text);
  if (!figure && !field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos)
    field.insert(field.begin(), '\'');
  if (field.find_first_of(",\"\r\n") == std::string::npos && (field.empty() || (field.front() != ' ' && field.back() != ' ')))
    return field;
  std::string quoted = "\"";
  for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string FigureTable::Csv() const {
  std::string csv = "\xEF\xBB\xBF";  // so that a spreadsheet reads the names as UTF-8
  for (size_t i = 0; i < headings_.size(); ++i) csv += (i > 0 ? "," : "") + CsvField(headings_[i].text, false);
  csv += "\r\n";
  const auto line = [&](const TableRow& row) {
    for (size_t i = 0; i < row.cells.size(); ++i)
      csv += (i > 0 ? "," : "") + CsvField(row.cells[i].text, row.cells[i].kind == Kind::Figure);
    csv += "\r\n";
  };
  for (const TableRow& row : rows_) line(row);
  if (totals_) line(*totals_);
  return csv;
}

void FigureTable::AddCsv(CsvFiles* files) const {
  if (files && !csvName_.empty()) files->emplace_back(std::string(kCsvFolder) + "/" + csvName_, Csv());
}

std::string CsvLink(std::string_view csvName) {
  return "<p class=\"csv\"><a href=\"" + std::string(kCsvFolder) + "/" + std::string(csvName) + "\">These figures as CSV</a></p>\n";
}

}  // namespace qvr::site
