// Writes the window's pictures as Windows icon files, for the resources of both Windows
// programs: the same drawings as the Qt window's, so both windows show one set of pictures.
// Usage: qvr_write_icons FOLDER   (the generated files are kept in src/resources/windows/icons)
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <vector>

#include "gui/icons.h"

namespace {

void Put16(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, qint64 value) {
  Put16(out, static_cast<int>(value & 0xFFFF));
  Put16(out, static_cast<int>((value >> 16) & 0xFFFF));
}

// One icon image as the icon format stores it: a 32-bit bottom-up bitmap with its alpha, and
// the one-bit mask that older parts of Windows draw with.
QByteArray IconImage(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int size = image.width();
  QByteArray out;
  Put32(out, 40);         // header size
  Put32(out, size);       // width
  Put32(out, size * 2);   // height: the colours and the mask
  Put16(out, 1);          // planes
  Put16(out, 32);         // bits per pixel
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // no compression; sizes and colours unused
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      out.append(static_cast<char>(c.blue()));
      out.append(static_cast<char>(c.green()));
      out.append(static_cast<char>(c.red()));
      out.append(static_cast<char>(c.alpha()));
    }
  }
  const int maskRow = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    QByteArray row(maskRow, '\0');
    for (int x = 0; x < size; ++x)
      if (qAlpha(image.pixel(x, y)) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    out.append(row);
  }
  return out;
}

// The largest image is kept as PNG, as Windows reads it: as a bitmap it would be a quarter of
// a megabyte.
QByteArray PngImage(const QImage& picture) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
  return out;
}

bool WriteIcon(const QString& path, const QIcon& icon, const std::vector<int>& sizes) {
  std::vector<QByteArray> images;
  for (const int size : sizes) {
    const QImage picture = icon.pixmap(size, size).toImage().scaled(size, size);
    images.push_back(size >= 256 ? PngImage(picture) : IconImage(picture));
  }
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<int>(images.size()));
  qint64 offset = 6 + 16 * static_cast<qint64>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // 256 is written as 0, as the format says.
    out.append(static_cast<char>(sizes[i] & 0xFF));
    out.append(static_cast<char>(sizes[i] & 0xFF));
    out.append('\0');  // no palette
    out.append('\0');
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, images[i].size());
    Put32(out, offset);
    offset += images[i].size();
  }
  for (const QByteArray& image : images) out.append(image);
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvr_write_icons FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const struct {
    const char* name;
    QIcon (*draw)();
    std::vector<int> sizes;
  } icons[] = {
      // The tool bar's, at the sizes of its pictures at 96, 120 and 144 dpi.
      {"outputs.ico", qvr::gui::OutputsIcon, {32, 40, 48}},
      {"roster.ico", qvr::gui::RosterIcon, {32, 40, 48}},
      {"database.ico", qvr::gui::DatabaseIcon, {32, 40, 48}},
      {"about.ico", qvr::gui::AboutIcon, {32, 40, 48}},
      {"history.ico", qvr::gui::HistoryIcon, {32, 40, 48}},
      {"season.ico", qvr::gui::SeasonIcon, {32, 40, 48}},
      // The program's, at every size Windows shows a program's icon at.
      {"program.ico", qvr::gui::ProgramIcon, {16, 20, 24, 32, 40, 48, 64, 256}},
  };
  for (const auto& icon : icons) {
    if (!WriteIcon(folder + QLatin1Char('/') + QLatin1String(icon.name), icon.draw(), icon.sizes)) {
      std::fprintf(stderr, "qvr_write_icons: cannot write %s in %s\n", icon.name, argv[1]);
      return 1;
    }
  }
  return 0;
}
