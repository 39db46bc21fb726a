// The look the windows share: their font, the colours of captions and hints, and the white
// background of the main window.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace qvr::gui {

inline const QColor kNavy{0, 0, 128};
inline const QColor kMaroon{128, 0, 0};

// A small sans-serif face: Tahoma where it is installed, a face much like it elsewhere.
QFont PlainFont();
QFont BoldFont();

void SetBackground(QWidget* widget, const QColor& colour);
void SetTextColor(QWidget* widget, const QColor& colour);
// The pages are group boxes whose captions are bold and navy; what they hold keeps its own look.
void SetPageCaptionLook(QWidget* page);

}  // namespace qvr::gui
