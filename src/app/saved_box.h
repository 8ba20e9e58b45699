// The box that ends a Save: every file written, with its count, and what the user does next.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "export/saving.h"

class QPushButton;

namespace velkor::app {

class SavedBox : public QDialog {
  Q_OBJECT

 public:
  // What the box was closed with. Escape and the window's close button mean "Kapat".
  enum Choice { Close = QDialog::Rejected, NewConversion = QDialog::Accepted };

  // `written` as Save returned it, the document first; not empty.
  explicit SavedBox(const std::vector<DeliveredFile>& written, QWidget* parent = nullptr);

  // What the box says: how many files, the folder, then one line per file.
  const QString& text() const { return text_; }
  const QString& folder() const { return folder_; }

  QPushButton* OpenFolderBtn;     // "Klasörü aç": the box stays
  QPushButton* NewConversionBtn;  // "Yeni dönüşüm"
  QPushButton* CloseBtn;          // "Kapat", the default

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  QString text_;
};

}  // namespace velkor::app
