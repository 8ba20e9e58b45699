// The search command: the dialog's remembered settings and history, and what the viewer selects.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/main_window.h"
#include "app/search_dialog.h"
#include "app/xml_viewer.h"
#include "app_test_support.h"
#include "test_support.h"

using velkor::app::TForm1;
using velkor::app::TTextSearchDialog;
using velkor::test::DialogScript;

namespace {

// Two Alignment lines whose names differ only in case and a trailing digit, so one needle can
// match Ax case-insensitively and ax2 as part of a longer word. Offsets count bytes from the
// start: LandXML begins at 23, the first Alignment at 35 and the second at 60.
const char* const kDocument =
    "<?xml version=\"1.0\"?>\n"     // 0..21
    "<LandXML>\n"                   // 22..31
    "  <Alignment name=\"Ax\"/>\n"  // 32..
    "  <Alignment name=\"ax2\"/>\n"
    "</LandXML>\n";

// A snapshot of every control the tests inspect, taken while the dialog is still open, so a test
// can check it after the dialog has gone.
struct DialogState {
  QString text;
  QStringList history;
  bool backward = false;
  bool caseSensitive = false, wholeWords = false, fromCaret = false, selectedOnly = false, regex = false;
};

// The history is read in the combo box's own item order, so comparing it also checks the
// newest-first ordering and not just the contents.
DialogState Read(TTextSearchDialog& d) {
  DialogState s;
  s.text = d.cbSearchText->currentText();
  for (int i = 0; i < d.cbSearchText->count(); ++i) s.history << d.cbSearchText->itemText(i);
  s.backward = d.rbBackward->isChecked();
  s.caseSensitive = d.cbSearchCaseSensitive->isChecked();
  s.wholeWords = d.cbSearchWholeWords->isChecked();
  s.fromCaret = d.cbSearchFromCursor->isChecked();
  s.selectedOnly = d.cbSearchSelectedOnly->isChecked();
  s.regex = d.cbRegularExpression->isChecked();
  return s;
}

// One answer to the search dialog: note what it opened with, type the text, set options, press OK.
DialogScript::Answer Search(const QString& text, DialogState* opened = nullptr,
                            std::function<void(TTextSearchDialog&)> options = {}) {
  // Captures by value, including the opened pointer, so the caller's DialogState must outlive the
  // search run that uses this answer. The tests keep it on the stack across RunSearch.
  return [=](QDialog& dialog) {
    auto& search = dynamic_cast<TTextSearchDialog&>(dialog);
    // Taken before anything is typed, so it records what the dialog opened with rather than what
    // this answer sets.
    if (opened) *opened = Read(search);
    search.cbSearchText->setEditText(text);
    // Options run after the text is set and before OK, so they override whatever checkbox state
    // the dialog restored.
    if (options) options(search);
    search.btnOK->click();
    // The dialog's result after the OK click is what this answer reports.
    return search.result();
  };
}

}  // namespace

