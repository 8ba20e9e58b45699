#include "app/guide_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velkor::app {

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Kullanım kılavuzu"));
  resize(820, 640);
  Browser = new QTextBrowser(this);
  Browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
  // Read as Markdown; "resimler/..." resolves beside it, among the resources.
  Browser->setSource(QUrl(QString::fromLatin1(kGuideUrl)), QTextDocument::MarkdownResource);
}

}  // namespace velkor::app
