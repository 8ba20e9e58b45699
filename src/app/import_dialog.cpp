// The import dialog. Recognising and converting the reports is the core's work; the dialog only
// keeps the choices and reports failures.
#include "app/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "app/error_box.h"
#include "app/file_types.h"
#include "app/modal_seam.h"
#include "app/paths.h"
#include "app/user_settings.h"
#include "base/message_catalogue.h"
#include "export/conversion_session.h"
#include "import/route_import.h"
#include "model/grid.h"
#include "platform/platform.h"

namespace velkor::app {

TFormCksGec::TFormCksGec(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Velkor"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(499, 197);
  setAcceptDrops(true);

  Label1 = new QLabel(QStringLiteral("Yatay CKS Dosyası :"), this);
  Label1->setGeometry(8, 12, 124, 17);
  FGec = new QLineEdit(this);
  FGec->setReadOnly(true);
  FGec->setToolTip(QStringLiteral("NetCAD Güzergah Raporları (Eleman Tablosu)"));
  FGec->setGeometry(134, 8, 318, 25);
  sBitBtn3 = new QToolButton(this);
  sBitBtn3->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  sBitBtn3->setIconSize(QSize(20, 20));
  sBitBtn3->setGeometry(458, 8, 33, 25);
  sBitBtn3->setToolTip(QStringLiteral("YATAY CKS"));

  Label2 = new QLabel(QStringLiteral("Düşey CKS Dosyası :"), this);
  Label2->setGeometry(8, 44, 124, 17);
  FArazi = new QLineEdit(this);
  FArazi->setReadOnly(true);
  FArazi->setToolTip(QStringLiteral("NetCAD Düşey Tanım editörü (Rapor Çıktısı)"));
  FArazi->setGeometry(134, 40, 318, 25);
  sBitBtn4 = new QToolButton(this);
  sBitBtn4->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  sBitBtn4->setIconSize(QSize(20, 20));
  sBitBtn4->setGeometry(458, 40, 33, 25);
  sBitBtn4->setToolTip(QStringLiteral("DÜŞEY CKS"));

  cb3 = new QCheckBox(QStringLiteral("Şevli plan"), this);
  cb3->setGeometry(8, 74, 80, 21);
  cb1 = new QCheckBox(QStringLiteral("Enkesit"), this);
  cb1->setGeometry(92, 74, 70, 21);
  cb2 = new QCheckBox(QStringLiteral("Model"), this);
  cb2->setGeometry(166, 74, 64, 21);
  // How the document is written, kept from one run to the next.
  cbVersion = new QComboBox(this);
  cbVersion->addItem(QStringLiteral("LandXML 1.0"));
  cbVersion->addItem(QStringLiteral("LandXML 1.2"));
  cbVersion->setGeometry(8, 106, 104, 25);
  cbVersion->setToolTip(QStringLiteral("LandXML sürümü: 1.2 koordinat sistemini ve güzergah adını taşır"));
  cbGrid = new QComboBox(this);
  cbGrid->addItem(QStringLiteral("Koordinat sistemi yok"), 0);
  for (const GridChoice& choice : GridChoices()) {
    cbGrid->addItem(QString::fromStdString(choice.shortName) + QStringLiteral(" (EPSG:%1)").arg(choice.epsg),
                    choice.epsg);
  }
  cbGrid->setGeometry(118, 106, 200, 25);
  cbGrid->setToolTip(QStringLiteral("Raporların çizildiği koordinat sistemi"));
  eRouteName = new QLineEdit(this);
  eRouteName->setGeometry(324, 106, 167, 25);
  eRouteName->setPlaceholderText(QStringLiteral("Güzergah adı (belge adı)"));
  eRouteName->setToolTip(QStringLiteral("LandXML 1.2 belgesinde güzergahın adı; boşsa belgenin adı"));
  cbStakeout = new QCheckBox(QStringLiteral("Aplikasyon listesi"), this);
  cbStakeout->setGeometry(8, 140, 140, 21);
  cbStakeout->setToolTip(QStringLiteral("Eksen ve ofset noktaları: apl_ GSI dosyaları, CSV tablosu, belgede CgPoints"));
  auto* intervalLabel = new QLabel(QStringLiteral("Aralık (m):"), this);
  intervalLabel->setGeometry(152, 142, 70, 17);
  eInterval = new QLineEdit(this);
  eInterval->setGeometry(224, 138, 56, 25);
  auto* offsetsLabel = new QLabel(QStringLiteral("Ofsetler (m):"), this);
  offsetsLabel->setGeometry(288, 142, 82, 17);
  eOffsets = new QLineEdit(this);
  eOffsets->setGeometry(372, 138, 119, 25);
  eOffsets->setPlaceholderText(QStringLiteral("-5,5 (sol -)"));
  eOffsets->setToolTip(QStringLiteral("Eksenden uzaklıklar, virgülle ayrılmış; sol eksi. Boş: yalnız eksen"));
  cbGroundLine = new QCheckBox(QStringLiteral("Arazi çizgisi boykesite (Model gerekir)"), this);
  cbGroundLine->setGeometry(8, 170, 300, 21);
  cbGroundLine->setToolTip(QStringLiteral("Eksen boyunca arazi kotları belgenin boykesitine ProfSurf olarak yazılır"));
  cbGroundLine->setChecked(RememberedGroundLine());
  const RememberedStakeout remembered = RememberedStakeoutChoice();
  cbStakeout->setChecked(remembered.asked);
  eInterval->setText(remembered.interval);
  eOffsets->setText(remembered.offsets);
  cbVersion->setCurrentIndex(RememberedLandXml12() ? 1 : 0);
  cbGrid->setCurrentIndex(std::max(0, cbGrid->findData(RememberedGrid())));

  // No button is the default: Enter pressed in the options (a route name typed, a box ticked) must not
  // start a conversion before the choices are made. Enter on a button with the focus presses it.
  sBitBtn1 = new QPushButton(QStringLiteral("Tamam"), this);
  sBitBtn1->setGeometry(326, 72, 80, 25);
  sBitBtn1->setEnabled(false);
  sBitBtn2 = new QPushButton(QStringLiteral("İptal"), this);
  sBitBtn2->setGeometry(411, 72, 80, 25);
  for (QPushButton* button : {sBitBtn1, sBitBtn2}) button->setAutoDefault(false);

  od1 = new QFileDialog(this);
  TellFileTypesByName(*od1);
  // A report saved under another extension is recognised by its content all the same.
  od1->setNameFilters({QStringLiteral("NetCAD raporu (*.cks *.txt)"), QStringLiteral("Tüm dosyalar (*)")});
  od1->setDefaultSuffix(QStringLiteral("cks"));
  od1->setFileMode(QFileDialog::ExistingFile);
  od1->setAcceptMode(QFileDialog::AcceptOpen);
  // A run's first choice starts where the reports of the last run were; the very first one in the
  // user's documents, not wherever the program happened to be started.
  QString folder = LastReportFolder();
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QDir(folder).exists()) folder = QDir::homePath();
  od1->setDirectory(folder);

