// The import dialog: the user names the element table and the vertical report and ticks the options;
// OK turns the reports into the route file in the work folder.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>

#include "model/stakeout.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velkor {
class ConversionSession;
}

namespace velkor::app {

class TFormCksGec : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCksGec(QWidget* parent = nullptr);

  // The conversion that OK hands the reports to.
  void SetSession(ConversionSession* session) { session_ = session; }

  // Accepts the file as element table or vertical report by its content, or says why not.
  void DosyaKontrol(const QString& path);
  // Files dropped on the dialog: only the first one counts.
  void WMDropFiles(const QList<QUrl>& urls);

  void BGecClick();
  void BAraziClick();
  void sBitBtn1Click();
  void FormActivate();
  // The folder OK writes the route file into (ending in a separator): the conversion's own.

  const QString& horizontalReportPath() const { return horizontalPath_; }
  const QString& verticalReportPath() const { return verticalPath_; }
  // The element table's path with ".cks" -> ".gec", set by OK.
  const QString& suggestedOutputName() const { return suggestedOutputName_; }
  // The version 1.2 chosen, the grid chosen (EPSG code) if any, and the route's name.
  bool landXml12() const;
  std::optional<int> grid() const;
  std::string routeName() const;
  // The stake-out choice when asked for; throws Error with the reason when the interval or the offsets
  // are no numbers (OK then keeps the dialog open).
  std::optional<StakeoutChoice> stakeout() const;

  QLabel* Label1;
  QLineEdit* FGec;
  QToolButton* sBitBtn3;
  QLabel* Label2;
  QLineEdit* FArazi;
  QToolButton* sBitBtn4;
  QCheckBox* cb3;  // "Şevli plan"
  QCheckBox* cb1;  // "Enkesit"
  QCheckBox* cb2;  // "Model"
  // How the document is written: the LandXML version, the map grid the reports were drawn in (EPSG
  // code as item data, 0 for none) and, for 1.2, the route's name (empty: the document's name).
  QComboBox* cbVersion;
  QComboBox* cbGrid;
  QLineEdit* eRouteName;
  // The stake-out list: asked for or not, its interval in metres and its offsets ("-5,5").
  QCheckBox* cbStakeout;
  QLineEdit* eInterval;
  QLineEdit* eOffsets;
  // The ground under the centreline into the document's profile (needs the terrain model).
  QCheckBox* cbGroundLine;
  QPushButton* sBitBtn1;
  QPushButton* sBitBtn2;
  QFileDialog* od1;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ChooseReport(const QString& title);

  ConversionSession* session_ = nullptr;
  QString horizontalPath_;
  QString verticalPath_;
  QString suggestedOutputName_;
};

}  // namespace velkor::app
