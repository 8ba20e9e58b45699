// The main window: the commands Open, Save, Search, About and Exit, the XML viewer and the status bar.
// The conversion's questions are answered by ConversionAnswers, its result reviewed in ReviewTabs.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/review_tabs.h"
#include "app/search_dialog.h"
#include "export/conversion_driver.h"
#include "export/conversion_session.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace velkor::app {

class ConversionAnswers;
class TFormCksGec;
class TForm2;
class TFNetcad;
class XmlViewer;
class GuideWindow;
class PictureView;

class TForm1 : public QMainWindow, public ConversionQuestions {
  Q_OBJECT

 public:
  // `workFolder` ends in a path separator.
  explicit TForm1(const QString& workFolder, QWidget* parent = nullptr);
  ~TForm1() override;

  void A1Click();
  void Kaydet1Click();
  void Search1Click();
  void Hakknda1Click();
  void k1Click();
  void FormActivate();
  // Help → the user guide (F1).
  void ShowGuide();

  // The text of the About box.
  static QString AboutText();
  // The status bar's second panel for a conversion with these choices.
  static QString DocumentPanelText(const ConversionOptions& options);

  // ConversionQuestions, answered with the dialogs of ConversionAnswers.
  std::optional<std::filesystem::path> ChooseCrossSectionFile() override;
  const TerrainModel* ReadTerrainModel() override;
  const SlopePlan* ReadSlopePlan() override;
  std::vector<std::filesystem::path> DrawingsRead() const override;

  const QString& workFolder() const { return workFolder_; }
  // The folder of this window's conversion inside the work folder (ending in a separator); empty
  // until Open has made it. It goes with the window.
  QString conversionFolder() const;
  const SearchSettings& searchSettings() const { return searchSettings_; }

  QMenu* Dosya1;
  QAction* A1;
  QAction* Kaydet1;
  QAction* Search1;
  QAction* Hakknda1;
  QAction* k1;
  QMenu* Yardim1;     // "Yardım": the user guide and About
  QAction* Kilavuz1;  // F1
  QAction* Hakknda2;  // the About box, as in Dosya
  QMenu* PopupMenu1;
  QAction* A2;
  QAction* Kaydet2;
  QAction* Search2;
  QAction* SearchNext;      // F3: the last search again, forward from the caret
  QAction* SearchPrevious;  // Shift+F3: backward
  QLabel* sb1Panels[3];
  XmlViewer* ListBox1;
  // After a conversion: "XML" (the viewer), "Plan", "Boykesit" and "Özet" (summary and warnings);
  // ListBox1 and the three views are its pages.
  ReviewTabs* Tabs;
  PictureView* PlanView;
  PictureView* ProfileView;
  QPlainTextEdit* SummaryView;
  QFileDialog* sd1;
  QFileDialog* od1;  // od1, Form2 and FNetcad are the answers' dialogs

  TFormCksGec* FormCksGec;
  TForm2* Form2;
  TFNetcad* FNetcad;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildClientArea();
  void BuildStatusBar();
  void BuildSaveDialog();
  void G2X();
  bool ReplaceEarlierDelivery(const QString& chosen);
  void ShowSaved(const std::vector<DeliveredFile>& written);
  void RunSearch(const SearchSettings& settings);
  void SearchAgain(bool backwards);

  bool busy_ = false;  // a conversion or a save is running
  QString unsaved_;    // the element table of a converted result not saved yet; empty when there is none

  class Background;

  QString workFolder_;
  std::unique_ptr<ConversionSession> session_;  // the last accepted Open's conversion
  std::unique_ptr<ConversionAnswers> answers_;
  Background* background_;
  SearchSettings searchSettings_;
  bool activated_ = false;
  GuideWindow* guide_ = nullptr;  // made the first time it is asked for
};

}  // namespace velkor::app
