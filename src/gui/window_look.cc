#include "gui/window_look.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace qvr::gui {

namespace {

// The captions were made to fit the buttons in Tahoma at 8 points. Where it is missing, a
// condensed face a little smaller takes about the same room.
QFont NarrowFont() {
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return QFont(QStringLiteral("Tahoma"), 8);
  QFont font(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed"))
                 ? QStringLiteral("DejaVu Sans Condensed")
                 : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setPointSizeF(7.5);
  return font;
}

}  // namespace

QFont PlainFont() {
  QFont font = NarrowFont();
  font.setBold(false);
  return font;
}

QFont BoldFont() {
  QFont font = PlainFont();
  font.setBold(true);
  return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

void SetPageCaptionLook(QWidget* page) {
  page->setFont(BoldFont());
  SetTextColor(page, kNavy);
}

}  // namespace qvr::gui
