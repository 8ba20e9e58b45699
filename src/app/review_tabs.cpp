// The review tabs: the pictures and the summary come from the review layer; these pages only show them.
#include "app/review_tabs.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/picture_view.h"
#include "app/xml_viewer.h"
#include "base/message_catalogue.h"
#include "base/text_encoding.h"
#include "export/conversion_session.h"
#include "review/conversion_summary.h"
#include "review/plausibility.h"
#include "review/preview_pictures.h"

namespace velkor::app {

namespace {
constexpr int kPlanTab = 1;
constexpr int kProfileTab = 2;
constexpr int kSummaryTab = 3;
}  // namespace

ReviewTabs::ReviewTabs(QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(true);
  // The viewer sits on a page of its own, so that turning to another tab does not hide it.
  auto* xmlPage = new QWidget(this);
  auto* xmlLayout = new QVBoxLayout(xmlPage);
  xmlLayout->setContentsMargins(0, 0, 0, 0);
  Viewer = new XmlViewer(xmlPage);
  xmlLayout->addWidget(Viewer);
  PlanView = new PictureView(this);
  ProfileView = new PictureView(this);
  SummaryView = new QPlainTextEdit(this);
  SummaryView->setReadOnly(true);
  SummaryView->setLineWrapMode(QPlainTextEdit::NoWrap);
  addTab(xmlPage, QStringLiteral("XML"));
  addTab(PlanView, QStringLiteral("Plan"));
  addTab(ProfileView, QStringLiteral("Boykesit"));
  addTab(SummaryView, QStringLiteral("Özet"));
  // A click on a warning, or the caret brought to it with the keys, shows where it is.
  connect(SummaryView, &QPlainTextEdit::cursorPositionChanged, this, &ReviewTabs::ShowWarningAtCaret);
}

void ReviewTabs::ClearReview() {
  PlanView->SetPicture({}, QString());
  ProfileView->SetPicture({}, QString());
  warningLines_.clear();
  SummaryView->clear();
  setTabText(kSummaryTab, QStringLiteral("Özet"));
  setCurrentIndex(0);
}

void ReviewTabs::ShowReview(const ConversionSession& session, const TerrainModel& modelRead) {
  const ConversionResult& result = session.result();
  const RoadModel& facts = result.model;
  const std::vector<Warning> warnings = CheckConversion(session.route(), facts);
  // What Save would write under the proposed name.
  const ConversionSummary summary = BuildSummary(facts, session.Plan(PathFromUtf8(result.documentName)).files);
  const std::string text = SummaryText(summary, warnings);
  // The warnings are the summary's last lines, one each.
  warningLines_.clear();
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    warningLines_.push_back({lines - static_cast<int>(warnings.size()) + static_cast<int>(i),
                             QString::fromStdString(Render(warnings[i].place)), SpotOf(warnings[i], facts)});
  }
  const QSignalBlocker quiet(SummaryView);
  SummaryView->setPlainText(QString::fromStdString(text));
  const TerrainModel* model = facts.modelStep == StepOutcome::Done ? &modelRead : nullptr;
  PlanView->SetPicture(PlanPicture(facts, model), QStringLiteral("Çizilecek güzergah yok"));
  ProfileView->SetPicture(ProfilePicture(facts.profile, facts.ground ? &*facts.ground : nullptr),
                          QStringLiteral("Boykesit yok: düşey tanım raporu verilmedi"));
  if (warnings.empty()) return;
  setTabText(kSummaryTab, QStringLiteral("Özet (%1 uyarı)").arg(warnings.size()));
  setCurrentIndex(kSummaryTab);
}

void ReviewTabs::ShowWarningAtCaret() {
  // Selecting text to copy it goes on undisturbed.
  if (SummaryView->textCursor().hasSelection()) return;
  const int block = SummaryView->textCursor().blockNumber();
  const auto line =
      std::find_if(warningLines_.begin(), warningLines_.end(), [&](const WarningLine& w) { return w.block == block; });
  if (line == warningLines_.end()) return;
  emit WarningChosen(line->place);
  if (!line->spot) return;
  const bool plan = line->spot->kind == PictureKind::Plan;
  PictureView* view = plan ? PlanView : ProfileView;
  if (view->picture().empty) return;
  setCurrentIndex(plan ? kPlanTab : kProfileTab);
  view->ShowPlace(line->spot->at);
}

}  // namespace velkor::app
