#include "app/guide_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velkor::app {
namespace {

constexpr const char* kGuideName = "kullanim-kilavuzu.md";

}  // namespace

QString GuideWindow::GuideFile() {
  const QString program = QCoreApplication::applicationDirPath();
  const QStringList candidates = {
      program + QStringLiteral("/") + QLatin1String(kGuideName),
      program + QStringLiteral("/../share/doc/velkor/") + QLatin1String(kGuideName),
#ifdef VELKOR_SOURCE_DOCS
      QStringLiteral(VELKOR_SOURCE_DOCS "/") + QLatin1String(kGuideName),
#endif
  };
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
  }
  return {};
}

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Velkor kullanım kılavuzu"));
  resize(820, 640);
  Browser = new QTextBrowser(this);
  Browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);

  const QString file = GuideFile();
  QFile guide(file);
  if (file.isEmpty() || !guide.open(QIODevice::ReadOnly)) {
    Browser->setPlainText(QStringLiteral("Kullanım kılavuzu bulunamadı: programla birlikte kurulan \"") +
                          QLatin1String(kGuideName) + QStringLiteral("\" dosyası yok."));
    return;
  }
  // The pictures are named relative to the guide.
  Browser->setSearchPaths({QFileInfo(file).absolutePath()});
  const QString text = QString::fromUtf8(guide.readAll());
#if QT_CONFIG(textmarkdownreader)
  Browser->setMarkdown(text);
#else
  Browser->setPlainText(text);
#endif
}

}  // namespace velkor::app
