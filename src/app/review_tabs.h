// The tabs the main window shows once Open was accepted: "XML" with the viewer, then the review of the
// conversion just made, "Plan", "Boykesit" and "Özet" (summary and warnings).
#pragma once

#include <QTabWidget>
#include <optional>
#include <vector>

#include "review/preview_pictures.h"

class QPlainTextEdit;

namespace velkor {
class ConversionSession;
struct TerrainModel;
}  // namespace velkor

namespace velkor::app {

class PictureView;
class XmlViewer;

class ReviewTabs : public QTabWidget {
  Q_OBJECT

 public:
  explicit ReviewTabs(QWidget* parent = nullptr);

  // Empties the review pages and brings the XML to the front, for the conversion about to run.
  void ClearReview();
  // The plan, the profile and the summary of the session's last conversion. `modelRead` holds the
  // model reader's lists, drawn in the plan when that conversion took them. The "Özet" tab comes to
  // the front when there are warnings.
  void ShowReview(const ConversionSession& session, const TerrainModel& modelRead);

  // Shows the place of the warning at the summary's caret on its picture, when it has one, and tells
  // where it comes from (file:line) through WarningChosen.
  void ShowWarningAtCaret();

  XmlViewer* Viewer;
  PictureView* PlanView;
  PictureView* ProfileView;
  QPlainTextEdit* SummaryView;

 signals:
  // A warning in the summary was chosen: its source, "ELEMAN.cks:57", or the input it is about.
  void WarningChosen(const QString& place);

 private:
  struct WarningLine {
    int block = 0;  // the summary's line that shows it
    QString place;
    std::optional<PictureSpot> spot;
  };
  std::vector<WarningLine> warningLines_;
};

}  // namespace velkor::app
