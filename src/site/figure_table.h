// A table of figures as a page shows it, sortable, with its first column kept in view on a
// narrow screen, and the same figures as a CSV file beside the page, linked from the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "site/page_parts.h"

namespace qvr::site {

// The CSV files a page comes with: each one's name in the site's folder and its contents.
using CsvFiles = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kCsvFolder = "csv";

class FigureTable {
 public:
  struct Heading {
    std::string html;   // as the header shows it, escaped
    std::string title;  // the long name, escaped; empty when the heading says it all
    bool figure = true;
    std::string text;   // as the CSV's first line holds it
  };

  // `csvName` is the CSV file's name inside the CSV folder ("standings.csv"); empty for none.
  FigureTable(std::span<const Column> columns, std::string csvName);
  FigureTable(const std::vector<Heading>& headings, std::string csvName);
  // A table of the columns of `columns`, a table without rows: its headings are made once for
  // the tables that many pages have alike.
  FigureTable(const FigureTable& columns, std::string csvName);

  // Starts a row; `attributes` go into its <tr> as they are: ` id="p3" class="best"`.
  void Row(std::string_view attributes = {});
  // The cells of the row, in the order of the columns. `html` is escaped already; `text` is what
  // the CSV holds; `sort` is the key the table sorts by where the shown text is not.
  void Name(std::string_view html, std::string_view text, std::string_view sort = {});
  void Text(std::string_view html, std::string_view text, std::string_view sort = {});
  void Figure(std::string_view html, std::string_view text, std::string_view sort = {});
  void Number(int64_t value);
  void Position(uint8_t code);
  // The row of totals under the others, which sorting leaves where it is; its first cell is
  // the row's heading.
  void Totals();

  size_t rows() const { return rows_; }
  const std::string& csvName() const { return csvName_; }

  // The table in its scrolling box, and the link to its CSV file; `id` names the table. A
  // table without rows says so instead.
  std::string Html(std::string_view tableClass = "sortable", std::string_view id = {}) const;
  // The CSV file: a header line and a line per row, UTF-8, comma-separated, CR LF line ends.
  std::string Csv() const;
  // Adds the CSV file to `files`, when the table has one.
  void AddCsv(CsvFiles* files) const;

  // A table too large to hold, given out as it is made: its beginning, then the rows made so
  // far, taken out of the table again and again, then its end; the same bytes as Html() gives
  // for a table that has rows. Its CSV file likewise: its first line, the rows' lines taken as
  // the rows are, then its end, the same bytes as Csv().
  std::string HtmlStart(std::string_view tableClass, std::string_view id) const;
  void TakeHtmlRows(std::string& out);
  // `afterTable` goes between the table's box and the link to its CSV file.
  std::string HtmlEnd(std::string_view afterTable = {}) const;
  const std::string& CsvStart() const { return csvHead_; }
  void TakeCsvRows(std::string& out);
  std::string CsvEnd() const;

 private:
  enum class Kind { Name, Text, Figure };
  void Add(Kind kind, std::string_view html, std::string_view text, std::string_view sort);
  void AddCsvField(std::string_view text, bool figure);

  std::string head_;     // the heading cells
  std::string csvHead_;  // the CSV's first line
  std::string csvName_;
  bool csv_ = false;     // whether the CSV's lines are made
  size_t rows_ = 0;
  bool inTotals_ = false;
  bool totalled_ = false;
  bool firstCell_ = true;
  std::string body_;     // the rows made, each but the last with its end
  std::string csvBody_;
  std::string totals_;   // the cells of the row of totals
  std::string csvTotals_;
};

// A CSV field as RFC 4180 writes it. Text that a spreadsheet would take for a formula (it
// starts with =, +, -, @ or a control character) is written after a ' so that it stays text.
std::string CsvField(std::string_view text, bool figure);
void AppendCsvField(std::string& out, std::string_view text, bool figure);

// The link to a table's CSV file, for tables a page writes by itself.
std::string CsvLink(std::string_view csvName);

}  // namespace qvr::site
