#include "app/drawing_reader_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "app/busy_work.h"
#include "app/error_box.h"
#include "app/file_types.h"
#include "app/modal_seam.h"
#include "app/paths.h"
#include "platform/platform.h"

namespace velkor::app {

DrawingReaderDialog::DrawingReaderDialog(const QString& caption, const QString& hint, const QString& fileTitle,
                                         QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  Hint = new QLabel(hint, this);
  Hint->setWordWrap(true);
  ReadBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("NetCAD oku"), this);
  ReadBtn->setDefault(true);
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("İptal"), this);
  FitToHint();
  OpenDialog1 = new QFileDialog(this);
  TellFileTypesByName(*OpenDialog1);
  OpenDialog1->setNameFilter(QStringLiteral("NetCAD çizimi (*.ncz)"));
  OpenDialog1->setDefaultSuffix(QStringLiteral("ncz"));
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  OpenDialog1->setWindowTitle(fileTitle);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

// The hint takes the lines its words need in the dialog's font (three with the usual system font),
// letters above and below the line included; the buttons sit under it.
void DrawingReaderDialog::FitToHint() {
  constexpr int kMargin = 16, kTop = 8, kWidth = 300, kGap = 10, kButtonHeight = 28, kBottom = 14;
  const int textWidth = kWidth - 2 * kMargin;
  // The label's own measure and the font's may differ by a pixel (they do under some systems' font
  // rendering): the larger one, so no line is ever cut.
  const int textHeight =
      std::max(Hint->heightForWidth(textWidth),
               Hint->fontMetrics()
                   .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap | Hint->alignment(), Hint->text())
                   .height());
  Hint->setGeometry(kMargin, kTop, textWidth, textHeight);
  const int buttonsTop = kTop + textHeight + kGap;
  const int buttonWidth = (textWidth - 12) / 2;
  ReadBtn->setGeometry(kMargin, buttonsTop, buttonWidth, kButtonHeight);
  BitBtn1->setGeometry(kWidth - kMargin - buttonWidth, buttonsTop, buttonWidth, kButtonHeight);
  setFixedSize(kWidth, buttonsTop + kButtonHeight + kBottom);
}

void DrawingReaderDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  const bool relaid = event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
  if (relaid && BitBtn1 != nullptr) FitToHint();
}

void DrawingReaderDialog::ReadChosenDrawing(const std::function<void(const std::filesystem::path&)>& read,
                                            const std::function<void()>& forget) {
  if (const auto chosen = ChooseFile(*OpenDialog1)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      const std::filesystem::path drawing = ToPath(*chosen);
      // A drawing of a million points takes seconds: the windows keep painting meanwhile.
      RunAwayFromWindows([&] { read(drawing); });
      drawing_ = drawing;
      QApplication::restoreOverrideCursor();
    } catch (const std::exception& error) {
      forget();
      drawing_.clear();
      QApplication::restoreOverrideCursor();
      ShowException(this, error);
    }
  }
  accept();
}

}  // namespace velkor::app
