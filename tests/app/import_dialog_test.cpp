// The import dialog: which row a file lands in, when OK is possible, drops, the state kept between
// showings, the suggested output name and the failures.
#include "app/import_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "app/modal_seam.h"
#include "app_test_support.h"
#include "export/conversion_session.h"
#include "test_paths.h"
#include "test_support.h"

namespace fs = std::filesystem;
using velkor::app::TFormCksGec;
using velkor::test::DialogScript;
using velkor::test::Q;

namespace {

// Third lines that make a report what it is; the rest of the file does not matter to the check.
const std::string kElementHeading =
    "\xB3"
    "ELEMAN \xB3 NOKTA \xB3";
// The vertical report's third line, used like kElementHeading above: only this line makes the file
// count as a vertical report.
const std::string kVerticalHeading = "\xB3  E\xF0im (%)  \xB3";

// Writes a four-line CRLF report whose third line is `thirdLine`. It creates the parent folders
// first, so a report can go into a subfolder such as "tables". It returns the path so that init
// can keep it in a field.
fs::path WriteReport(const fs::path& file, const std::string& thirdLine) {
  fs::create_directories(file.parent_path());
  velkor::test::WriteBytes(file, velkor::test::CrLf({"NetCAD", "------", thirdLine, "------"}));
  return file;
}

// Copies the real example element table from the source tree to `to`, creating the folders it
// needs. Overwriting lets a test copy over a path it has used before. Tests that need an accepted
// conversion use this copy, since the short reports from WriteReport only pass the content check.
fs::path CopyExample(const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(fs::path(velkor::test::kSourceDir) / "examples" / "GUZERGAH.cks", to,
                fs::copy_options::overwrite_existing);
  return to;
}

}  // namespace

