#include "gui/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

namespace qvr::gui {

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The type list of the open-file dialog, in the order of FileType.
const QStringList& FileTypes() {
  static const QStringList types = {QStringLiteral("ROS-Files (*.ros)"), QStringLiteral("TMS-Files (*.tms)"),
                                    QStringLiteral("DRS-Files (*.drs)")};
  return types;
}

}  // namespace

QtDialogs::QtDialogs(QWidget* window, QProgressBar* progressBar, QLabel* hintLine, const QString& startFolder,
                     const QString& startFile)
    : window_(window),
      progressBar_(progressBar),
      hintLine_(hintLine),
      memory_(QFile::encodeName(startFolder).toStdString(), QFile::encodeName(startFile).toStdString()) {}

// Boxes belong to the window in front, so that one asked from the skill window, which stays
// on top, is not hidden behind it.
QWidget* QtDialogs::Front() const {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active : window_;
}

std::optional<std::string> QtDialogs::ChooseFile(FileType type, std::string_view title) {
  // A dialog of its own each time, so that nothing of an earlier one (a completion list left
  // open, say) outlives it; what it should remember is kept here.
  QFileDialog dialog(window_, title.empty() ? QCoreApplication::translate("QFileDialog", "Open") : Text(title));
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name is taken as it is: the operation says "File not found." when it is missing.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(FileTypes());
  dialog.selectNameFilter(FileTypes().at(static_cast<int>(type) - 1));
  if (const std::string folder = memory_.FolderFor(type); !folder.empty())
    dialog.setDirectory(QFileInfo(QFile::decodeName(folder.c_str())).absoluteFilePath());
  if (const std::string file = memory_.FileFor(type, title); !file.empty())
    dialog.selectFile(QFile::decodeName(file.c_str()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::string chosen = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
  memory_.Chose(chosen, title);
  return chosen;
}

Answer QtDialogs::Ask(const Question& question) {
  QMessageBox box(Front());
  box.setWindowTitle(Text(question.caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(Text(question.text));
  box.setIcon(question.questionIcon ? QMessageBox::Question : QMessageBox::NoIcon);
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (question.withCancel) buttons |= QMessageBox::Cancel;
  box.setStandardButtons(buttons);
  box.setDefaultButton(QMessageBox::Yes);
  // Closing a Yes/No box answers No; closing a Yes/No/Cancel box answers Cancel.
  box.setEscapeButton(question.withCancel ? QMessageBox::Cancel : QMessageBox::No);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return question.withCancel ? Answer::Cancel : Answer::No;
  }
}

std::optional<std::string> QtDialogs::Input(const InputBox& box) {
  QInputDialog dialog(Front());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(Text(box.caption));
  dialog.setLabelText(Text(box.prompt));
  dialog.setTextValue(Text(box.defaultText));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

void QtDialogs::Message(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), QString::fromStdString(text),
                  QMessageBox::Ok, Front());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtDialogs::ErrorBox(const std::string& text, const std::string& file) {
  FileErrorBox(text, file, FailureCause(text, file));
}

// The failure's own text first, as it has always stood; under it, in plain view, why and the
// file in full.
void QtDialogs::FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) {
  QString shown = QString::fromStdString(text);
  QString more = QString::fromStdString(cause);
  if (!file.empty()) more += (more.isEmpty() ? "" : "\n") + QDir::toNativeSeparators(QFile::decodeName(file.c_str()));
  if (!more.isEmpty()) shown += "\n\n" + more;
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kProgramTitle), shown, QMessageBox::Ok, Front());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtDialogs::Refuse(const Refusal& refusal) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kProgramTitle),
                  QString::fromStdString(RefusalText(refusal, "this button")), QMessageBox::Ok, Front());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The window takes no input while it waits; the hint line says why, and is painted at once
// since the event loop does not run meanwhile.
void QtDialogs::Waiting(const std::string& text) {
  if (hintLine_ == nullptr) return;
  hintLine_->setText(QString::fromStdString(text));
  hintLine_->repaint();
}

// The bar's range is 0 to 100 at rest. It paints itself as it moves, also while the work
// keeps the event loop from running.
void QtDialogs::ShowProgress() {
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->show();
}

void QtDialogs::SetProgressRange(int maximum) {
  // A range of 0 to 0 would make the bar a busy indicator; an empty file is simply done.
  progressBar_->setRange(0, maximum > 0 ? maximum : 1);
  progressBar_->setValue(maximum > 0 ? 0 : 1);
}

void QtDialogs::StepProgress() { progressBar_->setValue(progressBar_->value() + 1); }

void QtDialogs::HideProgress() {
  progressBar_->hide();
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
}

}  // namespace qvr::gui