// Each test slot works on a fresh form built in init, counts beeps through a scoped handler, and
// answers dialogs with a DialogScript declared inside the test.
class SearchTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<velkor::test::ScratchSettings> settings_;
  std::unique_ptr<velkor::test::ScratchDir> work_;
  std::unique_ptr<TForm1> form_;
  // Incremented by the handler installed in init; tests read it to tell whether a search failed
  // audibly.
  int beeps_ = 0;
  // Holds the beep handler for the test's lifetime; cleanup drops it first.
  std::unique_ptr<velkor::app::ScopedBeepHandler> beepGuard_;

  // Runs the search command. Any dialog it opens is answered by the DialogScript the test has
  // declared, one queued answer per opening.
  void RunSearch() { form_->Search1Click(); }
  long SelStart() const { return form_->ListBox1->SelectionStartPosition(); }
  long SelEnd() const { return form_->ListBox1->SelectionEndPosition(); }
  long Caret() const { return form_->ListBox1->CaretPosition(); }
  // Finds the nth occurrence by restarting each search one byte past the previous hit, so
  // overlapping occurrences also count. For example, Offset("Alignment", 2) gives 60 and
  // Offset("LandXML") gives 23.
  long Offset(const char* what, int nth = 1) const {
    std::string doc(kDocument);
    size_t at = std::string::npos;
    for (int i = 0; i < nth; ++i) at = doc.find(what, at == std::string::npos ? 0 : at + 1);
    return static_cast<long>(at);
  }

 private slots:
  // The form is built on the scratch work folder, so that folder is made first. The counter is
  // reset and the beep handler installed last, so nothing done while building the form or loading
  // the document counts as a beep.
  void init() {
    settings_ = std::make_unique<velkor::test::ScratchSettings>();
    work_ = std::make_unique<velkor::test::ScratchDir>();
    form_ = std::make_unique<TForm1>(QString::fromStdString(work_->workDir()));
    form_->ListBox1->LoadDocument(kDocument);
    beeps_ = 0;
    beepGuard_ = std::make_unique<velkor::app::ScopedBeepHandler>([this] { ++beeps_; });
  }
  // Torn down in reverse order of creation: the beep handler and its callback into this object go
  // before the form, then the work folder the form was built on.
  void cleanup() {
    beepGuard_.reset();
    form_.reset();
    work_.reset();
  }

  // With nothing remembered, the dialog must open with empty text, no history, Forward chosen and
  // every option cleared.
  void firstUseOpensEmptyAndForward() {
    DialogState opened;
    DialogScript script;
    script.Then(Search(QString(), &opened));
    RunSearch();
    QCOMPARE(opened.text, QString());
    QVERIFY(opened.history.isEmpty());
    QVERIFY(!opened.backward);
    QVERIFY(!opened.caseSensitive && !opened.wholeWords && !opened.fromCaret && !opened.selectedOnly && !opened.regex);
  }

  // Builds the dialog on its own, without a form, and checks the captions including their &
  // mnemonic markers, the fixed size, and that OK is the default button so Enter accepts.
  void dialogLooksAsSpecified() {
    TTextSearchDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Search Text"));
    QCOMPARE(dialog.size(), QSize(332, 180));
    QCOMPARE(dialog.gbSearchOptions->title(), QStringLiteral("Options"));
    QCOMPARE(dialog.rgSearchDirection->title(), QStringLiteral("Direction"));
    QCOMPARE(dialog.rbForward->text(), QStringLiteral("&Forward"));
    QCOMPARE(dialog.rbBackward->text(), QStringLiteral("&Backward"));
    QCOMPARE(dialog.cbSearchCaseSensitive->text(), QStringLiteral("C&ase sensitivity"));
    QCOMPARE(dialog.cbSearchWholeWords->text(), QStringLiteral("&Whole words only"));
    QCOMPARE(dialog.cbSearchFromCursor->text(), QStringLiteral("Search from &caret"));
    QCOMPARE(dialog.cbSearchSelectedOnly->text(), QStringLiteral("&Selected text only"));
    QCOMPARE(dialog.cbRegularExpression->text(), QStringLiteral("&Regular expression"));
    QVERIFY(dialog.btnOK->isDefault());
  }

  // The first run accepts with several options set. The second run only reads what the dialog
  // opens with, then rejects.
  void laterUseOpensWithPreviousChoicesButNotRegex() {
    DialogState opened;
    DialogScript script;
    script.Then(Search(QStringLiteral("Alignment"), nullptr, [](TTextSearchDialog& d) {
      d.rbBackward->setChecked(true);
      d.cbSearchCaseSensitive->setChecked(true);
      d.cbSearchWholeWords->setChecked(true);
      d.cbRegularExpression->setChecked(true);
    }));
    script.Then([&](QDialog& d) {
      opened = Read(dynamic_cast<TTextSearchDialog&>(d));
      return int(QDialog::Rejected);
    });
    RunSearch();
    // The regular-expression choice is stored after the first run, so its absence at the second
    // opening shows what the dialog restores, not what the form keeps.
    QVERIFY(form_->searchSettings().regularExpression);
    RunSearch();
    QCOMPARE(opened.text, QStringLiteral("Alignment"));
    QCOMPARE(opened.history, QStringList{QStringLiteral("Alignment")});
    QVERIFY(opened.backward && opened.caseSensitive && opened.wholeWords);
    QVERIFY(!opened.regex);
  }

  // The first run searches LandXML and moves the selection. The second run types other text and
  // cancels.
  void cancelKeepsSettingsAndSearchesNothing() {
    DialogScript script;
    script.Then(Search(QStringLiteral("LandXML")));
    script.Then([](QDialog& d) {
      auto& search = dynamic_cast<TTextSearchDialog&>(d);
      search.cbSearchText->setEditText(QStringLiteral("other"));
      search.btnCancel->click();
      return search.result();
    });
    RunSearch();
    const long start = SelStart();
    RunSearch();
    QCOMPARE(form_->searchSettings().searchText, QStringLiteral("LandXML"));
    // An unchanged selection start shows that the cancelled run searched nothing.
    QCOMPARE(SelStart(), start);
  }

  // Eleven accepted searches and a twelfth run that only reads the dialog. The oldest entry,
  // text1, is dropped, leaving text11 down to text2.
  void historyNewestFirstCappedAtTen() {
    DialogScript script;
    for (int i = 1; i <= 11; ++i) script.Then(Search(QStringLiteral("text%1").arg(i)));
    DialogState opened;
    script.Then([&](QDialog& d) {
      opened = Read(dynamic_cast<TTextSearchDialog&>(d));
      return int(QDialog::Rejected);
    });
    for (int i = 0; i < 12; ++i) RunSearch();
    QStringList expected;
    for (int i = 11; i >= 2; --i) expected << QStringLiteral("text%1").arg(i);
    QCOMPARE(opened.history, expected);
    // The stored history holds the same ten entries, newest first, joined by CRLF.
    QCOMPARE(form_->searchSettings().history, expected.join(QStringLiteral("\r\n")));
  }

  // ALPHA matches the earlier alpha regardless of case. The older entry is removed and the new
  // spelling placed on top, leaving two entries rather than three.
  void duplicateInAnotherCaseMovesToTop() {
    DialogScript script;
    script.Then(Search(QStringLiteral("alpha")))
        .Then(Search(QStringLiteral("beta")))
        .Then(Search(QStringLiteral("ALPHA")));
    for (int i = 0; i < 3; ++i) RunSearch();
    QCOMPARE(form_->searchSettings().history, QStringLiteral("ALPHA\r\nbeta"));
    QCOMPARE(form_->searchSettings().searchText, QStringLiteral("ALPHA"));
  }

  // An empty search text still stores the dialog's choices. It leaves the 3..7 selection alone,
  // does not beep and adds nothing to the history.
  void emptyTextStoresChoicesAndSearchesNothing() {
    form_->ListBox1->SetSelectionPositions(3, 7);
    DialogScript script;
    script.Then(Search(QString(), nullptr, [](TTextSearchDialog& d) { d.cbSearchWholeWords->setChecked(true); }));
    RunSearch();
    QVERIFY(form_->searchSettings().wholeWords);
    QCOMPARE(SelStart(), 3L);
    QCOMPARE(SelEnd(), 7L);
    QCOMPARE(beeps_, 0);
    QVERIFY(form_->searchSettings().history.isEmpty());
  }

  // Each row says which occurrence, counted from the start of the document, the search should
  // select.
  void forwardAndBackwardMatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("expectedNth");  // which occurrence of the text is selected (1-based)
    QTest::newRow("forward from the start") << "Alignment" << false << false << false << 1;
    // Searching backward starts at the end of the document, so the second Alignment, at 60, is met
    // first.
    QTest::newRow("backward from the end") << "Alignment" << true << false << false << 2;
    // Case-sensitive ax rejects the Ax in the first name, so the first match is inside ax2.
    QTest::newRow("case sensitive skips Ax") << "ax" << false << true << false << 1;
    QTest::newRow("case insensitive takes Ax") << "AX" << false << false << false << 1;
    // Searching backward from the end meets ax2 first. Whole words rejects it, so the match is the
    // Ax in the first Alignment.
    QTest::newRow("whole word skips ax2") << "ax" << true << false << true << 1;
  }
  void forwardAndBackwardMatches() {
    QFETCH(QString, text);
    QFETCH(bool, backward);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(int, expectedNth);
    DialogScript script;
    script.Then(Search(text, nullptr, [=](TTextSearchDialog& d) {
      d.rbBackward->setChecked(backward);
      d.cbSearchCaseSensitive->setChecked(caseSensitive);
      d.cbSearchWholeWords->setChecked(wholeWords);
    }));
    RunSearch();
    // Case-insensitive offsets: find in a lower-cased copy.
    std::string lower(kDocument);
    // Lowercases byte by byte through unsigned char, so std::tolower always gets a valid argument.
    // The document is ASCII, so offsets are unchanged.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string needle = text.toLower().toStdString();
    size_t at = std::string::npos;
    // Every case-sensitive row expects the first occurrence, so a single find in the original text
    // is enough.
    if (caseSensitive) {
      at = std::string(kDocument).find(text.toStdString());
    } else {
      at = lower.find(needle);
      // Steps from hit to hit, each search starting one past the previous one, until the
      // expectedNth occurrence. For the backward Alignment row this yields 60.
      for (int i = 1; i < expectedNth; ++i) at = lower.find(needle, at + 1);
    }
    QCOMPARE(SelStart(), static_cast<long>(at));
    // The selection length is the needle's length, which equals the typed text's length for ASCII.
    QCOMPARE(SelEnd(), static_cast<long>(at + needle.size()));
    // A forward match leaves the caret after the match and a backward one before it, ready for the
    // next search in the same direction.
    QCOMPARE(Caret(), backward ? static_cast<long>(at) : static_cast<long>(at + needle.size()));
    QCOMPARE(beeps_, 0);
  }

  void notFoundBeepsAndCollapsesSelection_data() {
    QTest::addColumn<bool>("backward");
    QTest::addColumn<long>("expected");
    // A failed forward search collapses the 5..12 selection onto its end.
    QTest::newRow("forward: to the end") << false << 12L;
    // A failed backward search collapses the same selection onto its start.
    QTest::newRow("backward: to the beginning") << true << 5L;
  }
  void notFoundBeepsAndCollapsesSelection() {
    QFETCH(bool, backward);
    QFETCH(long, expected);
    // No match can replace this selection, so the point it collapses to shows which direction was
    // searched.
    form_->ListBox1->SetSelectionPositions(5, 12);
    DialogScript script;
    script.Then(
        Search(QStringLiteral("nowhere"), nullptr, [=](TTextSearchDialog& d) { d.rbBackward->setChecked(backward); }));
    RunSearch();
    QCOMPARE(beeps_, 1);
    // The failure is reported in the first status-bar panel, with the searched text appended.
    QCOMPARE(form_->sb1Panels[0]->text(), QStringLiteral("Bulunamadı: nowhere"));
    // Apart from the beep, no message box is shown; the search dialog is the only window that
    // opened.
    QVERIFY(script.boxes().empty());
    QCOMPARE(script.titles().size(), 1);  // only the search dialog itself
    QCOMPARE(SelStart(), expected);
    QCOMPARE(SelEnd(), expected);
    QCOMPARE(Caret(), expected);
  }

  // The caret is at the very end and Search from caret is cleared, so the search starts at the top
  // and finds LandXML at 23 rather than failing.
  void fromCaretClearedFindsFirstMatchAboveCaret() {
    const long end = static_cast<long>(std::strlen(kDocument));
    form_->ListBox1->SetSelectionPositions(end, end);
    DialogScript script;
    script.Then(Search(QStringLiteral("LandXML")));
    RunSearch();
    QCOMPARE(SelStart(), Offset("LandXML"));
  }

  // The caret sits at 36, one past the start of the first Alignment. With Search from caret set,
  // the search begins there, so the next match is the one at 60.
  void fromCaretSearchesOnFromTheCaret() {
    const long afterFirst = Offset("Alignment") + 1;
    form_->ListBox1->SetSelectionPositions(afterFirst, afterFirst);
    DialogScript script;
    script.Then(Search(QStringLiteral("Alignment"), nullptr,
                       [](TTextSearchDialog& d) { d.cbSearchFromCursor->setChecked(true); }));
    RunSearch();
    QCOMPARE(SelStart(), Offset("Alignment", 2));
  }

  // The selection 57..80 holds only the second Alignment. Finding 60 rather than 35 shows the
  // search stayed inside it.
  void selectedOnlySearchesInsideTheSelection() {
    const long second = Offset("Alignment", 2);
    form_->ListBox1->SetSelectionPositions(second - 3, second + 20);
    DialogScript script;
    script.Then(Search(QStringLiteral("Alignment"), nullptr,
                       [](TTextSearchDialog& d) { d.cbSearchSelectedOnly->setChecked(true); }));
    RunSearch();
    QCOMPARE(SelStart(), second);
  }

  // Align.* would match the document as a regular expression, so a beep shows it was searched for
  // as plain text.
  void regularExpressionChangesNothing() {
    DialogScript script;
    script.Then(Search(QStringLiteral("Align.*"), nullptr,
                       [](TTextSearchDialog& d) { d.cbRegularExpression->setChecked(true); }));
    RunSearch();
    QCOMPARE(beeps_, 1);  // taken literally: "Align.*" is nowhere in the document
  }
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"
