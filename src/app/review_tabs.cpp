// The review tabs: the pictures and the summary come from the review layer; these pages only show them.
#include "app/review_tabs.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <vector>

#include "app/picture_view.h"
#include "app/xml_viewer.h"
#include "base/text_encoding.h"
#include "export/conversion_session.h"
#include "review/conversion_summary.h"
#include "review/plausibility.h"
#include "review/preview_pictures.h"

namespace velkor::app {

namespace {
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
}

void ReviewTabs::ClearReview() {
  PlanView->SetPicture({}, QString());
  ProfileView->SetPicture({}, QString());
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
  SummaryView->setPlainText(QString::fromStdString(SummaryText(summary, warnings)));
  const TerrainModel* model = facts.modelStep == StepOutcome::Done ? &modelRead : nullptr;
  PlanView->SetPicture(PlanPicture(facts, model), QStringLiteral("Çizilecek güzergah yok"));
  ProfileView->SetPicture(ProfilePicture(facts.profile, facts.ground ? &*facts.ground : nullptr),
                          QStringLiteral("Boykesit yok: düşey tanım raporu verilmedi"));
  if (warnings.empty()) return;
  setTabText(kSummaryTab, QStringLiteral("Özet (%1 uyarı)").arg(warnings.size()));
  setCurrentIndex(kSummaryTab);
}

}  // namespace velkor::app
