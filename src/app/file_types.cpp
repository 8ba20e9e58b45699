// File types by name for the file dialogs.
#include "app/file_types.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QString>

namespace velkor::app {

namespace {
class TypesByName : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    return info.isFile() ? FileTypeByName(info) : QFileIconProvider::type(info);
  }
};
}  // namespace

QString FileTypeByName(const QFileInfo& file) {
  struct Known {
    const char* suffix;
    const char* type;
  };
  static constexpr Known kOurs[] = {
      {"cks", "NetCAD raporu"},   {"ncz", "NetCAD çizimi"}, {"kse", "Enkesit dosyası"},
      {"ksp", "Enkesit dosyası"}, {"gsi", "GSI dosyası"},   {"gec", "Güzergah kopyası"},
  };
  const QString suffix = file.suffix();
  for (const Known& known : kOurs) {
    if (suffix.compare(QLatin1String(known.suffix), Qt::CaseInsensitive) == 0) return QString::fromUtf8(known.type);
  }
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
  if (!mime.isDefault() && !mime.comment().isEmpty()) return mime.comment();
  if (suffix.isEmpty()) return QStringLiteral("Dosya");
  return suffix.toUpper() + QStringLiteral(" dosyası");
}

void TellFileTypesByName(QFileDialog& dialog) {
  // One for every dialog, living as long as the program: a dialog does not own its provider.
  static TypesByName provider;
  dialog.setIconProvider(&provider);
}

}  // namespace velkor::app
