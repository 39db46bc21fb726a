/*
 * Paints each picture with vector calls, once per size. A picture's function hands Drawn a lambda
 * that draws on a square of 32 units; Drawn runs it on a fresh pixmap for each entry of kSizes,
 * with the painter scaled to fit, and gathers the results in one QIcon. Each run gets a new
 * painter, so a lambda has to set the pens and brushes it relies on. Nothing is cached: a call
 * paints anew, and since it paints on pixmaps the application object must exist first.
 */
#include "gui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qvr::gui {

namespace {

constexpr int kSize = 32;

// The sizes a picture is drawn at, rather than scaled from one size: those of the Windows
// icons, made from these pictures, for every scale of monitor.
constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

// `draw` draws on a square of kSize.
template <class Draw>
QIcon Drawn(Draw draw) {
  QIcon icon;
  for (const int size : kSizes) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until it is filled; clear pixels let the background
    // show around the shape.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Turns units into pixels: at size 16 the factor is 0.5, so a pen of 1 is half a pixel wide;
    // at 256 it is 8.
    painter.scale(static_cast<double>(size) / kSize, static_cast<double>(size) / kSize);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

}  // namespace

QIcon OutputsIcon() {
  return Drawn([](QPainter& p) {
    QPainterPath page;
    // Edges at .5 let a pen 1 wide fill whole pixels at size 32: centred on 6.5, it covers 6 to 7.
    page.moveTo(6.5, 2.5);
    page.lineTo(20.5, 2.5);
    page.lineTo(26.5, 8.5);
    page.lineTo(26.5, 29.5);
    page.lineTo(6.5, 29.5);
    page.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(210, 210, 210));
    p.drawPolygon(QPolygonF({QPointF(20.5, 2.5), QPointF(20.5, 8.5), QPointF(26.5, 8.5)}));
    p.setPen(QPen(kNavy, 2));
    // Lines at 13, 17, 21 and 25; the last ends at 17 instead of 23, as a paragraph does.
    for (int y = 13; y <= 25; y += 4) p.drawLine(QPointF(10, y), QPointF(y == 25 ? 17 : 23, y));
  });
}

QIcon RosterIcon() {
  return Drawn([](QPainter& p) {
    QPainterPath shirt;
    shirt.moveTo(11, 3);
    shirt.lineTo(21, 3);
    shirt.lineTo(30, 9);
    shirt.lineTo(27, 15);
    shirt.lineTo(24, 13);
    shirt.lineTo(24, 29);
    shirt.lineTo(8, 29);
    shirt.lineTo(8, 13);
    shirt.lineTo(5, 15);
    shirt.lineTo(2, 9);
    shirt.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kMaroon);
    p.drawPath(shirt);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(8, 24), QPointF(24, 24));
    QFont font = p.font();
    // In pixels, not points, so that the digit depends on the square alone: 11 becomes 88 at size
    // 256.
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(8, 8, 16, 14), Qt::AlignCenter, QStringLiteral("9"));
  });
}

QIcon DatabaseIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    // From the bottom up, with tops at 19, 12 and 5, so that each layer covers the upper part of
    // the one beneath.
    for (int layer = 2; layer >= 0; --layer) {
      const qreal top = 5 + layer * 7;
      p.setBrush(layer == 0 ? QColor(90, 130, 200) : kNavy);
      p.drawRect(QRectF(5.5, top + 3, 21, 7));
      // Paints over the box's upper outline but keeps its black sides: the fill starts at 6, where
      // the left line ends.
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(6, top + 2, 20, 8));
      p.setPen(QPen(Qt::black, 1));
      p.drawEllipse(QRectF(5.5, top + 6, 21, 7));
      p.setBrush(QColor(170, 195, 235));
      p.drawEllipse(QRectF(5.5, top, 21, 7));
    }
  });
}

QIcon AboutIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(QPen(kNavy, 2));
    p.setBrush(QColor(225, 232, 250));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(QRectF(14, 7.5, 4, 4));
    p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
  });
}

QIcon HistoryIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(QPen(kNavy, 2));
    p.setBrush(QColor(225, 232, 250));
    p.drawEllipse(QRectF(5, 5, 24, 24));
    p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(17, 10));
    p.drawLine(QPointF(17, 17), QPointF(22, 20));
    // The arrow of an undo, turning back against the clock.
    p.setPen(QPen(kMaroon, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, anticlockwise when positive: from 90, the top,
    // through 120 to 210, at the lower left.
    p.drawArc(QRectF(1.5, 1.5, 14, 14), 90 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kMaroon);
    p.drawPolygon(QPolygonF({QPointF(5.5, 0.5), QPointF(11.5, 1.5), QPointF(7, 6)}));
  });
}

QIcon SeasonIcon() {
  return Drawn([](QPainter& p) {
    // The page, its navy head and the two rings it hangs from.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 5.5, 25, 23));
    p.setBrush(kNavy);
    p.drawRect(QRectF(3.5, 5.5, 25, 6));
    p.setPen(QPen(QColor(90, 90, 90), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 3), QPointF(10, 8));
    p.drawLine(QPointF(22, 3), QPointF(22, 8));
    // Its days, three rows of four; the days gone by ticked off in maroon.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        // The first row and two days of the second: six of the twelve.
        const bool gone = row == 0 || (row == 1 && column < 2);
        p.setBrush(gone ? kMaroon : QColor(170, 195, 235));
        p.drawRect(QRectF(6 + column * 5.5, 14 + row * 4.5, 3.5, 3));
      }
    }
  });
}

QIcon ProgramIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(QPen(QColor(140, 90, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(17, 24));
    // Shaft and blade share the point (17, 24), where the round caps close the joint.
    p.drawLine(QPointF(17, 24), QPointF(27, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(3, 22, 10, 6));
  });
}

}  // namespace qvr::gui