  connect(sBitBtn3, &QToolButton::clicked, this, &TFormCksGec::BGecClick);
  connect(sBitBtn4, &QToolButton::clicked, this, &TFormCksGec::BAraziClick);
  connect(sBitBtn1, &QPushButton::clicked, this, &TFormCksGec::sBitBtn1Click);
  connect(sBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCksGec::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TFormCksGec::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) return QDialog::keyPressEvent(event);
  // Only a button with the focus answers Enter; in the options it does nothing.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{sBitBtn1, sBitBtn2, sBitBtn3, sBitBtn4}) {
    if (button->hasFocus() && button->isEnabled()) button->click();
  }
  event->accept();
}

void TFormCksGec::FormActivate() {
  horizontalPath_.clear();
  verticalPath_.clear();
  FGec->clear();
  FArazi->clear();
  sBitBtn1->setEnabled(false);
}

void TFormCksGec::ChooseReport(const QString& title) {
  ClearFileName(*od1);
  od1->setWindowTitle(title);
  if (const auto chosen = ChooseFile(*od1)) DosyaKontrol(*chosen);
}

void TFormCksGec::BGecClick() { ChooseReport(QStringLiteral("YATAY CKS")); }
void TFormCksGec::BAraziClick() { ChooseReport(QStringLiteral("DÜŞEY CKS")); }

void TFormCksGec::DosyaKontrol(const QString& path) {
  ReportKind kind;
  try {
    kind = RecognizeReport(ToPath(path));
  } catch (const std::exception& error) {
    ShowException(this, error);
    return;
  }
  switch (kind) {
    case ReportKind::ElementTable:
      FGec->setText(ShownPath(path));
      horizontalPath_ = path;
      sBitBtn1->setEnabled(true);
      od1->setDirectory(QFileInfo(path).absolutePath());
      RememberReportFolder(QFileInfo(path).absolutePath());
      break;
    case ReportKind::VerticalReport:
      FArazi->setText(ShownPath(path));
      verticalPath_ = path;
      RememberReportFolder(QFileInfo(path).absolutePath());
      break;
    case ReportKind::Other:
      ShowMessageBox(this, BoxIcon::None, QString::fromUtf8(kApplicationTitle),
                     QString::fromStdString(Render(kOnlyReportsAccepted)));
      break;
  }
}

void TFormCksGec::WMDropFiles(const QList<QUrl>& urls) {
  // Only the first file counts; something that is not a file (a web link) is no report either.
  if (!urls.isEmpty() && urls.front().isLocalFile()) DosyaKontrol(urls.front().toLocalFile());
}

void TFormCksGec::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormCksGec::dropEvent(QDropEvent* event) {
  WMDropFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

bool TFormCksGec::landXml12() const { return cbVersion->currentIndex() == 1; }

std::optional<int> TFormCksGec::grid() const {
  const int epsg = cbGrid->currentData().toInt();
  if (epsg == 0) return std::nullopt;
  return epsg;
}

std::string TFormCksGec::routeName() const { return eRouteName->text().trimmed().toStdString(); }

std::optional<StakeoutChoice> TFormCksGec::stakeout() const {
  if (!cbStakeout->isChecked()) return std::nullopt;
  return ReadStakeoutChoice(eInterval->text().trimmed().toStdString(), eOffsets->text().trimmed().toStdString());
}

void TFormCksGec::sBitBtn1Click() {
  // A conversion error leaves the route file half-written: the dialog stays open so the driver never
  // runs on it, and the user can choose again or cancel.
  try {
    // The stake-out values are checked first: a typing slip costs no conversion.
    (void)stakeout();
    session_->AcceptReports(ToPath(horizontalPath_), ToPath(verticalPath_));
    suggestedOutputName_ = QString::fromStdString(session_->suggestedOutputName());
    RememberDocumentChoices(landXml12(), grid().value_or(0));
    RememberStakeoutChoice({cbStakeout->isChecked(), eInterval->text().trimmed(), eOffsets->text().trimmed()});
    RememberGroundLine(cbGroundLine->isChecked());
  } catch (const std::exception& error) {
    ShowException(this, error);
    return;
  }
  accept();
}

}  // namespace velkor::app
