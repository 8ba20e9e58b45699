// The main window: its menus through every state, the activation clean-up, About, the error box,
// the options' dialogs and a whole Open -> OK -> conversion -> Save round trip.
#include "app/main_window.h"

#include <QAbstractFileIconProvider>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/error_box.h"
#include "app/guide_window.h"
#include "app/import_dialog.h"
#include "app/model_reader_dialog.h"
#include "app/picture_view.h"
#include "app/saved_box.h"
#include "app/slope_plan_dialog.h"
#include "app/xml_viewer.h"
#include "app_test_support.h"
#include "base/error.h"
#include "export/conversion_driver.h"
#include "export/saving.h"
#include "platform/platform.h"
#include "test_paths.h"
#include "test_support.h"
#include "velkor_version.h"

namespace fs = std::filesystem;
using velkor::app::TForm1;
using velkor::app::TFormCksGec;
using velkor::test::DialogScript;
using velkor::test::KeepScreenshot;
using velkor::test::Q;

namespace {

// Drives the main window through Qt Test, answering each modal dialog it opens with entries queued
// on a DialogScript in the order the window is expected to show them. The script also records the
// dialogs' titles and the message boxes' title, icon and text for the checks. Each test function
// gets a fresh scratch settings object, a fresh work folder and a window built on that folder.
// Open (A1Click) runs the import and the conversion, and Save (Kaydet1Click) writes the delivery.
// The checks then look at menu states, the viewer and review tabs, the status bar, the files
// written and the files left behind. Tests that need an optional example drawing or report skip
// themselves when it is absent.
fs::path ExampleElementTable() { return velkor::test::ExampleFolder() / "GUZERGAH.cks"; }
// Every example input is looked up in the shared example folder; callers that depend on one check
// fs::exists first and QSKIP without it.
fs::path Example(const char* name) { return velkor::test::ExampleFolder() / name; }
fs::path ExampleSlopePlan() { return Example("SEVLI.ncz"); }

// A drawing dialog (model or slope plan) answered by pressing "NetCAD oku"; the file choice it then
// shows needs its own answer.
DialogScript::Answer PressRead() {
  // Both casts are tried, so the same answer serves whichever drawing dialog comes next; a dialog
  // of neither type is not touched and simply reports its current result.
  return [](QDialog& dialog) {
    if (auto* model = dynamic_cast<velkor::app::TForm2*>(&dialog)) model->ReadBtn->click();
    if (auto* plan = dynamic_cast<velkor::app::TFNetcad*>(&dialog)) plan->ReadBtn->click();
    // Returning the dialog's own result passes on whatever the Read button's handling set, instead
    // of forcing Accepted.
    return dialog.result();
  };
}

// The import dialog answered as a user would: the element table chosen with the first button, options
// ticked, OK pressed. `afterOk` runs once the route file is written.
DialogScript::Answer ImportAndAccept(std::function<void(TFormCksGec&)> options = {}, std::function<void()> afterOk = {},
                                     bool withProfile = false) {
  // Captures by copy because the answer runs later, inside A1Click, after this function has
  // returned; references to options or afterOk would dangle by then.
  return [=](QDialog& dialog) {
    auto& import = dynamic_cast<TFormCksGec&>(dialog);
    import.DosyaKontrol(Q(ExampleElementTable()));
    // This button asks for the profile file, so a script built with withProfile must queue that
    // file choice right after this answer, as the DUSEY.cks choices below do.
    if (withProfile) import.sBitBtn4->click();
    // Options are applied before OK so the ticked boxes take part in the conversion that OK
    // starts.
    if (options) options(import);
    import.sBitBtn1->click();
    if (afterOk) afterOk();
    // Handing back the import's result lets the script see what OK actually set; dialogs that
    // follow are answered by the entries queued after this one.
    return import.result();
  };
}

// Pixels of a widget's picture that are not its white background.
int DrawnPixels(QWidget& widget) {
  // grab() renders the widget as it would paint now, so the widget must be laid out and shown for
  // the count to mean anything.
  const QImage image = widget.grab().toImage();
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Any pixel not exactly pure white counts, grey anti-aliased edges included; the bool adds 0
    // or 1, so a 20-pixel black line on white adds 20.
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != qRgb(255, 255, 255);
  }
  return drawn;
}

// Enabled flags of the Open, Save and Search items of one menu, compared field by field in
// ExpectMenus.
struct MenuState {
  bool open, save, search;
};

}  // namespace

