/*
 * Turns the command line into a StartUp: an option decides the outcome at once, otherwise the one
 * place named, if any, gives the folder and file to start with. Arguments are read in order, so "a
 * b --help" is answered with the help, not with the complaint about two places.
 */
#include "app/gui/start_up.h"

#include <QFileInfo>

namespace qvr::gui {

StartUp ReadStartUp(const QStringList& arguments) {
  StartUp start;
  QStringList places;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
      start.kind = StartUp::Kind::Version;
      return start;
    }
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      start.kind = StartUp::Kind::Help;
      return start;
    }
    // A lone "-" is taken as a place, not as an option.
    if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
      start.kind = StartUp::Kind::Wrong;
      start.error = QStringLiteral("qvrstuff: unknown option ") + argument;
      return start;
    }
    places << argument;
  }
  if (places.size() > 1) {
    start.kind = StartUp::Kind::Wrong;
    start.error = QStringLiteral("qvrstuff: one file or folder at most");
    return start;
  }
  if (places.isEmpty()) return start;
  const QFileInfo place(places.front());
  if (!place.exists()) {
    start.kind = StartUp::Kind::Wrong;
    start.error = QStringLiteral("qvrstuff: no such file or folder: ") + places.front();
    return start;
  }
  if (place.isDir()) {
    start.folder = place.absoluteFilePath();
  } else {
    // For /tmp/a.ros the folder is /tmp, and the file keeps its full path.
    start.folder = place.absolutePath();
    start.file = place.absoluteFilePath();
  }
  return start;
}

}  // namespace qvr::gui
