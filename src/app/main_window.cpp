// The main window and its commands. The conversion itself and the writing of the outputs are the
// core's; this window runs them and shows what they produced or why they failed.
#include "app/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/busy_work.h"
#include "app/conversion_answers.h"
#include "app/error_box.h"
#include "app/file_types.h"
#include "app/guide_window.h"
#include "app/import_dialog.h"
#include "app/modal_seam.h"
#include "app/model_reader_dialog.h"
#include "app/paths.h"
#include "app/pictures.h"
#include "app/saved_box.h"
#include "app/user_settings.h"
#include "app/xml_viewer.h"
#include "export/saving.h"
#include "model/grid.h"
#include "platform/platform.h"
#include "velkor_version.h"

namespace velkor::app {

namespace {
// Menu icons are drawn 24 pixels wide.
class MenuIconStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize && qobject_cast<const QMenu*>(widget)) return 24;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// The busy cursor for the whole application while a conversion or a save runs, however it ends; the
// window refuses to close meanwhile (the work would be left half done).
class BusyCursor {
 public:
  explicit BusyCursor(bool& busy) : busy_(busy) {
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyCursor() {
    QApplication::restoreOverrideCursor();
    busy_ = false;
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool& busy_;
};

// The conversion runs away from the windows; the questions it asks are put on the windows' thread.
class QuestionsFromWork : public ConversionQuestions {
 public:
  explicit QuestionsFromWork(ConversionQuestions& asked) : asked_(asked) {}
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override {
    return OnWindowThread([this] { return asked_.ChooseCrossSectionFile(); });
  }
  const TerrainModel* ReadTerrainModel() override {
    return OnWindowThread([this] { return asked_.ReadTerrainModel(); });
  }
  const SlopePlan* ReadSlopePlan() override {
    return OnWindowThread([this] { return asked_.ReadSlopePlan(); });
  }
  std::vector<std::filesystem::path> DrawingsRead() const override {
    return OnWindowThread([this] { return asked_.DrawingsRead(); });
  }

 private:
  ConversionQuestions& asked_;
};
}  // namespace

// The client area: a silver gradient with the picture centred on it, covered by the viewer once shown.
class TForm1::Background : public QWidget {
 public:
  explicit Background(QWidget* parent) : QWidget(parent), picture_(BackgroundPicture()) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, QColor(250, 250, 252));
    gradient.setColorAt(1, QColor(192, 192, 192));
    p.fillRect(rect(), gradient);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawPixmap((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
  }

 private:
  QPixmap picture_;
};

TForm1::TForm1(const QString& workFolder, QWidget* parent) : QMainWindow(parent), workFolder_(workFolder) {
  setWindowTitle(QStringLiteral("NetCAD > XML"));
  setWindowIcon(ProgramIcon());
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  BuildMenus();
  BuildClientArea();
  BuildStatusBar();
  BuildSaveDialog();

  // The first run's size and place; later runs open where the last one was left (kept on a screen).
  resize(805, 523 + menuBar()->sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  if (const QByteArray geometry = MainWindowGeometry(); !geometry.isEmpty()) restoreGeometry(geometry);

  // The other windows live as long as this one and keep their state between uses.
  FormCksGec = new TFormCksGec(this);
  answers_ = std::make_unique<ConversionAnswers>(this);
  od1 = answers_->od1;
  Form2 = answers_->Form2;
  FNetcad = answers_->FNetcad;
}

TForm1::~TForm1() = default;

void TForm1::BuildMenus() {
  // The "&" marks each caption's Alt key; the captions read as they always did.
  Dosya1 = menuBar()->addMenu(QStringLiteral("&Dosya"));
  A1 = Dosya1->addAction(MenuIcon(0), QStringLiteral("&Aç"));
  Dosya1->addSeparator();
  Kaydet1 = Dosya1->addAction(MenuIcon(1), QStringLiteral("&Kaydet"));
  Dosya1->addSeparator();
  Search1 = Dosya1->addAction(MenuIcon(6), QStringLiteral("A&ra"));
  Dosya1->addSeparator();
  Hakknda1 = Dosya1->addAction(MenuIcon(3), QStringLiteral("&Hakkında"));
  Dosya1->addSeparator();
  k1 = Dosya1->addAction(MenuIcon(5), QStringLiteral("Çı&k"));
  Yardim1 = menuBar()->addMenu(QStringLiteral("&Yardım"));
  Kilavuz1 = Yardim1->addAction(QStringLiteral("&Kullanım kılavuzu"));
  Kilavuz1->setShortcut(QKeySequence(Qt::Key_F1));
  Yardim1->addSeparator();
  Hakknda2 = Yardim1->addAction(MenuIcon(3), QStringLiteral("&Hakkında"));
  connect(Kilavuz1, &QAction::triggered, this, &TForm1::ShowGuide);
  // The keys live on the main menu's items only: the same key on two items would trigger neither.
  A1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Kaydet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Search1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  Kaydet1->setEnabled(false);
  Search1->setEnabled(false);

  auto* menuStyle = new MenuIconStyle;
  menuStyle->setParent(this);
  Dosya1->setStyle(menuStyle);
  Yardim1->setStyle(menuStyle);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setStyle(menuStyle);
  A2 = PopupMenu1->addAction(MenuIcon(0), QStringLiteral("&Aç"));
  PopupMenu1->addSeparator();
  Kaydet2 = PopupMenu1->addAction(MenuIcon(1), QStringLiteral("&Kaydet"));
  PopupMenu1->addSeparator();
  Search2 = PopupMenu1->addAction(MenuIcon(6), QStringLiteral("A&ra"));
  Kaydet2->setEnabled(false);

  // F3 and Shift+F3 search again with the last settings, from the caret; no menu item of their own.
  SearchNext = new QAction(this);
  SearchNext->setShortcut(QKeySequence(Qt::Key_F3));
  SearchPrevious = new QAction(this);
  SearchPrevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  for (QAction* again : {SearchNext, SearchPrevious}) {
    again->setEnabled(false);
    addAction(again);
  }
  connect(SearchNext, &QAction::triggered, this, [this] { SearchAgain(false); });
  connect(SearchPrevious, &QAction::triggered, this, [this] { SearchAgain(true); });

  for (QAction* open : {A1, A2}) connect(open, &QAction::triggered, this, &TForm1::A1Click);
  for (QAction* save : {Kaydet1, Kaydet2}) connect(save, &QAction::triggered, this, &TForm1::Kaydet1Click);
  for (QAction* search : {Search1, Search2}) connect(search, &QAction::triggered, this, &TForm1::Search1Click);
  for (QAction* about : {Hakknda1, Hakknda2}) connect(about, &QAction::triggered, this, &TForm1::Hakknda1Click);
  connect(k1, &QAction::triggered, this, &TForm1::k1Click);
}

// The tabs and the viewer on them wait hidden on the background until Open is accepted.
void TForm1::BuildClientArea() {
  background_ = new Background(this);
  auto* layout = new QVBoxLayout(background_);
  layout->setContentsMargins(0, 0, 0, 0);
  Tabs = new ReviewTabs(background_);
  ListBox1 = Tabs->Viewer;
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(ListBox1->mapToGlobal(at)); });
  ListBox1->hide();
  PlanView = Tabs->PlanView;
  ProfileView = Tabs->ProfileView;
  SummaryView = Tabs->SummaryView;
  // A warning chosen in the summary tells its file and line where the program's messages go.
  connect(Tabs, &ReviewTabs::WarningChosen, this, [this](const QString& place) { sb1Panels[0]->setText(place); });
  layout->addWidget(Tabs);
  Tabs->hide();
  setCentralWidget(background_);
}

void TForm1::BuildStatusBar() {
  static constexpr int kPanelWidths[3] = {250, 300, 50};
  for (int i = 0; i < 3; ++i) {
    sb1Panels[i] = new QLabel(this);
    sb1Panels[i]->setAlignment(Qt::AlignCenter);
    sb1Panels[i]->setFixedWidth(kPanelWidths[i]);
    statusBar()->addWidget(sb1Panels[i]);
  }
}

void TForm1::BuildSaveDialog() {
  sd1 = new QFileDialog(this);
  TellFileTypesByName(*sd1);
  sd1->setAcceptMode(QFileDialog::AcceptSave);
  // The dialog would ask about the document alone; Save asks once about the whole delivery.
  sd1->setOption(QFileDialog::DontConfirmOverwrite);
  sd1->setDefaultSuffix(QStringLiteral("xml"));
  sd1->setNameFilter(QStringLiteral("xml (*.xml)"));
  sd1->selectFile(QStringLiteral("velkor.xml"));
  sd1->setWindowTitle(QStringLiteral("XML Dosya"));
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

// The status bar's second panel: what the document is written as.
QString TForm1::DocumentPanelText(const ConversionOptions& options) {
  QString text = QStringLiteral("Velkor · NetCAD güzergahı → LandXML ") +
                 (options.landXml == LandXmlVersion::V1_2 ? QStringLiteral("1.2") : QStringLiteral("1.0"));
  if (options.grid) {
    for (const GridChoice& choice : GridChoices()) {
      if (choice.epsg == *options.grid) text += QStringLiteral(" (%1)").arg(QString::fromStdString(choice.shortName));
    }
  }
  return text + QStringLiteral(" ve GSI-16");
}

void TForm1::FormActivate() {
  ConversionOptions chosen;
  chosen.landXml = RememberedLandXml12() ? LandXmlVersion::V1_2 : LandXmlVersion::V1_0;
  if (const int grid = RememberedGrid(); grid != 0) chosen.grid = grid;
  sb1Panels[1]->setText(DocumentPanelText(chosen));
  sb1Panels[2]->setText(QStringLiteral("v") + QString::fromUtf8(kVersion));
  ListBox1->ClearDocument();
  // Saves cut off half way (finished or undone), old GSI files, and folders of conversions that
  // crashed; what conversions and saves running now (a batch run) hold stays.
  ConversionSession::CleanUp(ToPath(workFolder_));
}

QString TForm1::conversionFolder() const { return session_ ? FromPath(session_->folder()) : QString(); }

void TForm1::A1Click() {
  // A result that was never saved goes with the next accepted Open: only when the user says so.
  if (!unsaved_.isEmpty()) {
    if (!AskYesNo(this, QString::fromUtf8(kApplicationTitle),
                  QStringLiteral("%1 dönüşümü kaydedilmedi.\n\nKaydedilmemiş sonuç bırakılıp yeni bir dönüşüm "
                                 "açılsın mı?")
                      .arg(unsaved_))) {
      return;
    }
  }
  // Each Open prepares a conversion of its own; the one before stays whole until the new reports are
  // accepted, so a cancelled Open leaves the last conversion, its review and its Save as they were.
  std::unique_ptr<ConversionSession> next;
  try {
    next = std::make_unique<ConversionSession>(ToPath(workFolder_));
  } catch (const std::exception& error) {
    ShowException(this, error);
    return;
  }
  FormCksGec->SetSession(next.get());
  const int answer = ExecModal(*FormCksGec);
  FormCksGec->SetSession(nullptr);
  if (answer != QDialog::Accepted) return;
  session_ = std::move(next);
  unsaved_.clear();
  setWindowTitle(QStringLiteral("NetCAD > XML — ") + QFileInfo(FormCksGec->horizontalReportPath()).fileName());
  for (QAction* item : {Search1, Search2, Kaydet1, Kaydet2, SearchNext, SearchPrevious}) item->setEnabled(false);
  sb1Panels[0]->clear();
  answers_->StartIn(QFileInfo(FormCksGec->horizontalReportPath()).absolutePath());
  ListBox1->ClearDocument();
  Tabs->ClearReview();
  Tabs->show();
  ListBox1->show();
  ListBox1->setFocus();
  // Open is given back however the conversion ends: the next route needs no restart.
  A1->setEnabled(false);
  A2->setEnabled(false);
  try {
    G2X();
  } catch (const std::exception& error) {
    A1->setEnabled(true);
    A2->setEnabled(true);
    ShowException(this, error);
    return;
  }
  A1->setEnabled(true);
  A2->setEnabled(true);
  Tabs->ShowReview(*session_, Form2->model());
  for (QAction* item : {Search1, Search2, Kaydet1, Kaydet2, SearchNext, SearchPrevious}) item->setEnabled(true);
  unsaved_ = QFileInfo(FormCksGec->horizontalReportPath()).fileName();
}

void TForm1::G2X() {
  ConversionOptions options;
  options.crossSections = FormCksGec->cb1->isChecked();
  options.model = FormCksGec->cb2->isChecked();
  options.slopePlan = FormCksGec->cb3->isChecked();
  options.landXml = FormCksGec->landXml12() ? LandXmlVersion::V1_2 : LandXmlVersion::V1_0;
  options.grid = FormCksGec->grid();
  options.routeName = FormCksGec->routeName();
  options.stakeout = FormCksGec->stakeout();
  options.groundLine = FormCksGec->cbGroundLine->isChecked();
  sb1Panels[1]->setText(DocumentPanelText(options));

  BusyCursor busy(busy_);
  QuestionsFromWork questions(*answers_);
  const ConversionResult* converted = nullptr;
  RunAwayFromWindows([&] { converted = &session_->Convert(options, questions); });
  const ConversionResult& result = *converted;
  sd1->setNameFilter(QStringLiteral("XML (*.xml)"));
  sd1->setWindowTitle(QStringLiteral("XML"));
  sd1->setDefaultSuffix(QStringLiteral("xml"));
  if (result.documentName.empty()) {
    ClearFileName(*sd1);
    if (const QString folder = LastSaveFolder(); !folder.isEmpty()) sd1->setDirectory(folder);
  } else {
    // The folder, then the name alone: the dialog's name field shows what it is given.
    const QFileInfo name(FromPath(PathFromUtf8(result.documentName)));
    sd1->setDirectory(name.absolutePath());
    sd1->selectFile(name.fileName());
  }
  ListBox1->LoadDocument(session_->document());
}

std::optional<std::filesystem::path> TForm1::ChooseCrossSectionFile() { return answers_->ChooseCrossSectionFile(); }
const TerrainModel* TForm1::ReadTerrainModel() { return answers_->ReadTerrainModel(); }
const SlopePlan* TForm1::ReadSlopePlan() { return answers_->ReadSlopePlan(); }
std::vector<std::filesystem::path> TForm1::DrawingsRead() const { return answers_->DrawingsRead(); }

void TForm1::Kaydet1Click() {
  const auto chosen = ChooseFile(*sd1);
  if (!chosen) return;
  if (!ReplaceEarlierDelivery(*chosen)) return;
  std::vector<DeliveredFile> written;
  try {
    BusyCursor busy(busy_);
    RunAwayFromWindows([&] { written = session_->Save(ToPath(*chosen)); });
  } catch (const std::exception& error) {
    ShowException(this, error);
    return;
  }
  unsaved_.clear();
  RememberSaveFolder(QFileInfo(*chosen).absolutePath());
  ShowSaved(written);
}

// The files of a delivery under the chosen name that are there already (the document, the route copy
// or any GSI piece, also those the new delivery would remove): replaced only when the user says so.
bool TForm1::ReplaceEarlierDelivery(const QString& chosen) {
  const DeliveryPlan plan = session_->Plan(ToPath(chosen));
  std::vector<std::filesystem::path> there;
  for (const DeliveredFile& file : plan.files) {
    std::error_code ec;
    if (std::filesystem::exists(file.path, ec)) there.push_back(file.path);
  }
  for (const std::filesystem::path& piece : GsiPiecesBeside(plan.document)) {
    if (std::find(there.begin(), there.end(), piece) == there.end()) there.push_back(piece);
  }
  // A report of the conversion among them: Save refuses that itself, with its reason, and asks nothing.
  for (const QString& report : {FormCksGec->horizontalReportPath(), FormCksGec->verticalReportPath()}) {
    if (report.isEmpty()) continue;
    for (const std::filesystem::path& file : there) {
      std::error_code ec;
      if (std::filesystem::equivalent(file, ToPath(report), ec)) return true;
    }
  }
  if (there.empty()) return true;
  QString text = QStringLiteral("%1 klasöründe bu adla yapılmış bir teslim zaten var:\n")
                     .arg(ShownPath(FromPath(plan.document.parent_path())));
  constexpr std::size_t kNamesShown = 12;
  for (std::size_t i = 0; i < there.size() && i < kNamesShown; ++i) {
    text += QStringLiteral("\n    ") + FromPath(there[i].filename());
  }
  if (there.size() > kNamesShown) text += QStringLiteral("\n    … ve %1 dosya daha").arg(there.size() - kNamesShown);
  text += QStringLiteral("\n\nDeğiştirilsin mi? Yeni teslimde karşılığı olmayan eski parçalar silinir.");
  return AskYesNo(this, QString::fromUtf8(kApplicationTitle), text);
}

// What Save wrote and where, in a box and, until the next Open, in the status bar. The box asks what
// comes next: the next route ("Yeni dönüşüm") or the end of the day's work ("Kapat").
void TForm1::ShowSaved(const std::vector<DeliveredFile>& written) {
  if (written.empty()) return;
  SavedBox box(written, this);
  sb1Panels[0]->setText(QStringLiteral("Kaydedildi: %1").arg(FromPath(written.front().path.filename())));
  sb1Panels[0]->setToolTip(ShownPath(box.folder()));
  if (ExecModal(box) == SavedBox::Close) close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  RememberMainWindowGeometry(saveGeometry());
  QMainWindow::closeEvent(event);
}

void TForm1::Search1Click() {
  TTextSearchDialog dialog(this);
  dialog.LoadSettings(searchSettings_);
  if (ExecModal(dialog) != QDialog::Accepted) return;
  searchSettings_ = dialog.TakeSettings();
  if (!searchSettings_.searchText.isEmpty()) RunSearch(searchSettings_);
}

void TForm1::SearchAgain(bool backwards) {
  // Nothing to search again for yet: the search dialog asks what.
  if (searchSettings_.searchText.isEmpty()) {
    Search1Click();
    return;
  }
  SearchSettings again = searchSettings_;
  again.backwards = backwards;
  again.fromCaret = true;
  RunSearch(again);
}

void TForm1::RunSearch(const SearchSettings& settings) {
  ViewerSearchOptions options;
  options.backwards = settings.backwards;
  options.matchCase = settings.caseSensitive;
  options.entireScope = !settings.fromCaret;
  options.selectedOnly = settings.selectedOnly;
  options.wholeWord = settings.wholeWords;
  if (ListBox1->Find(settings.searchText, options)) {
    sb1Panels[0]->clear();
    return;
  }
  sb1Panels[0]->setText(QStringLiteral("Bulunamadı: %1").arg(settings.searchText));
  Beep();
  const long start = ListBox1->SelectionStartPosition();
  const long end = ListBox1->SelectionEndPosition();
  const long collapsed = options.backwards ? start : end;
  ListBox1->SetSelectionPositions(collapsed, collapsed);
}

QString TForm1::AboutText() {
  return QStringLiteral("Velkor ") + QString::fromUtf8(kVersion) +
         QStringLiteral(
             "\nNetCAD Güzergah XML dönüşüm programı.\n\n"
             "Bu program özgür yazılımdır: Free Software Foundation'ın yayımladığı GNU Genel Kamu Lisansı'nın "
             "3. sürümü ya da (seçiminize göre) daha sonraki bir sürümü koşullarıyla dağıtabilir ve/veya "
             "değiştirebilirsiniz.\n"
             "Bu program yararlı olması umuduyla dağıtılmaktadır, ancak HİÇBİR GARANTİSİ YOKTUR; SATILABİLİRLİK "
             "ya da BELİRLİ BİR AMACA UYGUNLUK garantisi bile verilmez. Ayrıntılar için GNU Genel Kamu "
             "Lisansı'na bakın: https://www.gnu.org/licenses/\n\n"
             "Lisans: GPL-3.0-or-later\nVelkor geliştiricileri");
}

void TForm1::ShowGuide() {
  // One guide window, kept open beside the program's window while the user works.
  if (guide_ == nullptr) guide_ = new GuideWindow(this);
  guide_->show();
  guide_->raise();
  guide_->activateWindow();
}

void TForm1::Hakknda1Click() {
  ShowMessageBox(this, BoxIcon::Information, QString::fromUtf8(kProgramTitle), AboutText());
}

void TForm1::k1Click() { close(); }

}  // namespace velkor::app