// Each test gets a fresh dialog from init. That dialog has its own scratch settings, scratch
// folder and conversion session, with three reports already written: an element table, a vertical
// report and a file of neither kind.
class ImportDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<velkor::test::ScratchDir> dir_;
  // The dialog writes tmp.gec into this session's folder when OK succeeds. Several tests check for
  // that file to tell an accepted conversion from a refused one.
  std::unique_ptr<velkor::ConversionSession> session_;
  std::unique_ptr<velkor::test::ScratchSettings> settings_;
  std::unique_ptr<TFormCksGec> dialog_;
  // element_ lives in a "tables" subfolder, unlike the other two reports. This lets
  // nextChoiceStartsInTheAcceptedTablesFolder tell the table's folder apart from the scratch root.
  fs::path element_, vertical_, other_;

 private slots:
  // Settings come first because a dialog built later reads its remembered state from them, as
  // documentChoicesAreRememberedForTheNextRun shows with a second dialog. The session is handed
  // over before the dialog is shown.
  void init() {
    settings_ = std::make_unique<velkor::test::ScratchSettings>();
    dir_ = std::make_unique<velkor::test::ScratchDir>();
    fs::create_directories(*dir_ / "work");
    session_ = std::make_unique<velkor::ConversionSession>(*dir_ / "work");
    dialog_ = std::make_unique<TFormCksGec>();
    dialog_->SetSession(session_.get());
    element_ = WriteReport(*dir_ / "tables" / "ELEMAN.cks", kElementHeading);
    vertical_ = WriteReport(*dir_ / "DUSEY.cks", kVerticalHeading);
    other_ = WriteReport(*dir_ / "OTHER.cks", "nothing we know");
    dialog_->show();
  }
  // The dialog goes first because it holds the raw session pointer given by SetSession. The
  // scratch folder goes last because the session's folder lies inside it.
  void cleanup() {
    dialog_.reset();
    session_.reset();
    dir_.reset();
  }

  // Checks the dialog's state on first showing. OK starts disabled and is not the default button,
  // and the file chooser filters for .cks and .txt reports.
  void looksAsSpecified() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Velkor"));
    QCOMPARE(dialog_->size(), QSize(499, 197));
    QCOMPARE(dialog_->Label1->text(), QStringLiteral("Yatay CKS Dosyası :"));
    QCOMPARE(dialog_->Label2->text(), QStringLiteral("Düşey CKS Dosyası :"));
    QCOMPARE(dialog_->FGec->toolTip(), QStringLiteral("NetCAD Güzergah Raporları (Eleman Tablosu)"));
    QCOMPARE(dialog_->FArazi->toolTip(), QStringLiteral("NetCAD Düşey Tanım editörü (Rapor Çıktısı)"));
    QVERIFY(dialog_->FGec->isReadOnly() && dialog_->FArazi->isReadOnly());
    QCOMPARE(dialog_->cb3->text(), QStringLiteral("Şevli plan"));
    QCOMPARE(dialog_->cb1->text(), QStringLiteral("Enkesit"));
    QCOMPARE(dialog_->cb2->text(), QStringLiteral("Model"));
    QCOMPARE(dialog_->sBitBtn1->text(), QStringLiteral("Tamam"));
    QCOMPARE(dialog_->sBitBtn2->text(), QStringLiteral("İptal"));
    QVERIFY(!dialog_->sBitBtn1->isDefault());
    QVERIFY(!dialog_->sBitBtn1->isEnabled());
    QCOMPARE(dialog_->sBitBtn3->size(), QSize(33, 25));
    QVERIFY(!dialog_->sBitBtn3->icon().isNull());
    QCOMPARE(dialog_->od1->nameFilters(), (QStringList{"NetCAD raporu (*.cks *.txt)", "Tüm dosyalar (*)"}));
    // Nothing remembered yet: the first choice starts in the user's documents (home without them).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no folder remembered, the expected start is Documents when that folder exists and the
    // home folder otherwise, both compared as absolute paths.
    QCOMPARE(QDir(dialog_->od1->directory()).absolutePath(),
             QDir(QDir(documents).exists() ? documents : QDir::homePath()).absolutePath());
    QCOMPARE(dialog_->od1->defaultSuffix(), QStringLiteral("cks"));
    QVERIFY(dialog_->acceptDrops());
  }

  // The content decides the row, not the button.
  void buttonsFillTheRowOfTheContent_data() {
    QTest::addColumn<bool>("firstButton");
    QTest::addColumn<bool>("elementTable");
    QTest::newRow("first button, vertical report") << true << false;
    QTest::newRow("second button, element table") << false << true;
    QTest::newRow("first button, element table") << true << true;
    QTest::newRow("second button, vertical report") << false << false;
  }
  // Either browse button may pick either kind of report. The title of the file dialog shows which
  // button opened it ("YATAY CKS" or "DÜŞEY CKS"), while the file's content decides which field is
  // filled. OK is enabled only when an element table was chosen, and no message box appears.
  void buttonsFillTheRowOfTheContent() {
    QFETCH(bool, firstButton);
    QFETCH(bool, elementTable);
    const QString path = Q(elementTable ? element_ : vertical_);
    DialogScript script;
    script.ChooseFile(path);
    (firstButton ? dialog_->sBitBtn3 : dialog_->sBitBtn4)->click();
    QCOMPARE(script.titles(), QStringList{firstButton ? QStringLiteral("YATAY CKS") : QStringLiteral("DÜŞEY CKS")});
    QCOMPARE(dialog_->FGec->text(), elementTable ? path : QString());
    QCOMPARE(dialog_->FArazi->text(), elementTable ? QString() : path);
    QCOMPARE(dialog_->sBitBtn1->isEnabled(), elementTable);
    QVERIFY(script.boxes().empty());
  }

  // Two file dialogs are scripted. The first picks the element table through the first button. The
  // second opens from the second button, records what its name field shows and is rejected, so the
  // earlier choice in FGec has to survive.
  void eachChoiceStartsWithAnEmptyFileName() {
    QString shownName = QStringLiteral("unset");
    DialogScript script;
    script.ChooseFile(Q(element_));
    script.Then([&](QDialog& d) {
      shownName = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      return int(QDialog::Rejected);
    });
    dialog_->sBitBtn3->click();
    dialog_->sBitBtn4->click();
    QCOMPARE(shownName, QString());
    QCOMPARE(dialog_->FGec->text(), Q(element_));
  }

  // A name typed and confirmed with Enter closes the file dialog with its completion list still up;
  // the list goes with the dialog, so that the next click reaches the window it is meant for.
  void typedNameLeavesNoCompletionListOpen() {
    // The completion popup is shown by hand before the file is selected. After Accept, the popup
    // must be hidden along with the file dialog.
    QWidget* list = nullptr;
    bool listShown = false;
    DialogScript script;
    script.Then([&](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      QCompleter* completer = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->completer();
      list = completer->popup();
      list->show();
      listShown = list->isVisible();
      files.selectFile(Q(element_));
      return int(QDialog::Accepted);
    });
    dialog_->sBitBtn3->click();
    QVERIFY(listShown);
    QVERIFY(!list->isVisible());
    QCOMPARE(dialog_->FGec->text(), Q(element_));
  }

  // A valid element table is loaded first. The refused file then raises exactly one box, and it
  // must not replace FGec or disable OK.
  void fileOfNeitherKindIsRefused() {
    dialog_->DosyaKontrol(Q(element_));
    DialogScript script;
    script.AcknowledgeBox();
    dialog_->DosyaKontrol(Q(other_));
    QCOMPARE(script.boxes().size(), size_t{1});
    QCOMPARE(script.boxes()[0].text,
             QStringLiteral("Sadece Eleman Tablosu ve Düşey tanım kabul edilir. NetCAD, raporlarını Windows 1254 "
                            "(Türkçe) kod sayfasıyla yazar; raporu NetCAD'den yeniden alın."));
    QCOMPARE(dialog_->FGec->text(), Q(element_));
    QVERIFY(dialog_->sBitBtn1->isEnabled());
  }

  // An empty content means the file is never written, so DosyaKontrol receives a path that does
  // not exist. A two-line file has no third line, which the check would read at index 2.
  void unreadableFilesShowTheErrorAndKeepTheChoice_data() {
    QTest::addColumn<QString>("content");  // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("two lines") << "a\r\nb\r\n"
                               << "List index out of bounds (2)";
    QTest::newRow("missing") << ""
                             << "Cannot open file %1";
  }
  // Only the first line of the box text is compared. A "%1" in the expected message is replaced
  // with the file's path, as in the "missing" row. The element table chosen earlier stays in FGec.
  void unreadableFilesShowTheErrorAndKeepTheChoice() {
    QFETCH(QString, content);
    QFETCH(QString, message);
    const fs::path file = *dir_ / "SHORT.cks";
    if (!content.isEmpty()) velkor::test::WriteBytes(file, content.toStdString());
    dialog_->DosyaKontrol(Q(element_));
    DialogScript script;
    script.AcknowledgeBox();
    dialog_->DosyaKontrol(Q(file));
    QCOMPARE(script.boxes().size(), size_t{1});
    QCOMPARE(script.boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(script.boxes()[0].text.section(QLatin1Char('\n'), 0, 0),
             message.contains(QLatin1String("%1")) ? message.arg(Q(file)) : message);
    QCOMPARE(dialog_->FGec->text(), Q(element_));
  }

  // Enter does not start the conversion from the options, only from OK itself when it has the focus.
  void enterPressesOnlyAFocusedOk_data() {
    // The focus column must name one of the keys in the map built by the test; only OK itself
    // should accept.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("route name") << "eRouteName" << false;
    QTest::newRow("option box") << "cb1" << false;
    QTest::newRow("version") << "cbVersion" << false;
    QTest::newRow("grid") << "cbGrid" << false;
    QTest::newRow("OK") << "sBitBtn1" << true;
  }
  // A real example table is loaded so that an accepted conversion can actually succeed. Return and
  // Enter are both sent to the focused widget. When OK has the focus, the dialog is accepted and
  // hidden, and tmp.gec appears in the session folder; otherwise nothing of that happens.
  void enterPressesOnlyAFocusedOk() {
    QFETCH(QString, focus);
    QFETCH(bool, accepted);
    dialog_->DosyaKontrol(Q(CopyExample(*dir_ / "YOL.cks")));
    QVERIFY(dialog_->sBitBtn1->isEnabled());
    // Keys go to the active window; some window systems (Wine's among them) take a second request.
    for (int attempt = 0; attempt < 3 && !dialog_->isActiveWindow(); ++attempt) {
      dialog_->activateWindow();
      QApplication::setActiveWindow(dialog_.get());
      (void)QTest::qWaitForWindowActive(dialog_.get(), 2000);
    }
    QVERIFY(dialog_->isActiveWindow());
    const QMap<QString, QWidget*> widgets = {{"eRouteName", dialog_->eRouteName},
                                             {"cb1", dialog_->cb1},
                                             {"cbVersion", dialog_->cbVersion},
                                             {"cbGrid", dialog_->cbGrid},
                                             {"sBitBtn1", dialog_->sBitBtn1}};
    QWidget* target = widgets.value(focus);
    target->setFocus();
    QVERIFY(target->hasFocus());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(target, key);
    QCOMPARE(dialog_->result() == int(QDialog::Accepted), accepted);
    QCOMPARE(dialog_->isVisible(), !accepted);
    QCOMPARE(fs::exists(session_->folder() / "tmp.gec"), accepted);
  }

  // A vertical report alone is not enough to convert: OK needs an element table.
  void onlyAVerticalReportLeavesOkDisabled() {
    dialog_->DosyaKontrol(Q(vertical_));
    QVERIFY(!dialog_->sBitBtn1->isEnabled());
  }

  // The drop carries the vertical report first and the element table second. Only the first is
  // checked, so FArazi is filled, FGec stays empty and OK stays disabled.
  void droppedFilesCheckOnlyTheFirst() {
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(Q(vertical_)), QUrl::fromLocalFile(Q(element_))});
    // As the desktop delivers it: the drag enters (and is accepted), then drops.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog_.get(), &drop);
    // The test deletes the MIME data itself, after both events have been delivered.
    delete mime;
    QCOMPARE(dialog_->FArazi->text(), Q(vertical_));
    QCOMPARE(dialog_->FGec->text(), QString());
    QVERIFY(!dialog_->sBitBtn1->isEnabled());
  }

  // The dialog is hidden first so that ExecModal can show it modally. The first scripted showing
  // fills both rows, ticks cb1 and cb3, then cancels. The second showing records what OK and both
  // path fields look like on reopening: the paths must be cleared, while the ticked options stay.
  void showingAgainAfterCancelResetsPathsKeepsOptions() {
    DialogScript script;
    script.Then([&](QDialog&) {
      dialog_->DosyaKontrol(Q(element_));
      dialog_->DosyaKontrol(Q(vertical_));
      dialog_->cb1->setChecked(true);
      dialog_->cb3->setChecked(true);
      dialog_->sBitBtn2->click();
      return dialog_->result();
    });
    bool okEnabled = true;
    QString first, second;
    script.Then([&](QDialog&) {
      okEnabled = dialog_->sBitBtn1->isEnabled();
      first = dialog_->FGec->text();
      second = dialog_->FArazi->text();
      return int(QDialog::Rejected);
    });
    dialog_->hide();
    QCOMPARE(velkor::app::ExecModal(*dialog_), int(QDialog::Rejected));
    QCOMPARE(velkor::app::ExecModal(*dialog_), int(QDialog::Rejected));
    QVERIFY(!okEnabled);
    QVERIFY(first.isEmpty() && second.isEmpty());
    QVERIFY(dialog_->horizontalReportPath().isEmpty());
    QVERIFY(dialog_->cb1->isChecked() && dialog_->cb3->isChecked() && !dialog_->cb2->isChecked());
  }

  // The LandXML version, the map grid and the stake-out choice of an accepted conversion are the next
  // run's; a fresh user starts from LandXML 1.0 without a grid or a stake-out list, which gives the
  // documents of always.
  void documentChoicesAreRememberedForTheNextRun() {
    QVERIFY(!dialog_->landXml12());
    QVERIFY(!dialog_->grid());
    QCOMPARE(dialog_->cbGrid->count(), 23);
    dialog_->cbVersion->setCurrentIndex(1);
    dialog_->cbGrid->setCurrentIndex(dialog_->cbGrid->findData(5256));
    dialog_->eRouteName->setText(QStringLiteral("  D-100 Ş "));
    QVERIFY(!dialog_->stakeout());
    QCOMPARE(dialog_->eInterval->text(), QStringLiteral("20"));
    dialog_->cbStakeout->setChecked(true);
    dialog_->eInterval->setText(QStringLiteral("25"));
    dialog_->eOffsets->setText(QStringLiteral("-5,5"));
    dialog_->cbGroundLine->setChecked(true);
    dialog_->DosyaKontrol(Q(CopyExample(*dir_ / "YOL.cks")));
    dialog_->sBitBtn1->click();
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->routeName(), std::string("D-100 \xC5\x9E"));
    TFormCksGec next;
    QVERIFY(next.landXml12());
    QCOMPARE(next.grid(), std::optional<int>(5256));
    QVERIFY(next.eRouteName->text().isEmpty());
    const std::optional<velkor::StakeoutChoice> stakeout = next.stakeout();
    QVERIFY(stakeout);
    QCOMPARE(stakeout->interval, 25.0);
    QCOMPARE(stakeout->offsets, (std::vector<double>{-5, 5}));
    QVERIFY(next.cbGroundLine->isChecked());
  }

  // Once an element table is accepted, the file chooser starts in that table's folder, here the
  // "tables" subfolder.
  void nextChoiceStartsInTheAcceptedTablesFolder() {
    dialog_->DosyaKontrol(Q(element_));
    QCOMPARE(fs::path(dialog_->od1->directory().absolutePath().toStdString()), element_.parent_path());
  }

  void suggestedOutputName_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper-case extension") << "R/YOL.CKS"
                                          << "R/YOL.gec";
    QTest::newRow(".cks twice") << "old.cks/YOL.cks"
                                << "old.gec/YOL.gec";
  }
  // Each row copies the example to its relative path under the scratch folder. The expected name
  // is resolved against that same folder, so only the relative part varies between rows.
  void suggestedOutputName() {
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    const fs::path table = CopyExample(*dir_ / relative.toStdString());
    dialog_->DosyaKontrol(Q(table));
    dialog_->sBitBtn1->click();
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->suggestedOutputName(), Q(*dir_ / expected.toStdString()));
    QVERIFY(fs::exists(session_->folder() / "tmp.gec"));
  }

  // Each row swaps a valid number in the example for one with the letter O in place of zeros. The
  // expected box text shows the value as the reader sees it: the chainage "0+35O.000" appears
  // without its "+". A second line names the report and the line the value was read from.
  void conversionErrorKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("shown");
    // The box names the number as the report reads it (chainages without "+") and the report's own line.
    QTest::newRow("chainage") << "0+350.000"
                              << "0+35O.000"
                              << "'035O.000' is not a valid floating point value\nBAD.cks:7";
    QTest::newRow("coordinate") << "500000.000"
                                << "5OOOOO.OOO"
                                << "'5OOOOO.OOO' is not a valid floating point value\nBAD.cks:5";
    QTest::newRow("radius") << "R=300.000"
                            << "R=3OO.000"
                            << "'3OO.000' is not a valid floating point value\nBAD.cks:7";
    QTest::newRow("length") << "L=65.000"
                            << "L=65.0O0"
                            << "'65.0O0' is not a valid floating point value\nBAD.cks:11";
  }
  // Only the first occurrence of `good` is replaced; the QVERIFY makes sure the example still
  // contains it. After OK, exactly one box is expected, and the dialog must stay visible and
  // unaccepted so that the user can pick another file.
  void conversionErrorKeepsTheDialogOpen() {
    QFETCH(QString, good);
    QFETCH(QString, bad);
    QFETCH(QString, shown);
    std::string bytes = velkor::test::ReadBytes(CopyExample(*dir_ / "BAD.cks"));
    const auto at = bytes.find(good.toStdString());
    QVERIFY(at != std::string::npos);
    bytes.replace(at, static_cast<std::size_t>(good.size()), bad.toStdString());
    velkor::test::WriteBytes(*dir_ / "BAD.cks", bytes);
    dialog_->DosyaKontrol(Q(*dir_ / "BAD.cks"));
    DialogScript script;
    script.AcknowledgeBox();
    dialog_->sBitBtn1->click();
    QCOMPARE(script.boxes().size(), size_t{1});
    QCOMPARE(script.boxes()[0].text, shown);
    QVERIFY(dialog_->isVisible());
    QVERIFY(dialog_->result() != int(QDialog::Accepted));
  }
};

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