// One test object for the whole window; Qt Test calls each private slot below as a test, with init
// before it and cleanup after it.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in every init; the previous object is released only when the next one is assigned.
  std::unique_ptr<velkor::test::ScratchSettings> settings_;
  std::unique_ptr<velkor::test::ScratchDir> work_;
  // The window under test, owned here so that cleanup and tests can destroy it at a chosen moment
  // and watch what its destruction removes.
  std::unique_ptr<TForm1> form_;

  // The string form of the scratch work folder, which is what the window's constructor takes.
  QString WorkFolder() const { return QString::fromStdString(work_->workDir()); }
  // The folder of the window's conversion, made by Open inside the work folder.
  fs::path Conversion() const { return fs::path(form_->conversionFolder().toStdString()); }
  // main covers the menu bar's A1, Kaydet1 and Search1, popup covers A2, Kaydet2 and Search2;
  // Hakknda1 and k1 must stay enabled whatever the state.
  void ExpectMenus(MenuState main, MenuState popup) {
    QCOMPARE(form_->A1->isEnabled(), main.open);
    QCOMPARE(form_->Kaydet1->isEnabled(), main.save);
    QCOMPARE(form_->Search1->isEnabled(), main.search);
    QCOMPARE(form_->A2->isEnabled(), popup.open);
    QCOMPARE(form_->Kaydet2->isEnabled(), popup.save);
    QCOMPARE(form_->Search2->isEnabled(), popup.search);
    QVERIFY(form_->Hakknda1->isEnabled());
    QVERIFY(form_->k1->isEnabled());
  }

 private slots:
  // The window is built last, on the work folder just made, so no test sees files or settings left
  // by another.
  void init() {
    settings_ = std::make_unique<velkor::test::ScratchSettings>();
    work_ = std::make_unique<velkor::test::ScratchDir>();
    form_ = std::make_unique<TForm1>(WorkFolder());
  }
  // The window goes before its work folder, so its own clean-up on destruction (it removes its
  // conversion folder, as roundTripOpenConvertSave checks) runs while that folder still exists.
  void cleanup() {
    form_.reset();
    work_.reset();
  }

  void startState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("NetCAD > XML"));
    // Dosya, and Yardım with the guide.
    QCOMPARE(form_->menuBar()->actions().size(), 2);
    // The captions as shown; the "&" before a letter only underlines it as the item's Alt key.
    const auto shown = [](QString caption) { return caption.remove(QLatin1Char('&')); };
    QCOMPARE(shown(form_->Dosya1->title()), QStringLiteral("Dosya"));
    QStringList items;
    // Separators become "-", so the list compares the item order and the places of the separators
    // together.
    for (QAction* a : form_->Dosya1->actions()) items << (a->isSeparator() ? QStringLiteral("-") : shown(a->text()));
    QCOMPARE(items, (QStringList{"Aç", "-", "Kaydet", "-", "Ara", "-", "Hakkında", "-", "Çık"}));
    QStringList popup;
    for (QAction* a : form_->PopupMenu1->actions())
      popup << (a->isSeparator() ? QStringLiteral("-") : shown(a->text()));
    QCOMPARE(popup, (QStringList{"Aç", "-", "Kaydet", "-", "Ara"}));
    QStringList help;
    for (QAction* a : form_->Yardim1->actions()) help << (a->isSeparator() ? QStringLiteral("-") : shown(a->text()));
    QCOMPARE(shown(form_->Yardim1->title()), QStringLiteral("Yardım"));
    QCOMPARE(help, (QStringList{"Kullanım kılavuzu", "-", "Hakkında"}));
    for (QAction* a : {form_->A1, form_->Kaydet1, form_->Search1, form_->Hakknda1, form_->k1})
      QVERIFY(!a->icon().isNull());
    // At start Open is on in both menus and Save in neither; Search is off in the menu bar but on
    // in the popup menu.
    ExpectMenus({true, false, false}, {true, false, true});
    QVERIFY(form_->ListBox1->isHidden());
    // The three status-bar panel widths: 250 pixels for the message, 300 for the second panel, 50
    // for the version.
    QCOMPARE(form_->sb1Panels[0]->width(), 250);
    QCOMPARE(form_->sb1Panels[1]->width(), 300);
    QCOMPARE(form_->sb1Panels[2]->width(), 50);
    QVERIFY(form_->ListBox1->isReadOnly());
    QCOMPARE(form_->sd1->defaultSuffix(), QStringLiteral("xml"));
    QCOMPARE(form_->sd1->nameFilters(), QStringList{"xml (*.xml)"});
    QCOMPARE(form_->sd1->windowTitle(), QStringLiteral("XML Dosya"));
    // Overwrite confirmation is left to the window, which asks about the whole delivery (see
    // saveOverAnEarlierDeliveryAsksFirst) rather than the single file the dialog knows of.
    QVERIFY(form_->sd1->testOption(QFileDialog::DontConfirmOverwrite));
  }

  // Top-level .gsi files are leftovers to remove; tmp.gec is written too so the test can show that
  // other files in the work folder survive.
  void activationRemovesLeftoverGsiOnly() {
    for (const char* name : {"aln.gsi", "crs.gsi", "prf.gsi", "tmp.gec"})
      velkor::test::WriteBytes(*work_ / name, "x\r\n");
    // The folder a crashed conversion left, and the one of a conversion running now (a batch run).
    fs::create_directory(*work_ / "run-crashed");
    for (const char* name : {"run.lock", "tmp.gec", "aln.gsi"})
      velkor::test::WriteBytes(*work_ / "run-crashed" / name, "x\r\n");
    // While this handle lives the run folder belongs to a live conversion, so the clean-up must
    // leave it and its aln.gsi alone.
    const auto running = velkor::platform::CreateRunFolder(work_->path());
    velkor::test::WriteBytes(fs::path(running->path()) / "aln.gsi", "x\r\n");
    // A save cut off after its new files were ready (its rename failed, then so did its undoing).
    const velkor::test::ScratchDir cut;
    fs::create_directory(*work_ / "run-cut");
    velkor::test::WriteBytes(cut / "YOL.xml", "old\r\n");
    // The hook throws at the replace step and again at its undo, leaving the save cut midway; the
    // error is swallowed because only what it leaves on disk matters here.
    try {
      velkor::ConversionResult result;
      result.document = "new\r\n";
      velkor::SaveOutputs(velkor::PlanDelivery(result, cut / "YOL.xml"), *work_ / "run-cut", {}, work_->path(),
                          [](std::string_view step, const fs::path&) {
                            if (step == "replace" || step == "undo") throw velkor::Error("failed");
                          });
    } catch (const velkor::Error&) {
    }
    // Showing the window is what triggers the activation clean-up checked below.
    form_->show();
    // After showing, the cut save is completed: the target holds the new bytes and its folder
    // holds nothing but that one file.
    QCOMPARE(velkor::test::ReadBytes(cut / "YOL.xml"), std::string("new\r\n"));
    QCOMPARE(std::distance(fs::directory_iterator(cut.path()), fs::directory_iterator()), 1);
    // Only the .gsi leftovers are removed from the top level; tmp.gec must remain.
    for (const char* name : {"aln.gsi", "crs.gsi", "prf.gsi"}) QVERIFY2(!fs::exists(*work_ / name), name);
    QVERIFY(fs::exists(*work_ / "tmp.gec"));
    // The crashed run folder, with its stale run.lock, is removed whole, while the live one keeps
    // its files.
    QVERIFY(!fs::exists(*work_ / "run-crashed"));
    QVERIFY(fs::exists(fs::path(running->path()) / "aln.gsi"));
    QVERIFY(!form_->sb1Panels[1]->text().isEmpty());
    // The project's one version, readable in its 50-pixel panel.
    QLabel* version = form_->sb1Panels[2];
    QCOMPARE(version->text(), QStringLiteral("v") + QString::fromUtf8(velkor::kVersion));
    QVERIFY(version->fontMetrics().horizontalAdvance(version->text()) < version->width());
    // The message panel stays empty after start-up, while the second panel has been given text.
    QVERIFY(form_->sb1Panels[0]->text().isEmpty());
  }

  // A single Cancel answers the import dialog, titled "Velkor"; nothing else may appear and no
  // state may change.
  void cancelledOpenChangesNothing() {
    DialogScript script;
    script.Cancel();
    form_->A1Click();
    QCOMPARE(script.titles(), QStringList{"Velkor"});
    ExpectMenus({true, false, false}, {true, false, true});
    QVERIFY(form_->ListBox1->isHidden());
  }

  // Without ticked options the import dialog is the only dialog, so no message box may appear.
  void conversionShowsDocumentAndEnablesSaveAndSearch() {
    DialogScript script;
    script.Then(ImportAndAccept());
    form_->A1Click();
    QVERIFY(script.boxes().empty());
    ExpectMenus({true, true, true}, {true, true, true});
    // After a conversion the title gains " — " and the element table's file name.
    QCOMPARE(form_->windowTitle(), QStringLiteral("NetCAD > XML — GUZERGAH.cks"));
    QVERIFY(!form_->ListBox1->isHidden());
    QVERIFY(form_->ListBox1->text().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
    QVERIFY(form_->ListBox1->text().contains(QStringLiteral("<CoordGeom>")));
    // The save dialog proposes the element table's name with ".xml".
    QCOMPARE(form_->sd1->windowTitle(), QStringLiteral("XML"));
    QCOMPARE(form_->sd1->defaultSuffix(), QStringLiteral("xml"));
    QCOMPARE(form_->sd1->nameFilters(), QStringList{"XML (*.xml)"});
    // The field is found by the object name Qt's own, non-native, file dialog gives its file-name
    // line edit.
    QCOMPARE(form_->sd1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("GUZERGAH.xml"));
    // The proposed folder is the element table's own folder.
    QCOMPARE(fs::path(form_->sd1->directory().absolutePath().toStdString()), ExampleElementTable().parent_path());
  }

  void failedConversionShowsErrorAndKeepsSaveDisabled() {
    const velkor::test::ScratchDir scratch;
    // A folder named like a cross-section file: choosing it passes the dialog but opening it must
    // fail.
    const fs::path folder = scratch / "ENKESIT.kse";
    fs::create_directory(folder);
    DialogScript script;
    // The cross-section file chosen cannot be read: it is a folder.
    script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb1->setChecked(true); }));
    // The folder is given to the cross-section file choice, and the error box that follows is
    // acknowledged.
    script.ChooseFile(Q(folder)).AcknowledgeBox();
    form_->A1Click();
    QCOMPARE(script.boxes().size(), size_t{1});
    QCOMPARE(script.boxes()[0].icon, QMessageBox::Critical);
    // The message begins with "Cannot open file " and the chosen path; the full text is printed if
    // it does not.
    QVERIFY2(script.boxes()[0].text.startsWith(QStringLiteral("Cannot open file ") + Q(folder)),
             qPrintable(script.boxes()[0].text));
    // Open is back for the next try; Save and Search have nothing to work on.
    ExpectMenus({true, false, false}, {true, false, false});
    // The viewer stays visible but empty, and the busy cursor is restored even though the
    // conversion failed.
    QVERIFY(!form_->ListBox1->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(form_->ListBox1->text().isEmpty());
    // About stays reachable after the failure.
    QVERIFY(form_->Hakknda1->isEnabled());
  }

  void errorBoxShowsPlaceUnderMessage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file and line")
        << "GUZERGAH.cks" << 57
        << "'12,5' has a decimal comma: numbers need a decimal point, as in '12.5'\nGUZERGAH.cks:57";
    QTest::newRow("no place") << "" << 0 << "'12,5' has a decimal comma: numbers need a decimal point, as in '12.5'";
  }
  void errorBoxShowsPlaceUnderMessage() {
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, expected);
    // The error carries the decimal-comma message together with the place given by the row.
    const velkor::Error error(velkor::DecimalComma("12,5", "12.5"), file.toStdString(), line);
    QCOMPARE(velkor::app::ExceptionText(error), expected);
    DialogScript script;
    // A screenshot is kept only for the row that shows a place; the box is then closed with Ok.
    script.Then([&](QDialog& box) {
      if (line > 0) KeepScreenshot(box, QStringLiteral("uyari"));
      return int(QMessageBox::Ok);
    });
    // ShowException must open exactly one critical box, titled "NetCAD > XML", holding the same
    // text ExceptionText returns.
    velkor::app::ShowException(form_.get(), error);
    QCOMPARE(script.boxes().size(), size_t{1});
    QCOMPARE(script.boxes()[0].title, QStringLiteral("NetCAD > XML"));
    QCOMPARE(script.boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(script.boxes()[0].text, expected);
    // A report's own bytes (code page 1254) reach the box as the letters they are.
    const velkor::Error turkish(velkor::NotAFloat("G\xDDR\xDD\xDE"));
    QCOMPARE(velkor::app::ExceptionText(turkish), QStringLiteral("'GİRİŞ' is not a valid floating point value"));
  }

  // The same box from Dosya and from Yardım.
  void aboutBox() {
    // One acknowledgement is queued for each trigger, so each About action must open exactly one
    // box.
    DialogScript script;
    script.AcknowledgeBox().AcknowledgeBox();
    form_->Hakknda2->trigger();
    QCOMPARE(script.boxes().size(), size_t{1});
    form_->Hakknda1->trigger();
    QCOMPARE(script.boxes().size(), size_t{2});
    // The second box's text equals the first, so both actions lead to the same box.
    QCOMPARE(script.boxes()[1].text, script.boxes()[0].text);
    QCOMPARE(script.boxes()[0].title, QStringLiteral("Velkor"));
    QCOMPARE(script.boxes()[0].icon, QMessageBox::Information);
    const QStringList lines = script.boxes()[0].text.split(QLatin1Char('\n'));
    // The first line is "Velkor " and the version; the license and free-software lines must be
    // present, the all-rights-reserved wording absent.
    QCOMPARE(lines.value(0), QStringLiteral("Velkor ") + QString::fromUtf8(velkor::kVersion));
    QVERIFY(lines.contains(QStringLiteral("NetCAD Güzergah XML dönüşüm programı.")));
    QVERIFY(lines.contains(QStringLiteral("Lisans: GPL-3.0-or-later")));
    QVERIFY(script.boxes()[0].text.contains(QStringLiteral("Bu program özgür yazılımdır")));
    QVERIFY(!script.boxes()[0].text.contains(QStringLiteral("Tüm hakları saklıdır")));
  }

  // F1 opens the guide the program carries, every picture it names found; a second F1 shows the same
  // window.
  void guideOpensWithF1() {
    QCOMPARE(form_->Kilavuz1->shortcut(), QKeySequence(Qt::Key_F1));
    form_->Kilavuz1->trigger();
    // The guide window is looked for among the main window's children, which is how a second
    // trigger is later shown not to create another one.
    auto* guide = form_->findChild<velkor::app::GuideWindow*>();
    QVERIFY(guide != nullptr && guide->isVisible());
    QCOMPARE(guide->windowTitle(), QStringLiteral("Kullanım kılavuzu"));
    QVERIFY(guide->Browser->toPlainText().contains(QStringLiteral("Velkor kullanım kılavuzu")));
    QVERIFY(guide->Browser->toPlainText().contains(QStringLiteral("Dosya → Kaydet")));
    QStringList pictures;
    // Walks every block and every fragment of the guide and collects the name of each image format
    // it finds.
    for (QTextBlock block = guide->Browser->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat()) pictures << format.toImageFormat().name();
      }
    }
    // At least ten pictures are expected, so a guide that lost its images cannot pass with an
    // empty list.
    QVERIFY(pictures.size() >= 10);
    for (const QString& picture : pictures) {
      // loadResource resolves each name the way the browser does when it displays the page; a null
      // image means the picture cannot be found or read.
      const QVariant loaded = guide->Browser->loadResource(QTextDocument::ImageResource, QUrl(picture));
      QImage image;
      image.loadFromData(loaded.toByteArray());
      QVERIFY2(!image.isNull(), qPrintable(picture));
    }
    form_->Kilavuz1->trigger();
    // A second F1 leaves the number of guide windows at one.
    QCOMPARE(form_->findChildren<velkor::app::GuideWindow*>().size(), 1);
    guide->close();
  }

  // The drawing readers' hint shows whole in the dialog's font, whatever that font is, the buttons
  // under it. CTest runs this once more with the screen scaled to 150 %.
  void readerHintShowsWhole_data() {
    QTest::addColumn<int>("reader");     // 0 the model, 1 the slope plan
    QTest::addColumn<int>("pointSize");  // 0: the system's font
    QTest::newRow("model, system font") << 0 << 0;
    QTest::newRow("slope plan, system font") << 1 << 0;
    QTest::newRow("slope plan, large font") << 1 << 14;
  }
  void readerHintShowsWhole() {
    QFETCH(int, reader);
    QFETCH(int, pointSize);
    // The two dialogs have different types, so the first is cast to the shared base to give both
    // branches of the conditional the same reference type.
    velkor::app::DrawingReaderDialog& dialog =
        reader == 0 ? static_cast<velkor::app::DrawingReaderDialog&>(*form_->Form2) : *form_->FNetcad;
    // Point size 0 keeps the font the dialog already has.
    if (pointSize > 0) {
      QFont font = dialog.font();
      font.setPointSize(pointSize);
      dialog.setFont(font);
    }
    const QLabel& hint = *dialog.Hint;
    // Measuring inside the label's width with a 10000-pixel height gives the height and width the
    // wrapped text really needs.
    const QRect needed = hint.fontMetrics().boundingRect(QRect(0, 0, hint.width(), 10000),
                                                         Qt::TextWordWrap | hint.alignment(), hint.text());
    QVERIFY2(needed.height() <= hint.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(hint.height())));
    QVERIFY2(needed.width() <= hint.width(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.width()).arg(hint.width())));
    // The label's own height-for-width answer is checked as well, so the label's layout agrees
    // with the measurement above.
    QVERIFY(hint.heightForWidth(hint.width()) <= hint.height());
    // The hint must end above the Read button, and both buttons must lie wholly inside the dialog.
    QVERIFY(hint.geometry().bottom() < dialog.ReadBtn->geometry().top());
    QVERIFY(dialog.rect().contains(dialog.ReadBtn->geometry()) && dialog.rect().contains(dialog.BitBtn1->geometry()));
    if (reader == 1 && pointSize == 0) {
      QVERIFY(needed.height() > 2 * hint.fontMetrics().lineSpacing());  // three lines: the old 36 pixels cut it
      // The dialog is shown only for the screenshot and hidden right after, so it stays hidden for
      // later tests.
      dialog.show();
      KeepScreenshot(dialog, QStringLiteral("netcad-oku"));
      dialog.hide();
    }
  }

  void crossSectionChoiceCancelledGivesNoCrossSects() {
    QString filter;
    DialogScript script;
    script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb1->setChecked(true); }));
    // Starts all true, so if the file dialog never opened the check below fails instead of passing
    // on default values.
    MenuState during{true, true, true};
    bool viewerShownEmpty = false;
    script.Then([&](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      filter = files.nameFilters().join(QLatin1Char('|'));
      // Taken while the cross-section choice is open: an item counts as on if it is enabled in
      // either menu.
      during = {form_->A1->isEnabled() || form_->A2->isEnabled(),
                form_->Kaydet1->isEnabled() || form_->Kaydet2->isEnabled(),
                form_->Search1->isEnabled() || form_->Search2->isEnabled()};
      // At that moment the viewer must already be visible and still empty.
      viewerShownEmpty = !form_->ListBox1->isHidden() && form_->ListBox1->text().isEmpty();
      // Rejecting the file dialog is the user's Cancel of the cross-section choice.
      return int(QDialog::Rejected);
    });
    form_->A1Click();
    QVERIFY(!during.open && !during.save && !during.search);
    QVERIFY(viewerShownEmpty);
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the busy cursor is gone again
    QVERIFY(script.allAnswered());
    QCOMPARE(script.titles().value(1), QStringLiteral("Enkesit"));
    // The cross-section choice offers both extensions under one filter, and od1 proposes no
    // suffix.
    QCOMPARE(filter, QStringLiteral("Enkesit (*.kse *.ksp)"));
    QCOMPARE(form_->od1->defaultSuffix(), QString());
    QVERIFY(!form_->ListBox1->text().contains(QStringLiteral("CrossSects")));
    // No cross-section piece is written to the conversion folder when the choice is cancelled.
    QVERIFY(!fs::exists(Conversion() / "crs.gsi"));
    // The conversion still completes without cross sections, so every item comes back on.
    ExpectMenus({true, true, true}, {true, true, true});
  }

  void modelDialogShownAndCancelled() {
    DialogScript script;
    // The model dialog's Cancel answers the second dialog; the document then has no <Surfaces>
    // block.
    script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb2->setChecked(true); })).Cancel();
    form_->A1Click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.titles().value(1), QStringLiteral("NetCAD Model Oku"));
    QVERIFY(!form_->ListBox1->text().contains(QStringLiteral("<Surfaces>")));
  }

  void slopePlanReadIntoTheDocument() {
    if (!fs::exists(ExampleSlopePlan())) QSKIP("no example slope-plan drawing");
    DialogScript script;
    script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb3->setChecked(true); }));
    // The Read button asks for the drawing, which the ChooseFile queued next answers.
    script.Then([](QDialog& d) {
      auto& dialog = dynamic_cast<velkor::app::TFNetcad&>(d);
      dialog.ReadBtn->click();  // asks for the drawing
      return dialog.result();
    });
    script.ChooseFile(Q(ExampleSlopePlan()));
    form_->A1Click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.titles().value(1), QStringLiteral("Şevli Plan"));
    // The read counts as successful if it yields polylines or axis points.
    QVERIFY(!form_->FNetcad->plan().polylines.empty() || !form_->FNetcad->plan().axisPoints.empty());
    // The slope plan reaches the document as an alignment named "Ax".
    QVERIFY(form_->ListBox1->text().contains(QStringLiteral("<Alignment name=\"Ax\"")));
  }

  void modelReadIntoTheDocument() {
    if (!fs::exists(Example("MODEL.ncz"))) QSKIP("no example terrain drawing");
    DialogScript script;
    script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb2->setChecked(true); }));
    script.Then([](QDialog& d) {
      auto& model = dynamic_cast<velkor::app::TForm2&>(d);
      model.ReadBtn->click();
      return model.result();
    });
    script.ChooseFile(Q(Example("MODEL.ncz")));
    form_->A1Click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.titles().value(1), QStringLiteral("NetCAD Model Oku"));
    // The model dialog's title is checked in its finished state after reading.
    QCOMPARE(form_->Form2->windowTitle(), QStringLiteral("Eşleştiriliyor %100"));
    // The read must give faces, and the document then holds surface points, the first with id 1.
    QVERIFY(!form_->Form2->model().faces.empty());
    QVERIFY(form_->ListBox1->text().contains(QStringLiteral("<Surfaces>")));
    QVERIFY(form_->ListBox1->text().contains(QStringLiteral("<P id=\"1\">")));
  }

  void modelListsKeptWhenFileChoiceCancelled() {
    if (!fs::exists(Example("MODEL.ncz"))) QSKIP("no example terrain drawing");
    velkor::app::TForm2& model = *form_->Form2;
    DialogScript script;
    // The first read is answered with the drawing and the second file choice with Cancel.
    script.ChooseFile(Q(Example("MODEL.ncz"))).Cancel();
    model.ReadBtnClick();
    // After a successful read the dialog counts as accepted.
    QCOMPARE(model.result(), int(QDialog::Accepted));
    const auto points = model.model().coordinates;
    const auto faces = model.model().faces;
    QVERIFY(!points.empty());
    // The result is reset so the next check shows the cancelled second read setting Accepted
    // again.
    model.setResult(0);
    model.ReadBtnClick();
    QCOMPARE(model.result(), int(QDialog::Accepted));
    // The lists copied after the first read must be unchanged after the cancelled second one.
    QVERIFY(model.model().coordinates == points);
    QVERIFY(model.model().faces == faces);
  }

  void crossSectionsReadIntoTheDocument() {
    if (!fs::exists(Example("ENKESIT.kse"))) QSKIP("no example cross-section file");
    DialogScript script;
    script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb1->setChecked(true); }));
    script.ChooseFile(Q(Example("ENKESIT.kse")));
    form_->A1Click();
    QVERIFY(script.allAnswered());
    QVERIFY(script.boxes().empty());
    QVERIFY(form_->ListBox1->text().contains(QStringLiteral("<CrossSects>")));
    // The summary lists what Save would write under the proposed name, the section pieces included.
    QVERIFY(form_->SummaryView->toPlainText().contains(QStringLiteral("crs_1GUZERGAH.gsi")));
  }

  // After a conversion with a profile, a model and a slope plan: the four tabs in order, the XML in
  // front, pictures drawn, the summary counting what was converted.
  void reviewTabsAfterConversion() {
    for (const char* name : {"DUSEY.cks", "MODEL.ncz", "SEVLI.ncz"}) {
      if (!fs::exists(Example(name))) QSKIP("the examples are not complete");
    }
    DialogScript script;
    script.Then(ImportAndAccept(
        [](TFormCksGec& d) {
          d.cb2->setChecked(true);
          d.cb3->setChecked(true);
        },
        {}, true));
    script.ChooseFile(Q(Example("DUSEY.cks")));
    script.Then(PressRead()).ChooseFile(Q(Example("MODEL.ncz")));
    script.Then(PressRead()).ChooseFile(Q(Example("SEVLI.ncz")));
    // The window is shown so its views are painted and can be grabbed below.
    form_->show();
    form_->A1Click();
    QVERIFY(script.boxes().empty());
    // Four tabs in the order XML, Plan, Boykesit, Özet, with XML in front when there is no
    // warning.
    QCOMPARE(form_->Tabs->count(), 4);
    const QStringList titles = {"XML", "Plan", "Boykesit", "Özet"};
    for (int i = 0; i < 4; ++i) QCOMPARE(form_->Tabs->tabText(i), titles[i]);
    QCOMPARE(form_->Tabs->currentIndex(), 0);
    QVERIFY(!form_->PlanView->picture().empty);
    QVERIFY(!form_->PlanView->picture().triangles.empty());
    QVERIFY(!form_->ProfileView->picture().empty);
    // Each picture tab is brought forward and events are processed so the view is laid out and
    // painted before its pixels are counted; fewer than 500 non-white pixels fails.
    for (int tab : {1, 2}) {
      form_->Tabs->setCurrentIndex(tab);
      QApplication::processEvents();
      QWidget& view = *form_->Tabs->currentWidget();
      QVERIFY2(DrawnPixels(view) > 500, qPrintable(form_->Tabs->tabText(tab)));
      KeepScreenshot(*form_, tab == 1 ? QStringLiteral("plan") : QStringLiteral("boykesit"));
    }
    form_->Tabs->setCurrentIndex(0);
    KeepScreenshot(*form_, QStringLiteral("xml-goruntuleyici"));
    const QString summary = form_->SummaryView->toPlainText();
    // The summary counts 11 horizontal elements for this table and reports no warning.
    QVERIFY2(summary.contains(QStringLiteral("Yatay güzergah: 11 eleman")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Uyarı yok.")), qPrintable(summary));
  }

  // A coordinate off its line: the summary tab comes to the front with the count in its title; Save
  // still writes.
  void warningsBringTheSummaryForward() {
    velkor::test::ScratchDir out;
    std::string table = velkor::test::ReadBytes(ExampleElementTable());
    // The coordinate is replaced by a value of the same length, so the table keeps its layout and
    // only this one number changes.
    const std::size_t at = table.find("500689.950");
    QVERIFY(at != std::string::npos);
    table.replace(at, 10, "500689.000");  // 0.95 m off the line it should lie on
    const fs::path damaged = out / "BOZUK.cks";
    velkor::test::WriteBytes(damaged, table);
    DialogScript script;
    // The import reads the damaged table instead of the example one; no option is ticked.
    script.Then([&](QDialog& dialog) {
      auto& import = dynamic_cast<TFormCksGec&>(dialog);
      import.DosyaKontrol(Q(damaged));
      import.sBitBtn1->click();
      return import.result();
    });
    // Queued now for the Save at the end of the test.
    script.ChooseFile(Q(out / "B.xml"));
    form_->show();
    form_->A1Click();
    QVERIFY(script.boxes().empty());
    // A warning brings the summary tab, index 3, to the front, and its title becomes "Özet (N
    // uyarı)".
    QCOMPARE(form_->Tabs->currentIndex(), 3);
    QVERIFY2(form_->Tabs->tabText(3).startsWith(QStringLiteral("Özet (")), qPrintable(form_->Tabs->tabText(3)));
    QVERIFY(form_->Tabs->tabText(3).endsWith(QStringLiteral(" uyarı)")));
    QVERIFY(form_->SummaryView->toPlainText().contains(QStringLiteral("BOZUK.cks:15: ")));
    KeepScreenshot(*form_, QStringLiteral("ozet"));
    // A click on the warning rings its place in the plan and gives its line in the status bar; the
    // pointer's place shows in the plan's corner.
    const QTextBlock warning = form_->SummaryView->document()->findBlock(
        form_->SummaryView->toPlainText().indexOf(QStringLiteral("BOZUK.cks:15: ")));
    // The caret moves 4 characters into the warning's block, so the click lands inside the
    // "BOZUK.cks:15" text.
    QTextCursor caret(warning);
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    QTest::mouseClick(form_->SummaryView->viewport(), Qt::LeftButton, {},
                      form_->SummaryView->cursorRect(caret).center());
    // The click switches to the plan tab, gives the plan a place to mark and puts the warning's
    // file and line in the message panel.
    QCOMPARE(form_->Tabs->currentIndex(), 1);
    QVERIFY(form_->PlanView->place().has_value());
    QCOMPARE(form_->sb1Panels[0]->text(), QStringLiteral("BOZUK.cks:15"));
    // Sent straight to the view: a window system may deliver a pointer moved by a test late.
    const QPointF middle = QRectF(form_->PlanView->rect()).center();
    QMouseEvent move(QEvent::MouseMove, middle, form_->PlanView->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form_->PlanView, &move);
    // The pointer's place text in the plan starts with "Y ".
    QVERIFY2(form_->PlanView->pointerText().startsWith(QStringLiteral("Y ")),
             qPrintable(form_->PlanView->pointerText()));
    KeepScreenshot(*form_, QStringLiteral("uyari-yeri"));
    QVERIFY(form_->Kaydet1->isEnabled());
    // Answers the box shown after Save with its new-conversion button.
    script.Click({"Yeni dönüşüm"});
    form_->Kaydet1Click();
    QVERIFY(form_->isVisible());
    // The warning does not block Save: the window stays open and B.xml is written.
    QVERIFY(fs::exists(out / "B.xml"));
  }

  void roundTripWithEveryInput() {
    for (const char* name : {"DUSEY.cks", "ENKESIT.kse", "MODEL.ncz", "SEVLI.ncz"}) {
      if (!fs::exists(Example(name))) QSKIP("the examples are not complete");
    }
    velkor::test::ScratchDir out;
    // The save name chosen; every piece of the delivery is named after its base, GUZERGAH.
    const fs::path chosen = out / "GUZERGAH.xml";
    DialogScript script;
    // All three options are ticked and the profile row is used, so every input kind reaches the
    // document.
    script.Then(ImportAndAccept(
        [](TFormCksGec& d) {
          d.cb1->setChecked(true);
          d.cb2->setChecked(true);
          d.cb3->setChecked(true);
          KeepScreenshot(d, QStringLiteral("ice-aktarma"));
        },
        {}, true));
    // The second row's button, inside the import dialog.
    script.Then([](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      files.selectFile(Q(Example("DUSEY.cks")));
      KeepScreenshot(files, QStringLiteral("dosya-secimi"));
      return int(QDialog::Accepted);
    });
    script.ChooseFile(Q(Example("ENKESIT.kse")));
    script.Then(PressRead()).ChooseFile(Q(Example("MODEL.ncz")));
    script.Then(PressRead()).ChooseFile(Q(Example("SEVLI.ncz")));
    // The save dialog is answered with the chosen path after its screenshot.
    script.Then([&](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      KeepScreenshot(files, QStringLiteral("kaydet"));  // the name proposed, beside the element table
      files.selectFile(Q(chosen));
      return int(QDialog::Accepted);
    });
    // The box after saving is answered with the new-conversion button, so the window stays open.
    script.Then([](QDialog& d) {
      KeepScreenshot(d, QStringLiteral("kaydedildi"));
      dynamic_cast<velkor::app::SavedBox&>(d).NewConversionBtn->click();
      return d.result();
    });
    form_->show();
    form_->A1Click();
    const QString shown = form_->ListBox1->text();
    // Each input kind leaves its own block in the viewer text.
    for (const char* block :
         {"<CoordGeom>", "<Profile name=\"1\">", "<CrossSects>", "<Surfaces>", "<Alignment name=\"Ax\""}) {
      QVERIFY2(shown.contains(QLatin1String(block)), block);
    }
    form_->Kaydet1Click();
    QVERIFY(script.allAnswered());
    // Only the box after saving appears: no error and no overwrite question.
    QCOMPARE(script.boxes().size(), size_t{1});
    QVERIFY(form_->isVisible());
    // The file's bytes, read as UTF-8, equal what the viewer showed.
    QCOMPARE(QString::fromStdString(velkor::test::ReadBytes(chosen)), shown);
    // The pieces are named after the chosen base: .gec, and aln_1, prf_1 and crs_1 .gsi files.
    for (const char* name : {"GUZERGAH.gec", "aln_1GUZERGAH.gsi", "prf_1GUZERGAH.gsi", "crs_1GUZERGAH.gsi"}) {
      QVERIFY2(fs::exists(out / name), name);
    }
    // The conversion folder's own .gsi files are gone once the delivery is written.
    for (const char* name : {"aln.gsi", "prf.gsi", "crs.gsi"}) QVERIFY2(!fs::exists(Conversion() / name), name);
    // Kept for a comparison with what the program writes on the other system.
    if (const QString keep = qEnvironmentVariable("VELKOR_KEEP_ROUND_TRIP"); !keep.isEmpty()) {
      const fs::path kept(keep.toStdU16String());
      // The folder is emptied first so it holds only this run's files.
      fs::remove_all(kept);
      fs::create_directories(kept);
      for (const auto& file : fs::directory_iterator(out.path()))
        fs::copy_file(file.path(), kept / file.path().filename());
    }
  }

  void saveCancelledKeepsProgramOpen() {
    DialogScript script;
    // The import is accepted and the save dialog cancelled.
    script.Then(ImportAndAccept()).Cancel();
    form_->show();
    form_->A1Click();
    form_->Kaydet1Click();
    QVERIFY(form_->isVisible());
    // A cancelled Save changes no menu state and leaves the window open.
    ExpectMenus({true, true, true}, {true, true, true});
  }

  void saveFailureShowsCannotCreateAndKeepsProgramOpen() {
    const fs::path target = *work_ / "missing-folder" / "YOL.xml";
    DialogScript script;
    // The save path is inside a folder that does not exist, so writing must fail; its error box is
    // acknowledged.
    script.Then(ImportAndAccept()).ChooseFile(Q(target)).AcknowledgeBox();
    form_->show();
    form_->A1Click();
    form_->Kaydet1Click();
    QCOMPARE(script.boxes().size(), size_t{1});
    // The error begins with "Cannot create file "; the window stays open.
    QVERIFY2(script.boxes()[0].text.startsWith(QStringLiteral("Cannot create file ")),
             qPrintable(script.boxes()[0].text));
    QVERIFY(form_->isVisible());
  }

  // Save writes, stays open and says what it wrote where; the next Open replaces the conversion.
  void roundTripOpenConvertSave() {
    velkor::test::ScratchDir out;
    const fs::path chosen = out / "YOL.xml";
    DialogScript script;
    // Three answers in order: the import, the save file choice and the new-conversion button of
    // the box after saving.
    script.Then(ImportAndAccept()).ChooseFile(Q(chosen)).Click({"Yeni dönüşüm"});
    form_->show();
    form_->A1Click();
    const QString shown = form_->ListBox1->text();
    form_->Kaydet1Click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.boxes().size(), size_t{1});
    QVERIFY(form_->isVisible());
    const QString said = script.boxes()[0].text;
    QCOMPARE(script.boxes()[0].icon, QMessageBox::Information);
    // The box begins with the count of files written (3 here: YOL.xml, YOL.gec, aln_1YOL.gsi),
    // then the folder on its own line.
    QVERIFY2(said.startsWith(QStringLiteral("3 dosya kaydedildi:\n") + Q(out.path()) + QStringLiteral("\n")),
             qPrintable(said));
    // The document's line count, taken from the file written, must appear next to its name in the
    // box.
    const long documentLines = long(velkor::test::SplitLines(velkor::test::ReadBytes(chosen)).size());
    QVERIFY2(said.contains(QStringLiteral("YOL.xml (%1 satır)").arg(documentLines)), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("YOL.gec (")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("aln_1YOL.gsi (")), qPrintable(said));
    // The message panel names the saved document.
    QCOMPARE(form_->sb1Panels[0]->text(), QStringLiteral("Kaydedildi: YOL.xml"));
    QCOMPARE(QString::fromStdString(velkor::test::ReadBytes(chosen)), shown);
    QVERIFY(fs::exists(out / "YOL.gec"));
    QVERIFY(fs::exists(out / "aln_1YOL.gsi"));
    // The temporary aln.gsi has left the conversion folder after Save.
    QVERIFY(!fs::exists(Conversion() / "aln.gsi"));
    ExpectMenus({true, true, true}, {true, true, true});

    // The next route: a cancelled Open keeps everything; an accepted one replaces the conversion,
    // its folder, its review and the window's title.
    const fs::path first = Conversion();
    QVERIFY(fs::is_directory(first));
    const velkor::test::ScratchDir next;
    const fs::path table = next / "IKINCI.cks";
    // A copy under another name, so the window title, the proposed save name and the summary must
    // all follow the new table.
    fs::copy_file(ExampleElementTable(), table);
    DialogScript again;
    // After a save nothing is at risk, so the first Open meets the import dialog at once and
    // cancels it; the second accepts IKINCI.cks.
    again.Cancel();
    again.Then([&](QDialog& dialog) {
      auto& import = dynamic_cast<TFormCksGec&>(dialog);
      import.DosyaKontrol(Q(table));
      import.sBitBtn1->click();
      return import.result();
    });
    form_->A1Click();
    // The cancelled Open keeps the conversion folder and the viewer text.
    QCOMPARE(Conversion(), first);
    QCOMPARE(form_->ListBox1->text(), shown);
    form_->A1Click();
    QVERIFY(again.allAnswered());
    // The accepted Open makes a new conversion folder and removes the old one.
    QVERIFY(Conversion() != first);
    QVERIFY(!fs::exists(first));
    QCOMPARE(form_->windowTitle(), QStringLiteral("NetCAD > XML — IKINCI.cks"));
    // The message panel is cleared for the new route.
    QVERIFY(form_->sb1Panels[0]->text().isEmpty());
    QCOMPARE(form_->sd1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("IKINCI.xml"));
    QVERIFY(form_->SummaryView->toPlainText().contains(QStringLiteral("IKINCI.gec")));
    // Nothing of the first route is left in the summary.
    QVERIFY(!form_->SummaryView->toPlainText().contains(QStringLiteral("GUZERGAH")));
    // The conversion's folder goes with the window; the work folder itself stays.
    const fs::path conversion = Conversion();
    // Destroying the window removes its conversion folder but not the work folder.
    form_.reset();
    QVERIFY(!fs::exists(conversion));
    QVERIFY(fs::is_directory(work_->path()));
  }

  // A delivery of the chosen name already in the folder (its document, or only one of its pieces):
  // Save asks first; No keeps every file as it was and writes nothing.
  void saveOverAnEarlierDeliveryAsksFirst_data() {
    QTest::addColumn<QString>("present");  // the file already there
    QTest::addColumn<bool>("replace");
    QTest::newRow("document, no") << "YOL.xml" << false;
    QTest::newRow("document, yes") << "YOL.xml" << true;
    // aln_2YOL.gsi is a piece this delivery does not write (its piece is aln_1YOL.gsi), yet it
    // must still trigger the question.
    QTest::newRow("a piece the new delivery has not, no") << "aln_2YOL.gsi" << false;
    QTest::newRow("a piece the new delivery has not, yes") << "aln_2YOL.gsi" << true;
  }
  void saveOverAnEarlierDeliveryAsksFirst() {
    QFETCH(QString, present);
    QFETCH(bool, replace);
    velkor::test::ScratchDir out;
    const fs::path earlier = out / present.toStdString();
    velkor::test::WriteBytes(earlier, "earlier\r\n");
    DialogScript script;
    script.Then(ImportAndAccept()).ChooseFile(Q(out / "YOL.xml"));
    // The overwrite question is answered Yes or No as the row says.
    script.Press(replace ? QMessageBox::Yes : QMessageBox::No);
    // Only a Yes writes, and so only then does the box after saving appear.
    if (replace) script.Click({"Yeni dönüşüm"});
    form_->show();
    form_->A1Click();
    form_->Kaydet1Click();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.boxes()[0].icon, QMessageBox::Question);
    QVERIFY2(script.boxes()[0].text.contains(QStringLiteral("\n    ") + present + QStringLiteral("\n")),
             qPrintable(script.boxes()[0].text));
    QVERIFY(script.boxes()[0].text.contains(QStringLiteral("zaten var")));
    QVERIFY(script.boxes()[0].text.contains(QStringLiteral("Değiştirilsin mi?")));
    // YOL.gec exists only when the delivery was written.
    QCOMPARE(fs::exists(out / "YOL.gec"), replace);
    // Worked cases: YOL.xml with Yes is overwritten and still exists; aln_2YOL.gsi with Yes is
    // removed with the old delivery; with No either file keeps its "earlier" bytes.
    QCOMPARE(fs::exists(earlier), !replace || present == QStringLiteral("YOL.xml"));
    if (!replace) QCOMPARE(velkor::test::ReadBytes(earlier), std::string("earlier\r\n"));
    // Save stays enabled whatever the answer.
    QVERIFY(form_->Kaydet1->isEnabled());
  }

  // Open after a conversion that was not saved asks first, No the default; No leaves everything as it
  // was. After a Save, before any conversion and after a failed one there is nothing to lose.
  void openAsksBeforeDiscardingAnUnsavedResult_data() {
    QTest::addColumn<QString>("before");  // what the window did before this Open
    QTest::addColumn<int>("answer");      // to the question, when it comes
    QTest::newRow("nothing converted") << "" << 0;
    QTest::newRow("converted, not saved, no") << "converted" << int(QMessageBox::No);
    QTest::newRow("converted, not saved, yes") << "converted" << int(QMessageBox::Yes);
    QTest::newRow("saved") << "saved" << 0;
    QTest::newRow("conversion failed") << "failed" << 0;
  }
  void openAsksBeforeDiscardingAnUnsavedResult() {
    QFETCH(QString, before);
    QFETCH(int, answer);
    // The question comes only after a conversion that succeeded and was not saved.
    const bool asked = before == QStringLiteral("converted");
    const velkor::test::ScratchDir out;
    form_->show();
    {
      DialogScript script;
      if (before == QStringLiteral("failed")) {
        // The cross-section file chosen cannot be read: it is a folder.
        script.Then(ImportAndAccept([](TFormCksGec& d) { d.cb1->setChecked(true); }));
        // The work folder itself is chosen as the cross-section file, so the conversion fails.
        script.ChooseFile(Q(out.path())).AcknowledgeBox();
      } else if (!before.isEmpty()) {
        script.Then(ImportAndAccept());
      }
      // For the saved row a save path and the new-conversion button are queued as well.
      if (before == QStringLiteral("saved")) script.ChooseFile(Q(out / "YOL.xml")).Click({"Yeni dönüşüm"});
      if (!before.isEmpty()) form_->A1Click();
      if (before == QStringLiteral("saved")) form_->Kaydet1Click();
      QVERIFY(script.allAnswered());
    }
    // State before the Open under test, compared again at the end.
    const fs::path conversion = Conversion();
    const QString shown = form_->ListBox1->text();
    const bool couldSave = form_->Kaydet1->isEnabled();

    bool noByDefault = false;
    DialogScript script;
    if (asked) {
      script.Then([&](QDialog& d) {
        auto& box = dynamic_cast<QMessageBox&>(d);
        // No must be the default button of the question box.
        noByDefault = box.defaultButton() == box.button(QMessageBox::No);
        return answer;
      });
    }
    // The import dialog appears when there is no question or the answer is Yes; cancelling it
    // keeps everything as it was.
    if (!asked || answer == QMessageBox::Yes) script.Cancel();  // the import dialog
    form_->A1Click();
    QVERIFY(script.allAnswered());
    // No dialog may appear beyond those queued.
    QCOMPARE(script.unexpected(), 0);
    QStringList titles;
    if (asked) titles << QStringLiteral("NetCAD > XML");
    if (!asked || answer == QMessageBox::Yes) titles << QStringLiteral("Velkor");
    QCOMPARE(script.titles(), titles);
    if (asked) {
      QVERIFY(noByDefault);
      QCOMPARE(script.boxes()[0].icon, QMessageBox::Question);
      // The question begins with the element table's name and "dönüşümü kaydedilmedi."
      QVERIFY2(script.boxes()[0].text.startsWith(QStringLiteral("GUZERGAH.cks dönüşümü kaydedilmedi.")),
               qPrintable(script.boxes()[0].text));
    }
    // In every row the conversion folder, the viewer text and the Save state are unchanged, and
    // Open is still available.
    QCOMPARE(Conversion(), conversion);
    QCOMPARE(form_->ListBox1->text(), shown);
    QCOMPARE(form_->Kaydet1->isEnabled(), couldSave);
    QVERIFY(form_->A1->isEnabled());
  }

  // The box after a Save lists every file written and offers the folder (the box stays), the next
  // route ("Yeni dönüşüm": the window stays, Open ready) and the end of the work ("Kapat", the default,
  // also Escape: the window closes). The same route converted again in the same window is written
  // byte for byte as the first time, which a fresh program wrote.
  void savedBoxThenTheSameRouteAgain() {
    for (const char* name : {"DUSEY.cks", "ENKESIT.kse", "MODEL.ncz", "SEVLI.ncz"}) {
      if (!fs::exists(Example(name))) QSKIP("the examples are not complete");
    }
    const velkor::test::ScratchDir first, second;
    QStringList opened;
    // Collects each folder handed to the opener while this object lives, so the test can see what
    // the Open-folder button asked for.
    const velkor::app::ScopedFolderOpener opener([&](const QString& folder) { opened << folder; });
    // Runs the full conversion with every input, saves into the given folder and lets answer
    // decide what happens to the box after saving.
    const auto convertAndSave = [&](const fs::path& into, const std::function<int(velkor::app::SavedBox&)>& answer) {
      DialogScript script;
      script.Then(ImportAndAccept(
          [](TFormCksGec& d) {
            d.cb1->setChecked(true);
            d.cb2->setChecked(true);
            d.cb3->setChecked(true);
          },
          {}, true));
      // The profile choice comes first, then the cross-section file, the model and the slope plan.
      script.ChooseFile(Q(Example("DUSEY.cks"))).ChooseFile(Q(Example("ENKESIT.kse")));
      script.Then(PressRead()).ChooseFile(Q(Example("MODEL.ncz")));
      script.Then(PressRead()).ChooseFile(Q(Example("SEVLI.ncz")));
      script.ChooseFile(Q(into / "GUZERGAH.xml"));
      script.Then([&](QDialog& d) { return answer(dynamic_cast<velkor::app::SavedBox&>(d)); });
      form_->A1Click();
      form_->Kaydet1Click();
      QVERIFY(script.allAnswered());
      QCOMPARE(script.unexpected(), 0);
      // The first dialog is the import, so no unsaved-result question came before it, even on the
      // second round after a save.
      QCOMPARE(script.titles().value(0), QStringLiteral("Velkor"));  // no question before the import
    };
    form_->show();
    bool stayedOpen = false;
    bool closeByDefault = false;
    QString listed;
    // First round: record the listed files and whether Close is the default, open the folder,
    // check the box is still up, then start a new conversion.
    convertAndSave(first.path(), [&](velkor::app::SavedBox& box) {
      listed = box.text();
      closeByDefault = box.CloseBtn->isDefault();
      box.OpenFolderBtn->click();
      stayedOpen = box.isVisible();
      box.NewConversionBtn->click();
      return box.result();
    });
    QVERIFY(stayedOpen);
    QVERIFY(closeByDefault);
    // The folder reaches the opener with forward slashes.
    QCOMPARE(opened, QStringList{QDir::fromNativeSeparators(Q(first.path()))});
    QVERIFY(form_->isVisible());
    QVERIFY(form_->A1->isEnabled());
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(first.path())) names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    // At least five files are written with every input; each must be listed as four spaces, its
    // name and " (".
    QVERIFY(names.size() >= 5);
    for (const std::string& name : names) {
      QVERIFY2(listed.contains(QStringLiteral("\n    ") + QString::fromStdString(name) + QStringLiteral(" (")),
               qPrintable(listed));
    }

    // Second round: Escape answers the box as Close, so the window closes.
    convertAndSave(second.path(), [](velkor::app::SavedBox& box) {
      QTest::keyClick(&box, Qt::Key_Escape);
      return box.result();
    });
    QVERIFY(!form_->isVisible());
    std::vector<std::string> again;
    for (const auto& file : fs::directory_iterator(second.path())) again.push_back(file.path().filename().string());
    std::sort(again.begin(), again.end());
    // The second folder holds the same file names, and each file has the same bytes as in the
    // first.
    QCOMPARE(again, names);
    for (const std::string& name : names) {
      QVERIFY2(velkor::test::ReadBytes(second / name) == velkor::test::ReadBytes(first / name), name.c_str());
    }
  }

  // The file dialogs' filters; the type of a file told from its name, never read from the file: a
  // dialog reading the files of its folder would hold them open while Save renames them, which
  // Windows refuses.
  void fileDialogsTellTypesByName_data() {
    QTest::addColumn<QString>("dialog");
    // An empty list means the cross-section dialog gets its filter only when the window asks for
    // the file, so nothing is compared for that row.
    QTest::addColumn<QStringList>("filters");  // as the dialog opens; empty: set when it is asked
    QTest::newRow("reports") << "reports" << QStringList{"NetCAD raporu (*.cks *.txt)", "Tüm dosyalar (*)"};
    QTest::newRow("terrain model") << "model" << QStringList{"NetCAD çizimi (*.ncz)"};
    QTest::newRow("slope plan") << "slope plan" << QStringList{"NetCAD çizimi (*.ncz)"};
    QTest::newRow("cross sections") << "cross sections" << QStringList{};
    QTest::newRow("save") << "save" << QStringList{"xml (*.xml)"};
  }
  void fileDialogsTellTypesByName() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, filters);
    // Every file dialog the window and its dialogs own, under the row name.
    const std::map<QString, QFileDialog*> dialogs = {{"reports", form_->FormCksGec->od1},
                                                     {"model", form_->Form2->OpenDialog1},
                                                     {"slope plan", form_->FNetcad->OpenDialog1},
                                                     {"cross sections", form_->od1},
                                                     {"save", form_->sd1}};
    QFileDialog& files = *dialogs.at(dialog);
    if (!filters.isEmpty()) QCOMPARE(files.nameFilters(), filters);
    const velkor::test::ScratchDir folder;
    // Files whose first bytes say something else than their names.
    velkor::test::WriteBytes(folder / "aln_2YOL.gsi", "%PDF-1.4\n");
    velkor::test::WriteBytes(folder / "YOL.cks", "<?xml version=\"1.0\"?>\r\n<LandXML/>\r\n");
    // The dialog needs an icon provider, and the provider must answer the type from the extension
    // alone.
    QVERIFY(files.iconProvider() != nullptr);
    // A .gsi file whose content starts like a PDF is still a GSI file, and a .cks file holding XML
    // is still a NetCAD report.
    QCOMPARE(files.iconProvider()->type(QFileInfo(Q(folder / "aln_2YOL.gsi"))), QStringLiteral("GSI dosyası"));
    QCOMPARE(files.iconProvider()->type(QFileInfo(Q(folder / "YOL.cks"))), QStringLiteral("NetCAD raporu"));
  }

  // Saving over the element table the conversion read (here under the name the user picks) is
  // refused: the table stays, nothing is written, the program stays open for another name.
  void saveOverAnInputIsRefused() {
    velkor::test::ScratchDir out;
    const fs::path table = out / "YOL.xml";
    // The element table is copied under the name the save dialog will be given, so the save target
    // is the input itself.
    fs::copy_file(ExampleElementTable(), table);
    DialogScript script;
    script.Then([&](QDialog& dialog) {
      auto& import = dynamic_cast<TFormCksGec&>(dialog);
      import.DosyaKontrol(Q(table));
      import.sBitBtn1->click();
      return import.result();
    });
    // The save dialog gets the table's own path, and the refusal box is acknowledged.
    script.ChooseFile(Q(table)).AcknowledgeBox();
    form_->show();
    form_->A1Click();
    form_->Kaydet1Click();
    QCOMPARE(script.boxes().size(), size_t{1});
    // The whole message is fixed: the path twice, once as the target and once as the input.
    QCOMPARE(script.boxes()[0].text,
             QStringLiteral("Cannot write %1: it is the input file %1; nothing was written").arg(Q(table)));
    // The table keeps its bytes, no .gec is written, the window stays open and Save stays enabled.
    QCOMPARE(velkor::test::ReadBytes(table), velkor::test::ReadBytes(ExampleElementTable()));
    QVERIFY(!fs::exists(out / "YOL.gec"));
    QVERIFY(form_->isVisible());
    QVERIFY(form_->Kaydet1->isEnabled());
  }
};

// Builds the application object and runs every private slot of MainWindowTest in declaration
// order; _data slots supply the rows of the test of the same name.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
